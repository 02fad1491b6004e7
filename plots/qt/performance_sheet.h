#pragma once
// Go To Performance and the performance-function chooser. The performance
// page picks a function, a curve, a Boolean condition and the function's
// arguments; in Go To Performance each Left ("Go To" for a function that
// finds two places) or Right press measures the curve and moves the
// cursors, showing the function's value. The chooser returns the call's
// text instead. The last call built and each function's last arguments are
// remembered while the program runs.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/analysis_view.h"
#include "plots/go_to_performance.h"
#include "plots/qt/cursor_sheet.h"
#include "plots/qt/go_to_run_page.h"

class CGoToPerformanceSheet;

class CPerformancePage : public CPropertyPage2 {
 public:
  static constexpr int kFunctionList = 20544;
  static constexpr int kCurveList = 20545;
  static constexpr int kBooleanEdit = 20546;
  static constexpr int kFirstArgumentEdit = 20547;
  static constexpr int kValueField = 20554;
  static constexpr int kInitialParameters = 1270;
  static constexpr int kBooleanLabel = 17196;
  static constexpr int kFirstArgumentLabel = 101;

  // chooser: the curves are the analysis's curve rows, not its plotted
  // groups.
  CPerformancePage(CGoToPerformanceSheet& sheet, const AnalysisView& analysis, bool chooser);

  // The page's choices into the spec (the curve's text, Boolean and
  // arguments only when a curve is chosen).
  void ReadSpec(PerformanceSpec& spec) const;
  // The edits into the argument memory of the shown function.
  void SaveArgumentMemory() const;
  int Function() const;
  QString LevelText() const;
  void ShowValue(const QString& text);
  void ShowN(const QString& text);

  int GetHelpControlId(const QWidget* window) const override;
  void ShowControlPrompt(const QWidget* window) override;

 protected:
  void OnInitDialog() override;

 private:
  void FillFromSpec(const PerformanceSpec& spec);
  void OnFunctionChanged();
  void OnInitialParameters();
  void ShowArgumentValues(int function);
  void ShowArgumentControls(int function);
  const PlotGroup* ChosenCurve() const;

  CGoToPerformanceSheet& sheet_;
  const AnalysisView& analysis_;
  bool chooser_;
  int shownFunction_ = 0;
  QComboBox* functions_;
  QComboBox* curves_;
  QLineEdit* boolean_;
  QLabel* booleanLabel_;
  std::array<QLineEdit*, 3> arguments_{};
  std::array<QLabel*, 3> labels_{};
  QLabel* value_;
  QPushButton* initial_;
};

class CGoToPerformanceSheet : public CCursorSheet {
 public:
  // cursors: null for the chooser, which has OK and Cancel instead of the
  // cursor buttons.
  CGoToPerformanceSheet(PlotCursors* cursors, AnalysisView& analysis, QWidget* parent);
  bool Chooser() const { return cursors_ == nullptr; }
  bool Chosen() const { return chosen_; }
  // Right only for a function that finds one place, "Go To" for two.
  void UpdateButtons(int function);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void OnLeftRight(int cursor);

  PlotCursors* cursors_;
  AnalysisView& analysis_;
  CPerformancePage page_;
  std::unique_ptr<CGoToRunPage> run_;  // Go To Performance in the analysis window
  bool chosen_ = false;
};

// The chooser over the active analysis window's analysis: the call's text
// after OK, none after Cancel or without an analysis window.
std::optional<std::string> GetPerformanceFunctionCall(QWidget* parent);
