#pragma once
// JumpTarget: the one program-wide record of a place to show, filled by the
// Find commands, error reports and analysis error jumps. Only offsets in a
// text area are shown here (kind 3); parts and grid texts belong to the
// circuit window.

#include <string>

class CCTDraw;

struct JumpTarget {
  enum Kind : int { kNone = 0, kPart = 1, kGridText = 2, kTextOffset = 3 };
  int kind = kNone;
  int textOffset = 0;
  // The window that holds the target; a closed window makes the jump do
  // nothing.
  CCTDraw* window = nullptr;
  // 1: only the caret goes to the offset; 0: the whole statement is selected.
  bool caretOnly = false;

  static JumpTarget& Get();
  // Shows the place and clears the record.
  void Go();
};
