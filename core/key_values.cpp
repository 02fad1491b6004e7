/*
 * Turns value texts of keyed files into numbers and records, and numbers back into names. Fixed
 * word sets are tables searched by IndexOfName and read by NameOfIndex. Records are filled either
 * by position, with NextCommaField eating the text from the front, or by sub-key, with
 * FindSubKeyValue looking up each name, so that the order of sub-keys does not matter.
 */
#include "core/key_values.h"

#include <array>
#include <climits>

#include "core/face_names.h"
#include "core/key_line_split.h"
#include "core/text_compare.h"
#include "core/text_to_number.h"

namespace {

// A name's position is its number, so reordering these entries changes what existing numbers mean.
constexpr std::array<std::string_view, kSlopeCount> kSlopeNames = {"Normal", "dB/Octave", "dB/Decade"};
constexpr std::array<std::string_view, 3> kAnalysisNames = {"Transient", "AC", "DC"};

template <std::size_t N>
int IndexOfName(const std::array<std::string_view, N>& names, std::string_view value, int otherwise) {
  for (std::size_t i = 0; i < N; ++i) {
    if (SameTextNoCase(value, names[i])) return static_cast<int>(i);
  }
  return otherwise;
}

template <std::size_t N>
std::string_view NameOfIndex(const std::array<std::string_view, N>& names, int index) {
  return index >= 0 && index < static_cast<int>(N) ? names[index] : std::string_view();
}

}  // namespace

int ParseTrue(std::string_view value) { return SameTextNoCase(value, "True") ? 1 : 0; }
int ParseYes(std::string_view value) { return SameTextNoCase(value, "Yes") ? 1 : 0; }
int ParseOn(std::string_view value) { return SameTextNoCase(value, "On") ? 1 : 0; }
std::string_view TrueFalseName(bool flag) { return flag ? "True" : "False"; }
std::string_view YesNoName(bool flag) { return flag ? "Yes" : "No"; }
std::string_view OnOffName(bool flag) { return flag ? "On" : "Off"; }

int ParseColorIndex(std::string_view value) {
  if (SameTextNoCase(value, "NONE")) return kNoColour;
  const int n = TextToIntInRange(value, 0, INT_MAX, 0);
  // The colour 74 has to be tested before the modulo, which would turn it into 10; 70 becomes 6.
  return n == kNoColour ? kNoColour : n % 64;
}

void ParseRectValue(Rect& rect, std::string_view value) {
  // value is this function's own view and each call shortens it, so the four statements must stay
  // in the order of the text.
  rect.left = TextToCoordinate(NextCommaField(value));
  rect.top = TextToCoordinate(NextCommaField(value));
  rect.right = TextToCoordinate(NextCommaField(value));
  rect.bottom = TextToCoordinate(NextCommaField(value));
}

void ParsePlacementValue(std::string_view value, WindowPlacement& placement) {
  placement = WindowPlacement();
  // The order of the pointers is the order of the numbers in the text; after six fields value
  // begins at the rectangle.
  for (int* field : {&placement.flags, &placement.showCommand, &placement.minimizedX, &placement.minimizedY,
                     &placement.maximizedX, &placement.maximizedY}) {
    *field = TextToCoordinate(NextCommaField(value));
  }
  ParseRectValue(placement.normal, value);
  if (placement.normal.right != placement.normal.left) placement.length = WindowPlacement::kRecordLength;
}

void ParseLineStyleValue(std::string_view value, CurveStyle& style) {
  if (const auto line = FindSubKeyValue(value, "Line")) style.lineColor = ParseColorIndex(*line);
  if (const auto text = FindSubKeyValue(value, "Text")) style.textColor = ParseColorIndex(*text);
  if (const auto width = FindSubKeyValue(value, "LineWidth")) style.lineWidth = TextToIntInRange(*width, 0, kMaxCurveLineWidth, 1);
  if (const auto pattern = FindSubKeyValue(value, "LinePattern")) {
    // ParseLineStyle works on an int while the style keeps a byte; code starts as the present
    // pattern, which therefore stays if the parser assigns nothing.
    int code = style.linePattern;
    ParseLineStyle(code, *pattern);
    style.linePattern = static_cast<std::uint8_t>(code);
  }
  if (const auto rainbow = FindSubKeyValue(value, "Rainbow")) style.rainbow = ParseYes(*rainbow);
}

void ParseFontValue(std::string_view value, FontSpec& font) {
  if (const auto height = FindSubKeyValue(value, "Height")) font.height = static_cast<std::int16_t>(TextToInt(*height));
  if (const auto style = FindSubKeyValue(value, "FStyle")) font.style = static_cast<std::uint8_t>(TextToInt(*style));
  if (const auto color = FindSubKeyValue(value, "Color")) font.colour = static_cast<std::uint8_t>(ParseColorIndex(*color));
  if (const auto name = FindSubKeyValue(value, "Name")) font.face = static_cast<std::uint16_t>(FindOrAddFaceName(*name));
}

int ParseSlopeName(std::string_view value) { return IndexOfName(kSlopeNames, value, 0); }

std::string_view SlopeName(int index) { return NameOfIndex(kSlopeNames, index); }

int ParseSmallCount(std::string_view value) {
  // The cut to a byte comes before the limits: 256 becomes 0 and gives 1, 300 becomes 44 and gives
  // 20, and -1 becomes 255 and gives 20.
  const auto count = static_cast<std::uint8_t>(TextToInt(value));
  if (count == 0) return 1;
  return count > 20 ? 20 : count;
}

int ParsePatternName(std::string_view value) {
  int pattern = 0;
  ParseLineStyle(pattern, value);
  return pattern;
}

// Unlike an unknown slope, which falls back to 0, an unknown kind stays recognisable as -1, and
// AnalysisName turns that into an empty name.
int ParseAnalysisName(std::string_view value) { return IndexOfName(kAnalysisNames, value, -1); }

std::string_view AnalysisName(int kind) { return NameOfIndex(kAnalysisNames, kind); }
