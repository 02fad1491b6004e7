#include "engine/run_errors.h"

#include <string_view>

#include "core/message_context.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"

namespace {

RunErrorView* errorView = nullptr;

// An empty detail is no detail: the message then has no Text: row.
int ReportOver(const CWnd* parent, std::string_view detail, int message, std::string_view text1,
               std::string_view text2) {
  const MessageArg textRow = detail.empty() ? MessageArg(nullptr) : MessageArg(detail);
  if (parent) return ReportMessage("PtE", parent, textRow, message, text1, text2);
  return ReportMessage("tE", textRow, message, text1, text2);
}

}  // namespace

void SetRunErrorView(RunErrorView* view) { errorView = view; }

void ReportRunErrorText(int focusKind, int row, int column, std::string_view detail, int message,
                        std::string_view text1, std::string_view text2) {
  // In batch mode, and without an analysis view, the main window is the parent
  // (the batch run sends the message to its log).
  if (CurrentMessageContext().BatchRunActive() || !errorView) {
    ReportOver(nullptr, detail, message, text1, text2);
    return;
  }
  errorView->RepaintBackground();
  if (!RunErrorShown) {
    errorView->EmptyPlotGroups();
    const int state = errorView->RunState();
    if (!errorView->IsCharacteristicPlot() && (state == 0 || state == 1)) {
      ReportOver(errorView->OpenLimitsWindow(), detail, message, text1, text2);
      errorView->FocusLimitField(focusKind, row, column);
    }
  }
  if (errorView->RunState() == 0) errorView->ClearRunInProgress();
  RunErrorShown = 1;
}

void ReportRunError(int focusKind, int row, int column, std::string_view detail, int message) {
  ReportRunErrorText(focusKind, row, column, detail, message, {}, {});
}

int ReportPartValueError(const CircuitObject* part, int status) {
  if (status != status::kAlreadyReported) ReportMessage("NE", part, status);
  return status::kAlreadyReported;
}

void ReportRunOutOfMemory() { ReportRunError(3, 0, -1, {}, status::kInsufficientMemory); }
