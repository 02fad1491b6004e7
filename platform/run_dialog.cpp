#include "platform/run_dialog.h"

#include <QKeyEvent>
#include <QTimer>

#include "shell/accelerators.h"
#include "shell/command_router.h"
#include "shell/frame_state.h"

namespace {

// The key of a function-key press as the key tables name it; 0 for others.
int FunctionKeyOf(const QKeyEvent& event) {
  if (event.key() < Qt::Key_F1 || event.key() > Qt::Key_F24) return 0;
  return FunctionKey(event.key() - Qt::Key_F1 + 1);
}

int ModifiersOf(const QKeyEvent& event) {
  int modifiers = 0;
  if (event.modifiers() & Qt::ShiftModifier) modifiers |= kKeyShift;
  if (event.modifiers() & Qt::ControlModifier) modifiers |= kKeyCtrl;
  if (event.modifiers() & Qt::AltModifier) modifiers |= kKeyAlt;
  return modifiers;
}

}  // namespace

void CRunDialog::keyPressEvent(QKeyEvent* event) {
  const KeyStroke stroke{FunctionKeyOf(*event), ModifiersOf(*event)};
  if (stroke.key != 0 && TranslateAccelerator(kRunDialogKeys, stroke) == kRunCommand) {
    OnRunCommand();
    return;
  }
  CDialog2::keyPressEvent(event);
}

void CRunDialog::OnRunCommand() {
  OnOK();
  if (RunInProgress()) return;
  // Posted, so that the run starts after the dialog has closed.
  QTimer::singleShot(0, [] { Commands().Dispatch(kRunCommand, CommandSource::kPosted); });
}
