#pragma once
// Runs a pass of idle work each time the event loop is about to wait for new
// events, once for all the events handled since the last pass: a burst of
// paints and mouse moves costs one pass, and a loop with nothing to do runs
// none until something wakes it.

#include <QObject>
#include <functional>

class IdleHook : public QObject {
  Q_OBJECT

 public:
  explicit IdleHook(std::function<void()> pass, QObject* parent = nullptr);
  int PassCount() const { return passes_; }

 private:
  void AboutToBlock();

  std::function<void()> pass_;
  bool pending_ = true;  // the start counts as activity
  bool running_ = false;
  int passes_ = 0;
};
