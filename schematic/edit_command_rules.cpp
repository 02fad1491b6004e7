/*
 * Decides at the moment of asking whether an edit command can run, keeping no state between calls.
 * One entry point hands the question to a single rule: the in-place edit comes first, then the
 * text area when it has the focus, then the drawing. The text editor rule can also be asked on its
 * own.
 */
#include "schematic/edit_command_rules.h"

#include <optional>
#include <string>

#include "circuit/circuit_document.h"
#include "circuit/selection.h"
#include "schematic/cir_clipboard.h"
#include "schematic/cir_draw.h"
#include "schematic/text_editor.h"
#include "shell/frame_state.h"

namespace {

// No clipboard text and an empty clipboard text give the same answer.
bool ClipboardHasText(const CTxtEdit& editor) {
  const std::optional<std::string> text = editor.ClipboardText();
  return text && !text->empty();
}

bool HasTextSelection(const CTxtEdit& editor) {
  int start = 0;
  int end = 0;
  editor.GetSel(start, end);
  // A bare caret reports equal ends: (5, 5) is no selection, (5, 8) is one.
  return start != end;
}

// Commands other than Cut, Copy and Paste are allowed here, whereas the two other rules refuse a
// command they do not list.
bool InPlaceCommand(const CCirDraw& view, int command) {
  switch (command) {
    case kCmdEditCut:
    case kCmdEditCopy: return view.Hooks().InPlaceEditHasSelection();
    case kCmdEditPaste: return ClipboardHasText(view.TextArea());
    default: return true;
  }
}

template <class Record>
bool AnyOnPage(const LinkedList<Record>& list, int page, bool selectedOnly) {
  for (const Record& record : list) {
    if (record.page == page && (!selectedOnly || record.Selected())) return true;
  }
  return false;
}

bool PageHas(const CircuitDocument& circuit, bool selectedOnly) {
  const int page = circuit.CurrentPage();
  return AnyOnPage(circuit.objects, page, selectedOnly) || AnyOnPage(circuit.gridTexts, page, selectedOnly);
}

// Foreign text on the system clipboard pastes as grid texts.
bool SomethingToPaste(const CCirDraw& view) {
  // The program's own copied objects and texts are enough; the system clipboard is read only when
  // both lists are empty.
  if (!ClipboardObjects().Empty() || !ClipboardTexts().Empty()) return true;
  const std::optional<std::string> text = view.TextArea().ClipboardText();
  return text && !text->empty() && IsForeignClipboardText(*text);
}

bool DrawingCommand(const CCirDraw& view, int command) {
  if (IsAnalysisWindowActive()) return false;
  switch (command) {
    case kCmdEditCut:
    case kCmdEditCopy:
    case kCmdEditClear: return PageHas(view.Circuit(), true);
    case kCmdEditPaste: return SomethingToPaste(view);
    case kCmdSelectAll: return PageHas(view.Circuit(), false);
    default: return false;
  }
}

}  // namespace

// Cut, Paste and Clear change the text, so they also need it writable.
bool CanRunTextEditCommand(const CTxtEdit& editor, int command) {
  const bool writable = !editor.IsReadOnly();
  switch (command) {
    case kCmdEditCut: return writable && HasTextSelection(editor);
    case kCmdEditCopy: return HasTextSelection(editor);
    case kCmdEditPaste: return writable && ClipboardHasText(editor);
    case kCmdEditClear: return writable;
    // An empty text still has one line, so for a single line the length decides.
    case kCmdSelectAll: return editor.GetLineCount() > 1 || editor.GetTextLength() > 0;
    default: return false;
  }
}

bool CanRunEditCommand(const CCirDraw& view, int command) {
  if (view.Hooks().InPlaceEditActive()) return InPlaceCommand(view, command);
  // Without a host the question falls through to the drawing rule.
  if (view.Host() && view.Host()->TextAreaHasFocus()) return CanRunTextEditCommand(view.TextArea(), command);
  return DrawingCommand(view, command);
}
