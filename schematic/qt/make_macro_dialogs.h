#pragma once
// The dialogs of Make Macro, built in code over their headless fields: the
// macro file (17224, "Make Macro") and the pin name (17226, "Choose Pin
// Name"); and the window side of the command.

#include <QLineEdit>
#include <QListWidget>

#include "platform/dialog_base.h"
#include "schematic/make_macro.h"

class MakeMacroFileDialog : public CDialog2 {
 public:
  explicit MakeMacroFileDialog(CMakeMacroDialog& fields, QWidget* parent = nullptr);

 protected:
  void OnOK() override;
  void OnCommand(int id) override;

 private:
  CMakeMacroDialog& fields_;
  QLineEdit* path_ = nullptr;
};

class PinNameListDialog : public CDialog2 {
 public:
  explicit PinNameListDialog(const CPinNameDialog& fields, QWidget* parent = nullptr);
  // The row chosen at OK.
  int Row() const { return list_->currentRow(); }

 private:
  QListWidget* list_ = nullptr;
};

// The dialogs and the macro circuit's window.
class QtMakeMacroHost : public MakeMacroHost {
 public:
  bool RunMacroFileDialog(CMakeMacroDialog& dialog) override;
  GridText* RunPinNameDialog(CPinNameDialog& dialog) override;
  int NewMacroCircuit(const std::string& path, CCirDraw*& macro) override;
  void CloseMacroCircuit(CCirDraw& macro) override;
  void ShowMacroCircuit(CCirDraw& macro) override;
  // The Component menu fills itself from the libraries when it opens.
  void ComponentsChanged() override {}
};
