#include "schematic/qt/circuit_editor_hooks.h"

#include "platform/dialog_base.h"
#include "schematic/qt/attribute_dialog.h"

namespace {

// A double click edits the part; the info mode's definition command passes 1.
constexpr int kSelectModeDoubleClick = 2;

}  // namespace

bool CircuitEditorHooks::EditNewPart(CircuitObject& part) {
  return RunAttributeDialog(view_, part, kSelectModeDoubleClick, true, parent_) == kIdOk;
}

int CircuitEditorHooks::EditPart(CCirDraw& view, CircuitObject& part) {
  return RunAttributeDialog(view, part, kSelectModeDoubleClick, false, parent_);
}
