#pragma once
// The program's key chain, ahead of every widget: a key press that the
// tables translate (the program's chain, then the active view's tables; only
// Ctrl+Shift+W while a modal dialog, ours or the toolkit's file and
// print dialogs, is open; only the program's chain while a
// modeless dialog such as the calculator has the keys) becomes its command, dispatched
// through the router, which does nothing when the command is disabled. While
// a run polls the keys, Esc and P go to the run and other keys are dropped.

#include <QObject>

class KeyPoll;

class AcceleratorFilter : public QObject {
  Q_OBJECT

 public:
  explicit AcceleratorFilter(KeyPoll& poll, QObject* parent = nullptr);
  // The command of the key in the present state, 0 when none.
  static int CommandOfKey(int qtKey, Qt::KeyboardModifiers modifiers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyPoll& poll_;
};
