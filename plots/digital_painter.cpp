/*
 * Walks the stored points of each run and draws every value as a segment reaching from its own X
 * pixel to the next point's. BusText decides the form: text means a bus hexagon from
 * DrawBusSegment, an empty string means a logic state from DrawLogicSegment. Both take their
 * vertical extent from the digital row in the layout and draw with the pen selected for the run.
 */
#include "plots/digital_painter.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "expr/expression_bits.h"
#include "plots/axis_mapping.h"

namespace {

enum Level : int { kLow = 0, kRising = 1, kFalling = 2, kHigh = 3, kUnknown = 4, kHighImpedance = 5 };
constexpr int kLevelBits = 7;
constexpr int kStrengthShift = 3;
constexpr int kStrengthBits = 0x3f;
constexpr int kStopCheckInterval = 1000;

// The low three bits hold the level and the six above them the strength: state 11 is level 3 with
// strength 1, so high, while a bare 3 has no strength and floats.
int Level(int state) {
  // A state without strength floats.
  if (((state >> kStrengthShift) & kStrengthBits) == 0) return kHighImpedance;
  return state & kLevelBits;
}

void Line(DrawContext& dc, int x0, int y0, int x1, int y1) { dc.DrawClippedLine(x0, y0, x1, y1); }

void Band(DrawContext& dc, std::array<DrawPoint, 5> points) { dc.Polyline(points); }

std::string InRadix(std::uint64_t value, unsigned radix) {
  // The loop below would give an empty text for zero, and an empty text makes DrawDigitalRuns
  // treat the value as a logic state.
  if (value == 0) return "0";
  std::string text;
  // Digits come out lowest first, so each goes in front: 26 in radix 16 gives A, then 1A.
  for (; value > 0; value /= radix) text.insert(text.begin(), "0123456789ABCDEF"[value % radix]);
  return text;
}

}  // namespace

void DrawLogicSegment(DrawContext& dc, const GroupLayout& g, int x0, int x1, int state, int next) {
  const int top = g.digitalRowTop, bottom = g.digitalRowBottom;
  // Width of a band's slanted ends, kept below the segment's width so that they stay inside it: a
  // row 20 high and a segment 10 wide give min(18, 9) = 9. Segments of one pixel or none give 0.
  const int v = std::max(std::min(bottom - top - 2, x1 - x0 - 1), 0);
  const int nextLevel = Level(next);
  switch (Level(state)) {
    case kLow:
      Line(dc, x0, bottom, x1, bottom);
      // The vertical edge belongs to the segment before the change, and only a direct step between
      // low and high gets one.
      if (nextLevel == kHigh) Line(dc, x1, top, x1, bottom);
      return;
    case kHigh:
      Line(dc, x0, top, x1, top);
      if (nextLevel == kLow) Line(dc, x1, top, x1, bottom);
      return;
    case kRising:
      return Band(dc, {DrawPoint{x0 + v, top + 1}, {x1, top + 1}, {x1 - v, bottom - 1}, {x0, bottom - 1}, {x0 + v, top + 1}});
    case kFalling:
      return Band(dc, {DrawPoint{x0, top + 1}, {x1 - v, top + 1}, {x1, bottom - 1}, {x0 + v, bottom - 1}, {x0, top + 1}});
    default: {
      dc.Save();
      dc.SelectBrush(PatternBrush());
      dc.Rectangle({x0, top + 1, x1 + 1, bottom});
      dc.Restore();
      // The middle line tells a floating state from an unknown one, since both are hatched.
      if (Level(state) != kUnknown) Line(dc, x0, (top + bottom) / 2, x1, (top + bottom) / 2);
    }
  }
}

int LogicStateLine(const GroupLayout& g, int state, int previous) {
  switch (Level(state)) {
    case kLow:
      return g.digitalRowBottom;
    case kHigh:
      return g.digitalRowTop;
    case kUnknown:
      return previous;
    default:
      return (g.digitalRowTop + g.digitalRowBottom) / 2;
  }
}

