/*
 * Reaches the parts held by the program for the component editor, handing each one to a visitor by
 * reference so that it can be changed in place. The wider walk adds the clipboard and the objects
 * kept in undo steps to those of the open circuit windows. When the libraries close, the bounds
 * are marked stale before the windows are redrawn.
 */
#include "libedit/program_editor_host.h"

#include "circuit/demo_playing.h"
#include "schematic/cir_clipboard.h"
#include "schematic/cir_draw.h"
#include "schematic/circuit_undo_step.h"
#include "schematic/object_undo_step.h"
#include "shell/window_list.h"

namespace {

template <class Visit>
void ForEachCircuitView(Visit visit) {
  for (DocumentView* view : WindowList::Get().Views()) {
    if (auto* circuit = dynamic_cast<CCirDraw*>(view)) visit(*circuit);
  }
}

}  // namespace

void ProgramEditorHost::VisitCircuitParts(const PartVisitor& visit) {
  ForEachCircuitView([&](CCirDraw& view) {
    for (CircuitObject& object : view.Circuit().objects) visit(object);
  });
}

void ProgramEditorHost::VisitPlacedParts(const PartVisitor& visit) {
  for (CircuitObject& object : ClipboardObjects()) visit(object);
  ForEachCircuitView([&](CCirDraw& view) {
    for (CircuitObject& object : view.Circuit().objects) visit(object);
    for (const auto& step : view.UndoSteps()) {
      // A drawing step holds a list of objects, the other kind a single one that may be absent;
      // steps of other types are passed over.
      if (auto* drawing = dynamic_cast<CircuitUndoStep*>(step.get())) {
        for (CircuitObject& object : drawing->objects) visit(object);
      } else if (auto* one = dynamic_cast<ObjectUndoStep*>(step.get()); one != nullptr && one->object) {
        visit(*one->object);
      }
    }
  });
}

bool ProgramEditorHost::DemoPlaying() const { return ::DemoPlaying; }

void ProgramEditorHost::LibrariesClosed(bool changed) {
  ForEachCircuitView([](CCirDraw& view) {
    for (CircuitObject& object : view.Circuit().objects) object.boundsPending = 1;
    view.MarkBoundsStale();
  });
  ForEachWindow(nullptr, changed ? kWalkMarkModified | kWalkRedraw : kWalkRedraw);
}
