/*
 * Converts the delay between milliseconds and seconds; a refused value, NaN included, leaves the
 * output untouched.
 */
#include "plots/animate_settings.h"

#include "core/format_text.h"

namespace {
constexpr double kLongestDelaySeconds = 3600;
}

std::string AnimateDelayText(int milliseconds) { return FormatText("%g", milliseconds * 0.001); }

bool AnimateDelayMilliseconds(double seconds, int& milliseconds) {
  if (!(seconds >= 0 && seconds <= kLongestDelaySeconds)) return false;
  // 1.005 * 1000 comes out just below 1005; the small addition stops truncation to 1004.
  milliseconds = static_cast<int>(seconds * 1000.0 + 1e-9);
  return true;
}
