/*
 * Keeps the text in one buffer that ends with an extra CR LF, which Length leaves out and the line
 * searches use as their stop. Typed and pasted edits go through InsertAtCaret and DeleteRange,
 * which bring line count, top line, caret and widest line in step with the buffer and pass the
 * edit to RecordEdit for undo. Replacing the whole text and changing case write the buffer
 * directly and deal with the undo step themselves. The commands test the read-only flag before
 * they edit; the buffer methods below them do not.
 */
#include "schematic/text_editor.h"

#include <algorithm>
#include <array>
#include <new>

#include "core/char_classes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "schematic/cct_draw.h"
#include "schematic/edit_command_rules.h"
#include "schematic/editor_text.h"

namespace {

// Bytes 0x80 to 0xBF continue a UTF-8 character: of the two bytes C3 A9 only A9 passes.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CountBreaks(std::string_view text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

struct BracketPair {
  char bracket;
  char partner;
  int step;  // +1 openers search forward, -1 closers backward
};
constexpr std::array<BracketPair, 6> kBrackets = {{
    {'(', ')', 1},
    {'[', ']', 1},
    {'{', '}', 1},
    {')', '(', -1},
    {']', '[', -1},
    {'}', '{', -1},
}};

constexpr std::array<int, 5> kEditMenuCommands = {kCmdEditCut, kCmdEditCopy, kCmdEditPaste, kCmdEditClear,
                                                  kCmdSelectAll};

}  // namespace

CTxtEdit::CTxtEdit(CCTDraw* owner) : owner_(owner) { buffer_.reserve(kInitialCapacity + 3); }

int CTxtEdit::GetCharAt(int offset) const {
  if (offset <= 0 || offset >= Length()) return 0;
  return static_cast<unsigned char>(At(offset));
}

