/*
 * Takes the main window through its close and stops at the first refusal. CloseMainWindow defers
 * while a run goes on, then asks the quit question, closes the text views of a current analysis,
 * leaves dynamic DC and closes the remaining listed views. One answerForAll and one count of
 * modified documents go through the save questions. CloseAfterRun carries a deferred close over to
 * CloseWaitsForRunEnd.
 */
#include "shell/main_close.h"

#include "core/composed_message.h"
#include "core/message_reporter.h"
#include "shell/document_view.h"
#include "shell/file_document.h"
#include "shell/frame_state.h"
#include "shell/preference_values.h"
#include "shell/shell_flags.h"
#include "shell/window_list.h"

namespace {

constexpr int kStyleYesNo = 4;

// Relies on the order of the view type numbers: those from kCircuitView to kLibraryView count as
// files.
bool IsFileView(const DocumentView& view) { return view.Type() >= kCircuitView && view.Type() <= kLibraryView; }

int CountModifiedDocuments() {
  int count = 0;
  for (DocumentView* view : WindowList::Get().Views()) {
    if (!IsFileView(*view)) continue;
    if (FileDocument* document = view->Document(); document && document->IsModified()) ++count;
  }
  return count;
}

// Asks one view about its changes and closes it; false when the user cancelled.
bool AskAndClose(DocumentView& view, int& answerForAll, int count) {
  if (IsFileView(view)) {
    // CloseWithQuestion returns true when the user cancelled, so the frame stays open then.
    if (FileDocument* document = view.Document(); document && document->CloseWithQuestion(answerForAll, count)) {
      return false;
    }
  }
  view.CloseFrame();
  return true;
}

bool CloseTextViewsOfAnalysis(const MainCloseHooks& hooks, int& answerForAll, int count) {
  DocumentView* analysed = hooks.analysedView ? hooks.analysedView() : nullptr;
  for (DocumentView* view : WindowList::Get().Views()) {
    // An earlier close may have removed this view, so the list is checked before the pointer is
    // followed.
    if (!WindowList::Get().IsListed(view) || view->Type() != kTextView || view == analysed) continue;
    if (!AskAndClose(*view, answerForAll, count)) return false;
  }
  if (AnalysisRun.DynamicDcMode == 0 && hooks.closeAnalysisFrame) hooks.closeAnalysisFrame();
  return true;
}

}  // namespace

bool CloseWaitsForRunEnd() { return AnalysisRun.CloseAfterRun != 0 && AnalysisRun.Running == 0; }

MainCloseResult CloseMainWindow(const MainCloseHooks& hooks) {
  if (DigitalPathOpen) return MainCloseResult::kRefused;
  if (AnalysisRun.Running) {
    AnalysisRun.CloseAfterRun = 1;
    if (hooks.stopRun) hooks.stopRun();
    return MainCloseResult::kDeferred;
  }
  // A close that goes ahead drops the mark, so that a refusal below is not retried at the next
  // idle pass.
  AnalysisRun.CloseAfterRun = 0;
  const bool asks = BatchMode == 0 && !FatalExitFlag;
  if (asks && Prefs().quitWarning) {
    const int style = kStyleYesNo | kStyleQuestionIcon;
    if (ReportMessage("SCE", style, &Prefs().quitWarning, kQuitQuestion) != kButtonYes) {
      return MainCloseResult::kRefused;
    }
  }
  const int count = CountModifiedDocuments();
  int answerForAll = 0;
  if (CurrentAnalysisKind != kNoAnalysis && !CloseTextViewsOfAnalysis(hooks, answerForAll, count)) {
    return MainCloseResult::kRefused;
  }
  // Dynamic DC mode runs no analysis between its operating points: it ends
  // here, offering to restore the circuits changed meanwhile.
  if (AnalysisRun.DynamicDcMode && hooks.leaveDynamicDc) hooks.leaveDynamicDc();
  for (DocumentView* view : WindowList::Get().Views()) {
    if (!WindowList::Get().IsListed(view) || !(view->flags & kViewListed)) continue;
    if (!AskAndClose(*view, answerForAll, count)) return MainCloseResult::kRefused;
  }
  // Nothing below can refuse any more, so the clock stops only when the close is certain.
  if (hooks.stopClock) hooks.stopClock();
  if (BatchMode == 0 && hooks.saveDockingState) hooks.saveDockingState();
  return MainCloseResult::kClosed;
}
