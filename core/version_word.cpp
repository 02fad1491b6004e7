#include "core/version_word.h"

#include "core/format_text.h"
#include "core/text_to_number.h"

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

int ParseVersion(std::string_view text) {
  const int major = TextToInt(text) & 0xFFFF;
  const std::size_t point = text.find('.');
  int minor = 0;
  if (point != std::string_view::npos) {
    const std::string_view digits = text.substr(point + 1);
    const bool first = !digits.empty() && IsDigit(digits[0]);
    const bool second = first && digits.size() > 1 && IsDigit(digits[1]);
    if (first) minor = (digits[0] - '0') * 10;
    if (second) minor += digits[1] - '0';
  }
  return major << 16 | minor;
}

std::string FormatVersion(int version) { return FormatText("%d.%02d", version >> 16, version & 0xFFFF); }
