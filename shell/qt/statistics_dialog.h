#pragma once
// The Statistics dialog: the program's version and date and the memory
// installed, in list 109, with the close button 23.

#include "platform/dialog_base.h"

class CStatisticsDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 17101;
  static constexpr int kListId = 109;
  static constexpr int kCloseId = 23;
  explicit CStatisticsDialog(QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
};
