/*
 * Divides circuit pages into sheets of paper and paints pages into given rectangles. A print scale
 * above 1 shrinks the drawing, and a negative one asks for a scale computed from the page extents.
 * For a print job the scale gives the part of the drawing one sheet holds, and that size gives the
 * sheet origins, each painted through PaintPageMapped. The functions that paint a page into a
 * rectangle share that painter, which sets the print filter and paper flag around the drawing.
 */
#include "schematic/cir_print.h"

#include <algorithm>
#include <cmath>

#include "circuit/demo_playing.h"
#include "core/font_record.h"
#include "core/message_reporter.h"
#include "schematic/cir_draw.h"
#include "shell/print_job.h"

namespace {

constexpr int kScaleOutOfRange = 14091;
constexpr int kNoPrinter = 14093;
constexpr int kMinPercent = 1;
constexpr int kMaxPercent = 600;
constexpr int kPrintingFilter = 0x13;  // every object, no region box
constexpr int kAllObjectsFilter = 3;

// A negative scale passes through, since its sign means automatic; only 0, infinity and NaN become
// 1.0.
double UsableScale(double scale) { return std::isfinite(scale) && scale != 0 ? scale : 1.0; }

}  // namespace

// 50 percent becomes 2.0 and 200 percent 0.5; an automatic scale is returned negative. Outside 1
// to 600 the default result comes back, with a message only if report is set and automatic is not.
PreviewScale ReadPreviewScale(int percent, bool automatic, bool report) {
  if (percent < kMinPercent || percent > kMaxPercent) {
    if (report && !automatic) ReportMessage("E", kScaleOutOfRange);
    return {};
  }
  const double scale = 100.0 / percent;
  return {true, automatic ? -scale : scale};
}

double AutoPrintScale(double storedScale, const PageGeometry& printer, const std::vector<Rect>& pageExtents) {
  const double scale = UsableScale(storedScale);
  if (scale > 0) return scale;
  if (printer.printableWidth <= 0 || printer.printableHeight <= 0) return 1.0;
  const double rx = static_cast<double>(printer.dpiX) / ScreenPixelsPerInch();
  const double ry = static_cast<double>(printer.dpiY) / ScreenPixelsPerInch();
  // One scale serves all pages: the greatest need of any page in either direction. At 96 screen
  // pixels per inch and 600 dpi, 1600 pixels of drawing take 10000 dots; on 5000 printable dots
  // that gives 2.0.
  double largest = 0;
  for (const Rect& extent : pageExtents) {
    largest = std::max({largest, extent.right * kLogicalPerGrid * rx / printer.printableWidth,
                        extent.bottom * kLogicalPerGrid * ry / printer.printableHeight});
  }
  return largest > 0 ? largest : 1.0;
}

// A larger scale puts more of the drawing on a sheet: 5000 dots at 600 dpi, with 96 screen pixels
// per inch and scale 2, hold 1600 pixels.
PageSize PageSizeInScreenPixels(const PageGeometry& printer, double scale) {
  if (printer.dpiX <= 0 || printer.dpiY <= 0) return {};
  const double magnitude = std::fabs(UsableScale(scale));
  return {static_cast<int>(ScreenPixelsPerInch() * printer.printableWidth * magnitude / printer.dpiX),
          static_cast<int>(ScreenPixelsPerInch() * printer.printableHeight * magnitude / printer.dpiY)};
}

std::vector<Point> SheetOrigins(const Rect& extent, PageSize sheet) {
  std::vector<Point> origins;
  // A zero step would keep the loops below from ending.
  if (sheet.width <= 0 || sheet.height <= 0) return origins;
  const int right = kLogicalPerGrid * extent.right;
  const int bottom = kLogicalPerGrid * extent.bottom;
  // Sheets run left to right, then down. A drawing of 1000 by 700 on sheets of 600 by 400 gives
  // (0,0), (600,0), (0,400) and (600,400); an empty extent gives no sheet.
  for (int y = 0; y < bottom; y += sheet.height) {
    for (int x = 0; x < right; x += sheet.width) origins.push_back({x, y});
  }
  return origins;
}

std::vector<Rect> CCirDraw::PrintedPageExtents() {
  std::vector<Rect> extents;
  for (int page = 0; page < static_cast<int>(circuit_.pages.size()); ++page) {
    Rect grid;
    // An empty page still gets an entry, so that the index into the result equals the page index.
    if (!GetObjectsBounds(grid, nullptr, 0, page)) grid = {};
    extents.push_back(grid);
  }
  return extents;
}

double CCirDraw::GetAutoPrintScale(const PageGeometry& printer) {
  return AutoPrintScale(Panes().printerScale, printer, PrintedPageExtents());
}

void CCirDraw::GetPrintPages(int& width, int& height) {
  // The two members keep the sheet size in screen pixels, and the printer is measured again only
  // when one of them is 0 or less.
  if (printPagesAcross <= 0 || printPagesDown <= 0) {
    const PrinterContext printer = MeasuringPrinter();
    if (!printer) {
      if (!DemoPlaying) ReportMessage("E", kNoPrinter);
      circuit_.titleBlock.border = 0;
      circuit_.titleBlock.shown = 0;
      Redraw(kRedrawAll);
      width = height = -1;
      return;
    }
    const PageGeometry geometry = printer.device->Geometry();
    const PageSize size = PageSizeInScreenPixels(geometry, GetAutoPrintScale(geometry));
    printPagesAcross = size.width;
    printPagesDown = size.height;
  }
  width = printPagesAcross;
  height = printPagesDown;
}

