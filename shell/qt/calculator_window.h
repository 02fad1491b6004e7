#pragma once
// The calculator window (17330): modeless, one at a time, over the headless
// CalculatorSession. Its controls are copied into CalculatorFields for every
// command and back afterwards.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "core/number_format_control.h"
#include "expr/calculator.h"
#include "platform/dialog_base.h"

class CCalculatorDlg : public CDialog2, public NumberFormatItems {
 public:
  static constexpr int kTemplate = 17330;
  static constexpr int kHistoryBox = 10;
  static constexpr int kResult = 101;
  static constexpr int kVariable = 17331;
  static constexpr int kCompute = 17332;
  static constexpr int kDifferentiate = 17333;
  static constexpr int kClose = 23;

  CCalculatorDlg();
  ~CCalculatorDlg() override;

  // NumberFormatItems over the style buttons and the digit spin box.
  void CheckRadioButton(int firstId, int lastId, int checkedId) override;
  bool IsButtonChecked(int id) const override;
  void SetSpinBuddy(int, int) override {}
  void SetSpinRange(int spinId, int low, int high) override;
  void SetSpinPosition(int spinId, int position) override;
  std::string ItemText(int id) const override;
  void SetItemText(int id, std::string_view text) override;

 protected:
  void OnInitDialog() override;
  void OnCancel() override;
  void OnCommand(int id) override;

 private:
  CalculatorFields Fields();
  void Show(const CalculatorFields& fields);
  void FillHistory();

  CalculatorSession session_{this};
  CNumFormatCtrl format_;
  QComboBox* history_ = nullptr;
  QPlainTextEdit* result_ = nullptr;
  QLineEdit* variable_ = nullptr;
  QRadioButton* styles_[3] = {};
  QSpinBox* digits_ = nullptr;
};

// The open calculator, null while it is closed.
CCalculatorDlg* OpenCalculatorWindow();
// Opens the calculator, or brings the open one to the top.
void OpenCalculator();
// Command 17330: enabled while the digital path window is closed, checked
// while the calculator is open.
void RegisterCalculatorCommand();
