// The editor's keys, typed characters, mouse and clipboard.

#include <algorithm>
#include <array>

#include "core/char_classes.h"
#include "core/legacy_text.h"
#include "shell/accelerators.h"
#include "schematic/cct_draw.h"
#include "schematic/editor_text.h"
#include "schematic/text_editor.h"

namespace {

// Turns keys, code points, mouse events and clipboard text into caret moves, selections and edits.
// The selection lies between anchor_ and caret_ and counts while selectionActive_ is set, so the
// handlers settle these three together. Keys and edits change caret_ as a text offset, and
// PlaceCaret then derives its cell and scrolls it into view. The mouse handlers go the other way:
// they set caretCell_ and let CaretOffsetFromCell find the offset. Typing and pasting end in
// AfterTyping, which refreshes the changed rows of the screen image.
constexpr std::array<int, 8> kNavigationKeys = {kVkPageUp, kVkPageDown, kVkEnd,   kVkHome,
                                                kVkLeft,   kVkUp,       kVkRight, kVkDown};

bool IsWordChar(char c) { return HasCharClass(c, CC_WORD_DOT); }
bool IsBlankChar(char c) { return HasCharClass(c, CC_SPACE); }

constexpr char32_t kEscape = 27;
// CutSelection passes this code to Char to have the selection deleted.
constexpr char32_t kDeleteForward = 1;
constexpr char32_t kBackspace = 8;
constexpr char32_t kTab = 9;

// Printable: every code point but the control characters, the surrogates and
// what lies beyond Unicode.
bool IsTypable(char32_t code) {
  // Tab lies below 32, so the next test would refuse it.
  if (code == kTab) return true;
  if (code < 32 || (code >= 127 && code < 160)) return false;
  return code < 0xD800 || (code > 0xDFFF && code <= 0x10FFFF);
}

}  // namespace

// ---- Keys ----

bool CTxtEdit::KeyDown(int key, int modifiers) {
  // The Edit keys, then the editor's own.
  const KeyStroke stroke{key, modifiers};
  // A stroke found in both tables gives the command of this first one; 0 means no match.
  const int command = TranslateAccelerator(kEditKeys, stroke);
  if (command != 0) return OnCommand(command);
  if (const int own = TranslateAccelerator(kTextEditorKeys, stroke); own != 0) return OnCommand(own);
  if (std::find(kNavigationKeys.begin(), kNavigationKeys.end(), key) == kNavigationKeys.end()) return false;
  MoveCaret(key, (modifiers & kKeyCtrl) != 0, (modifiers & kKeyShift) != 0);
  return true;
}

void CTxtEdit::MoveCaret(int key, bool ctrl, bool shift) {
  // A new selection starts where the caret stands before the move; an active one keeps its anchor.
  if (shift && !selectionActive_) anchor_ = caret_;
  // Comes before caret_ changes, because the rows to redraw are taken from anchor_ and caret_.
  if (!shift) RemoveHighlight();
  const int from = caret_;
  switch (key) {
    case kVkPageUp:
    case kVkPageDown: {
      const TextCell cell = caretCell_;
      if (key == kVkPageUp) ScrollUp(rows_);
      if (key == kVkPageDown) ScrollDown(rows_);
      // The caret keeps its cell on the screen and takes the offset of the text now under it.
      caretCell_ = cell;
      CaretOffsetFromCell();
      break;
    }
    case kVkHome:
      if (!ctrl) {
        caret_ = LineStart(caret_);
        break;
      }
      if (shift) ScrollUp(rows_);
      GoToTop();
      break;
    case kVkEnd: caret_ = ctrl ? Length() : LineEnd(caret_); break;
    case kVkLeft: caret_ = ctrl ? WordLeft(caret_) : PreviousOffset(caret_); break;
    case kVkRight: caret_ = ctrl ? WordRight(caret_) : NextOffset(caret_); break;
    case kVkUp: caret_ = ctrl ? EmptyLineAbove(caret_) : VerticalTarget(caret_, -1); break;
    case kVkDown: caret_ = ctrl ? EmptyLineBelow(caret_) : VerticalTarget(caret_, 1); break;
    default: break;
  }
  PlaceCaret();
  if (!shift) {
    anchor_ = caret_;
    return;
  }
  selectionActive_ = true;
  // Only the rows between the old and the new caret change their highlight.
  InvalidateRows(from, caret_);
}

