/*
 * Picks one engineering scale for an axis and writes its tick values as label text.
 * SetAxisTickFormat derives a reference value from the axis range and stores the scale in the tick
 * and read-out formats; TickLabelText then applies that stored scale, so the formats have to be
 * set again whenever the range changes. LogTickLabelText uses no common scale and lets each value
 * find its own.
 */
#include "plots/tick_labels.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/format_number.h"
#include "plots/chart_range.h"

namespace {

constexpr double kExponentGap = 4;

// Zero has no logarithm and counts as exponent 0, so a range from 0 to 50000 compares 0 with 4.
double Exponent(double x) { return x == 0 ? 0 : std::floor(std::log10(std::fabs(x))); }

}  // namespace

double TickReferenceValue(double minimum, double maximum) {
  // From 0.001 to 100 the exponents are -3 and 2, five apart, so the span 99.999 is used; from -20
  // to 5 they are 1 and 0 and the result is -20.
  if (std::fabs(Exponent(minimum) - Exponent(maximum)) >= kExponentGap) return std::fabs(maximum - minimum);
  const bool minimumLarger = (minimum != 0 && std::fabs(minimum) > std::fabs(maximum)) || maximum == 0;
  return minimumLarger ? minimum : maximum;
}

void SetAxisTickFormat(NumberFormat& tickFormat, NumberFormat& readoutFormat, double minimum, double maximum) {
  const double reference = TickReferenceValue(minimum, maximum);
  tickFormat.SetCommonScale(reference);
  readoutFormat.SetCommonScale(reference);
}

void SetAxisTickFormat(PlotGroup& group, int axis) {
  NumberFormat& readout = group.formats[axis];
  NumberFormat& tick = group.formats[2 + axis];
  if (group.ChartType == 0) return SetAxisTickFormat(tick, readout, group.AxisMin[axis], group.AxisMax[axis]);
  if (axis == 0) {
    const double range = ChartReferenceRange(group);
    // Equal ends have equal exponents, so the reference value is the range itself.
    return SetAxisTickFormat(tick, readout, range, range);
  }
  for (NumberFormat* format : {&tick, &readout}) {
    format->commonMultiplier = 1;
    format->commonSuffix = 0;
    format->outOfRange = 0;
  }
}

namespace {

// Runs of blanks collapsed, none at the ends.
std::string Collapsed(const std::string& text) {
  std::string collapsed;
  for (char c : text) {
    if (c == ' ' && (collapsed.empty() || collapsed.back() == ' ')) continue;
    collapsed += c;
  }
  if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  return collapsed;
}

}  // namespace

std::string TickLabelText(const NumberFormat& format, double value) {
  // Labels drop trailing zeros, unlike the fixed decimals of table columns.
  std::string text;
  if (format.outOfRange) {
    FormatNumber(text, value, format.digits, 'E', kFormatSecondSuffixSet);
  } else {
    // The value already carries the common multiplier, so FormatNumber must not scale it a second
    // time.
    FormatNumber(text, value * format.commonMultiplier, format.digits, format.style,
                 kFormatSecondSuffixSet | kFormatNoScaling);
    if (format.commonSuffix) text += format.commonSuffix;
  }
  return Collapsed(text);
}

std::string LogTickLabelText(const NumberFormat& format, double value) {
  // Decade ticks come from powers of ten and can fall a rounding below their
  // decade ("1000m" for 1): twelve significant digits put them back.
  char rounded[32];
  std::snprintf(rounded, sizeof rounded, "%.12g", value);
  std::string text;
  FormatNumber(text, std::strtod(rounded, nullptr), format.digits, format.style, kFormatSecondSuffixSet);
  return Collapsed(text);
}
