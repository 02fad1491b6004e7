#pragma once
// CTxtEdit: the program's own plain-text editor, the whole client area of a
// text window and the text area of a circuit window. The text is UTF-8 with
// CR LF line breaks; offsets are byte offsets that never fall inside a UTF-8
// character or between the CR and the LF of a break. The screen is a grid of
// cells of one code point each (a TAB runs to the next multiple of 3), so
// caret and highlight stay exact in any font. Keys, mouse and scroll bars
// arrive as calls; the window is reached only through TextEditHost, and the
// owner view (CCTDraw) keeps the undo list the editor's edits go into.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/font_record.h"
#include "schematic/text_area_undo_step.h"
#include "schematic/text_edit_host.h"
#include "shell/accelerators.h"

class CCTDraw;
class DrawContext;

// Commands of the editor's own map.
enum TextEditorCommand : int {
  kCmdUpperCase = 3801,
  kCmdLowerCase = 3802,
  kCmdCutLine = 3803,
  kCmdDeleteToLineEnd = 3804,
  kCmdMatchBracket = 17219,
  kCmdEditClear = 57632,
  kCmdEditCopy = 57634,
  kCmdEditCut = 57635,
  kCmdEditPaste = 57637,
  kCmdSelectAll = 57642,
  kCmdUndo = 57643,
  kCmdRedo = 57644,
};

// Vertical scroll-bar actions.
enum ScrollAction : int {
  kScrollLineUp = 0,
  kScrollLineDown = 1,
  kScrollPageUp = 2,
  kScrollPageDown = 3,
  kScrollThumbTrack = 5,
  kScrollTop = 6,
  kScrollBottom = 7,
};

inline constexpr int kAutoScrollTimer = 5678;

struct TextCell {
  int row = 0;
  int column = 0;
  bool operator==(const TextCell&) const = default;
};

class CCTDraw;

class CTxtEdit {
 public:
  static constexpr int kTabWidth = 3;
  static constexpr int kInitialCapacity = 4096;
  // Flags.
  static constexpr int kChanged = 0x04;
  static constexpr int kReadOnly = 0x08;
  static constexpr int kSuspendDrawing = 0x20;

  explicit CTxtEdit(CCTDraw* owner);
  CTxtEdit(const CTxtEdit&) = delete;
  CTxtEdit& operator=(const CTxtEdit&) = delete;

  // The window appears (null: it goes); the editor measures its screen.
  void AttachWindow(TextEditHost* host);
  bool HasWindow() const { return host_ != nullptr; }

  // The text.
  int GetTextLength() const { return Length(); }
  std::string_view Text() const { return std::string_view(buffer_).substr(0, static_cast<std::size_t>(Length())); }
  // The text, then CR LF and a 0 byte.
  const char* GetTextBuffer() const { return buffer_.c_str(); }
  int GetCharAt(int offset) const;
  std::string CopyText() const { return std::string(Text()); }
  std::string CopySelectedText() const;
  int Capacity() const { return capacity_; }
  int Flags() const { return flags_; }

  // Lines.
  int GetLineCount() const { return lineCount_; }
  std::string GetLine(int line) const;
  // Line of an offset; a negative offset stands for the selection start.
  int LineFromChar(int offset) const;
  // Offset of a line's first character; -1 the line of the selection start;
  // -1 when the line does not exist.
  int LineIndex(int line) const;
  // Bytes from the offset to the next CR or the end.
  int LineLength(int offset) const;

  // The selection, in text order.
  void GetSel(int& start, int& end) const;
  bool HasSelection() const { return selectionActive_; }
  int CaretOffset() const { return caret_; }
  // (0, -1) selects everything; otherwise from start forward (see SetSel).
  void SetSel(int start, int end);
  void ReplaceSel(std::string_view text);
  // The Delete key: the selection, else the character after the caret.
  void Clear();
  bool SetReadOnly(bool on);
  bool IsReadOnly() const { return (flags_ & kReadOnly) != 0; }
  // Replace the whole text; both allocate first, so on failure (15002, after
  // reporting) the old text stays.
  int SetText(std::string_view text);
  int ReadText(std::string_view bytes);

