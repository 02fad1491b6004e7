/*
 * Fills the table of cursor values under a plot area. DrawReadoutHeadings writes the heading row
 * and DrawCursorReadouts the values for one axis; both take their rectangles from ReadoutColumn,
 * so the order of the heading arrays has to match the order in which the values are drawn.
 * Rectangular plots get a row per axis call, polar and Smith charts a single row on the Y call.
 * Each value field is filled with the background first, which wipes the value drawn before.
 */
#include "plots/cursor_readouts.h"

#include <array>
#include <cctype>
#include <cmath>
#include <span>

#include "core/format_number.h"
#include "core/window_text.h"
#include "expr/complex_math.h"
#include "plots/axis_value_text.h"
#include "plots/axis_mapping.h"
#include "plots/tick_labels.h"

namespace {

// Slope has to stay last, as HeadingsOf drops it by taking the first three.
constexpr std::array<const char*, 4> kRectangularHeadings = {
    QT_TRANSLATE_NOOP("Quarvel", "Left"), QT_TRANSLATE_NOOP("Quarvel", "Right"),
    QT_TRANSLATE_NOOP("Quarvel", "Delta"), QT_TRANSLATE_NOOP("Quarvel", "Slope")};
// Three headings for the left cursor, then three for the right, as DrawChartReadouts numbers its
// columns 1 + 3 * cursor + k.
constexpr std::array<const char*, 6> kPolarHeadings = {
    QT_TRANSLATE_NOOP("Quarvel", "F Left"),  QT_TRANSLATE_NOOP("Quarvel", "VSWR Left"),
    QT_TRANSLATE_NOOP("Quarvel", "Mag/Ang Left"), QT_TRANSLATE_NOOP("Quarvel", "F Right"),
    QT_TRANSLATE_NOOP("Quarvel", "VSWR Right"), QT_TRANSLATE_NOOP("Quarvel", "Mag/Ang Right")};
constexpr std::array<const char*, 6> kSmithHeadings = {
    QT_TRANSLATE_NOOP("Quarvel", "F Left"),  QT_TRANSLATE_NOOP("Quarvel", "VSWR Left"),
    QT_TRANSLATE_NOOP("Quarvel", "Z Left"), QT_TRANSLATE_NOOP("Quarvel", "F Right"),
    QT_TRANSLATE_NOOP("Quarvel", "VSWR Right"), QT_TRANSLATE_NOOP("Quarvel", "Z Right")};

constexpr int kSlopePerOctave = 1;
constexpr int kSlopePerDecade = 2;
constexpr char kInfinite[] = "INF";

std::span<const char* const> HeadingsOf(const PlotGroup& group) {
  if (group.ChartType == 1) return kPolarHeadings;
  if (group.ChartType == 2) return kSmithHeadings;
  // An all-digital area has no slope.
  return std::span<const char* const>(kRectangularHeadings).first(group.AreaKind == 1 ? 3 : 4);
}

// True where "dB(" stands anywhere in the text, in either case: "db(V(1))" counts, "dB" without
// the bracket does not.
bool UsesDecibels(const std::string& text) {
  // Adding to i rather than subtracting from size() keeps texts shorter than three characters from
  // wrapping round.
  for (std::size_t i = 0; i + 2 < text.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) == 'D' &&
        std::toupper(static_cast<unsigned char>(text[i + 1])) == 'B' && text[i + 2] == '(')
      return true;
  return false;
}

// Differences and slopes: three digits in exponent form.
std::string DifferenceText(double value) {
  std::string text;
  return FormatNumber(text, value, 3, 'E', kFormatTrimExponentOnce);
}

void DrawField(DrawContext& dc, const std::string& text, const Rect& field, int backgroundSlot) {
  dc.FillRect(field, SlotBrush(backgroundSlot));
  dc.DrawText(text, field, kTextRight);
}

// The voltage standing wave ratio of a reflection coefficient's magnitude;
// none at or beyond total reflection.
std::string StandingWaveText(double magnitude) {
  // Written as a negation so that a NaN also reads INF. A magnitude of 0.5 gives 1.5 / 0.5 = 3.
  if (!(magnitude < 1)) return kInfinite;
  return DifferenceText((1 + magnitude) / (1 - magnitude));
}

// A chart cursor's value: magnitude and angle on a polar chart, the
// normalized impedance on a Smith chart.
std::string ChartValueText(const PlotGroup& group, int cursor) {
  const auto c = static_cast<std::size_t>(cursor);
  if (group.ChartType == 1) return FormatComplexValue(group, group.CursorX[c], group.CursorY[c], true);
  ComplexValue impedance;
  // The cursor holds the reflection coefficient that is plotted, which has to be turned into an
  // impedance before it is shown.
  ComplexReflection(impedance, {group.CursorX[c], group.CursorY[c]});
  return FormatComplexValue(group, impedance.re, impedance.im, false);
}

