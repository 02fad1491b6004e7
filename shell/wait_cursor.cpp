/*
 * Counts the nested WaitCursor objects and calls the display function, if one is set, just when
 * the count leaves or returns to 0.
 */
#include "shell/wait_cursor.h"

namespace {

int depth = 0;

std::function<void(bool)>& Display() {
  static std::function<void(bool)> display;
  return display;
}

}  // namespace

WaitCursor::WaitCursor() {
  if (depth++ == 0 && Display()) Display()(true);
}

WaitCursor::~WaitCursor() {
  if (--depth == 0 && Display()) Display()(false);
}

int WaitCursorDepth() { return depth; }

void SetWaitCursorDisplay(std::function<void(bool)> display) { Display() = std::move(display); }
