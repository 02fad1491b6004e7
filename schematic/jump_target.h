#pragma once
// JumpTarget: the one program-wide record of a place to show, filled by the
// Find commands, the Help and Info modes, error reports that name a part and
// analysis error jumps: a part or a grid text of a circuit window, or an
// offset in a text area.

#include <string>

class CCTDraw;
class CircuitObject;
class GridText;

struct JumpTarget {
  enum Kind : int { kNone = 0, kPart = 1, kGridText = 2, kTextOffset = 3 };
  int kind = kNone;
  CircuitObject* part = nullptr;
  GridText* gridText = nullptr;
  int textOffset = 0;
  // The window that holds the target; a closed window makes the jump do
  // nothing. Without one the file is opened first.
  CCTDraw* window = nullptr;
  std::string filePath = {};
  // 1: only the caret goes to the offset; 0: the whole statement is selected.
  bool caretOnly = false;
  // 1: the active pane shows the target; 0: every pane that shows its page.
  bool activePane = false;
  // Kind 3 in a file still to be opened: the line from 0 that holds the
  // target, in place of the offset (the file's bytes and the editor's text
  // differ in their line breaks and encoding); -1 uses the offset.
  int textLine = -1;

  static JumpTarget& Get();
  // Shows the place and clears the record; a file that does not open leaves
  // the record as it was.
  void Go();

 private:
  void ShowCircuitObject() const;
  void ShowTextOffset() const;
};
