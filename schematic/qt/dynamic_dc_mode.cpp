#include "schematic/qt/dynamic_dc_mode.h"

#include <vector>

#include "analysis/run_state.h"
#include "circuit/demo_playing.h"
#include "core/composed_message.h"
#include "core/message_reporter.h"
#include "core/status_sink.h"
#include "schematic/cir_draw.h"
#include "schematic/dynamic_dc.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/model_library_window.h"
#include "shell/circuit_redraw.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/main_frame.h"
#include "shell/window_list.h"

namespace {

constexpr int kRestoreQuestion = 24200;  // "Do you want to restore the circuit '%s'?"
constexpr int kStyleYesNo = 4;

bool rerunning = false;

std::vector<CCirDraw*> CircuitViews() {
  std::vector<CCirDraw*> views;
  for (DocumentView* view : WindowList::Get().Views()) {
    if (auto* circuit = dynamic_cast<CCirDraw*>(view); circuit != nullptr && WindowList::Get().IsListed(view))
      views.push_back(circuit);
  }
  return views;
}

// The model library windows take no input while the mode is on: their
// edits would change the models under the shown operating point.
void EnableModelLibraryWindows(bool enable) {
  if (MainFrame() == nullptr) return;
  for (CMDIFrame* frame : MainFrame()->Frames()) {
    if (dynamic_cast<ModelLibraryWindowView*>(frame->View()) != nullptr) frame->setEnabled(enable);
  }
}

// Entering: every circuit window computes its values (only the topmost
// does); leaving: every one is drawn again.
void EnableWindowsForDynamicDC(bool leaving) {
  for (CCirDraw* view : CircuitViews()) {
    if (leaving) {
      view->Redraw(kRedrawAll);
    } else {
      RunDynamicDC(*view, 1);
    }
  }
  EnableModelLibraryWindows(leaving);
}

void ToggleDynamicDC() {
  if (AnalysisRun.Running) return;
  if (AnalysisRun.DynamicDcMode != 0) {
    LeaveDynamicDC();
    return;
  }
  AnalysisRun.DynamicDcMode = 1;
  for (CCirDraw* view : CircuitViews()) view->SnapshotTextArea();
  EnableWindowsForDynamicDC(false);
  if (MainFrame() != nullptr) MainFrame()->UpdateModePane();
}

bool ToggleAllowed(int) {
  if (AnalysisRun.DynamicDcMode != 0) return true;
  const CMainFrame* main = MainFrame();
  return main != nullptr && CurrentAnalysisView() == nullptr && dynamic_cast<CCirDraw*>(main->ActiveView()) != nullptr;
}

bool Topmost(const CCirDraw& view) {
  const CMainFrame* main = MainFrame();
  return main != nullptr && main->ActiveView() == dynamic_cast<const FramedView*>(&view);
}

}  // namespace

void LeaveDynamicDC() {
  if (AnalysisRun.DynamicDcMode == 0) return;
  AnalysisRun.DynamicDcMode = 0;
  EnableWindowsForDynamicDC(true);
  for (CCirDraw* view : CircuitViews()) {
    bool restore = false;
    if (view->changedInDynamicDc && view->HasSnapshot() && !DemoPlaying) {
      const std::string title = view->Title();
      restore = ReportMessage("SE", kStyleYesNo | kStyleQuestionIcon, kRestoreQuestion, title) == kButtonYes;
    }
    // The labels name parts that the copy replaces.
    if (restore) view->valueRecords.clear();
    view->RestoreSnapshot(restore);
  }
  if (MainFrame() != nullptr) MainFrame()->UpdateModePane();
}

void RunDynamicDC(CCirDraw& view, int afterChange) {
  if (rerunning || !Topmost(view)) return;
  if (AnalysisRun.DynamicDcMode == 0 || AnalysisRun.Running) {
    view.UpdateFormulaTexts();
    return;
  }
  rerunning = true;
  const std::string status = ShownStatusText();
  const int result = RunDynamicDcValues(view);
  view.UpdateFormulaTexts();
  view.dynamicDcDone = true;
  ShowStatusText(status);
  rerunning = false;
  // A circuit that does not compute leaves the mode once, its message shown,
  // its values no longer shown.
  if (result != 0) {
    view.ClearResultDisplay();
    LeaveDynamicDC();
    return;
  }
  if (afterChange != 0) view.Redraw(kRedrawAll);
}

void RegisterDynamicDcMode() {
  Commands().Main().Register(
      cmd::kDynamicDc, ToggleAllowed, [](int) { ToggleDynamicDC(); },
      [](int) { return AnalysisRun.DynamicDcMode != 0; });
  if (MainFrame() != nullptr) MainFrame()->leaveDynamicDc = [] { LeaveDynamicDC(); };
}
