#include "platform/idle_hook.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

IdleHook::IdleHook(std::function<void()> pass, QObject* parent) : QObject(parent), pass_(std::move(pass)) {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
  connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { pending_ = true; });
  connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdleHook::AboutToBlock);
}

void IdleHook::AboutToBlock() {
  // A pass that opens a modal loop blocks inside itself; that loop's waits do
  // not start another pass.
  if (!pending_ || running_ || !pass_) return;
  pending_ = false;
  running_ = true;
  ++passes_;
  pass_();
  running_ = false;
}
