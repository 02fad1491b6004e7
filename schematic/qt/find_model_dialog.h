#pragma once
// The Find Model dialog (18300): where to search (the current type, the
// current library, the disk) and the name pattern, both kept for the next use.

#include <string>

#include "platform/dialog_base.h"

class QLineEdit;
class QRadioButton;

class FindModelDialog : public CDialog2 {
 public:
  static constexpr int kTemplate = 18300;
  static constexpr int kNameEdit = 18304;
  static constexpr int kNameLength = 30;

  explicit FindModelDialog(QWidget* parent = nullptr);

  int Choice() const;
  std::string Name() const;

 protected:
  void OnOK() override;

 private:
  QRadioButton* choices_[3] = {};
  QLineEdit* name_ = nullptr;
};
