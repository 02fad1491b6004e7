#pragma once
// The typed values of keyed files: parsers from a value text and the names
// that the writers use. Key and word comparisons ignore case.

#include <optional>
#include <string>
#include <string_view>

#include "core/curve_style.h"
#include "core/font_record.h"
#include "core/rect.h"
#include "core/window_placement.h"

// 1 when the value is "True", "Yes" or "On", else 0.
int ParseTrue(std::string_view value);
int ParseYes(std::string_view value);
int ParseOn(std::string_view value);
std::string_view TrueFalseName(bool flag);
std::string_view YesNoName(bool flag);
std::string_view OnOffName(bool flag);

// "NONE" and 74 give 74 (kNoColour, which the colour key writer writes "NONE"
// and typed keys as the number); a negative number 0; 0-63 as they are; other
// numbers modulo 64.
int ParseColorIndex(std::string_view value);

// Four comma fields as ints (left, top, right, bottom).
void ParseRectValue(Rect& rect, std::string_view value);
// The ten numbers of a placement key (flags, show command, minimised x and y,
// maximised x and y, normal rectangle). The record is cleared first; it is
// marked saved only when the normal rectangle has a width.
void ParsePlacementValue(std::string_view value, WindowPlacement& placement);
// Sub-keys Line and Text (colours), LineWidth, LinePattern and Rainbow (Yes or
// No); a missing sub-key leaves its field unchanged.
void ParseLineStyleValue(std::string_view value, CurveStyle& style);
// Sub-keys Height, FStyle, Color and Name (a face name, added to the face-name
// table when new); a missing sub-key leaves its part unchanged.
void ParseFontValue(std::string_view value, FontSpec& font);

// Slopes of frequency axes: "Normal" 0, "dB/Octave" 1, "dB/Decade" 2.
int ParseSlopeName(std::string_view value);
std::string_view SlopeName(int index);
constexpr int kSlopeCount = 3;

// The number as a byte; 0 gives 1, values above 20 give 20.
int ParseSmallCount(std::string_view value);
// The line-pattern number of a name, 0 for none.
int ParsePatternName(std::string_view value);

// "TRANSIENT" 0, "AC" 1, "DC" 2; -1 for anything else. The names written are
// "Transient", "AC" and "DC" (empty for another kind).
int ParseAnalysisName(std::string_view value);
std::string_view AnalysisName(int kind);
