#pragma once
// Runs a trigger that opens dialogs modally (and may open them again) and
// acts on each dialog of the kind as it opens, one step per dialog; the
// count of dialogs acted on.

#include <QApplication>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/dialog_base.h"

template <class Dialog>
int RunDialogScript(const std::function<void()>& trigger, std::vector<std::function<void(Dialog&)>> steps) {
  std::size_t next = 0;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = dynamic_cast<Dialog*>(CurrentDialog);
    if (dialog == nullptr || dialog->property("scripted").toBool() || next == steps.size()) return;
    dialog->setProperty("scripted", true);
    steps[next++](*dialog);
  });
  poll.start();
  trigger();
  poll.stop();
  QApplication::processEvents();
  return static_cast<int>(next);
}
