#pragma once
// The base of the dialogs whose Calculate runs a computation of the circuit
// on this thread (transfer function, sensitivity): while it runs the events
// its key poll pumps find the dialog's controls disabled and its close
// ignored. Esc and the close box close the dialog through Close otherwise.

#include <functional>

#include "platform/dialog_base.h"

class QBoxLayout;

class CComputationDialog : public CDialog2 {
 public:
  using CDialog2::CDialog2;
  bool Busy() const { return busy_; }

 protected:
  // Calculate (the default button), Close and Help.
  void AddCalculateCloseHelp(QBoxLayout& row, int calculateId, int closeId);
  // Runs the work with the controls disabled.
  void RunBusy(const std::function<void()>& work);
  virtual void Close() = 0;
  void OnOK() override {}
  void OnCancel() override;
  void closeEvent(class QCloseEvent* event) override;

 private:
  bool busy_ = false;
};
