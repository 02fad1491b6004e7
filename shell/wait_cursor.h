#pragma once
// The wait cursor of long operations: shown while any WaitCursor lives, so
// nested operations keep it until the outermost one ends. The window layer
// supplies the cursor itself; without one only the count is kept.

#include <functional>

class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// How many WaitCursors live now.
int WaitCursorDepth();
// Shows (true) or takes away (false) the cursor when the count leaves or
// returns to 0.
void SetWaitCursorDisplay(std::function<void(bool shown)> display);