// Per cursor: its frequency, VSWR and value, the left's in columns 1-3, the
// right's in 4-6.
void DrawChartReadouts(DrawContext& dc, const PlotGroup& group, const GroupLayout& layout, int lineHeight,
                       int backgroundSlot) {
  const int y = layout.caption.y;
  for (int cursor = 0; cursor < 2; ++cursor) {
    const auto c = static_cast<std::size_t>(cursor);
    std::string frequency;
    FormatNumber(frequency, group.CursorZ[c], 3, 0, 0);
    const std::array<std::string, 3> texts = {
        frequency,
        StandingWaveText(std::hypot(group.CursorX[c], group.CursorY[c])), ChartValueText(group, cursor)};
    for (int k = 0; k < 3; ++k)
      DrawField(dc, texts[static_cast<std::size_t>(k)],
                ReadoutColumn(group, layout, 1 + 3 * cursor + k, y, lineHeight), backgroundSlot);
  }
}

}  // namespace

int ReadoutColumnWidth(const PlotGroup& group, const GroupLayout& layout) {
  return (layout.plot.right - layout.plot.left) / (group.ChartType == 0 ? 5 : 7);
}

Rect ReadoutColumn(const PlotGroup& group, const GroupLayout& layout, int column, int y, int lineHeight) {
  const int width = ReadoutColumnWidth(group, layout);
  // One pixel is left between fields: in a rectangular plot 500 wide, column 1 runs from 101 to
  // 200 past the left edge and column 2 starts at 201.
  const int left = layout.plot.left + column * width + 1;
  return {left, y, left + width - 1, y + lineHeight};
}

std::string CursorSlopeText(const PlotGroup& group, double leftX, double rightX, double leftY, double rightY) {
  const double dy = rightY - leftY;
  // The slope per octave or decade needs a frequency axis and a decibel curve as well as the
  // curve's choice; otherwise the plain quotient is used. From 1k to 10k with Y falling by 20 it
  // is -20 per decade, or about -6.02 per octave.
  const bool byRatio = group.AxisVariable[0] == 'F' && UsesDecibels(group.yText) &&
                       (group.slopeMethod == kSlopePerOctave || group.slopeMethod == kSlopePerDecade);
  if (byRatio) {
    if (leftX == 0) return kInfinite;
    const double ratio = rightX / leftX;
    const double steps = group.slopeMethod == kSlopePerOctave ? std::log2(ratio) : std::log10(ratio);
    // Catches equal X values, where steps is 0, and a right X of 0 or of the other sign, whose
    // logarithm is not finite.
    if (!(steps != 0) || !std::isfinite(steps)) return kInfinite;
    return DifferenceText(dy / steps);
  }
  const double dx = rightX - leftX;
  if (dx == 0) return kInfinite;
  return DifferenceText(dy / dx);
}

void DrawReadoutHeadings(DrawContext& dc, const PlotGroup& group, const GroupLayout& layout, int lineHeight) {
  if (group.AreaIndex != 0) return;
  const int y = layout.caption.y - lineHeight;
  const std::span<const char* const> headings = HeadingsOf(group);
  for (std::size_t k = 0; k < headings.size(); ++k)
    dc.DrawText(headings[k], ReadoutColumn(group, layout, static_cast<int>(k) + 1, y, lineHeight), kTextRight);
}

void DrawCursorReadouts(DrawContext& dc, const PlotGroup& group, const GroupLayout& layout, int axis, int lineHeight,
                        int backgroundSlot) {
  if (group.ChartType != 0) {
    // The chart's row holds both coordinates at once, so the X call has nothing to add.
    if (axis == kAxisY) DrawChartReadouts(dc, group, layout, lineHeight, backgroundSlot);
    return;
  }
  const int y = axis == kAxisX ? layout.xCaption.y : layout.caption.y;
  const auto& values = axis == kAxisX ? group.CursorX : group.CursorY;
  const NumberFormat& format = group.formats[static_cast<std::size_t>(axis)];
  const auto column = [&](int k) { return ReadoutColumn(group, layout, k, y, lineHeight); };
  DrawField(dc, TickLabelText(format, values[0]), column(1), backgroundSlot);
  DrawField(dc, TickLabelText(format, values[1]), column(2), backgroundSlot);
  DrawField(dc, DifferenceText(values[1] - values[0]), column(3), backgroundSlot);
  if (group.AreaKind == 1) return;
  const std::string slope = axis == kAxisX ? std::string("1")
                                           : CursorSlopeText(group, group.CursorX[0], group.CursorX[1],
                                                             group.CursorY[0], group.CursorY[1]);
  DrawField(dc, slope, column(4), backgroundSlot);
}