  // View.
  int GetFirstVisibleLine() const { return firstVisibleLine_; }
  int GetLastVisibleLine() const { return firstVisibleLine_ + rows_; }
  void SetFirstVisibleLine(int line);
  void ScrollOffsetIntoView(int offset);
  int HorizontalScroll() const { return hScroll_; }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  int LineHeight() const { return lineHeight_; }
  int CharWidth() const { return charWidth_; }
  int ScrollScale() const { return scrollScale_; }
  int WidestLine() const { return widestLine_; }
  TextCell CaretCell() const { return caretCell_; }
  // The screen image: the code point shown in a cell, and whether a row is a
  // comment row.
  char32_t CellAt(int row, int column) const;
  bool IsCommentRow(int row) const { return rowFlags_[static_cast<std::size_t>(row)] != 0; }
  // The highlighted cells of a row: [first, last) columns, empty when none.
  std::pair<int, int> HighlightOnRow(int row) const;
  const FontSpec& Font() const { return font_; }
  void SetFont(const FontSpec& font);
  void SetFontAndRedraw(const FontSpec& font, bool redraw);

  // Paints rows [first, last): background, text in the owner's colours,
  // WATCH values, then the inverted highlight.
  void Paint(DrawContext& dc, int firstRow, int lastRow) const;
  // Inverts the highlighted cells of the rows; twice restores them.
  void InvertHighlight(DrawContext& dc, int firstRow, int lastRow) const;

  // Input.
  // A key press; false when the editor does not handle the key.
  bool KeyDown(int key, int modifiers);
  // A typed character (a code point; 13 Enter, 8 Backspace, 1 Delete).
  void Char(char32_t code);
  // A command of the editor's keys; false when it is none of them.
  bool OnCommand(int command);
  // The modifiers are the key bits of KeyDown.
  void LButtonDown(Point pixel, int modifiers = 0);
  void MouseMove(Point pixel, bool buttonDown);
  void LButtonUp();
  void RButtonDown();
  void LButtonDblClk();
  void OnTimer(int id);
  void OnSetFocus();
  void OnKillFocus();
  void OnSize(int width, int height);
  void OnVScroll(int action, int position);
  void OnHScroll(int action, int position);

  // Called by the owner's edit operations.
  void CopySelection();
  void CutSelection();
  void Paste();
  // Applies a kind-11 step; false when it had nothing to do.
  bool UndoTextStep(TextAreaUndoStep& step);
  // Closes the owner's current text-change step, so the next edit opens one.
  void CloseUndoStep();
  void Beep() {
    if (host_) host_->Beep();
  }
  void TakeFocus() {
    if (host_) host_->TakeFocus();
  }
  // The system clipboard, through the window (none without one).
  std::optional<std::string> ClipboardText() const { return host_ ? host_->ClipboardText() : std::nullopt; }
  void SetClipboardText(std::string_view text) {
    if (host_) host_->SetClipboardText(text);
  }

 private:
  friend class TextEditorTestAccess;

  int Length() const { return static_cast<int>(buffer_.size()) - 2; }
  char At(int offset) const { return buffer_[static_cast<std::size_t>(offset)]; }
  TextEditHost* host_ = nullptr;
  CCTDraw* owner_;

