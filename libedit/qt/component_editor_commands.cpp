// The main window's commands of the component libraries: the component
// editor (17306) and Find Component (17308), and the component chooser of the
// user-button page.

#include "analysis/analysis_kind.h"
#include "circuit/component_file.h"
#include "libedit/qt/component_editor_dialog.h"
#include "libedit/qt/find_component_dialog.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/document_view.h"
#include "shell/qt/framed_view.h"
#include "shell/qt/main_frame.h"
#include "shell/qt/main_tool_bar_page.h"

namespace {

constexpr int kCircuitWindowType = 1;

FramedView* ActiveView() { return MainFrame() != nullptr ? MainFrame()->ActiveView() : nullptr; }

bool Idle(int) { return CurrentAnalysisKind == kNoAnalysis; }

// Find Component places its part in the active circuit window.
bool CircuitActiveAndIdle(int id) {
  FramedView* view = ActiveView();
  return Idle(id) && view != nullptr && view->Type() == kCircuitWindowType;
}

void FindAndPlace() {
  ComponentEntry* chosen = RunFindComponentDialog(MainFrame(), true, nullptr);
  if (chosen == nullptr) return;
  CurrentComponent = chosen;
  if (FramedView* view = ActiveView(); view != nullptr && view->Type() == kCircuitWindowType)
    view->SetMode(kModeComponent);
}

std::string ChooseComponentName(QWidget* parent, const std::string& text) {
  ComponentEntry* chosen = RunFindComponentDialog(parent, false, text.c_str());
  return chosen == nullptr ? std::string() : std::string(chosen->name.View());
}

}  // namespace

void RegisterComponentEditorCommands() {
  Commands().Main().Register(cmd::kComponentEditor, Idle, [](int) { RunComponentEditor(); });
  Commands().Main().Register(cmd::kFindComponent, CircuitActiveAndIdle, [](int) { FindAndPlace(); });
  SetComponentChooser(ChooseComponentName);
}