// Passes the rest of the word, then other characters and blanks, and stops at the next word or at
// the first other character after blanks. In "ab, cd" offset 0 leads to 4; in "ab ;x" it leads to
// 3. The line's end is not crossed.
int CTxtEdit::WordRight(int offset) const {
  const int end = LineEnd(offset);
  int at = offset;
  while (at < end && IsWordChar(At(at))) ++at;
  bool blanks = false;
  while (at < end && !IsWordChar(At(at))) {
    const bool blank = IsBlankChar(At(at));
    if (blanks && !blank) break;
    blanks = blanks || blank;
    ++at;
  }
  return at;
}

// Skips blanks, then goes back over one word together with any punctuation that follows it. In
// "ab, cd" offset 6 leads to 4, and 4 leads to 0.
int CTxtEdit::WordLeft(int offset) const {
  const int start = LineStart(offset);
  // At a line's start the caret goes to the end of the line before.
  if (offset == start) return PreviousOffset(offset);
  int at = offset;
  while (at > start && IsBlankChar(At(at - 1))) --at;
  bool passedWord = false;
  while (at > start) {
    const char c = At(at - 1);
    if (IsBlankChar(c) || (passedWord && !IsWordChar(c))) break;
    passedWord = passedWord || IsWordChar(c);
    --at;
  }
  return at;
}

// Only the sign of lines counts: the move is one line up or down in the same column. Without such
// a line the offset comes back unchanged.
int CTxtEdit::VerticalTarget(int offset, int lines) const {
  const int start = LineStart(offset);
  int target = start;
  if (lines < 0 && start > 0) target = LineStart(start - 1);
  if (lines > 0) target = NextLineStart(offset);
  if (target < 0 || target == start) return offset;
  return OffsetAtColumn(target, ColumnOf(offset));
}

// An empty line has its '\r' right at its start, so a line of blanks does not count. Without one
// above, the result is the start of the text.
int CTxtEdit::EmptyLineAbove(int offset) const {
  for (int at = LineStart(offset); at > 0;) {
    at = LineStart(at - 1);
    if (At(at) == '\r') return at;
  }
  return 0;
}

int CTxtEdit::EmptyLineBelow(int offset) const {
  for (int at = NextLineStart(offset); at >= 0; at = NextLineStart(at)) {
    if (At(at) == '\r') return at;
  }
  return Length();
}

// ---- Typed characters ----

void CTxtEdit::Char(char32_t code) {
  if (IsReadOnly() || code == kEscape) return;
  if (host_) host_->HideMouseCursor();
  const int linesBefore = lineCount_;
  int firstRow = caretCell_.row;
  if (selectionActive_) {
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // The row and the highlighted rows are worked out while the offsets still fit the old text.
    firstRow = std::max(0, RowOf(start));
    InvalidateRows(start, end);
    DeleteSelection();
    if (code == kBackspace || code == kDeleteForward) {
      AfterTyping(firstRow, lineCount_ != linesBefore);
      return;
    }
  }
  if (code == kDeleteForward) {
    DeleteCharAtCaret();
  } else if (code == kBackspace) {
    // PreviousOffset steps over a whole character, and from a line's start over the whole line
    // break.
    if (caret_ > 0) DeleteRange(PreviousOffset(caret_), caret_, true);
  } else if (code == '\r' || code == '\n') {
    if (hScroll_ > 0) ScrollToColumn(0);
    InsertAtCaret("\r\n", true);
  } else if (IsTypable(code)) {
    std::string typed;
    AppendUtf8(typed, code);
    InsertAtCaret(typed, true);
  } else {
    if (host_) host_->Beep();
    return;
  }
  // Backspace at a line's start moves the caret up, say from row 5 to row 4, and the refresh must
  // then begin at row 4.
  AfterTyping(std::min(firstRow, RowOf(caret_)), lineCount_ != linesBefore);
}

void CTxtEdit::AfterTyping(int firstRow, bool breaks) {
  RemoveHighlight();
  anchor_ = caret_;
  const int topLine = firstVisibleLine_;
  PlaceCaret();
  // PlaceCaret has scrolled, so the whole screen above the caret is refreshed too.
  if (firstVisibleLine_ != topLine) firstRow = 0;
  // The end row is exclusive: typing in row 3 refreshes row 3 alone, while a changed line count
  // moves everything below and refreshes down to the bottom.
  RefreshRows(std::max(firstRow, 0), breaks ? rows_ : caretCell_.row + 1);
}