  // Buffer and edits (text_editor.cpp).
  bool GrowBuffer(int bytes);
  int ReplaceWholeText(std::string text);
  int Snap(int offset) const;
  int NextOffset(int offset) const;
  int PreviousOffset(int offset) const;
  int LineStart(int offset) const;
  int LineEnd(int offset) const;
  int NextLineStart(int offset) const;
  int ColumnOf(int offset) const;
  int OffsetAtColumn(int lineStart, int column, int* reached = nullptr) const;
  void InsertAtCaret(std::string_view text, bool single);
  void DeleteRange(int start, int end, bool single);
  void DeleteSelection();
  void DeleteCharAtCaret();
  void Changed();
  void MeasureWidestLine();
  void SetWidestLine(int widest);
  void UpdateWidestLine(int offset, bool mayShorten, int columnsBefore);
  int LineColumns(int offset) const { return ColumnOf(LineEnd(offset)); }
  void LineCountChanged();
  void CaseCommand(bool upper);
  bool EditMenuCommand(int command);
  void DeleteToLineEnd();
  void CutLine();
  void MatchBracket();

  // Recording and replay of edits (text_change_record.cpp).
  void RecordEdit(int type, int offset, std::string_view text);
  TextAreaUndoStep* ContinuableStep(int type, int offset);
  void ReplayEdit(const TextEdit& edit, bool undo);

  // Screen (text_editor_screen.cpp).
  void MeasureScreen(int width, int height);
  void FillRow(int row, int lineStart);
  void FillAllRows();
  void RefreshRows(int firstRow, int lastRow);
  void RedrawFrom(int offset);
  void UpdateScrollScale();
  void UpdateScrollBars();
  void UpdateVerticalPosition(int line);
  TextCell CellFromOffset(int offset) const;
  int RowOf(int offset) const;
  void CaretCellFromOffset();
  void CaretOffsetFromCell();
  void PlaceCaret();
  void ScrollUp(int lines);
  void ScrollDown(int lines);
  void ScrollLeft(int columns);
  void ScrollRight(int columns);
  void ScrollToColumn(int column);
  void ScrollToOffset(int offset);
  void GoToTop();
  void RemoveHighlight();
  // Repaints the rows between two offsets.
  void InvalidateRows(int from, int to);
  TextCell ClampedCell(Point pixel) const;
  int RowLineStart(int row) const;
  char32_t CodePointAt(int offset, int& length) const;

  // Painting (text_editor_paint.cpp).
  struct CellRun {
    std::u32string text;
    int slot;
  };
  int TextSlot() const;
  std::optional<std::vector<CellRun>> WatchRuns(int row, int column) const;
  void PaintCells(DrawContext& dc, int row, int column, const std::u32string& cells, int slot, bool asciiRuns) const;
  void PaintRow(DrawContext& dc, int row, bool asciiRuns) const;

  // Keys (text_editor_input.cpp).
  void MoveCaret(int key, bool ctrl, bool shift);
  int WordRight(int offset) const;
  int WordLeft(int offset) const;
  int VerticalTarget(int offset, int lines) const;
  int EmptyLineAbove(int offset) const;
  int EmptyLineBelow(int offset) const;
  void AfterTyping(int firstRow, bool breaks);
  void SelectWordAtCaret();

  std::string buffer_ = "\r\n";  // the text, then CR LF
  int capacity_ = kInitialCapacity;
  int lineCount_ = 1;
  int caret_ = 0;
  int anchor_ = 0;
  bool selectionActive_ = false;
  int firstVisibleOffset_ = 0;
  int firstVisibleLine_ = 0;
  int hScroll_ = 0;
  int widestLine_ = 2;
  int flags_ = 0;
  int expectedEditOffset_ = 0;
  int scrollScale_ = 1;
  bool replaying_ = false;

  FontSpec font_;
  int lineHeight_ = 16;
  int charWidth_ = 8;
  int rows_ = 1;
  int columns_ = 1;
  std::vector<char32_t> screen_ = std::vector<char32_t>(1, U' ');
  std::vector<std::uint8_t> rowFlags_ = std::vector<std::uint8_t>(1, 0);
  TextCell caretCell_;
  TextCell anchorCell_;
  TextCell highlightEndCell_;
  TextCell mouseCell_;
  bool captured_ = false;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  bool caretHidden_ = false;
};
