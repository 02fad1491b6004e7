#include "shell/qt/main_app.h"

#include <QApplication>
#include <QTimer>
#include <QToolBar>

#include "engine/run_keys.h"
#include "platform/doc_file_dialog.h"
#include "shell/document_kinds.h"
#include "shell/file_document.h"
#include "shell/file_types.h"
#include "shell/frame_state.h"
#include "shell/preference_values.h"
#include "shell/qt/main_commands.h"
#include "shell/qt/main_tool_bars.h"
#include "shell/qt/program_picture.h"
#include "shell/qt/tip_dialog.h"
#include "shell/qt/window_tool_bar.h"
#include "shell/startup.h"
#include "shell/tip_file.h"
#include "shell/wait_cursor.h"

CMainApp::CMainApp(SecondsClock clock)
    : keyPoll_(MonotonicMilliseconds(), [] { QCoreApplication::processEvents(QEventLoop::AllEvents); }),
      autoSave_(std::move(clock)) {}

CMainApp::~CMainApp() {
  SetWaitCursorDisplay(nullptr);
  SetSaveAsDialog(nullptr);
  SetHelpService(nullptr);
  SetRunKeySource(nullptr);
  ToolkitModalDialogOpen = nullptr;
  if (accelerators_) qApp->removeEventFilter(accelerators_.get());
  Commands().Main().Clear();
}

bool CMainApp::InitInstance(const StartupCommand& command) {
  SetProgramIcon();
  frame_ = std::make_unique<CMainFrame>();
  frame_->stopRun = [this] { keyPoll_.QueueKey(kEscapeKey); };
  RegisterMainCommands(*frame_);
  SetHelpService(&help_);
  ToolkitModalDialogOpen = [] { return QApplication::activeModalWidget() != nullptr; };
  accelerators_ = std::make_unique<AcceleratorFilter>(keyPoll_);
  qApp->installEventFilter(accelerators_.get());
  SetRunKeySource(&keyPoll_);
  SetWaitCursorDisplay([](bool shown) {
    if (shown) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
      QApplication::restoreOverrideCursor();
    }
  });
  // View types 1-3 are the file type keys of their documents; the active
  // window is the one whose document gets the name.
  SetSaveAsDialog([this](int windowType, std::string& path) {
    return RunSaveAsDialog(frame_.get(), frame_->ActiveFrame(), path, windowType) != -1;
  });
  frame_->PlaceAtStart(Prefs().mainWindowPlacement);
  frame_->ToolBars().RestoreDockState(MainToolBars::ProfilePath());
  DocumentKindOpener opener;
  OpenCommandLineFiles(command, opener);
  if (frame_->ActiveFrame() == nullptr) FirstEmptyCircuit = CreateDocument(kFileTypeCircuit, "");
  idle_ = std::make_unique<IdleHook>([this] { OnIdle(); });
  // The tip comes once the main window and its documents are shown.
  if (Tips().show != 0) QTimer::singleShot(0, frame_.get(), [this] { CTipDialog(frame_.get()).DoModal(); });
  return true;
}

void CMainApp::ListenForLaterStarts(std::unique_ptr<SingleInstance> instance) {
  instance_ = std::move(instance);
  instance_->Listen([this](const std::vector<std::string>& files) { frame_->OpenDroppedFiles(files); });
}

namespace {

// A floating tool bar or palette that took the activation gives it back to the
// main window once nothing holds the mouse, so that keys reach the documents.
// Dialogs and other windows keep it.
void ReturnActivationFromFloatingBars(QWidget& mainWindow) {
  QWidget* active = QApplication::activeWindow();
  if (active == nullptr || active == &mainWindow || QWidget::mouseGrabber() != nullptr) return;
  const auto* bar = qobject_cast<const QToolBar*>(active);
  if (bar != nullptr && bar->isFloating() && bar->parentWidget() == &mainWindow) mainWindow.activateWindow();
}

}  // namespace

void CMainApp::OnIdle() {
  ReturnActivationFromFloatingBars(*frame_);
  IdleHooks hooks;
  hooks.updateReadouts = [this] { frame_->UpdateStatusReadouts(); };
  hooks.resumeClose = [this] { frame_->close(); };
  RunIdleWork(autoSave_, hooks);
  frame_->ToolBars().UpdateCommandStates();
  if (CMDIFrame* active = frame_->ActiveFrame()) active->ToolBar().UpdateCommandStates();
}
