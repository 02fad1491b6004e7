// The editor's screen: the image of the visible cells, the caret's cell,
// scrolling and the scroll bars.

#include <algorithm>
#include <cstdlib>

#include "schematic/text_editor.h"

namespace {

// Keeps screen_, the code points of the visible cells, in step with the text, the scroll position
// and the window size. firstVisibleOffset_ and firstVisibleLine_ describe the same top line and
// must change together; hScroll_ is the text column at the left edge. FillRow builds a row from
// these, vertical scrolling shifts the rows that stay, and horizontal scrolling refills them all.
// The caret is held both as an offset and as a cell, and two methods convert between them.
// ScrollUp and ScrollDown leave the scroll bar to their callers, while ScrollLeft and ScrollRight
// set it themselves.
constexpr int kScrollBarRange = 32767;
// The caret keeps this many columns of room on the right.
constexpr int kCaretMargin = 5;
// Scrolling right goes further than the margin asks, so that typing on does not scroll at each
// character.
constexpr int kCaretJump = 10;

// The next stop is always beyond column: 0 and kTabWidth - 1 both give kTabWidth.
int TabStop(int column) { return (column / CTxtEdit::kTabWidth + 1) * CTxtEdit::kTabWidth; }

}  // namespace

// Reads one UTF-8 character and sets length to the byte count its lead byte announces.
char32_t CTxtEdit::CodePointAt(int offset, int& length) const {
  const auto lead = static_cast<unsigned char>(At(offset));
  length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (length == 1) return lead;
  // Keeps the payload bits of the lead byte. For E2 82 AC the length is 3, the mask 0x0F and the
  // start value 2; the two loop steps give 0x82 and then 0x20AC.
  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length && offset + i < Length(); ++i)
    code = (code << 6) | (static_cast<unsigned char>(At(offset + i)) & 0x3F);
  return code;
}

void CTxtEdit::AttachWindow(TextEditHost* host) {
  host_ = host;
  // A null host detaches the window; the methods below test host_ before they use it.
  if (!host_) return;
  SetFont(font_);
  // The scale comes first, since UpdateScrollBars divides by it.
  UpdateScrollScale();
  UpdateScrollBars();
  FillAllRows();
  host_->InvalidateAll();
}

void CTxtEdit::SetFont(const FontSpec& font) {
  font_ = font;
  // Without a window the font is just stored, and AttachWindow measures it later.
  if (!host_) return;
  const TextMetrics metrics = host_->MeasureFont(font_);
  // At least 1 in both directions, because MeasureScreen and ClampedCell divide by these sizes.
  lineHeight_ = std::max(1, metrics.height + metrics.externalLeading);
  charWidth_ = std::max(1, metrics.averageCharWidth);
}

void CTxtEdit::SetFontAndRedraw(const FontSpec& font, bool redraw) {
  SetFont(font);
  if (!host_) return;
  MeasureScreen(clientWidth_, clientHeight_);
  PlaceCaret();
  if (!redraw) return;
  UpdateScrollBars();
  // With the top offset unchanged this refills the image and repaints.
  RedrawFrom(firstVisibleOffset_);
}

// A changed size leaves the image blank, so the caller has to fill it again. An unchanged size
// keeps the image.
void CTxtEdit::MeasureScreen(int width, int height) {
  // At least one row and one column, so that clamping to rows_ - 1 and columns_ - 1 has a valid
  // range.
  const int rows = std::max(1, height / lineHeight_);
  const int columns = std::max(1, width / charWidth_);
  if (rows == rows_ && columns == columns_) return;
  rows_ = rows;
  columns_ = columns;
  screen_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), U' ');
  rowFlags_.assign(static_cast<std::size_t>(rows_), 0);
  mouseCell_ = {};
  if (host_) host_->InvalidateAll();
}

char32_t CTxtEdit::CellAt(int row, int column) const {
  // The rows lie one after another: with 80 columns, row 2 and column 5 are at index 165.
  return screen_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
}

