/*
 * Turns axis and complex values into read-out text by choosing among digital state, log and plain
 * tick label formatting; the number format comes from the group's slot for the axis.
 */
#include "plots/axis_value_text.h"

#include <cmath>
#include <string_view>

#include "plots/axis_mapping.h"
#include "plots/digital_painter.h"
#include "plots/tick_labels.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// Indexed by the state number: 0 gives "0", 1 gives "R", 3 gives "1".
constexpr std::string_view kStateChars = "0RF1XZ?";

std::string DigitalText(const PlotGroup& group, double value) {
  // An empty bus text means the value is shown as a single state character instead.
  if (std::string bus = BusText(group, value); !bus.empty()) return bus;
  const int state = static_cast<int>(value);
  return state >= 0 && state < static_cast<int>(kStateChars.size()) ? std::string(1, kStateChars[static_cast<std::size_t>(state)])
                                                                     : std::string("?");
}

}  // namespace

std::string FormatAxisValue(const PlotGroup& group, int axis, double value) {
  if (axis == kAxisY && group.Digital) return DigitalText(group, value);
  const std::size_t slot = axis == kAxisY ? kAxisY : kAxisX;
  // Charts skip the log format even when the axis is not marked linear.
  if (group.ChartType == 0 && !group.LinearAxis[slot]) return LogTickLabelText(group.formats[slot], value);
  return TickLabelText(group.formats[slot], value);
}

std::string FormatComplexValue(const PlotGroup& group, double re, double im, bool polar) {
  const NumberFormat& format = group.formats[kAxisY];
  // The angle is in degrees from -180 to 180; re 3 and im 4 give magnitude 5 and about 53.13.
  if (polar)
    return TickLabelText(format, std::hypot(re, im)) + " " + TickLabelText(format, std::atan2(im, re) * kDegreesPerRadian) +
           "\u00b0";
  // Only the plus is added here, since a negative number brings its own sign; an imaginary part of
  // 0 gets the plus.
  return TickLabelText(format, re) + (im >= 0 ? "+" : "") + TickLabelText(format, im) + "j";
}
