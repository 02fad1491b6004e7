#pragma once
// The undo step of circuit and text windows: the shell's step with what the
// text area needs to go back. Kind 11 carries the editor's own list of typed
// edits; kinds 12 and 14 a copy of the whole text and the selection; kind 10
// the text-area font.

#include <optional>
#include <string>
#include <vector>

#include "core/font_record.h"
#include "shell/document_view.h"

// Undo step kinds of the text area.
inline constexpr int kUndoFont = 10;
inline constexpr int kUndoTextChange = 11;
inline constexpr int kUndoRegion = 12;
inline constexpr int kUndoTextSwap = 14;

// One edit of a text-change step. A line break (CR LF) or one UTF-8
// character is a single edit.
enum TextEditType : int {
  kEditInsertChar = 1,
  kEditInsertString = 2,
  kEditDeleteChar = 3,
  kEditDeleteRange = 4,
};

struct TextEdit {
  int type = 0;
  int offset = 0;    // the caret offset at which it happened
  std::string text;  // what was inserted or deleted
};

struct TextAreaUndoStep : UndoStep {
  // Kind 11: the edits, how many of them are applied (position), how many are
  // valid for redo (mark), and whether typing may continue the step.
  static constexpr int kEditCapacity = 4096;
  std::vector<TextEdit> edits;
  int position = 0;
  int mark = 0;
  bool closed = false;

  int selectionStart = 0;
  int selectionEnd = 0;
  FontSpec font;
  std::optional<std::string> text;
};
