#include "shell/font_page_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/format_text.h"
#include "core/window_text.h"

namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kPointsPerInch = 72;
constexpr int kLowestHeight = -96;
constexpr int kHighestHeight = 72;
constexpr int kRotationBits = kFontRotate90 | kFontRotate270 | kFontRotate180;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
constexpr int kHatchCount = 6;
constexpr int kLineStyleCount = 5;
constexpr int kLineEndCount = 3;

// a x b / c rounded to the nearest, halves away from zero.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool FamilyPassesFilter(const FontFamilyFacts& family, int filter) {
  if (filter == kTrueTypeFacesOnly) return family.scalable;
  if (filter == kFixedPitchFacesOnly) return family.fixedPitch;
  return true;
}

std::string FontSizeText(int height, int pixelsPerInch) {
  const int twips = MulDiv(std::abs(height), kTwipsPerInch, pixelsPerInch);
  if (twips < 0) return {};
  return FormatText("%ld", static_cast<long>((twips + 10) / 20));
}

int FontSizeOfText(std::string_view text, int pixelsPerInch) {
  const std::string trimmed(Trimmed(text));
  if (trimmed.empty()) return 0;
  char* end = nullptr;
  const double points = std::strtod(trimmed.c_str(), &end);
  if (end != trimmed.c_str() + trimmed.size() || !std::isfinite(points)) return 0;
  return static_cast<int>(points * pixelsPerInch / kPointsPerInch);
}

int StyleChoiceOfBits(int styleBits) {
  const bool italic = (styleBits & kFontItalic) != 0;
  const bool bold = (styleBits & kFontBold) != 0;
  if (italic && bold) return kStyleBoldItalic;
  if (italic) return kStyleItalic;
  if (bold) return kStyleBold;
  return kStyleRegular;
}

std::vector<StyleEntry> StyleEntriesOf(const FamilyStylesFound& found) {
  std::vector<StyleEntry> entries;
  if (found.regular) entries.push_back({QT_TRANSLATE_NOOP("Quarvel", "Regular"), kStyleRegular});
  if (found.bold || found.regular) entries.push_back({QT_TRANSLATE_NOOP("Quarvel", "Bold"), kStyleBold});
  if (found.italic || found.regular) entries.push_back({QT_TRANSLATE_NOOP("Quarvel", "Italic"), kStyleItalic});
  if (found.regular || found.bold || found.italic || found.boldItalic)
    entries.push_back({QT_TRANSLATE_NOOP("Quarvel", "Bold Italic"), kStyleBoldItalic});
  return entries;
}

void ApplyStyleChoice(LogFont& font, int choice) {
  font.italic = (choice & kStyleItalic) != 0;
  font.weight = (choice & kStyleBold) != 0 ? kBoldWeight : kNormalWeight;
}

void StoreFontIntoRecord(FontSpec& record, LogFont font, bool effects) {
  if (!effects) {
    font.underline = false;
    font.strikeOut = false;
  }
  font.height = std::clamp(font.height, kLowestHeight, kHighestHeight);
  const FontSpec before = record;
  LogFontToFontSpec(record, font);
  record.colour = before.colour;
  record.style = static_cast<std::uint8_t>((before.style & kRotationBits) | (record.style & ~kRotationBits));
}

FontSpec WorkingFontOf(const FontSpec& record) {
  FontSpec working = record;
  working.style = static_cast<std::uint8_t>(working.style & ~kRotationBits);
  return working;
}

std::vector<int> StyleComboCodes(StyleComboKind kind) {
  std::vector<int> codes;
  switch (kind) {
    case StyleComboKind::kLineStyles:
      for (int code = 0; code < kLineStyleCount; ++code) codes.push_back(code);
      break;
    case StyleComboKind::kPatterns:
      codes.push_back(kSolidPatternCode);
      for (int code = 0; code < kHatchCount; ++code) codes.push_back(code);
      break;
    case StyleComboKind::kLineEnds:
      for (int code = 0; code < kLineEndCount; ++code) codes.push_back(code);
      break;
  }
  return codes;
}

int StyleComboEntryOf(StyleComboKind kind, int code) {
  const std::vector<int> codes = StyleComboCodes(kind);
  if (kind != StyleComboKind::kPatterns) return code >= 0 && code < static_cast<int>(codes.size()) ? code : 0;
  const auto found = std::find(codes.begin(), codes.end(), code);
  return found == codes.end() ? 0 : static_cast<int>(found - codes.begin());
}
