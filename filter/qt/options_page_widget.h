#pragma once
// The Options page (16452) of both designer sheets over its page rules.

#include "filter/qt/page_binder.h"
#include "platform/property_sheet.h"

namespace filter {
class DesignerSheet;
}

class CFilterOptionsPage : public CPropertyPage2 {
 public:
  explicit CFilterOptionsPage(filter::DesignerSheet& sheet);
  void Refresh() { binder_.Sync(); }
  void OnSetActive() override;
  void OnOK() override { binder_.PullEdits(); }

 protected:
  void OnInitDialog() override;

 private:
  filter::DesignerSheet& sheet_;
  PageBinder binder_;
};
