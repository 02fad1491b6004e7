#pragma once
// The title block page (template 12800, "Title Block"): the five fields
// (12802-12806) and the boxes one title (12801), border (12807) and title
// block shown (12808), on a title block of a circuit or of the defaults for
// new circuits.

#include <array>

#include "platform/property_sheet.h"
#include "shell/title_block.h"

class QCheckBox;
class QLineEdit;

class CTitleBlockPage : public CPropertyPage2 {
 public:
  static constexpr int kTemplateId = 12800;
  static constexpr int kOneTitleId = 12801;
  static constexpr int kFirstFieldId = 12802;
  static constexpr int kBorderId = 12807;
  static constexpr int kShownId = 12808;

  explicit CTitleBlockPage(TitleBlock& block);

  void OnOK() override;
  void OnCancel() override;

 protected:
  void OnInitDialog() override;

 private:
  TitleBlockEdit edit_;
  std::array<QLineEdit*, 5> fields_{};
  QCheckBox* oneTitle_;
  QCheckBox* border_;
  QCheckBox* shown_;
};
