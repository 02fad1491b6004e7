#pragma once
// The wire dialog's window ("Wire"): the width combo 3301 in "Width",
// the sorted name list 3302 and the name edit 3303 in "Node Names", bound to
// CWireDialog.

#include "platform/dialog_base.h"
#include "schematic/wire_dialog_rules.h"

class QComboBox;
class QLineEdit;
class QListWidget;

class CWireDialogWindow : public CDialog2 {
 public:
  CWireDialogWindow(CWireDialog& rules, QWidget* parent);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  // The list and the edit as the rules hold them.
  void ShowLines();

  CWireDialog& rules_;
  QComboBox* width_;
  QListWidget* names_;
  QLineEdit* name_;
  bool showing_ = false;
};

class WireDialogWindowRunner : public WireDialogRunner {
 public:
  explicit WireDialogWindowRunner(QWidget* parent) : parent_(parent) {}
  int Run(CWireDialog& dialog) override;

 private:
  QWidget* parent_;
};
