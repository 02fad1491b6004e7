/*
 * Packs a dotted version text into one int and prints it back.
 */
#include "core/version_word.h"

#include <cstdint>

#include "core/char_classes.h"
#include "core/format_text.h"
#include "core/text_to_number.h"

int ParseVersion(std::string_view text) {
  // TextToInt stops at the point, so "5.3" gives 5.
  const int major = TextToInt(text) & 0xFFFF;
  const std::size_t point = text.find('.');
  int minor = 0;
  if (point != std::string_view::npos) {
    const std::string_view digits = text.substr(point + 1);
    const bool first = !digits.empty() && HasCharClass(digits[0], CC_DIGIT);
    const bool second = first && digits.size() > 1 && HasCharClass(digits[1], CC_DIGIT);
    // "5.3" gives 30 and "5.31" gives 31; digits after the second are ignored.
    if (first) minor = (digits[0] - '0') * 10;
    if (second) minor += digits[1] - '0';
  }
  // The major number fills the upper half of the word, its top bit the sign.
  return static_cast<int>(static_cast<std::uint32_t>(major) << 16 | static_cast<std::uint32_t>(minor));
}

// 327710 is 5 * 65536 + 30 and prints as "5.30".
std::string FormatVersion(int version) { return FormatText("%d.%02d", version >> 16, version & 0xFFFF); }
