#include "circuit/object_style_keys.h"

#include "circuit/circuit_document.h"
#include "circuit/object_kinds.h"
#include "core/format_text.h"
#include "core/key_values.h"
#include "core/text_search.h"
#include "core/text_to_number.h"

bool ReadObjectStyleKey(int version, std::string_view key, std::string_view value, ObjectStyle& style,
                        std::uint16_t& styleWord) {
  if (key == "LOCKED") {
    if (EqualsNoCase(value, "TRUE")) styleWord |= kStyleLocked;
  } else if (key == "WEIGHT") {
    style.weight = static_cast<std::uint8_t>(TextToInt(value));
  } else if (key == "CFILL") {
    style.fillColour = static_cast<std::uint8_t>(ParseColorIndex(value));
  } else if (key == "COLOR" && version <= kVersion520) {
    style.colour = static_cast<std::uint8_t>(ParseColorIndex(value));
  } else if (key == "CBORDER") {
    style.colour = static_cast<std::uint8_t>(ParseColorIndex(value));
  } else if (key == "PATTERN") {
    if (const int pattern = LinePatternByName(value); pattern > 0) style.linePattern = static_cast<std::uint8_t>(pattern);
  } else if (key == "FILL PATTERN") {
    if (const int pattern = FillPatternByName(value); pattern >= 0) style.fillPattern = static_cast<std::uint8_t>(pattern);
  } else if (key == "ENDPOINT") {
    if (EqualsNoCase(value, "ArrowF")) {
      styleWord |= kStyleArrowF;
    } else if (EqualsNoCase(value, "Arrow")) {
      styleWord |= kStyleArrow;
    } else {
      return false;
    }
  } else if (key == "ROUNDED") {
    if (EqualsNoCase(value, "TRUE")) styleWord |= kStyleRounded;
  } else {
    return false;
  }
  return true;
}

std::string ColourValueText(int colour) { return colour == kNoColour ? std::string("NONE") : FormatText("%d", colour); }

std::vector<KeyValueLine> ObjectStyleKeys(int version, const ObjectStyle& style, int referenceColour,
                                          std::uint16_t styleWord) {
  std::vector<KeyValueLine> keys;
  if (version < kVersion600) return keys;
  const bool endPoints = HasEndPointStyle(styleWord);
  if (styleWord & kStyleLocked) keys.push_back({"Locked", "True"});
  if ((styleWord & kObjectKindMask) == kObjectRectangle && (styleWord & kStyleRounded)) keys.push_back({"Rounded", "True"});
  if (style.weight >= 2) keys.push_back({"Weight", FormatText("%d", style.weight)});
  if (endPoints && (styleWord & (kStyleArrowF | kStyleArrow)))
    keys.push_back({"EndPoint", (styleWord & kStyleArrowF) ? "ArrowF" : "Arrow"});
  if (!endPoints && style.fillColour != kNoColour) keys.push_back({"CFill", ColourValueText(style.fillColour)});
  if (style.colour != referenceColour) keys.push_back({"CBorder", ColourValueText(style.colour)});
  if (style.linePattern >= 1 && style.linePattern <= 4) keys.push_back({"Pattern", std::string(LinePatternName(style.linePattern))});
  if (const std::string_view fill = FillPatternName(style.fillPattern); !fill.empty()) keys.push_back({"Fill Pattern", std::string(fill)});
  return keys;
}
