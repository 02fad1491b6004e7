// Painting the editor's rows: the background, the text cell by cell in the
// text and comment colours, WATCH values in comments, and the inverted
// highlight of the selection.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/legacy_text.h"
#include "schematic/cct_draw.h"
#include "schematic/text_editor.h"
#include "shell/draw_context.h"

namespace {

constexpr int kWatchValueSlot = 9;
// Longer expressions are evaluated as empty ones.
constexpr std::size_t kMaxWatchExpression = 100;

char32_t Upper(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

// Where "WATCH" in any case begins at or after from; npos when nowhere.
std::size_t FindWatch(const std::u32string& text, std::size_t from) {
  static constexpr std::u32string_view kWatch = U"WATCH";
  for (std::size_t at = from; at + kWatch.size() <= text.size(); ++at) {
    std::size_t i = 0;
    while (i < kWatch.size() && Upper(text[at + i]) == kWatch[i]) ++i;
    if (i == kWatch.size()) return at;
  }
  return std::u32string::npos;
}

// The '(' after "WATCH" and blanks, and the ')' that balances it; false when
// either is missing.
bool WatchParentheses(const std::u32string& text, std::size_t at, std::size_t& open, std::size_t& close) {
  open = at + 5;
  while (open < text.size() && (text[open] == U' ' || text[open] == U'\t')) ++open;
  if (open >= text.size() || text[open] != U'(') return false;
  int depth = 0;
  for (close = open; close < text.size(); ++close) {
    depth += text[close] == U'(' ? 1 : text[close] == U')' ? -1 : 0;
    if (depth == 0) return true;
  }
  return false;
}

std::string Utf8Of(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::u32string Utf32Of(std::string_view text) {
  std::u32string out;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length && at + i < text.size(); ++i)
      code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    out.push_back(code);
    at += length;
  }
  return out;
}

}  // namespace

int CTxtEdit::TextSlot() const {
  const int slot = owner_->textAreaFont.colour;
  // A text colour equal to the background is drawn in its opposite.
  return slot == owner_->textBackground ? slot ^ 15 : slot;
}

// The comment part of a row from column c with its WATCH values, or nothing
// when the row is to be drawn as written.
std::optional<std::vector<CTxtEdit::CellRun>> CTxtEdit::WatchRuns(int row, int column) const {
  if (!owner_->HoldsNodeValues()) return std::nullopt;
  std::u32string text;
  for (int c = column; c < columns_; ++c) text.push_back(CellAt(row, c));
  std::vector<CellRun> runs;
  std::size_t from = 0;
  for (std::size_t at = FindWatch(text, 0); at != std::u32string::npos; at = FindWatch(text, from)) {
    std::size_t open = 0;
    std::size_t close = 0;
    if (!WatchParentheses(text, at, open, close)) return std::nullopt;
    std::u32string expression = text.substr(open + 1, close - open - 1);
    if (expression.size() > kMaxWatchExpression) expression.clear();
    const std::string name = Utf8Of(expression);
    const std::optional<std::string> value = owner_->EvaluateWatchExpression(name);
    if (!value) return std::nullopt;
    runs.push_back({text.substr(from, at - from), owner_->commentColour});
    runs.push_back({Utf32Of(name + "=" + *value), kWatchValueSlot});
    from = close + 1;
  }
  if (runs.empty()) return std::nullopt;
  runs.push_back({text.substr(from), owner_->commentColour});
  return runs;
}

// Cells go out one by one, except that in a font whose characters all have
// the cell's width a run of ASCII characters goes out as one text.
void CTxtEdit::PaintCells(DrawContext& dc, int row, int column, const std::u32string& cells, int slot,
                          bool asciiRuns) const {
  dc.SetTextColor(slot);
  const int y = row * lineHeight_;
  std::string run;
  int runStart = column;
  const auto flush = [&] {
    const std::size_t first = run.find_first_not_of(' ');
    if (first != std::string::npos) {
      run.erase(run.find_last_not_of(' ') + 1);
      dc.TextOut((runStart + static_cast<int>(first)) * charWidth_, y, std::string_view(run).substr(first));
    }
    run.clear();
  };
  for (std::size_t i = 0; i < cells.size() && column < columns_; ++i, ++column) {
    const char32_t c = cells[i];
    if (asciiRuns && c >= U' ' && c < 127) {
      if (run.empty()) runStart = column;
      run.push_back(static_cast<char>(c));
      continue;
    }
    flush();
    if (c <= U' ') continue;
    std::string glyph;
    AppendUtf8(glyph, c);
    dc.TextOut(column * charWidth_, y, glyph);
  }
  flush();
}

void CTxtEdit::PaintRow(DrawContext& dc, int row, bool asciiRuns) const {
  const int width = std::max(clientWidth_, columns_ * charWidth_);
  dc.FillRect(Rect{0, row * lineHeight_, width, (row + 1) * lineHeight_}, SlotBrush(owner_->textBackground));
  const auto first = screen_.begin() + static_cast<std::ptrdiff_t>(row) * columns_;
  const std::u32string cells(first, first + columns_);
  int comment = IsCommentRow(row) ? 0 : columns_;
  if (comment != 0) {
    const std::size_t semicolon = cells.find(U';');
    if (semicolon != std::u32string::npos) comment = static_cast<int>(semicolon);
  }
  PaintCells(dc, row, 0, cells.substr(0, static_cast<std::size_t>(comment)), TextSlot(), asciiRuns);
  if (comment >= columns_) return;
  if (const std::optional<std::vector<CellRun>> runs = WatchRuns(row, comment)) {
    int column = comment;
    for (const CellRun& run : *runs) {
      PaintCells(dc, row, column, run.text, run.slot, asciiRuns);
      column += static_cast<int>(run.text.size());
    }
    return;
  }
  PaintCells(dc, row, comment, cells.substr(static_cast<std::size_t>(comment)), owner_->commentColour,
             asciiRuns);
}

void CTxtEdit::InvertHighlight(DrawContext& dc, int firstRow, int lastRow) const {
  for (int row = std::max(firstRow, 0); row < std::min(lastRow, rows_); ++row) {
    const auto [first, last] = HighlightOnRow(row);
    if (first < last) dc.InvertRect(Rect{first * charWidth_, row * lineHeight_, last * charWidth_, (row + 1) * lineHeight_});
  }
}

void CTxtEdit::Paint(DrawContext& dc, int firstRow, int lastRow) const {
  dc.SelectFont(font_);
  dc.SetTransparentText(true);
  const bool asciiRuns = dc.TextWidth("iMW ") == 4 * charWidth_ && dc.TextWidth("i") == charWidth_;
  for (int row = std::max(firstRow, 0); row < std::min(lastRow, rows_); ++row) PaintRow(dc, row, asciiRuns);
  // Below the last whole row.
  if (lastRow >= rows_) {
    const int width = std::max(clientWidth_, columns_ * charWidth_);
    dc.FillRect(Rect{0, rows_ * lineHeight_, width, std::max(clientHeight_, (rows_ + 1) * lineHeight_)},
                SlotBrush(owner_->textBackground));
  }
  InvertHighlight(dc, firstRow, lastRow);
}
