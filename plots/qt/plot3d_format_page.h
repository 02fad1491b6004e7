#pragma once
// The Scales and Formats page of a 3D plot (template 14590): the number
// formats of the X, Y and Z tick labels (buttons 19736-19738, described by
// 19748-19750) and of the cursor read-out (19739-19741, described by
// 19752-19754), and the slope column of the read-out (20223). OK writes
// them into the view; Cancel gives back what the page found when it opened,
// also after an Apply.

#include <array>

#include "core/number_format.h"
#include "shell/qt/format_records_page.h"

class Plot3dView;
class QComboBox;

class CG3DFormatPage : public CFormatRecordsPage {
 public:
  static constexpr int kTemplateId = 14590;

  explicit CG3DFormatPage(Plot3dView& view);
  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnInitDialog() override;

 private:
  Plot3dView& view_;
  QComboBox* slope_;
  std::array<NumberFormat, 3> savedScale_{}, savedValue_{};
  int savedSlope_ = 0;
};
