#pragma once
// The About box: the program's picture, its version in control 101 and two
// lines about it, with OK.

#include "platform/dialog_base.h"

class CAboutDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 17804;
  static constexpr int kVersionId = 101;
  explicit CAboutDialog(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
};
