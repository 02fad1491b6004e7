#pragma once
// The property sheet of grid texts ("Grid Text", "Flag"): the text, colour,
// orientation and font pages and, for a new plain text, the step page, bound
// to CGridTextSheet.

#include <array>

#include "platform/color_grid.h"
#include "platform/font_page.h"
#include "platform/property_sheet.h"
#include "schematic/grid_text_sheet_rules.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class CGridTextSheetWindow;

class CTextPage : public CPropertyPage2 {
 public:
  static constexpr int kEditId = 10;
  explicit CTextPage(CGridTextSheetWindow& sheet);
  void OnSetActive() override;
  void OnOK() override;
  QPlainTextEdit& Edit() { return *edit_; }

 protected:
  void OnInitDialog() override;

 private:
  CGridTextSheetWindow& sheet_;
  QPlainTextEdit* edit_;
};

// A text edit shows lines; texts keep them separated by CR LF.
QString ShownText(const std::string& text);
std::string StoredText(const QString& text);

class CTextColorPage : public CPropertyPage2 {
 public:
  static constexpr int kTextColorId = 19800;
  static constexpr int kBorderColorId = 19865;
  static constexpr int kFillColorId = 19930;
  static constexpr int kBorderWidthId = 18202;
  explicit CTextColorPage(TextSheetFields& fields);
  void OnOK() override;
  // The choices shown now: text, frame and fill colours.
  std::array<int, 3> colours{};

 protected:
  void OnInitDialog() override;

 private:
  TextSheetFields& fields_;
  ColorArrayItems textItems_{&colours[0]};
  ColorArrayItems borderItems_{&colours[1]};
  ColorArrayItems fillItems_{&colours[2]};
  ColorGrid text_;
  ColorGrid border_;
  ColorGrid fill_;
  QComboBox* width_;
};

class COrientationPage : public CPropertyPage2 {
 public:
  explicit COrientationPage(TextSheetFields& fields);
  void OnOK() override;

 protected:
  void OnInitDialog() override;

 private:
  TextSheetFields& fields_;
  std::array<QRadioButton*, 4> buttons_{};
};

class CStepPage : public CPropertyPage2 {
 public:
  static constexpr int kCountXId = 18209;
  static constexpr int kStepXId = 18210;
  static constexpr int kCountYId = 18211;
  static constexpr int kStepYId = 18212;
  CStepPage();
  // The four edits as numbers (text that is no number reads 0).
  StepFields Values() const;

 protected:
  void OnInitDialog() override;

 private:
  std::array<QLineEdit*, 4> edits_{};
};

class CGridTextSheetWindow : public CPropertySheet2 {
 public:
  CGridTextSheetWindow(CGridTextSheet& rules, QWidget* parent);
  CGridTextSheet& Rules() { return rules_; }
  // What the text page draws with: the colour and font pages' current
  // choices once they were shown, else the sheet's.
  FontSpec ShownFont() const;
  int ShownFillColour() const;

 protected:
  void OnOK() override;
  void OnApply() override;

 private:
  CGridTextSheet& rules_;
  CTextPage text_;
  CTextColorPage colour_;
  COrientationPage orientation_;
  CFontPage font_;
  CStepPage step_;
};

// Runs the sheet: a new text (or flag) at the grid point, or the given text.
void RunGridTextSheet(CCirDraw& view, GridText* text, Point grid, bool isFlag, QWidget* parent);