// Expands one line into its row of cells. A negative lineStart stands for a row below the text and
// leaves it blank.
void CTxtEdit::FillRow(int row, int lineStart) {
  const auto first = screen_.begin() + static_cast<std::ptrdiff_t>(row) * columns_;
  std::fill(first, first + columns_, U' ');
  rowFlags_[static_cast<std::size_t>(row)] = 0;
  if (lineStart < 0) return;
  const int right = hScroll_ + columns_;
  bool seenNonBlank = false;
  bool comment = false;
  int column = 0;
  // A row is a comment row when its line's first non-blank is '*' or a ';'
  // lies left of the screen.
  for (int at = lineStart; At(at) != '\r' && (column < right || !seenNonBlank);) {
    const char c = At(at);
    if (!seenNonBlank && c != ' ' && c != '\t') {
      seenNonBlank = true;
      comment = c == '*';
    }
    // A ';' that is on the screen is not flagged here; PaintRow finds it among the cells and
    // colours from there.
    comment = comment || (c == ';' && column < hScroll_);
    int length = 1;
    const char32_t code = CodePointAt(at, length);
    // A tab writes nothing, as the row is already filled with blanks. Past the right edge the loop
    // goes on just to find the first non-blank.
    if (c != '\t' && column >= hScroll_ && column < right) *(first + (column - hScroll_)) = code;
    column = c == '\t' ? TabStop(column) : column + 1;
    at += length;
  }
  rowFlags_[static_cast<std::size_t>(row)] = comment ? 1 : 0;
}

void CTxtEdit::FillAllRows() {
  int at = firstVisibleOffset_;
  for (int row = 0; row < rows_; ++row) {
    FillRow(row, at);
    // Once negative, at stays so, and the remaining rows become blank.
    if (at >= 0) at = NextLineStart(at);
  }
}

// Negative when the text ends above this row.
int CTxtEdit::RowLineStart(int row) const {
  int at = firstVisibleOffset_;
  for (int r = 0; r < row && at >= 0; ++r) at = NextLineStart(at);
  return at;
}

// Refills and invalidates the rows from firstRow up to but not including lastRow. Both may lie off
// the screen.
void CTxtEdit::RefreshRows(int firstRow, int lastRow) {
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, rows_);
  if (firstRow >= lastRow) return;
  int at = RowLineStart(firstRow);
  for (int row = firstRow; row < lastRow; ++row) {
    FillRow(row, at);
    if (at >= 0) at = NextLineStart(at);
  }
  if (host_) host_->InvalidateCells(Rect{0, firstRow, columns_, lastRow});
}

// Makes the line starting at offset the top line. The line number is corrected by the line feeds
// between the old and the new top, so the offset must be a line's start.
void CTxtEdit::RedrawFrom(int offset) {
  const auto begin = buffer_.begin();
  if (offset >= firstVisibleOffset_)
    firstVisibleLine_ += static_cast<int>(std::count(begin + firstVisibleOffset_, begin + offset, '\n'));
  else
    firstVisibleLine_ -= static_cast<int>(std::count(begin + offset, begin + firstVisibleOffset_, '\n'));
  // Set after the count, which needs the old top.
  firstVisibleOffset_ = offset;
  FillAllRows();
  if (host_) host_->InvalidateAll();
}

// Lines per scroll bar step, chosen so that the bar's range is not exceeded: 100000 lines give 3 +
// 1 = 4 and a range of 25000.
void CTxtEdit::UpdateScrollScale() { scrollScale_ = lineCount_ / kScrollBarRange + 1; }

void CTxtEdit::UpdateScrollBars() {
  if (!host_) return;
  host_->SetScrollBar(kHorizontalBar, widestLine_, columns_, hScroll_);
  host_->SetScrollBar(kVerticalBar, lineCount_ / scrollScale_, rows_, firstVisibleLine_ / scrollScale_);
}

void CTxtEdit::UpdateVerticalPosition(int line) {
  if (host_) host_->SetScrollPosition(kVerticalBar, line / scrollScale_);
}

// ---- Caret ----

TextCell CTxtEdit::CellFromOffset(int offset) const { return {RowOf(offset), ColumnOf(offset) - hScroll_}; }

