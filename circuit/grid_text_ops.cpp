/*
 * Decides which grid texts count as node labels and keeps numbered texts apart. The label flag
 * follows from the text itself, so it has to be set again after a text changes. Lookups walk the
 * circuit's list in order and ignore case.
 */
#include "circuit/grid_text_ops.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "circuit/circuit_document.h"
#include "circuit/circuit_settings.h"
#include "core/char_classes.h"
#include "core/text_search.h"

bool IsPlainName(std::string_view text) {
  constexpr std::string_view kPunctuation = "_$%*+-/";
  return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
    return HasCharClass(c, CC_LOWER | CC_UPPER) || HasCharClass(c, CC_DIGIT) || kPunctuation.find(c) != std::string_view::npos;
  });
}

void UpdateGridTextNodeFlag(GridText& text) {
  if (!text.IsFlag() && IsPlainName(text.text)) {
    text.textFlags |= kGridTextNodeLabel;
  } else {
    text.textFlags &= static_cast<std::uint8_t>(~kGridTextNodeLabel);
  }
}

bool GridTextExists(const CircuitDocument& circuit, const GridText& text) {
  for (const GridText& other : circuit.gridTexts) {
    if (&other != &text && EqualsNoCase(other.text, text.text)) return true;
  }
  return false;
}

GridText* FindGridText(const CircuitDocument& circuit, std::string_view name) {
  for (GridText& text : circuit.gridTexts) {
    if (EqualsNoCase(text.text, name)) return &text;
  }
  return nullptr;
}

void MakeGridTextUnique(const CircuitDocument& circuit, GridText& text) {
  if (!text.IsFlag() && (GlobalCircuitSettings().globalSettings & kSettingTextIncrement) == 0) return;
  const std::size_t digits = TrailingDigitsStart(text.text);
  const std::string stem = text.text.substr(0, digits);
  // A long digit run is counted from its value modulo a bound so that the
  // number never overflows.
  std::int64_t number = 0;
  // The stem keeps what precedes the digits, so N007 gives stem N and number 7, and the first
  // candidate is N8: leading zeros are lost.
  for (std::size_t i = digits; i < text.text.size(); ++i) {
    number = (number * 10 + (text.text[i] - '0')) % 1000000000;
  }
  // The body runs before the test, so even a text that was already unique gets a new number.
  // GridTextExists skips the text itself by address.
  do {
    ++number;
    text.text = stem + std::to_string(number);
  } while (GridTextExists(circuit, text));
}
