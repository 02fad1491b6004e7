/*
 * Brings a recorded place into view and then empties the record. Go first settles the window,
 * either one that is still listed or one opened from filePath, and then kind selects
 * ShowCircuitObject or ShowTextOffset. The pointers in the record may be out of date, so each is
 * looked up in a live list before it is followed.
 */
#include "schematic/jump_target.h"

#include <algorithm>

#include "schematic/cir_draw.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "shell/wait_cursor.h"
#include "shell/window_list.h"

namespace {

// The caret's line shows this many lines below the top.
constexpr int kLinesAboveCaret = 6;

template <class Node>
bool Holds(const LinkedList<Node>& list, const Node* node) {
  for (const Node& each : list) {
    if (&each == node) return true;
  }
  return false;
}

void DeselectPage(CircuitDocument& document, int page) {
  for (CircuitObject& object : document.objects) {
    if (object.page == page) object.style.state &= static_cast<std::uint8_t>(~kStateSelected);
  }
  for (GridText& text : document.gridTexts) {
    if (text.page == page) text.style.state &= static_cast<std::uint8_t>(~kStateSelected);
  }
}

// The path is a copy, so the record's filePath stays as it was. A window that is not a CCTDraw
// gives null, which Go treats as a file that did not open.
CCTDraw* OpenTargetFile(std::string path) {
  const int type = ResolveFileType(path, kCompleteName, kFileTypeCircuit);
  return dynamic_cast<CCTDraw*>(OpenFileOfType(path, type));
}

}  // namespace

JumpTarget& JumpTarget::Get() {
  static JumpTarget target;
  return target;
}

void JumpTarget::Go() {
  WaitCursor wait;
  if (window != nullptr) {
    if (WindowList::Get().IsListed(window)) {
      window->ShowFrame();
    } else {
      // With no kind left neither Show method runs, so the closed window's pointer is not used.
      kind = kNone;
    }
  } else if (!filePath.empty()) {
    window = OpenTargetFile(filePath);
    if (window == nullptr) return;
  }
  if (window != nullptr && (kind == kPart || kind == kGridText)) ShowCircuitObject();
  if (window != nullptr && kind == kTextOffset) ShowTextOffset();
  *this = JumpTarget{};
}

// Only while the object is still in the window's lists: a record may outlive
// what it names.
void JumpTarget::ShowCircuitObject() const {
  auto* circuit = dynamic_cast<CCirDraw*>(window);
  // A part or grid text can only be shown in a circuit window.
  if (circuit == nullptr) return;
  CircuitDocument& document = circuit->Circuit();
  int page = 0;
  Point point;
  std::uint8_t* state = nullptr;
  if (kind == kPart && Holds(document.objects, part)) {
    page = part->page;
    point = {part->x1, part->y1};
    state = &part->style.state;
  } else if (kind == kGridText && Holds(document.gridTexts, gridText)) {
    page = gridText->page;
    point = {gridText->x, gridText->y};
    state = &gridText->style.state;
  }
  if (state == nullptr) return;
  circuit->ShowPagePoint(page, point, activePane);
  // The target lies on this page, so its flag is cleared here too and the toggle below always ends
  // with it selected. Selections on other pages stay.
  DeselectPage(document, page);
  *state ^= kStateSelected;
  circuit->InvalidateView(true);
  circuit->RedrawFrame();
}

void JumpTarget::ShowTextOffset() const {
  window->ShowTextPane();
  CTxtEdit& edit = window->TextArea();
  edit.TakeFocus();
  // A negative index or offset becomes 0.
  const int offset = textLine >= 0 ? std::max(edit.LineIndex(textLine), 0) : std::max(textOffset, 0);
  const int line = edit.LineFromChar(offset);
  if (caretOnly) {
    edit.SetFirstVisibleLine(std::max(0, line - kLinesAboveCaret));
    edit.SetSel(offset, offset);
  } else {
    window->SelectStatement(line);
  }
}