void CTxtEdit::CaretCellFromOffset() {
  caretCell_ = CellFromOffset(caret_);
  if (caretCell_.column < 0) {
    ScrollLeft(-caretCell_.column);
  } else if (caretCell_.column >= columns_ - kCaretMargin) {
    // With 80 columns, a caret in column 75 scrolls by 5 and lands in column 70, unless
    // ScrollRight stops earlier at the widest line.
    ScrollRight(caretCell_.column - columns_ + kCaretJump);
  }
  // The scrolling above has changed hScroll_, so the column is worked out again.
  caretCell_.column = ColumnOf(caret_) - hScroll_;
}

// Moves the caret to the text nearest its cell. A row below the last line becomes the last line,
// and caretCell_ is set to the place really reached.
void CTxtEdit::CaretOffsetFromCell() {
  int at = firstVisibleOffset_;
  int row = 0;
  for (; row < caretCell_.row; ++row) {
    const int next = NextLineStart(at);
    if (next < 0) break;
    at = next;
  }
  int reached = 0;
  caret_ = OffsetAtColumn(at, caretCell_.column + hScroll_, &reached);
  // The column is negative when the line ends left of hScroll_; PlaceCaret then scrolls back to
  // it.
  caretCell_ = {row, reached - hScroll_};
}

void CTxtEdit::PlaceCaret() {
  const int topLine = firstVisibleLine_;
  CaretCellFromOffset();
  // Scrolls just far enough: with 20 rows, a caret in row 22 scrolls by 3 and ends in row 19.
  if (caretCell_.row >= rows_) ScrollDown(caretCell_.row - rows_ + 1);
  if (caretCell_.row < 0) ScrollUp(-caretCell_.row);
  if (caretCell_.column >= columns_) ScrollRight(caretCell_.column - columns_ + 1);
  if (caretCell_.column < 0) ScrollToColumn(0);
  caretCell_ = CellFromOffset(caret_);
  // During a drag MouseMove has hidden the caret, and it stays hidden until LButtonUp.
  if (host_ && host_->HasFocus() && !caretHidden_)
    host_->ShowCaret(caretCell_.column * charWidth_, caretCell_.row * lineHeight_, lineHeight_);
  if (firstVisibleLine_ != topLine) UpdateVerticalPosition(firstVisibleLine_);
}

// Gives a cell on the screen even for a pointer outside the window, which a drag relies on.
TextCell CTxtEdit::ClampedCell(Point pixel) const {
  const int row = pixel.y < 0 ? 0 : pixel.y / lineHeight_;
  const int column = pixel.x < 0 ? 0 : pixel.x / charWidth_;
  return {std::clamp(row, 0, rows_ - 1), std::clamp(column, 0, columns_ - 1)};
}

// ---- Scrolling ----

void CTxtEdit::ScrollUp(int lines) {
  // Goes up as many lines as there are, up to the number asked for.
  int at = firstVisibleOffset_;
  int moved = 0;
  while (moved < lines && at > 0) {
    // The offset before a line's start belongs to the line above.
    at = LineStart(at - 1);
    ++moved;
  }
  if (moved == 0) return;
  firstVisibleOffset_ = at;
  firstVisibleLine_ = std::max(0, firstVisibleLine_ - moved);
  // No visible row would remain, so there is nothing to shift.
  if (moved >= rows_ || !host_) {
    FillAllRows();
    if (host_) host_->InvalidateAll();
    return;
  }
  const auto shift = static_cast<std::ptrdiff_t>(moved) * columns_;
  // The ranges overlap and move towards the end, so the copy has to run backwards.
  std::copy_backward(screen_.begin(), screen_.end() - shift, screen_.end());
  std::copy_backward(rowFlags_.begin(), rowFlags_.end() - moved, rowFlags_.end());
  int line = at;
  for (int row = 0; row < moved; ++row, line = NextLineStart(line)) FillRow(row, line);
  host_->ScrollContent(moved, 0);
  host_->InvalidateCells(Rect{0, 0, columns_, moved});
  host_->UpdateNow();
}