std::string CTxtEdit::CopySelectedText() const {
  if (!selectionActive_) return {};
  int start = 0;
  int end = 0;
  GetSel(start, end);
  return std::string(Text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

// ---- Offsets and lines ----

int CTxtEdit::Snap(int offset) const {
  // Clamps to the text, then moves back out of a character or a break. In "a", CR, LF, "b" offset
  // 2 lies on the LF and becomes 1.
  offset = std::clamp(offset, 0, Length());
  while (offset > 0 && offset < Length() && IsContinuation(At(offset))) --offset;
  if (offset > 0 && offset < Length() && At(offset) == '\n' && At(offset - 1) == '\r') --offset;
  return offset;
}

int CTxtEdit::NextOffset(int offset) const {
  if (offset >= Length()) return Length();
  // CR and LF count as one step, so the caret never stops between them.
  if (At(offset) == '\r') return std::min(offset + 2, Length());
  ++offset;
  while (offset < Length() && IsContinuation(At(offset))) ++offset;
  return offset;
}

int CTxtEdit::PreviousOffset(int offset) const {
  if (offset <= 0) return 0;
  --offset;
  if (At(offset) == '\n' && offset > 0 && At(offset - 1) == '\r') return offset - 1;
  while (offset > 0 && IsContinuation(At(offset))) --offset;
  return offset;
}

int CTxtEdit::LineStart(int offset) const {
  if (offset <= 0) return 0;
  // The search begins one byte before the offset, so an offset already at a line start finds the
  // LF in front of it and returns itself.
  const std::size_t at = buffer_.rfind('\n', static_cast<std::size_t>(offset - 1));
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

int CTxtEdit::LineEnd(int offset) const {
  // The CR after the text ends the last line.
  return static_cast<int>(buffer_.find('\r', static_cast<std::size_t>(std::max(offset, 0))));
}

int CTxtEdit::NextLineStart(int offset) const {
  const int end = LineEnd(offset);
  // The closing CR stands at Length, so a line ending there is the last one and has no successor.
  // Otherwise 2 skips the CR LF.
  return end < Length() ? end + 2 : -1;
}

int CTxtEdit::ColumnOf(int offset) const {
  int column = 0;
  // One column a character: continuation bytes add none, a TAB runs to its stop.
  for (int at = LineStart(offset); at < offset; ++at) {
    const char c = At(at);
    if (c == '\t') {
      // From column 3, 4 or 5 a TAB leads to column 6, so it advances by at least one.
      column = (column / kTabWidth + 1) * kTabWidth;
    } else if (!IsContinuation(c)) {
      ++column;
    }
  }
  return column;
}

// Stops at the line end or after the character that reaches the column. A TAB can overshoot:
// column 1 on a line that begins with a TAB gives the offset after the TAB, with reached set to 3.
int CTxtEdit::OffsetAtColumn(int lineStart, int column, int* reached) const {
  int at = lineStart;
  int col = 0;
  while (col < column && At(at) != '\r') {
    col = At(at) == '\t' ? (col / kTabWidth + 1) * kTabWidth : col + 1;
    at = NextOffset(at);
  }
  if (reached) *reached = col;
  return at;
}

std::string CTxtEdit::GetLine(int line) const {
  const int start = LineIndex(line);
  // LineIndex reads -1 as the line of the selection start, so negative numbers are refused here.
  if (line < 0 || start < 0) return {};
  return std::string(Text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(LineEnd(start) - start)));
}

int CTxtEdit::LineFromChar(int offset) const {
  if (offset < 0) {
    int end = 0;
    GetSel(offset, end);
  }
  offset = std::min(offset, Length());
  const auto begin = buffer_.begin();
  // Counting from the top visible line saves a scan of everything above it. This holds only while
  // firstVisibleOffset_ is the start of line firstVisibleLine_, which every edit must preserve.
  if (offset >= firstVisibleOffset_)
    return firstVisibleLine_ + static_cast<int>(std::count(begin + firstVisibleOffset_, begin + offset, '\n'));
  return static_cast<int>(std::count(begin, begin + offset, '\n'));
}

int CTxtEdit::LineIndex(int line) const {
  if (line == -1) {
    int start = 0;
    int end = 0;
    GetSel(start, end);
    return LineStart(start);
  }
  if (line < 0 || line >= lineCount_) return -1;
  // Takes the same shortcut from the top visible line. Since line is below lineCount_, each search
  // finds an LF; a wrong line count would break the loop.
  int at = line >= firstVisibleLine_ ? firstVisibleOffset_ : 0;
  for (int n = line >= firstVisibleLine_ ? firstVisibleLine_ : 0; n < line; ++n)
    at = static_cast<int>(buffer_.find('\n', static_cast<std::size_t>(at))) + 1;
  return at;
}

int CTxtEdit::LineLength(int offset) const {
  if (offset < 0) return 0;
  offset = std::min(offset, Length());
  return LineEnd(offset) - offset;
}

void CTxtEdit::GetSel(int& start, int& end) const {
  start = selectionActive_ ? std::min(anchor_, caret_) : caret_;
  end = selectionActive_ ? std::max(anchor_, caret_) : caret_;
}

// ---- Buffer ----

bool CTxtEdit::GrowBuffer(int bytes) {
  // The 2 is the closing CR LF. With capacity 4096, 4000 bytes of text and 100 to add, the
  // shortfall is 6; growth is at least kInitialCapacity, so the capacity becomes 8192.
  const int shortfall = bytes + Length() + 2 - capacity_;
  if (shortfall < 0) return true;
  const int growth = shortfall >= kInitialCapacity ? shortfall : kInitialCapacity;
  try {
    buffer_.reserve(static_cast<std::size_t>(capacity_) + static_cast<std::size_t>(growth) + 1);
  } catch (const std::bad_alloc&) {
    ReportMessage("E", status::kInsufficientMemory);
    return false;
  }
  // Raised only after the reserve succeeded, so a failure leaves text and capacity as they were.
  capacity_ += growth;
  return true;
}

void CTxtEdit::Changed() {
  flags_ |= kChanged;
  owner_->MarkChanged();
}

void CTxtEdit::MeasureWidestLine() {
  int widest = 0;
  int column = 0;
  for (int at = 0; at < Length(); ++at) {
    const char c = At(at);
    if (c == '\n') {
      widest = std::max(widest, column);
      column = 0;
    } else if (c == '\t') {
      column = (column / kTabWidth + 1) * kTabWidth;
    } else if (c != '\r' && !IsContinuation(c)) {
      ++column;
    }
  }
  // The stored width has two spare columns, so an empty text measures 2. UpdateWidestLine adds the
  // same 2 before it compares.
  SetWidestLine(std::max(widest, column) + 2);
}

void CTxtEdit::SetWidestLine(int widest) {
  if (widest == widestLine_) return;
  widestLine_ = widest;
  UpdateScrollBars();
}

// After an edit of one line: the line at the offset may have grown past the
// widest; when the edit could have shortened the widest line, all lines are
// measured again.
void CTxtEdit::UpdateWidestLine(int offset, bool mayShorten, int columnsBefore) {
  // UndoTextStep measures all lines once after its last edit, so the single replayed edits skip
  // this.
  if (replaying_) return;
  const int columns = LineColumns(offset) + 2;
  if (columns > widestLine_) {
    SetWidestLine(columns);
  } else if (mayShorten && columnsBefore + 2 >= widestLine_) {
    MeasureWidestLine();
  }
}

// Inserts at the caret and leaves the caret behind the text with no anchor distance. When the
// buffer cannot grow, nothing changes. The single flag marks typing, which is recorded as a
// character edit and measures one line where it can.
void CTxtEdit::InsertAtCaret(std::string_view text, bool single) {
  if (text.empty() || !GrowBuffer(static_cast<int>(text.size()))) return;
  const int at = caret_;
  const int breaks = CountBreaks(text);
  // Taken before the insertion, because a break splits this line and its old width is then gone.
  const int columnsBefore = single && breaks != 0 ? LineColumns(at) : 0;
  buffer_.insert(static_cast<std::size_t>(at), text);
  lineCount_ += breaks;
  // Text inserted above the top line pushes it down, so offset and line number move together and
  // the screen keeps its content. An insertion exactly at the top line's start leaves both alone
  // and shows up on screen.
  if (at < firstVisibleOffset_) {
    firstVisibleOffset_ += static_cast<int>(text.size());
    firstVisibleLine_ += breaks;
  }
  RecordEdit(single ? kEditInsertChar : kEditInsertString, at, text);
  caret_ = anchor_ = at + static_cast<int>(text.size());
  Changed();
  if (single) {
    // A typed character lengthens its line; a line break splits one.
    UpdateWidestLine(at, breaks != 0, columnsBefore);
  } else if (!replaying_) {
    MeasureWidestLine();
  }
  if (breaks != 0) LineCountChanged();
}

void CTxtEdit::DeleteRange(int start, int end, bool single) {
  if (start >= end) return;
  const auto length = static_cast<std::size_t>(end - start);
  // Copied before the erase, since both the break count and the undo record need the removed text.
  const std::string removed = buffer_.substr(static_cast<std::size_t>(start), length);
  const int breaks = CountBreaks(removed);
  const int columnsBefore = single && breaks == 0 ? LineColumns(start) : 0;
  RecordEdit(single ? kEditDeleteChar : kEditDeleteRange, start, removed);
  buffer_.erase(static_cast<std::size_t>(start), length);
  lineCount_ -= breaks;
  // A deletion that begins above the top line may swallow its start, so the top line is found
  // again in the shortened buffer and its number counted afresh.
  if (start < firstVisibleOffset_) {
    // The top line moves to the start of the line the deletion began on.
    firstVisibleOffset_ = LineStart(std::min(start, firstVisibleOffset_));
    firstVisibleLine_ = static_cast<int>(std::count(buffer_.begin(), buffer_.begin() + firstVisibleOffset_, '\n'));
  }
  caret_ = anchor_ = start;
  Changed();
  if (single) {
    // Joining two lines never shortens the widest.
    UpdateWidestLine(start, breaks == 0, columnsBefore);
  } else if (!replaying_) {
    MeasureWidestLine();
  }
  if (breaks != 0) LineCountChanged();
}

void CTxtEdit::LineCountChanged() {
  UpdateScrollScale();
  UpdateScrollBars();
}

void CTxtEdit::DeleteSelection() {
  if (!selectionActive_) return;
  int start = 0;
  int end = 0;
  GetSel(start, end);
  selectionActive_ = false;
  caret_ = anchor_ = start;
  DeleteRange(start, end, false);
}

// At the end of the text NextOffset returns the same offset, and DeleteRange ignores the empty
// range.
void CTxtEdit::DeleteCharAtCaret() { DeleteRange(caret_, NextOffset(caret_), true); }

// ---- Whole texts ----

int CTxtEdit::ReplaceWholeText(std::string text) {
  // Closed before and after the swap, so that later typing does not join a step whose offsets
  // belong to the old text.
  CloseUndoStep();
  const int extra = static_cast<int>(text.size()) + 2;
  try {
    text += "\r\n";
    if (extra > capacity_) capacity_ += std::max(extra - capacity_, kInitialCapacity);
    text.reserve(static_cast<std::size_t>(capacity_) + 1);
  } catch (const std::bad_alloc&) {
    ReportMessage("E", status::kInsufficientMemory);
    return status::kInsufficientMemory;
  }
  flags_ |= kSuspendDrawing;
  // Everything that can run out of memory for the new text lies above, so a failure there leaves
  // the old text in place.
  buffer_.swap(text);
  firstVisibleLine_ = firstVisibleOffset_ = hScroll_ = caret_ = anchor_ = 0;
  selectionActive_ = false;
  lineCount_ = CountBreaks(Text()) + 1;
  // No real width is -1, so the measurement below always counts as a change and updates the scroll
  // bars.
  widestLine_ = -1;
  MeasureWidestLine();
  UpdateScrollScale();
  if (host_) {
    UpdateScrollBars();
    RedrawFrom(0);
  }
  flags_ &= ~kSuspendDrawing;
  CloseUndoStep();
  return status::kOk;
}

int CTxtEdit::SetText(std::string_view text) {
  try {
    // The conversion allocates too, before ReplaceWholeText has its own handler, hence the second
    // catch.
    return ReplaceWholeText(ToEditorText(text));
  } catch (const std::bad_alloc&) {
    ReportMessage("E", status::kInsufficientMemory);
    return status::kInsufficientMemory;
  }
}

int CTxtEdit::ReadText(std::string_view text) {
  const int code = SetText(text);
  // A file just read is neither changed nor read-only.
  if (code == status::kOk) flags_ = 0;
  return code;
}

// ---- Selection ----

void CTxtEdit::SetSel(int start, int end) {
  RemoveHighlight();
  if (start == 0 && end == -1) {
    GoToTop();
    // The anchor goes to the end and the caret to 0, so selecting everything leaves the view at
    // the top.
    anchor_ = Length();
    caret_ = 0;
    selectionActive_ = Length() > 0;
    if (host_) host_->InvalidateAll();
    PlaceCaret();
    return;
  }
  // The selection runs forward from start: over end - start characters, or
  // over end characters when end lies before start.
  anchor_ = Snap(start);
  // SetSel(10, 14) and SetSel(10, 4) both select from 10 to 14, given offsets that need no
  // snapping.
  caret_ = Snap(anchor_ + (end >= start ? end - start : std::max(end, 0)));
  selectionActive_ = caret_ != anchor_;
  PlaceCaret();
  InvalidateRows(anchor_, caret_);
}

void CTxtEdit::ReplaceSel(std::string_view text) {
  DeleteSelection();
  const int at = caret_;
  const std::string inserted = ToEditorText(text);
  InsertAtCaret(inserted, false);
  RedrawFrom(firstVisibleOffset_);
  // Uses the length of the converted text, which can differ from the argument's when line breaks
  // are rewritten.
  const int after = at + static_cast<int>(inserted.size());
  SetSel(after, after);
}

void CTxtEdit::Clear() { Char(1); }

bool CTxtEdit::SetReadOnly(bool on) {
  const bool previous = IsReadOnly();
  flags_ = on ? flags_ | kReadOnly : flags_ & ~kReadOnly;
  return previous;
}

// ---- Editor commands ----

void CTxtEdit::CaseCommand(bool upper) {
  if (IsReadOnly()) return;
  // The bytes are changed in place without RecordEdit, so the undo step has to be saved before the
  // first of them changes. One byte replaces one byte, which keeps offsets, line count and
  // selection valid.
  owner_->SaveTextUndo(upper ? "Upper case" : "Lower case");
  int start = 0;
  int end = 0;
  GetSel(start, end);
  bool changed = false;
  for (int at = start; at < end; ++at) {
    const char c = upper ? ToUpperChar(At(at)) : ToLowerChar(At(at));
    changed = changed || c != At(at);
    buffer_[static_cast<std::size_t>(at)] = c;
  }
  // The text changed under the editor's own edits: a document to be saved.
  if (changed) Changed();
  RefreshRows(RowOf(start), RowOf(end) + 1);
}

void CTxtEdit::DeleteToLineEnd() {
  if (IsReadOnly()) return;
  RemoveHighlight();
  // The break itself stays, so the line count holds and one row is enough to repaint. At the line
  // end the range is empty and nothing is deleted.
  DeleteRange(caret_, LineEnd(caret_), false);
  PlaceCaret();
  RefreshRows(caretCell_.row, caretCell_.row + 1);
}

void CTxtEdit::CutLine() {
  if (IsReadOnly()) return;
  if (selectionActive_) {
    CopySelection();
    DeleteSelection();
  } else {
    const int start = LineStart(caret_);
    const int next = NextLineStart(caret_);
    // A line with a successor goes together with its break; the last line goes up to the end of
    // the text and leaves an empty line.
    const int end = next < 0 ? Length() : next;
    if (host_) host_->SetClipboardText(WithLineBreak(Text().substr(start, end - start), "\n"));
    DeleteRange(start, end, false);
  }
  PlaceCaret();
  // The lines below may have moved up, so all rows from the caret down are refreshed.
  RefreshRows(caretCell_.row, rows_);
}

void CTxtEdit::MatchBracket() {
  if (selectionActive_ || caret_ >= Length()) return;
  const char c = At(caret_);
  for (const BracketPair& pair : kBrackets) {
    if (pair.bracket != c) continue;
    // Only brackets of the same kind count, beginning with the one at the caret. In "(a(b)c)" from
    // offset 0 the depth runs 1, 2 at offset 2, 1 at 4 and 0 at 6, where the caret goes. Without a
    // partner the caret stays.
    int depth = 0;
    for (int at = caret_; at >= 0 && at < Length(); at += pair.step) {
      depth += At(at) == c ? 1 : At(at) == pair.partner ? -1 : 0;
      if (depth != 0) continue;
      SetSel(at, at);
      return;
    }
    return;
  }
}

// The keys of the Edit menu's commands act only when the menu offers them,
// so that a key never does what the greyed item would not.
bool CTxtEdit::EditMenuCommand(int command) {
  if (std::find(kEditMenuCommands.begin(), kEditMenuCommands.end(), command) == kEditMenuCommands.end()) return false;
  // True means the key is used up, although nothing ran.
  if (!CanRunTextEditCommand(*this, command)) return true;
  if (command == kCmdSelectAll) {
    SetSel(0, -1);
  } else {
    owner_->EditCommand(command);
  }
  return true;
}

bool CTxtEdit::OnCommand(int command) {
  // Comes before the read-only test, so that the menu's own rule decides on these commands even in
  // a read-only text.
  if (EditMenuCommand(command)) return true;
  if (IsReadOnly()) return true;
  switch (command) {
    case kCmdUpperCase: CaseCommand(true); break;
    case kCmdLowerCase: CaseCommand(false); break;
    case kCmdCutLine: CutLine(); break;
    case kCmdDeleteToLineEnd: DeleteToLineEnd(); break;
    case kCmdMatchBracket: MatchBracket(); break;
    // The argument 1 undoes and 0 redoes; the owner holds the undo list.
    case kCmdUndo: owner_->ApplyUndo(1); break;
    case kCmdRedo: owner_->ApplyUndo(0); break;
    default: return false;
  }
  return true;
}
