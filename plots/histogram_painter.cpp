/*
 * Draws the bar chart in one pass and hands back what it measured. The font is chosen from the
 * rectangle's width, and its line height then serves as the unit for margins, depth and label
 * offsets. The displayed range is taken from the view, the geometry is derived from it, and the
 * axes and bars follow only when the chart fits. Bars are painted over the back wall, and the
 * caller gets the range, statistics and geometry even when no bars were drawn.
 */
#include "plots/histogram_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/format_text.h"
#include "core/message_table.h"
#include "plots/histogram_view.h"
#include "shell/draw_context.h"

namespace {

// Serves as both sine and cosine, since the two are equal at 45 degrees.
constexpr double kCos45 = 0.70710678;
constexpr int kLabelEscapement = 450;  // tenths of a degree
constexpr int kPercentDisplayed = 13901;
constexpr int kBlack = 0, kLightGrey = 7, kDarkGrey = 8, kWhite = 15;

struct ChartColours {
  int background, line, front, side, text;
};

// The text colour moves off the bar sides so that labels stay readable on them.
ChartColours ColoursOf(const HistogramView& view) {
  const HistogramColours& c = view.colours;
  ChartColours colours{c.background, c.grid, c.front, c.side, view.font.colour};
  if (colours.text == colours.side)
    colours.text = colours.front != colours.side ? colours.front : colours.side != kWhite ? kWhite : kBlack;
  return colours;
}

// The sunken edge of a screen chart: dark outside top-left, light bottom-right.
void DrawSunkenEdge(DrawContext& dc, const Rect& r) {
  // One pair per ring, outer ring first: the pen for the left and top edges, then the pen for the
  // bottom and right edges.
  const std::array<std::array<int, 2>, 2> slots{{{kDarkGrey, kWhite}, {kBlack, kLightGrey}}};
  for (int ring = 0; ring < 2; ++ring) {
    const int l = r.left + ring, t = r.top + ring, rt = r.right - 1 - ring, b = r.bottom - 1 - ring;
    dc.SelectPen(slots[static_cast<std::size_t>(ring)][0]);
    dc.MoveTo(l, b);
    dc.LineTo(l, t);
    dc.LineTo(rt + 1, t);
    dc.SelectPen(slots[static_cast<std::size_t>(ring)][1]);
    dc.MoveTo(l, b);
    dc.LineTo(rt, b);
    dc.LineTo(rt, t - 1);
  }
}

void Line(DrawContext& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

std::string BarPercentText(double percent) {
  std::string text = FormatText("%.1f", percent);
  // Whole percentages lose their decimal: 12.0 is written "12", while 12.5 stays.
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text;
}

class HistogramPainter {
 public:
  HistogramPainter(DrawContext& dc, HistogramView& view, bool picture)
      : dc_(dc), view_(view), picture_(picture), colours_(ColoursOf(view)) {}

  // The order matters: the title and all measurements need the font's line height, and the
  // interval width needs the range. TakeDisplayedRange also writes the settled range and its texts
  // back into the view, so drawing changes the view.
  HistogramDrawing Draw(Rect rect) {
    rect = PrepareArea(rect);
    SelectChartFont(rect);
    DrawTitle(rect);
    result_.statistics = view_.Statistics();
    result_.range = view_.TakeDisplayedRange();
    k_ = view_.intervals;
    width_ = HistogramIntervalWidth(result_.range.low, result_.range.high, k_);
    Measure(rect);
    if (ChartFits()) DrawChart();
    return result_;
  }

 private:
  Rect PrepareArea(Rect rect) {
    if (dc_.GetDeviceKind() == kDrawScreen && !picture_) {
      DrawSunkenEdge(dc_, rect);
      // Steps inside the two rings of the sunken edge, so that the background does not paint over
      // them.
      rect = {rect.left + 2, rect.top + 2, rect.right - 1, rect.bottom - 1};
    }
    dc_.FillRect(rect, SlotBrush(colours_.background));
    if (picture_) dc_.FrameRect(rect, SlotBrush(kBlack));
    rect.right -= 5;
    return rect;
  }

  void SelectChartFont(const Rect& rect) {
    // A copy, so the height fitted to this rectangle does not reach the view's stored font.
    FontSpec font = view_.font;
    // The height grows with the width: 600 usable pixels give 16, and very narrow charts stop at
    // 4.
    const int scaled = (rect.right - rect.left - 5) * 16 / 600;
    font.height = static_cast<std::int16_t>(scaled > 3 ? scaled : 4);
    dc_.SelectFont(font);
    dc_.SetTransparentText(true);
    dc_.SetTextColor(colours_.text);
    const TextMetrics metrics = dc_.GetMetrics();
    h_ = metrics.height + metrics.externalLeading;
    result_.geometry.lineHeight = h_;
    result_.geometry.maxCharWidth = metrics.maxCharWidth;
  }

  void DrawTitle(const Rect& rect) {
    const int top = rect.top + h_ / 14;
    dc_.DrawText(view_.Caption(), {rect.left, top, rect.right, top + h_ + 1}, kTextCentre);
  }

  double Boundary(int j) const { return result_.range.low + j * width_; }

  void Measure(const Rect& rect) {
    HistogramGeometry& g = result_.geometry;
    const int slant = static_cast<int>(kCos45 * h_);
    int widest = 0;
    // There is one boundary more than there are intervals; the last is the high end plus one
    // width. The widths are taken before DrawBars turns the text, then projected onto 45 degrees.
    for (int j = 0; j <= k_; ++j)
      widest = std::max(widest, static_cast<int>(dc_.TextWidth(view_.FormatValue(Boundary(j))) * kCos45));
    below_ = slant + widest;
    g.axisX = rect.left + slant + below_;
    // The two line heights on the right hold the depth of the last bar, which is shifted by that
    // much.
    g.rightEnd = rect.right - 2 * h_ - g.maxCharWidth - 1;
    g.plotTop = rect.top + 3 * h_ + 2;
    g.plotBottom = rect.bottom - below_;
    // Whole pixels per division; with 203 pixels of height it is 40.
    g.division = (g.plotBottom - g.plotTop) / 5;
    right_ = rect.right;
  }

  bool ChartFits() const {
    const HistogramGeometry& g = result_.geometry;
    // The width must be clearly above zero, both absolutely and against the high end, before it
    // divides anything; a range whose ends coincide therefore draws no bars.
    return !view_.values.empty() && g.division > 1 && width_ > 1e-18 &&
           width_ > std::fabs(result_.range.high) * 1e-5 && g.axisX + 2 * h_ < right_;
  }

  void DrawChart() {
    const std::vector<int> counts = CountHistogramIntervals(view_.values, result_.range.low, width_, k_);
    const int n = static_cast<int>(view_.values.size());
    result_.axisTop = HistogramAxisTop(*std::max_element(counts.begin(), counts.end()), n);
    result_.labelStep = HistogramLabelStep(result_.axisTop);
    result_.chart = true;
    DrawAxes();
    DrawBars(counts, n);
  }

  void DrawAxes() {
    const HistogramGeometry& g = result_.geometry;
    const int d = g.division, x0 = g.axisX, back = x0 + 2 * h_, rise = 2 * h_;
    // Counted up from the bottom so that the five divisions are equal and end exactly on the base
    // line, whatever the division by 5 left over.
    const int y0 = g.plotBottom - 5 * d;
    dc_.SelectPen(colours_.line);
    Line(dc_, x0, y0, x0, g.plotBottom);
    Line(dc_, back, y0 - rise, back, g.plotBottom - rise);
    Line(dc_, g.rightEnd, y0 - rise, g.rightEnd, g.plotBottom - rise + 1);
    // The top label is the largest number, so its width makes room for the others.
    const int labelWidth = dc_.TextWidth(FormatText("%d", 5 * result_.labelStep));
    for (int level = 0; level <= 5; ++level) {
      const int y = y0 + level * d;
      dc_.TextOut(x0 - labelWidth - 2, y - h_ / 2, FormatText("%d", (5 - level) * result_.labelStep));
      Line(dc_, back, y - rise, g.rightEnd, y - rise);
      // Joins the front axis to the back wall, which lies two line heights right and up.
      Line(dc_, x0, y, back, y - rise);
    }
  }

  int XOf(double v) const {
    const HistogramGeometry& g = result_.geometry;
    // One width more than the range, because the last interval starts at the high end.
    const double span = result_.range.high + width_ - result_.range.low;
    return g.axisX + static_cast<int>((v - result_.range.low) * (g.rightEnd - g.axisX) / span);
  }

  void DrawBars(const std::vector<int>& counts, int n) {
    const HistogramGeometry& g = result_.geometry;
    // The count that would fill the plot's height: a top of 4 with 50 values gives 20. The axis
    // top is at least 1 once there are values, so this is not zero.
    const double full = result_.axisTop * n / 10.0;
    // Turned text needs about a line height of room, so bars no wider than that go unlabelled, and
    // so do the boundaries.
    const bool labelled = XOf(Boundary(1)) - XOf(Boundary(0)) + 1 > h_;
    const int previousEscapement = dc_.SetTextEscapement(kLabelEscapement);
    // Goes left to right so that each front covers the part of its left neighbour's side face that
    // lies behind it.
    for (int j = 0; j < k_; ++j) {
      const int count = counts[static_cast<std::size_t>(j)];
      const int left = XOf(Boundary(j)), right = XOf(Boundary(j + 1));
      const int top = g.plotBottom + static_cast<int>(count * (g.plotTop - g.plotBottom) / full);
      DrawBar(left, right, top);
      const double percent = 100.0 * count / n;
      // Stays below 100 when the displayed range leaves some values out.
      result_.percentDisplayed += percent;
      if (labelled && percent > 0) dc_.TextOut(left + h_, top - h_, BarPercentText(percent));
    }
    if (labelled) DrawBoundaryLabels();
    dc_.SetTextEscapement(previousEscapement);
  }

  void DrawBar(int left, int right, int top) {
    const int bottom = result_.geometry.plotBottom, shift = 2 * h_;
    dc_.SelectPen(colours_.line);
    dc_.SelectBrush(colours_.front);
    dc_.Rectangle({left, top, right + 1, bottom + 1});
    dc_.SelectBrush(colours_.side);
    const std::array<DrawPoint, 4> topFace{
        {{left, top}, {left + shift, top - shift}, {right + shift, top - shift}, {right, top}}};
    dc_.Polygon(topFace);
    // An empty interval has no side; its top face alone lies flat on the chart's floor.
    if (top >= bottom) return;
    const std::array<DrawPoint, 4> sideFace{
        {{right, top}, {right + shift, top - shift}, {right + shift, bottom - shift}, {right, bottom}}};
    dc_.Polygon(sideFace);
  }

  // Each boundary's text rises at 45 degrees to end just under the axis at
  // the boundary: its top line ends on the axis a slant's width to the left,
  // so its first letters reach at most the slant below the widest text's
  // run, which is the room the chart leaves under the axis.
  void DrawBoundaryLabels() {
    const int lift = static_cast<int>(kCos45 * h_);
    for (int j = 0; j <= k_; ++j) {
      const std::string text = view_.FormatValue(Boundary(j));
      const int run = static_cast<int>(dc_.TextWidth(text) * kCos45);
      const int x = XOf(Boundary(j));
      // A text 40 pixels wide runs 28 across and 28 up, so it starts that far left of and below
      // the boundary, with the extra lift to the left for its own height.
      dc_.TextOut(x - run - lift, result_.geometry.plotBottom + run, text);
    }
  }

  DrawContext& dc_;
  HistogramView& view_;
  bool picture_;
  ChartColours colours_;
  HistogramDrawing result_;
  int h_ = 0, k_ = 0, below_ = 0, right_ = 0;
  double width_ = 0;
};

}  // namespace

HistogramDrawing DrawHistogram(DrawContext& dc, HistogramView& view, Rect rect, bool picture) {
  // Restores the pen, brush, font and text settings that the painter changes for the caller.
  dc.Save();
  HistogramDrawing drawing = HistogramPainter(dc, view, picture).Draw(rect);
  dc.Restore();
  return drawing;
}

std::string PercentDisplayedText(double percent) { return FormatText(LoadTextRaw(kPercentDisplayed), percent); }
