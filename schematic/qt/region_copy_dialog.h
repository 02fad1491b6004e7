#pragma once
// The direction dialog of Step (17207) and Mirror (17208), built in code and
// bound to the headless CRegionCopyDialog: its radio buttons, the copy-texts
// box and, for Step, the count. QtRegionDialogRunner shows it modally.

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

#include "platform/dialog_base.h"
#include "schematic/region_copy_dialog_rules.h"

class CRegionCopyDialogWindow : public CDialog2 {
 public:
  CRegionCopyDialogWindow(CRegionCopyDialog& fields, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  CRegionCopyDialog& fields_;
  QButtonGroup directions_;
  QCheckBox* copyTexts_ = nullptr;
  QLineEdit* count_ = nullptr;  // Step only
};

class QtRegionDialogRunner : public RegionDialogRunner {
 public:
  explicit QtRegionDialogRunner(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  int Run(CRegionCopyDialog& dialog) override;

 private:
  QWidget* parent_;
};