// ---- Mouse ----

void CTxtEdit::LButtonDown(Point pixel, int modifiers) {
  if (!host_) return;
  host_->TakeFocus();
  RemoveHighlight();
  caretCell_ = mouseCell_ = ClampedCell(pixel);
  captured_ = true;
  host_->SetCapture(true);
  CaretOffsetFromCell();
  anchor_ = caret_;
  PlaceCaret();
  // OnTimer repeats MouseMove, so scrolling goes on while the pointer rests outside the text area.
  host_->SetTimer(kAutoScrollTimer, 500);
  owner_->OnTextAreaClick(modifiers);
}

void CTxtEdit::MouseMove(Point pixel, bool buttonDown) {
  if (!host_ || !captured_ || !buttonDown) return;
  if (!caretHidden_) {
    host_->HideCaret();
    caretHidden_ = true;
  }
  const int from = caret_;
  if (pixel.y < 0) ScrollUp(1);
  if (pixel.y >= rows_ * lineHeight_) ScrollDown(1);
  if (pixel.x < 0) ScrollLeft(1);
  if (pixel.x >= columns_ * charWidth_) ScrollRight(1);
  const TextCell cell = ClampedCell(pixel);
  caretCell_ = cell;
  CaretOffsetFromCell();
  // While scrolling at an edge the cell stays the same but the offset under it changes, so both
  // are compared.
  if (cell == mouseCell_ && caret_ == from) return;
  mouseCell_ = cell;
  // Dragging back to the anchor leaves no selection.
  selectionActive_ = caret_ != anchor_;
  InvalidateRows(from, caret_);
}

void CTxtEdit::OnTimer(int id) {
  if (id == kAutoScrollTimer && host_) MouseMove(host_->CursorPosition(), captured_);
}

void CTxtEdit::LButtonUp() {
  if (!host_) return;
  host_->SetTimer(kAutoScrollTimer, 0);
  if (caretHidden_) {
    // Cleared first, because PlaceCaret does not show the caret while this is set.
    caretHidden_ = false;
    PlaceCaret();
  }
  if (captured_) host_->SetCapture(false);
  captured_ = false;
}

void CTxtEdit::RButtonDown() {
  if (host_) host_->TakeFocus();
}

void CTxtEdit::LButtonDblClk() {
  if (selectionActive_) return;
  SelectWordAtCaret();
  owner_->OnTextAreaDoubleClick();
  PlaceCaret();
}

// Widens from the caret in both directions within the line, so a caret just behind a word selects
// it too. With no word character on either side nothing changes.
void CTxtEdit::SelectWordAtCaret() {
  const int start = LineStart(caret_);
  const int end = LineEnd(caret_);
  int first = caret_;
  int last = caret_;
  while (first > start && IsWordChar(At(first - 1))) --first;
  while (last < end && IsWordChar(At(last))) ++last;
  if (first == last) return;
  anchor_ = first;
  caret_ = last;
  selectionActive_ = true;
  InvalidateRows(first, last);
}

void CTxtEdit::OnSetFocus() { PlaceCaret(); }

void CTxtEdit::OnKillFocus() {
  if (host_) host_->HideCaret();
}

// ---- Clipboard ----

void CTxtEdit::CopySelection() {
  if (!host_) return;
  host_->SetWaitCursor(true);
  host_->SetClipboardText(WithLineBreak(CopySelectedText(), "\n"));
  host_->SetWaitCursor(false);
}

void CTxtEdit::CutSelection() {
  CopySelection();
  // Going through Char leaves read-only text unchanged, so there the cut is just a copy.
  Char(kDeleteForward);
}

void CTxtEdit::Paste() {
  if (!host_) return;
  host_->SetWaitCursor(true);
  const std::optional<std::string> clipboard = host_->ClipboardText();
  // Without clipboard text the selection stays as it is.
  if (clipboard) {
    int start = 0;
    int end = 0;
    GetSel(start, end);
    InvalidateRows(start, end);
    DeleteSelection();
    // Taken before the insertion, which may move the caret many rows down.
    const int firstRow = RowOf(caret_);
    InsertAtCaret(ToEditorText(*clipboard), false);
    AfterTyping(firstRow, true);
  }
  host_->SetWaitCursor(false);
}
