/*
 * Keeps a table of line start offsets beside the text, so that offset to line is a binary search
 * and line to offset an index.
 */
#include "netlist/plain_text_document.h"

#include <algorithm>

PlainTextDocument::PlainTextDocument(std::string text) { SetText(std::move(text)); }

void PlainTextDocument::SetText(std::string text) {
  text_ = std::move(text);
  lineStarts_.assign(1, 0);
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const char c = text_[i];
    // The CR of a CR LF pair is passed over, so that the pair ends one line.
    if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') continue;
    // A line end that closes the text opens no further line: A LF B LF has starts 0 and 2.
    if ((c == '\n' || c == '\r') && i + 1 < text_.size()) lineStarts_.push_back(static_cast<int>(i + 1));
  }
}

int PlainTextDocument::LineOfOffset(int offset) const {
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  return static_cast<int>(after - lineStarts_.begin()) - 1;
}

int PlainTextDocument::OffsetOfLine(int line) const {
  if (line <= 0) return 0;
  if (line >= static_cast<int>(lineStarts_.size())) return static_cast<int>(text_.size());
  return lineStarts_[static_cast<std::size_t>(line)];
}
