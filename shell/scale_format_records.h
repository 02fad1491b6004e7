#pragma once
// What the scale-and-format page of the defaults sheet edits for a plot kind
// (5 2D, 8 3D, 19 performance): the live number formats with the button that
// edits each and the static that describes it, the "Same Y Scales" flag and
// the slope calculation. A kind offers only its own records: the Z formats
// belong to 3D plots, the optimizer and time formats to 2D plots.

#include <array>
#include <vector>

#include "core/number_format.h"

struct ScaleFormatRecord {
  int buttonId;
  int staticId;
  NumberFormat* live;
  const char* label;  // what the format is for, beside its button
};

inline constexpr int kSameYScalesId = 17189;
inline constexpr int kSlopeComboId = 20223;

std::vector<ScaleFormatRecord> ScaleFormatRecords(int windowKind);
// The scale formats, then the value formats, of the first axes (X, Y and,
// with three, Z), with their buttons and statics.
std::vector<ScaleFormatRecord> AxisFormatRecords(std::array<NumberFormat, 3>& scale, std::array<NumberFormat, 3>& value,
                                                 int axes);
// The five formats of the Preferences sheet's format page: operating point,
// path delay, tag, node voltage and formula.
std::vector<ScaleFormatRecord> PreferenceFormatRecords();
// The live flags of the kind; null where the kind has none.
int* SameYScalesOf(int windowKind);
int* SlopeOf(int windowKind);
