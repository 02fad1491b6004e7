#include "netlist/spice_expression_reading.h"

#include <string_view>

#include "circuit/qv4_expressions.h"
#include "core/char_classes.h"
#include "core/text_compare.h"

namespace {

bool IsIdentifierCharacter(char c) { return HasCharClass(c, CC_IDENT); }

// Whether the identifier LOG begins at the position and is called: not part
// of a longer name and followed, after blanks, by "(".
bool IsLogCall(const std::string& text, std::size_t position) {
  constexpr std::string_view kLog = "LOG";
  if (position > 0 && IsIdentifierCharacter(text[position - 1])) return false;
  if (!SameTextNoCase(std::string_view(text).substr(position, kLog.size()), kLog)) return false;
  const std::size_t next = text.find_first_not_of(' ', position + kLog.size());
  return next != std::string::npos && text[next] == '(';
}

}  // namespace

void ConvertSpiceExpression(std::string& text) {
  CaretToDoubleStar(text);
  for (std::size_t position = 0; position + 3 <= text.size(); ++position) {
    if (IsLogCall(text, position)) text.replace(position, 3, "LN");
  }
}
