#pragma once
// Label Branches (18687) and Label Points (40021) of the analysis window,
// with their dialogs. Label Branches puts one label naming its run on every
// branch of the selected curve, where the branches lie farthest apart or at
// a typed x; Label Points marks the typed x values on every branch.

#include <QString>

#include "platform/dialog_base.h"

class AnalysisPlotView;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
struct CurveRow;

// The placement choice and x text of the branch-label dialog, kept while the
// program runs.
struct BranchLabelChoice {
  bool manual = false;
  QString text;
};

class CBranchLabelDlg : public CDialog2 {
 public:
  static constexpr int kTemplateId = 156;
  static constexpr int kAutomaticId = 1227;
  static constexpr int kManualId = 1228;
  static constexpr int kLocationId = 1229;

  // chart: the curve is a polar or Smith chart, whose location is a frequency.
  CBranchLabelDlg(BranchLabelChoice& choice, bool chart, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  BranchLabelChoice& choice_;
  QRadioButton* automatic_ = nullptr;
  QRadioButton* manual_ = nullptr;
  QLineEdit* location_ = nullptr;
};

class CPointLabelDlg : public CDialog2 {
 public:
  static constexpr int kTemplateId = 207;
  static constexpr int kValuesId = 1327;
  static constexpr int kOnId = 1329;
  static constexpr int kOffId = 1330;

  // OK writes the values and the switch into the row.
  explicit CPointLabelDlg(CurveRow& row, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  CurveRow& row_;
  QPlainTextEdit* values_ = nullptr;
  QRadioButton* on_ = nullptr;
  QRadioButton* off_ = nullptr;
};

// The two commands in the window's table.
void RegisterLabelCommands(AnalysisPlotView& window);
