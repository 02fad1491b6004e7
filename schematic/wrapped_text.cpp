/*
 * Breaks text at spaces and draws it centred. WrapWords fills each line greedily using the
 * measurer's widths, and DrawWrappedText passes its context as that measurer, so breaking and
 * drawing use the same font.
 */
#include "schematic/wrapped_text.h"

#include "shell/draw_context.h"

std::vector<std::string> WrapWords(const TextMeasurer& measurer, std::string_view text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    // Double spaces inside a line survive as empty words, while leading ones vanish.
    const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (!line.empty() && measurer.TextWidth(longer) > width) {
      lines.push_back(line);
      line = std::string(word);
    } else {
      line = longer;
    }
    at = end + 1;
  }
  // Empty text still gives one empty line.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

void DrawWrappedText(DrawContext& context, const Rect& rect, std::string_view text) {
  const std::vector<std::string> lines = WrapWords(context, text, rect.right - rect.left);
  const int step = LineHeight(context);
  // A block too tall starts above the rectangle: three lines of 10 in a height of 20 start at top
  // - 5.
  int y = rect.top + (rect.bottom - rect.top - step * static_cast<int>(lines.size())) / 2;
  for (const std::string& line : lines) {
    context.TextOut(rect.left + (rect.right - rect.left - context.TextWidth(line)) / 2, y, line);
    y += step;
  }
}