void CTxtEdit::ScrollDown(int lines) {
  int at = firstVisibleOffset_;
  for (int i = 0; i < lines; ++i) {
    at = NextLineStart(at);
    // More lines than remain: nothing.
    if (at < 0) return;
  }
  // The text's end never becomes the top line.
  if (at >= Length() || lines <= 0) return;
  firstVisibleOffset_ = at;
  firstVisibleLine_ += lines;
  if (lines >= rows_ || !host_) {
    FillAllRows();
    if (host_) host_->InvalidateAll();
    return;
  }
  const auto shift = static_cast<std::ptrdiff_t>(lines) * columns_;
  // Here the cells move towards the beginning, so a forward copy is right.
  std::copy(screen_.begin() + shift, screen_.end(), screen_.begin());
  std::copy(rowFlags_.begin() + lines, rowFlags_.end(), rowFlags_.begin());
  host_->ScrollContent(-lines, 0);
  // RefreshRows counts from the new top, which is therefore set before. With 20 rows and 3 lines
  // it fills rows 17 to 19.
  RefreshRows(rows_ - lines, rows_);
  host_->UpdateNow();
}

void CTxtEdit::ScrollLeft(int columns) {
  columns = std::min(columns, hScroll_);
  if (columns <= 0) return;
  hScroll_ -= columns;
  // Every row changes, and so may its comment flag, which depends on hScroll_.
  FillAllRows();
  if (!host_) return;
  if (columns < columns_) {
    host_->ScrollContent(0, columns);
    host_->InvalidateCells(Rect{0, 0, columns, rows_});
  } else {
    host_->InvalidateAll();
  }
  host_->SetScrollPosition(kHorizontalBar, hScroll_);
}

void CTxtEdit::ScrollRight(int columns) {
  // The right edge stops at the widest line: with width 100, 80 columns and hScroll_ 15, a request
  // for 10 scrolls by 5. If all lines fit, nothing happens.
  columns = std::min(columns, widestLine_ - (hScroll_ + columns_));
  if (columns <= 0) return;
  hScroll_ += columns;
  FillAllRows();
  if (!host_) return;
  if (columns < columns_) {
    host_->ScrollContent(0, -columns);
    host_->InvalidateCells(Rect{columns_ - columns, 0, columns_, rows_});
  } else {
    host_->InvalidateAll();
  }
  host_->SetScrollPosition(kHorizontalBar, hScroll_);
}

void CTxtEdit::ScrollToColumn(int column) {
  if (column > hScroll_) ScrollRight(column - hScroll_);
  if (column < hScroll_) ScrollLeft(hScroll_ - column);
}

void CTxtEdit::ScrollToOffset(int offset) {
  const int target = LineStart(offset);
  const int lines = RowOf(target);
  // Less than a screen away the visible rows are shifted. Further away the caret goes to the
  // target line too, and all rows are refilled.
  if (std::abs(lines) < rows_) {
    if (lines > 0) ScrollDown(lines);
    if (lines < 0) ScrollUp(-lines);
    return;
  }
  caret_ = target;
  RedrawFrom(target);
}

void CTxtEdit::GoToTop() {
  firstVisibleLine_ = firstVisibleOffset_ = caret_ = hScroll_ = 0;
  UpdateScrollBars();
  FillAllRows();
  if (host_) host_->InvalidateAll();
  caretCell_ = {};
}

void CTxtEdit::SetFirstVisibleLine(int line) {
  line = std::max(line, 0);
  const TextCell cell = caretCell_;
  if (line > firstVisibleLine_) ScrollDown(line - firstVisibleLine_);
  if (line < firstVisibleLine_) ScrollUp(firstVisibleLine_ - line);
  // The caret stays in its cell, so its offset changes with the text scrolled under it.
  caretCell_ = cell;
  CaretOffsetFromCell();
  UpdateVerticalPosition(firstVisibleLine_);
}

void CTxtEdit::ScrollOffsetIntoView(int offset) {
  const int line = LineFromChar(std::clamp(offset, 0, Length()));
  if (line >= firstVisibleLine_ && line <= GetLastVisibleLine()) return;
  SetFirstVisibleLine(std::max(0, line - rows_ / 3));
}

// ---- Highlight ----

std::pair<int, int> CTxtEdit::HighlightOnRow(int row) const {
  if (!selectionActive_) return {0, 0};
  const int lineStart = RowLineStart(row);
  if (lineStart < 0) return {0, 0};
  int start = 0;
  int end = 0;
  GetSel(start, end);
  const int lineEnd = LineEnd(lineStart);
  // A selection that ends right at this line's start does not touch the row.
  if (end <= lineStart || start > lineEnd) return {0, 0};
  const int first = start <= lineStart ? 0 : ColumnOf(start);
  const int last = ColumnOf(std::min(end, lineEnd));
  // With hScroll_ 10, text columns 5 to 25 become 0 to 15. A part wholly off one side shrinks to
  // nothing.
  return {std::clamp(first - hScroll_, 0, columns_), std::clamp(last - hScroll_, 0, columns_)};
}

