#include "shell/print_geometry.h"

#include <algorithm>
#include <cmath>

#include "shell/draw_context.h"

namespace {

constexpr double kTextMargin = 0.7;  // inch

// The larger over the smaller resolution.
double ResolutionRatio(int screen, int printer) {
  const int smaller = std::min(screen, printer);
  return smaller > 0 ? static_cast<double>(std::max(screen, printer)) / smaller : 1.0;
}

}  // namespace

int MulDiv(int value, int numerator, int denominator) {
  if (denominator == 0) return 0;
  return static_cast<int>(std::llround(static_cast<double>(value) * numerator / denominator));
}

PageSize GetPhysicalPageSize(const PageGeometry& page) { return {page.physicalWidth, page.physicalHeight}; }

PageSize GetPrintableOffsets(const PageGeometry& page) {
  return {(page.physicalWidth - page.printableWidth) / 2, (page.physicalHeight - page.printableHeight) / 2};
}

Rect GetPreviewPageRect(const PageGeometry& page, int controlWidth, int controlHeight, bool margin) {
  const PageSize offsets = GetPrintableOffsets(page);
  const int left = offsets.width + (margin ? static_cast<int>(kTextMargin * page.dpiX) : 0);
  const int scaledX = MulDiv(offsets.width, controlWidth + 1, page.physicalWidth);
  const int scaledY = MulDiv(offsets.height, controlHeight + 1, page.physicalHeight);
  return {MulDiv(left, controlWidth + 1, page.physicalWidth), scaledY, controlWidth - scaledX, controlHeight - scaledY};
}

void DrawPreviewPageRect(DrawContext& context, const Rect& rect) {
  const DrawPen pen = context.SelectPen(SlotPen(0, 1, PenStyle::kDot));
  const DrawBrush brush = context.SelectBrush(NullBrush());
  context.Rectangle(rect);
  context.SelectBrush(brush);
  context.SelectPen(pen);
}

Rect LayOutPreviewControl(int buttonBottom, int clientWidth, int clientHeight, const PageGeometry* page) {
  const int m = buttonBottom + 4;
  const int width = clientWidth - 2 * m;
  const int height = clientHeight - (m + 10);
  if (!page || page->physicalWidth <= 0 || page->physicalHeight <= 0) return {m, m, m + width, m + height};
  // The wider of the two shapes decides which side fills the room.
  int fitWidth = width;
  int fitHeight = MulDiv(width, page->physicalHeight, page->physicalWidth);
  if (fitHeight > height) {
    fitHeight = height;
    fitWidth = MulDiv(height, page->physicalWidth, page->physicalHeight);
  }
  const int left = m + (width - fitWidth) / 2;
  const int top = m + (height - fitHeight) / 2;
  return {left, top, left + fitWidth, top + fitHeight};
}

void PaintBackground(DrawContext& context, const Rect& rect, int backgroundSlot, bool border) {
  if (!context.IsMonochrome()) context.FillRect(rect, SlotBrush(backgroundSlot));
  if (border) context.FrameRect(rect, SlotBrush(0));
}

WindowPicturePlacement PlaceWindowPicture(const Rect& window, PageSize screen, int screenDpiX, int screenDpiY,
                                          const PageGeometry& page) {
  WindowPicturePlacement placement;
  const Rect visible{std::max(window.left, 0), std::max(window.top, 0), std::min(window.right, screen.width),
                     std::min(window.bottom, screen.height)};
  const int width = visible.right - visible.left;
  const int height = visible.bottom - visible.top;
  if (width <= 0 || height <= 0) return placement;
  placement.source = visible;
  double rx = ResolutionRatio(screenDpiX, page.dpiX);
  double ry = ResolutionRatio(screenDpiY, page.dpiY);
  if (width * rx > page.printableWidth) {
    const double shrink = page.printableWidth / (width * rx);
    rx *= shrink;
    ry *= shrink;
  }
  if (height * ry > page.printableHeight) {
    const double shrink = page.printableHeight / (height * ry);
    rx *= shrink;
    ry *= shrink;
  }
  const int destWidth = static_cast<int>(width * rx + 0.5);
  const int destHeight = static_cast<int>(height * ry + 0.5);
  const int left = (page.printableWidth - destWidth) / 2;
  const int top = (page.printableHeight - destHeight) / 2;
  placement.dest = {left, top, left + destWidth, top + destHeight};
  return placement;
}
