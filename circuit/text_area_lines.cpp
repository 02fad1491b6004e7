/*
 * Splits text at mixed line breaks and appends to a circuit's text area in the break style that
 * area already uses.
 */
#include "circuit/text_area_lines.h"

#include "circuit/circuit_document.h"

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    // Steps over "\r\n" as one break, so "a\r\nb" gives two lines and no empty one between them.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

std::string LineBreakOf(std::string_view text) {
  const std::size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos) return "\r\n";
  if (text[at] == '\n') return "\n";
  return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
}

void AppendCircuitTextLine(CircuitDocument& document, std::string_view text) {
  std::string& area = document.textArea;
  // Taken before anything is appended: area "a\nb" plus "c\r\nd" becomes "a\nb\nc\nd\n".
  const std::string lineBreak = LineBreakOf(area);
  if (!area.empty() && !area.ends_with('\n') && !area.ends_with('\r')) area += lineBreak;
  for (const std::string& line : SplitTextLines(text)) {
    area += line;
    area += lineBreak;
  }
}
