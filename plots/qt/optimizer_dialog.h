#pragma once
// The Optimizer dialog (Ctrl+F11) over the optimizer settings of the
// analysis kind: four parameter rows (what, Low, High, Step, the value of
// the last trial and the optimized one), the criteria four at a time over a
// scroll bar (kind, performance expression, To, values and error), the
// method, the constraints and the total error. Optimize runs the search on
// this thread, showing each trial as it comes; while it runs only Stop (and
// Esc) act and closing is ignored. Apply writes the optimized values into
// the circuit, Format sets how every value shows. Closing keeps the texts in
// the settings.

#include <QElapsedTimer>
#include <array>
#include <memory>
#include <vector>

#include "platform/dialog_base.h"

class AnalysisView;
class CircuitAnalysis;
class OptimizerSearch;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class SpiceCircuit;
struct OptimizerSettings;

class COptimizerDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 18900;
  static constexpr int kFirstParameterGet = 18901;
  static constexpr int kFirstFind = 18905;
  static constexpr int kFirstLow = 18909;
  static constexpr int kFirstHigh = 18913;
  static constexpr int kFirstStep = 18917;
  static constexpr int kFirstCurrent = 18921;
  static constexpr int kFirstKind = 18925;
  static constexpr int kFirstFunction = 18929;
  static constexpr int kFirstCriterionCurrent = 18933;
  static constexpr int kStandardId = 18937;
  static constexpr int kSteppingId = 18938;
  static constexpr int kOptimizeId = 18939;
  static constexpr int kFirstOptimized = 18940;
  static constexpr int kFirstCriterionOptimized = 18944;
  static constexpr int kFirstGet = 18948;
  static constexpr int kFirstConstraint = 18952;
  static constexpr int kFirstDelete = 18956;
  static constexpr int kFirstInsert = 18960;
  static constexpr int kFirstTo = 18964;
  static constexpr int kScrollId = 18968;
  static constexpr int kStopId = 18969;
  static constexpr int kFirstError = 18970;
  static constexpr int kTotalErrorId = 18974;
  static constexpr int kApplyId = 18975;
  static constexpr int kFormatId = 18976;
  static constexpr int kCloseId = 8;
  static constexpr int kRows = 4;

  COptimizerDialog(CircuitAnalysis& mode, AnalysisView& view, SpiceCircuit& circuit, QWidget* parent = nullptr);
  ~COptimizerDialog() override;
  bool Searching() const { return searching_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
  void OnOK() override {}
  void OnCancel() override;
  void closeEvent(class QCloseEvent* event) override;

 private:
  OptimizerSettings& Settings() const;
  void BuildParameters(class QGridLayout& grid);
  void BuildCriteria(class QGridLayout& grid);
  void FillParameters();
  void ShowCriteria();
  void ShowValues();
  void ApplyEnableRules();
  void KindChosen(int row, int kind);
  void StoreTexts();
  void Optimize();
  void FocusFaultyEdit();
  void EditParameter(int row);
  void Apply();
  void EditFormat();
  void Close();
  QString Value(double value) const;

  CircuitAnalysis& mode_;
  AnalysisView& view_;
  SpiceCircuit& circuit_;
  std::unique_ptr<OptimizerSearch> search_;
  QScrollBar* scroll_ = nullptr;
  QElapsedTimer shown_;  // since the values were last shown during a search
  bool searching_ = false;
  bool filling_ = false;
};

// Command 18899.
void RunOptimizerDialog(CircuitAnalysis& mode, AnalysisView& view, SpiceCircuit& circuit);
