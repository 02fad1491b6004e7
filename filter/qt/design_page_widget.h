#pragma once
// The Design page (16101) of both designer sheets over its page rules.

#include "filter/qt/page_binder.h"
#include "platform/property_sheet.h"

namespace filter {
class DesignerSheet;
}
class CMaskPictureWidget;
class CStageListCtrl;

class CFilterDesignPage : public CPropertyPage2 {
 public:
  explicit CFilterDesignPage(filter::DesignerSheet& sheet);
  // The page's state onto its widgets, the picture and the stage list.
  void Refresh();
  void OnSetActive() override;
  void OnOK() override;
  CMaskPictureWidget& Picture() const { return *picture_; }

 protected:
  void OnInitDialog() override;

 private:
  filter::DesignerSheet& sheet_;
  PageBinder binder_;
  CMaskPictureWidget* picture_;
  CStageListCtrl* list_;
};
