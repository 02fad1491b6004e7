#pragma once
// The Implementation page of the active (16450) or passive (16451) designer
// sheet over its page rules.

#include "filter/qt/page_binder.h"
#include "platform/property_sheet.h"

namespace filter {
class DesignerSheet;
}
class CStageListCtrl;

class CFilterImplPage : public CPropertyPage2 {
 public:
  explicit CFilterImplPage(filter::DesignerSheet& sheet);
  void Refresh();
  void OnSetActive() override;
  void OnOK() override;

 protected:
  void OnInitDialog() override;

 private:
  void BuildActive(QLayout& layout);
  void BuildPassive(QLayout& layout);
  void ShowStageTableMenu(QPoint point);

  filter::DesignerSheet& sheet_;
  PageBinder binder_;
  CStageListCtrl* list_ = nullptr;
};
