/*
 * Turns typed text into an acceptable form instead of rejecting it: the cleaners return a
 * corrected copy, which may be empty for names. The last two functions answer from the part's
 * attributes and its device kind.
 */
#include "schematic/attribute_text_rules.h"

#include <cctype>

#include "circuit/attribute_kind.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "core/format_text.h"
#include "core/text_search.h"

bool IsModelAttributeKind(std::int32_t kind) {
  return kind == kAttrModel || kind == kAttrTimingModel || kind == kAttrIoModel;
}

std::string CleanModelName(std::string_view typed) {
  static constexpr std::string_view kKept = "$%*+-/_";
  std::string name;
  for (const char c : typed)
    if (std::isalnum(static_cast<unsigned char>(c)) || kKept.find(c) != std::string_view::npos) name += c;
  return name;
}

std::string CleanGateValue(std::string_view typed) {
  // Empty text becomes a null character, which lies outside A-Z and so gives "A". "b2" gives "B"
  // and "7" gives "A".
  const char first = typed.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0])));
  return std::string(1, first >= 'A' && first <= 'Z' ? first : 'A');
}

std::string CleanAttributeName(std::string_view typed) {
  const std::size_t begin = typed.find_first_not_of(' ');
  // Text of blanks alone ends here, so find_last_not_of below is sure to find a character.
  if (begin == std::string_view::npos) return {};
  typed = typed.substr(begin, typed.find_last_not_of(' ') - begin + 1);
  const bool keepBlanks = EqualsNoCase(typed, "I/O MODEL");
  std::string name;
  for (const char c : typed) {
    // For example, "a, b=c" becomes "a_bc".
    if (c == ',' || c == '=') continue;
    name += c == ' ' && !keepBlanks ? '_' : c;
  }
  return name;
}

std::string MakeUniqueAttributeName(const CircuitObject& part, std::string_view base) {
  for (int n = 1;; ++n) {
    std::string name = FormatText("%s%d", base, n);
    if (!FindPartAttribute(&part, name)) return name;
  }
}

bool IsDeletableAttribute(const CircuitObject& part, const Attribute& attribute) {
  return attribute.kind != kAttrPart && !DeviceKindHasAttribute(part.DeviceKindNumber(), attribute.kind);
}
