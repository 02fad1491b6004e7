#include "schematic/text_probe_pick.h"

#include <algorithm>

#include "core/char_classes.h"
#include "core/text_search.h"
#include "schematic/text_editor.h"

namespace {

constexpr int kMaxLine = 1048;

bool IsBlank(char c) { return HasCharClass(c, CC_SPACE); }

bool StartsWithNoCase(std::string_view line, std::string_view word) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  line.remove_prefix(first);
  return line.size() >= word.size() && EqualsNoCase(line.substr(0, word.size()), word);
}

bool IsEnds(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  const std::string_view rest = line.substr(first);
  return StartsWithNoCase(rest, ".ENDS ") || EqualsNoCase(rest, ".ENDS");
}

// Whether the line lies in a .SUBCKT ... .ENDS block, both ends counted in.
bool InsideSubcircuit(const CTxtEdit& edit, int line) {
  int depth = 0;
  for (int n = 0; n <= line; ++n) {
    const std::string text = edit.GetLine(n);
    if (StartsWithNoCase(text, ".SUBCKT ")) ++depth;
    if (n == line) return depth > 0 || IsEnds(text);
    if (IsEnds(text)) depth = std::max(0, depth - 1);
  }
  return false;
}

// The first word of the statement that the line belongs to, after one
// leading blank.
std::string PartName(const CTxtEdit& edit, int line) {
  std::string text = edit.GetLine(line);
  while (line > 1 && text.starts_with('+')) text = edit.GetLine(--line);
  std::string_view rest(text);
  if (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  const auto end = std::find_if(rest.begin(), rest.end(), IsBlank);
  return std::string(rest.begin(), end);
}

}  // namespace

std::optional<TextProbePick> PickProbeWord(const CTxtEdit& edit) {
  const int caret = edit.CaretOffset();
  const int line = edit.LineFromChar(caret);
  if (InsideSubcircuit(edit, line)) return std::nullopt;
  const std::string text = edit.GetLine(line).substr(0, kMaxLine);
  int column = caret - edit.LineIndex(line);
  if (column >= kMaxLine) return std::nullopt;
  const auto at = [&](int i) { return i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' '; };
  if (column > 0 && IsBlank(at(column)) && !IsBlank(at(column - 1))) --column;
  TextProbePick pick;
  if (IsBlank(at(column))) return pick;
  int first = column;
  while (first > 0 && !IsBlank(at(first - 1))) --first;
  int last = column;
  while (last < static_cast<int>(text.size()) && !IsBlank(at(last))) ++last;
  pick.probe = true;
  pick.word = text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first));
  pick.partName = PartName(edit, line);
  pick.isPart = EqualsNoCase(pick.word, pick.partName);
  return pick;
}