// Counts the line feeds between the top and offset, so the result is negative above the screen, -2
// for two lines up, and may exceed rows_ below it.
int CTxtEdit::RowOf(int offset) const {
  const auto begin = buffer_.begin();
  if (offset >= firstVisibleOffset_)
    return static_cast<int>(std::count(begin + firstVisibleOffset_, begin + offset, '\n'));
  return -static_cast<int>(std::count(begin + offset, begin + firstVisibleOffset_, '\n'));
}

void CTxtEdit::InvalidateRows(int from, int to) {
  if (!host_) return;
  // Offsets above the screen or far below it need no counting: they stand for
  // the first row or the bottom.
  const auto rowOf = [this](int offset) {
    if (offset < firstVisibleOffset_) return -1;
    return offset > firstVisibleOffset_ + 64 * 1024 ? rows_ : std::min(RowOf(offset), rows_);
  };
  const int a = rowOf(std::min(from, to));
  const int b = rowOf(std::max(from, to));
  const int top = std::clamp(a, 0, rows_);
  // With both offsets above the screen top and bottom are 0, with both below it they are rows_,
  // and nothing is invalidated.
  const int bottom = std::clamp(b + 1, 0, rows_);
  if (top < bottom) host_->InvalidateCells(Rect{0, top, columns_, bottom});
}

void CTxtEdit::RemoveHighlight() {
  if (!selectionActive_) return;
  selectionActive_ = false;
  InvalidateRows(anchor_, caret_);
}

// ---- Window events ----

void CTxtEdit::OnSize(int width, int height) {
  // Stored even while drawing is suspended, so that SetFontAndRedraw can measure with the latest
  // size.
  clientWidth_ = width;
  clientHeight_ = height;
  if (flags_ & kSuspendDrawing) return;
  RemoveHighlight();
  MeasureScreen(width, height);
  // The screen may have shrunk, so the old cells are brought back inside it.
  caretCell_ = {std::clamp(caretCell_.row, 0, rows_ - 1), std::clamp(caretCell_.column, 0, columns_ - 1)};
  mouseCell_ = {std::clamp(mouseCell_.row, 0, rows_ - 1), std::clamp(mouseCell_.column, 0, columns_ - 1)};
  hScroll_ = 0;
  UpdateScrollBars();
  RedrawFrom(firstVisibleOffset_);
  CaretOffsetFromCell();
  PlaceCaret();
}

void CTxtEdit::OnVScroll(int action, int position) {
  switch (action) {
    case kScrollLineUp: ScrollUp(1); break;
    case kScrollLineDown: ScrollDown(1); break;
    case kScrollPageUp: ScrollUp(rows_); break;
    case kScrollPageDown: ScrollDown(rows_); break;
    case kScrollThumbTrack:
      ScrollToOffset(LineIndex(std::clamp(position * scrollScale_, 0, lineCount_ - 1)));
      break;
    case kScrollTop: GoToTop(); break;
    case kScrollBottom: ScrollToOffset(Length()); break;
    // An unknown action leaves the caret and the selection alone.
    default: return;
  }
  UpdateVerticalPosition(firstVisibleLine_);
  CaretOffsetFromCell();
  RemoveHighlight();
  PlaceCaret();
}

void CTxtEdit::OnHScroll(int action, int position) {
  switch (action) {
    case kScrollLineUp: ScrollLeft(1); break;
    case kScrollLineDown: ScrollRight(1); break;
    case kScrollPageUp: ScrollLeft(columns_); break;
    case kScrollPageDown: ScrollRight(columns_); break;
    // The horizontal bar counts in columns, so position needs no scale.
    case kScrollThumbTrack: ScrollToColumn(position); break;
    default: return;
  }
  CaretOffsetFromCell();
  RemoveHighlight();
  PlaceCaret();
}