// The logical size fitted into the target keeping its shape: the side that
// needs the larger ratio decides.
FittedExtents FitExtents(PageSize logical, PageSize target) {
  if (target.width <= 0 || target.height <= 0) return {};
  // 1600 by 800 into 800 by 600 needs ratios 2 and 1.33, so the width decides and the result is
  // 1600 to 800.
  const bool byWidth = static_cast<double>(logical.width) / target.width >=
                       static_cast<double>(logical.height) / target.height;
  return byWidth ? FittedExtents{logical.width, target.width} : FittedExtents{logical.height, target.height};
}

void CCirDraw::PaintPageMapped(DrawContext& context, int page, Point origin, const Rect& target,
                               FittedExtents extents, PageSize cells) {
  if (extents.window <= 0 || extents.viewport <= 0) return;
  PaneContext pc;
  pc.Init(context, *this, GetActivePane());
  pc.page = page;
  pc.pageCount = static_cast<int>(circuit_.pages.size());
  pc.scrollX = origin.x;
  pc.scrollY = origin.y;
  pc.paneRect = target;
  pc.paintRect = {0, 0, target.right - target.left, target.bottom - target.top};
  pc.fixedExtents = true;
  pc.fixedWindowExtent = extents.window;
  pc.fixedViewportExtent = extents.viewport;
  pc.zoom = static_cast<double>(extents.window) / extents.viewport;
  SetPaintFilter(kPrintingFilter);
  paintingForPaper = true;
  PaintCircuit(pc);
  paintingForPaper = false;
  SetPaintFilter(kAllObjectsFilter);
  pc.Apply(kApplyMapping);
  DrawPageCells(pc, cells);
  pc.Apply(0);
}

void CCirDraw::PaintPageAsPicture(DrawContext& context, int page, const Rect& extent) {
  const PageSize size{extent.right - extent.left, extent.bottom - extent.top};
  // Fitting a size into itself gives equal extents, so the picture is painted at one pixel per
  // logical unit.
  PaintPageMapped(context, page, {extent.left, extent.top}, extent, FitExtents(size, size), {});
}

void CCirDraw::PaintPageSheets(DrawContext& context, const Rect& area, int page, PageSize sheets, PageSize sheet) {
  const PageSize room{area.right - area.left, area.bottom - area.top};
  PaintPageMapped(context, page, {0, 0}, area, FitExtents(sheets, room), sheet);
}

int CCirDraw::PrintCircuit() {
  const int count = static_cast<int>(circuit_.pages.size());
  int first = 1;
  int last = count;
  if (!RunPrintRangeDialog(first, last, count, FileDocument::Title())) return 0;
  PrinterContext printer;
  if (!BeginPrintJob(printer, ActiveWindowHandle(), FileDocument::Title(), FileDocument::Title())) return 0;
  ResetPaintLists();
  const PageGeometry geometry = printer.device->Geometry();
  const std::vector<Rect> extents = PrintedPageExtents();
  bool going = true;
  // The dialog counts from 1: the range 2 to 3 visits page indexes 1 and 2. A failed sheet or an
  // abort clears going, which ends both loops.
  for (int page = std::max(first, 1) - 1; page < std::min(last, count) && going; ++page) {
    const PageSize sheet = PageSizeInScreenPixels(geometry, GetAutoPrintScale(geometry));
    for (const Point& origin : SheetOrigins(extents[static_cast<std::size_t>(page)], sheet)) {
      going = StartPrintPage(printer);
      if (!going) break;
      const PageSize printable{geometry.printableWidth, geometry.printableHeight};
      PaintPageMapped(*printer.device->Context(), page, origin, {0, 0, printable.width, printable.height},
                      FitExtents(sheet, printable), sheet);
      going = EndPrintPage(printer) && PrintAbortProc();
      if (!going) break;
    }
  }
  // Reached after an abort too, so a job that was begun is also ended.
  const int done = EndPrintJob(printer);
  if (host_) host_->InvalidateAll(true);
  return done;
}

void CCirDraw::PaintPageInRect(DrawContext& context, const Rect& target, int page) {
  Rect grid;
  if (!GetObjectsBounds(grid, nullptr, 0, page)) return;
  // Leaves two grid units of margin on each side: contents from 10 to 30 take 24 units starting at
  // 8, so the 4 here and the 2 in origin belong together.
  const PageSize widened{(grid.right - grid.left + 4) * kLogicalPerGrid, (grid.bottom - grid.top + 4) * kLogicalPerGrid};
  const PageSize room{target.right - target.left, target.bottom - target.top};
  const Point origin{(grid.left - 2) * kLogicalPerGrid, (grid.top - 2) * kLogicalPerGrid};
  PaintPageMapped(context, page, origin, target, FitExtents(widened, room), {});
}
