#include "schematic/jump_target.h"

#include <algorithm>

#include "schematic/cct_draw.h"
#include "shell/window_list.h"

namespace {

// The caret's line shows this many lines below the top.
constexpr int kLinesAboveCaret = 6;

}  // namespace

JumpTarget& JumpTarget::Get() {
  static JumpTarget target;
  return target;
}

void JumpTarget::Go() {
  if (window && !WindowList::Get().IsListed(window)) kind = kNone;
  if (kind == kTextOffset && window) {
    window->ShowFrame();
    CTxtEdit& edit = window->TextArea();
    edit.TakeFocus();
    const int line = edit.LineFromChar(std::max(textOffset, 0));
    if (caretOnly) {
      edit.SetFirstVisibleLine(std::max(0, line - kLinesAboveCaret));
      edit.SetSel(textOffset, textOffset);
    } else {
      window->SelectStatement(line);
    }
  }
  *this = JumpTarget{};
}
