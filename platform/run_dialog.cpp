/*
 * Looks for the Run key before the base dialog handles the press, then accepts the dialog and
 * queues the command.
 */
#include "platform/run_dialog.h"

#include <QKeyEvent>
#include <QTimer>

#include "platform/key_strokes.h"
#include "shell/accelerators.h"
#include "shell/command_router.h"
#include "shell/frame_state.h"

void CRunDialog::keyPressEvent(QKeyEvent* event) {
  if (TranslateAccelerator(kRunDialogKeys, KeyStrokeOf(*event)) == kRunCommand) {
    OnRunCommand();
    return;
  }
  CDialog2::keyPressEvent(event);
}

void CRunDialog::OnRunCommand() {
  OnOK();
  // The dialog is accepted even when a run is going; only the new command is dropped.
  if (RunInProgress()) return;
  // Posted, so that the run starts after the dialog has closed.
  QTimer::singleShot(0, [] { Commands().Dispatch(kRunCommand, CommandSource::kPosted); });
}
