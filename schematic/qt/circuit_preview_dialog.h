#pragma once
// The print preview of a circuit (template 12511): the current schematic page
// with the grid of sheets it prints on, stepping through the pages, and the
// automatic or a chosen print scale.

#include "platform/preview_dialog.h"

class CCirDraw;
class QComboBox;
class QLineEdit;
class QRadioButton;

class CCirPreviewDlg : public CPreviewDialog {
 public:
  static constexpr int kTemplateId = 12511;
  static constexpr int kNextId = 152;
  static constexpr int kPreviousId = 153;
  static constexpr int kPageComboId = 12512;
  static constexpr int kPrintId = 57607;
  static constexpr int kPropertiesId = 15678;
  static constexpr int kAutoId = 150;
  static constexpr int kOwnId = 151;
  static constexpr int kAutoPercentId = 101;
  static constexpr int kPercentId = 10;

  CCirPreviewDlg(CCirDraw& view, QWidget* parent);

  int CurrentPage() const { return page_; }
  // The percentage field read into the view's scale; false (with 14091 when
  // asked and "Custom" is on) for a percentage outside 1..600.
  bool ReadScale(bool report);

 protected:
  void OnInitDialog() override;
  void PaintPage(DrawContext& context, int width, int height) override;
  void OnCommand(int id) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void ShowPercent();
  void ShowPageState();

  CCirDraw& view_;
  int page_ = 0;
  double savedScale_ = 1.0;
  bool setupChanged_ = false;
  QComboBox* pages_;
  QRadioButton* auto_;
  QRadioButton* own_;
  QLineEdit* percent_;
};

// Print Preview of a circuit: the dialog, and every window redrawn after OK.
void RunCircuitPreview(CCirDraw& view);
