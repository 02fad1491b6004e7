/*
 * Keeps a circuit's text as a vector of lines and finds statement boundaries in it. Text is split
 * on the way in and joined again by Text(), and edits clamp their positions instead of failing.
 * The free functions use only the CircuitTextArea interface, so they work on its other
 * implementations too.
 */
#include "netlist/circuit_text_area.h"

#include <algorithm>

#include "circuit/text_area_lines.h"
#include "core/char_classes.h"

StringTextArea::StringTextArea(std::string text, bool textCircuit)
    : lines_(SplitTextLines(text)), textCircuit_(textCircuit) {}

std::string StringTextArea::Line(int line) const {
  return line >= 0 && line < LineCount() ? lines_[line] : std::string();
}

void StringTextArea::InsertLines(int line, std::string_view text, int /*mode*/) {
  const std::vector<std::string> added = SplitTextLines(text);
  lines_.insert(lines_.begin() + std::clamp(line, 0, LineCount()), added.begin(), added.end());
}

void StringTextArea::ReplaceLines(int line, int count, std::string_view text) {
  line = std::clamp(line, 0, LineCount());
  count = std::clamp(count, 0, LineCount() - line);
  lines_.erase(lines_.begin() + line, lines_.begin() + line + count);
  InsertLines(line, text, 0);
}

int StringTextArea::InsertLine() const { return FindEndLine(*this, textCircuit_); }

std::string StringTextArea::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\n";
  return text;
}

namespace {

bool IsEndStatement(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  line.remove_prefix(first);
  if (line.size() < 4 || ToUpperChar(line[0]) != '.' || ToUpperChar(line[1]) != 'E' || ToUpperChar(line[2]) != 'N' ||
      ToUpperChar(line[3]) != 'D') {
    return false;
  }
  // The fifth character keeps ".ENDS" from passing as the end of the circuit.
  return line.size() == 4 || ToUpperChar(line[4]) != 'S';
}

}  // namespace

int FindEndLine(const CircuitTextArea& area, bool textCircuit) {
  if (textCircuit) {
    for (int line = area.LineCount() - 1; line >= 0; --line) {
      if (IsEndStatement(area.Line(line))) return line;
    }
  }
  return area.LineCount();
}

int StatementLineCount(const CircuitTextArea& area, int line) {
  int last = line;
  for (int next = line + 1; next < area.LineCount(); ++next) {
    const std::string text = area.Line(next);
    const std::size_t first = text.find_first_not_of(" \t");
    // Skipped lines do not move last: a statement at 3, a comment at 4, "+" at 5 and a blank at 6
    // give 3 lines.
    if (first == std::string::npos || text[first] == '*' || text[first] == ';') continue;
    if (text[first] != '+') break;
    last = next;
  }
  return last - line + 1;
}
