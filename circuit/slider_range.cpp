/*
 * Gives a part's slider a starting range that reaches the part's present value, by widening the
 * one bound on the value's side of zero.
 */
#include "circuit/slider_range.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "circuit/attribute_kind.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "core/format_text.h"
#include "core/parse_value.h"

bool HasSliderValue(int deviceKind) {
  constexpr std::array<int, 4> kSliderKinds = {device_kind::kBattery, device_kind::kResistor,
                                               device_kind::kSpiceCurrentSource, device_kind::kSpiceVoltageSource};
  return std::find(kSliderKinds.begin(), kSliderKinds.end(), deviceKind) != kSliderKinds.end();
}

void SetDefaultSliderRange(CircuitDocument& circuit, CircuitObject& part) {
  int error = 0;
  const double value = ParseValueOrExpression(GetPartAttribute(&part, kAttrValue), error);
  if (error != 0) return;
  const int bound = value >= 0 ? kAttrSliderMax : kAttrSliderMin;
  if (FindPartAttribute(&part, bound) == nullptr) return;
  const double present = ParseValue(GetPartAttribute(&part, bound));
  // Comparing magnitudes lets one test serve both bounds: -5 against a minimum of -1 sets it to
  // -5, while 3 leaves a maximum of 10 alone.
  if (std::fabs(value) > std::fabs(present)) SetPartAttribute(&circuit, part, bound, FormatText("%g", value));
}