void DrawBusSegment(DrawContext& dc, const GroupLayout& g, int x0, int x1, const std::string& value) {
  const int top = g.digitalRowTop + 1, bottom = g.digitalRowBottom - 1, middle = (top + bottom) / 2;
  int d = std::min(x1 - x0 - 1, bottom - top);
  // The two slants may not cross: 10 pixels wide and 18 high gives 9 at first, then 10 / 2 - 1 =
  // 4. A segment of no width ends up negative and gets no hexagon.
  if (2 * d > x1 - x0) d = (x1 - x0) / 2 - 1;
  if (d >= 0) {
    const std::array<DrawPoint, 7> hexagon{DrawPoint{x0, middle}, {x0 + d, top}, {x1 - d, top}, {x1, middle},
                                           {x1 - d, bottom}, {x0 + d, bottom}, {x0, middle}};
    dc.Polyline(hexagon);
  }
  const int width = dc.TextWidth(value);
  const bool meetsPlot = x1 >= g.plot.left && x0 <= g.plot.right;
  // The text is left out when it is wider than its segment or the segment lies wholly beside the
  // plot.
  if (x1 - x0 < width || !meetsPlot) return;
  dc.TextOut((x0 + x1 - width) / 2, middle - dc.GetMetrics().height / 2, value);
}

std::string BusText(const PlotGroup& group, double value) {
  const std::uint32_t flags = group.yExpression.flags;
  // Negative values show as 0 and fractions are cut off. If several radix flags are set, the first
  // one tested below wins.
  const auto bits = static_cast<std::uint64_t>(std::max(value, 0.0));
  if (flags & expr_flags::kHex) return InRadix(bits, 16);
  if (flags & expr_flags::kOctal) return InRadix(bits, 8);
  if (flags & expr_flags::kBinary) return InRadix(bits, 2);
  if (flags & expr_flags::kDecimal) return InRadix(bits, 10);
  return {};
}

bool DrawDigitalRuns(DrawContext& dc, const PlotGroup& group, const GroupLayout& g, const PointReader& read,
                     int firstRun, int lastRun, const std::function<bool()>& stop) {
  if (group.Hidden || group.LastPoint < 0) return true;
  const int h = g.digitalRowBottom - g.digitalRowTop;
  const auto pixel = [&](int p) {
    // Far points are pulled in to a few row heights outside the visible area, which keeps
    // coordinates small while the slanted ends, narrower than a row height, stay out of sight.
    return std::clamp(MapAxisValue(g.mapping[kAxisX], read(group.Column[0], p)), -4 * h, g.plot.right + 4 * h);
  };
  dc.Save();
  dc.ClipToRect(g.clip);
  dc.SetTransparentText(true);
  bool going = true;
  for (int run = firstRun; run <= lastRun && going; ++run) {
    dc.SelectPen(SlotPen(RunColor(group, run), std::max(1, group.style.lineWidth)));
    const int first = group.FirstPointOfRun(run), last = std::min(group.LastPointOfRun(run), group.LastPoint);
    // The last point starts no segment, because nothing follows to end it; a run of one point
    // draws nothing.
    for (int p = first; p >= 0 && p < last && going; ++p) {
      const double value = read(group.Column[1], p);
      const std::string bus = BusText(group, value);
      if (bus.empty()) {
        DrawLogicSegment(dc, g, pixel(p), pixel(p + 1), static_cast<int>(value),
                         static_cast<int>(read(group.Column[1], p + 1)));
      } else {
        DrawBusSegment(dc, g, pixel(p), pixel(p + 1), bus);
      }
      // Asked once per thousand segments of a run; an empty stop function lets the drawing run to
      // its end.
      if ((p - first) % kStopCheckInterval == kStopCheckInterval - 1) going = !(stop && stop());
    }
  }
  dc.Restore();
  return going;
}
