#pragma once
// The model parameter limits dialog (20600): the analog model types, eight
// parameter rows with the default, minimum and maximum, a scroll bar, and
// OK (writes "user.san"), Cancel (every type as it was) and Default.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <array>

#include "netlist/model_limits_editor.h"
#include "platform/dialog_base.h"

class CModelLimitsDlg : public CDialog2 {
 public:
  static constexpr int kTemplate = 20600;
  static constexpr int kTypeList = 20601;
  static constexpr int kFirstName = 20602;
  static constexpr int kFirstDefault = 20610;
  static constexpr int kFirstMinimum = 20618;
  static constexpr int kFirstMaximum = 20626;
  static constexpr int kScrollBar = 20634;
  static constexpr int kDefault = 1059;
  static constexpr int kRows = 8;

  explicit CModelLimitsDlg(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnCommand(int id) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int CurrentType() const;
  int ParamCount() const;
  void SelectType();
  void FillRows();
  void CommitEdit(QLineEdit* edit);

  ModelLimitsEditor editor_;
  QListWidget* types_ = nullptr;
  std::array<QLabel*, kRows> names_{};
  std::array<QLabel*, kRows> defaults_{};
  std::array<QLineEdit*, kRows> minimums_{};
  std::array<QLineEdit*, kRows> maximums_{};
  QScrollBar* scrollBar_ = nullptr;
  bool filling_ = false;
};

// Commands 20600 (the dialog) and 17313 (the library sanity check, its report
// shown in a text window); both wait while an analysis runs.
void RegisterModelLimitsCommands();
