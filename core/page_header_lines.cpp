#include "core/page_header_lines.h"

#include <algorithm>
#include <vector>

#include "core/report_width.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_stream.h"

namespace {

std::vector<std::string_view> SplitHeaderLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t end = text.find("\\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 2);
  }
}

void PlaceText(std::string& line, std::size_t column, std::string_view text) {
  if (column >= line.size()) return;
  text = text.substr(0, line.size() - column);
  line.replace(column, text.size(), text);
}

}  // namespace

std::string& ReplaceInText(std::string& text, std::string_view macro, std::string_view value) {
  if (macro.empty()) return text;
  std::size_t from = 0;
  while (from < text.size()) {
    const auto found = FindTextNoCase(std::string_view(text).substr(from), macro);
    if (!found) break;
    const std::size_t at = from + *found;
    text.replace(at, macro.size(), value);
    from = at + value.size();
  }
  return text;
}

int WritePageHeaderLines(TextStream& stream, const std::array<std::string, 3>& texts) {
  std::array<std::vector<std::string_view>, 3> lines;
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (!texts[i].empty()) lines[i] = SplitHeaderLines(texts[i]);
  const std::size_t width = static_cast<std::size_t>(std::max(ReportWidth, 1));
  const std::size_t count = std::max({lines[0].size(), lines[1].size(), lines[2].size()});
  for (std::size_t n = 0; n < count; ++n) {
    std::string line(width, ' ');
    if (n < lines[0].size()) PlaceText(line, 0, lines[0][n]);
    if (n < lines[1].size()) {
      const std::size_t length = std::min(lines[1][n].size(), width);
      PlaceText(line, (width - length) / 2, lines[1][n]);
    }
    if (n < lines[2].size()) {
      const std::size_t length = std::min(lines[2][n].size(), width);
      PlaceText(line, width - length, lines[2][n]);
    }
    TrimTrailingSpaces(line);
    stream.Printf("%s\n", line);
  }
  return stream.Error();
}
