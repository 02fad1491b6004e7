/*
 * Carries out analysis control's requests with dialogs, the command router and the handlers of the
 * limits window. Those handlers sit in one static struct and each is tested before its call, so a
 * missing one yields null, 0 or no action.
 */
#include "plots/qt/qt_analysis_windows.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>

#include "core/message_reporter.h"
#include "platform/timed_message_dialog.h"
#include "plots/qt/state_variables_editor.h"
#include "plots/qt/watch_window.h"
#include "shell/command_router.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "shell/preference_values.h"
#include "shell/qt/main_frame.h"
#include "shell/shell_flags.h"

namespace {
constexpr int kYesNoQuestion = 0x24;
constexpr int kTimedMessageTemplate = 3890;
}  // namespace

// Built on the first call, so a window can register its handlers at any time, even during static
// initialisation.
LimitsWindowHandlers& LimitsHandlers() {
  static LimitsWindowHandlers handlers;
  return handlers;
}

const CWnd* QtAnalysisWindows::OpenLimitsWindow() {
  return LimitsHandlers().open ? LimitsHandlers().open(view_) : nullptr;
}

void QtAnalysisWindows::CloseLimitsWindow() {
  if (LimitsHandlers().close) LimitsHandlers().close();
}

void QtAnalysisWindows::FocusLimitField(int focusKind, int row, int column) {
  if (LimitsHandlers().focus) LimitsHandlers().focus(focusKind, row, column);
}

int QtAnalysisWindows::Ask(int message, std::string_view text) {
  const int answer = text.empty() ? ReportMessage("SE", kYesNoQuestion, message)
                                  : ReportMessage("SF", kYesNoQuestion, std::string(text));
  // Any answer other than Yes counts as No, so callers have just two cases to handle.
  return answer == kAnswerYes ? kAnswerYes : kAnswerNo;
}

void QtAnalysisWindows::ShowTimedMessage(std::string_view text, int milliseconds) {
  if (milliseconds <= 0) return;
  CTimedMessageDialog(MainFrame(), kTimedMessageTemplate, QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

void QtAnalysisWindows::ShowTextFile(std::string_view path) { OpenFileOfType(std::string(path), kFileTypeText); }

void QtAnalysisWindows::SetWaitCursor(bool on) {
  // Qt stacks override cursors: two calls with true need two with false before the normal cursor
  // returns.
  if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

void QtAnalysisWindows::PostCommand(int command) {
  // A timer of zero runs from the event loop, so the command starts after the current handler has
  // returned.
  QTimer::singleShot(0, [command] { Commands().Dispatch(command, CommandSource::kPosted); });
}

int QtAnalysisWindows::AskThinningInterval(std::string_view countText, int suggested) {
  return LimitsHandlers().askThinning ? LimitsHandlers().askThinning(countText, suggested) : 0;
}

bool QtAnalysisWindows::ShowsProgress() const { return Prefs().analysisProgressBar != 0 && BatchMode == 0; }

void QtAnalysisWindows::ShowRunValues() {
  RefreshWatchWindow();
  RefreshStateVariablesEditor();
  if (showCircuitValues) showCircuitValues();
}
