#include "schematic/editor_text_area.h"

#include <algorithm>

#include "schematic/cct_draw.h"

// The editor shows an empty last line after a final line break (and in an
// empty text); it holds no text of its own, so the area's lines end before
// it and a line added after the last lands on it.
int EditorTextArea::LineCount() const {
  const CTxtEdit& edit = view_.TextArea();
  const int lines = edit.GetLineCount();
  return edit.LineIndex(lines - 1) == edit.GetTextLength() ? lines - 1 : lines;
}

std::string EditorTextArea::Line(int line) const { return view_.TextArea().GetLine(line); }

int EditorTextArea::LineOffset(int line) const {
  const CTxtEdit& edit = view_.TextArea();
  return line < edit.GetLineCount() ? edit.LineIndex(line) : edit.GetTextLength();
}

void EditorTextArea::Replace(int start, int end, std::string_view text, bool caretAfter) {
  CTxtEdit& edit = view_.TextArea();
  const int caret = edit.CaretOffset();
  edit.CloseUndoStep();
  edit.SetSel(start, end);
  edit.ReplaceSel(text);
  const int inserted = edit.CaretOffset() - start;
  if (!caretAfter) {
    const int stays = caret < start ? caret : caret >= end ? caret + inserted - (end - start) : start;
    edit.SetSel(stays, stays);
  }
  edit.CloseUndoStep();
  view_.MarkChanged();
}

void EditorTextArea::InsertLines(int line, std::string_view text, int mode) {
  const CTxtEdit& edit = view_.TextArea();
  line = std::clamp(line, 0, edit.GetLineCount());
  std::string lines(text);
  // After the last line, which has no break of its own.
  if (line == edit.GetLineCount() && edit.GetTextLength() > edit.LineIndex(edit.GetLineCount() - 1))
    lines.insert(0, "\n");
  const int at = LineOffset(line);
  Replace(at, at, lines, mode == text_insert::kCaretAfter);
}

void EditorTextArea::ReplaceLines(int line, int count, std::string_view text) {
  const CTxtEdit& edit = view_.TextArea();
  line = std::clamp(line, 0, edit.GetLineCount());
  count = std::clamp(count, 0, edit.GetLineCount() - line);
  Replace(LineOffset(line), LineOffset(line + count), text, false);
}

void EditorTextArea::MarkModified() { view_.MarkChanged(); }
