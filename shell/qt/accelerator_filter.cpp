#include "shell/qt/accelerator_filter.h"

#include <QApplication>
#include <QKeyEvent>

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"
#include "engine/run_keys.h"
#include "platform/dialog_base.h"
#include "platform/key_strokes.h"
#include "shell/command_router.h"
#include "shell/frame_state.h"
#include "shell/key_poll.h"
#include "shell/qt/main_frame.h"

AcceleratorFilter::AcceleratorFilter(KeyPoll& poll, QObject* parent) : QObject(parent), poll_(poll) {}

namespace {

// A key typed into a modeless dialog of ours (the calculator) belongs to the
// dialog: the document view behind it must not take Space, Ctrl+A or the
// arrows from the dialog's fields.
bool KeysGoToAModelessDialog() {
  const auto* dialog = dynamic_cast<const CDialog2*>(QApplication::activeWindow());
  return dialog != nullptr && !dialog->isModal();
}

}  // namespace

int AcceleratorFilter::CommandOfKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  const KeyStroke stroke = KeyStrokeOf(qtKey, modifiers);
  if (stroke.key == 0) return 0;
  // While a modal dialog has the keys the chain keeps only its first table:
  // Home and Delete in Save As's name field edit that name, not the
  // selection of the circuit behind the dialog.
  const KeyChainState state{AModalDialogIsOpen() ? 1 : 0, CurrentAnalysisKind};
  const FramedView* view = MainFrame() != nullptr && !KeysGoToAModelessDialog() ? MainFrame()->ActiveView() : nullptr;
  return view != nullptr ? TranslateViewAccelerators(view->KeyTables(), stroke, state)
                         : TranslateAppAccelerators(stroke, state);
}

bool AcceleratorFilter::eventFilter(QObject* watched, QEvent* event) {
  // Before a key press the toolkit offers the key to its own shortcuts (a
  // document window closes on Ctrl+W); a key the chain translates is claimed
  // here, so it arrives as a key press.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (KeyPollDepth == 0 && CommandOfKey(key->key(), key->modifiers()) != 0) key->accept();
    return false;
  }
  // A key reaches the toolkit's window first and then travels through its
  // widgets; the chain looks at it once, at the window.
  if (event->type() != QEvent::KeyPress || !watched->isWindowType()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (KeyPollDepth != 0) {
    if (key->key() == Qt::Key_Escape) poll_.QueueKey(kEscapeKey);
    if (key->key() == Qt::Key_P) poll_.QueueKey('P');
    return true;
  }
  // A run waiting at a point (a pause or a breakpoint) stops on Esc whichever
  // of our windows has the keyboard; a modal dialog keeps its own Esc.
  if (key->key() == Qt::Key_Escape && AnalysisRun.Paused && !AModalDialogIsOpen()) {
    RunKeys.LastRunKey = kEscapeKey;
    return true;
  }
  const int command = CommandOfKey(key->key(), key->modifiers());
  if (command == 0) return false;
  Commands().Dispatch(command, CommandSource::kKey);
  return true;
}
