#pragma once
// The base of the Plot pages of the analysis plot sheets: the title field
// (20300) with its Auto box (20301), and the run choices of a stepped,
// temperature or Monte Carlo analysis, the temperature list (20501) and the
// stepped-parameter lists (20522 + s, labels 20502 + s), bound to the
// headless PlotPageBase. Derived pages add the controls they use.

#include <QString>
#include <array>
#include <memory>
#include <string>

#include "platform/property_sheet.h"
#include "plots/plot_page_base.h"

class AnalysisView;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

class CPlotPage : public CPropertyPage2 {
 public:
  static constexpr int kTitleId = 20300;
  static constexpr int kAutoTitleId = 20301;
  static constexpr int kTemperatureGroupId = 20500;
  static constexpr int kTemperatureId = 20501;
  static constexpr int kFirstStepLabelId = 20502;
  static constexpr int kFirstStepListId = 20522;

  CPlotPage(int templateId, const QString& caption, const AnalysisView& analysis, int windowType, int stepLists);

 protected:
  // The title of the plot: its text and Auto flag, and the automatic title
  // the field shows read-only while Auto is set.
  void AddTitleControls(QGridLayout& layout, int row, std::string& title, int& autoTitle, std::string automatic);
  void ApplyTitle();
  void RestoreTitle();
  // The temperature and stepped-parameter lists, shown by the row state;
  // with axes, the list of the row's X variable stays hidden.
  void AddRunChoiceControls(QGridLayout& layout, int row);
  void ShowRunChoices(const PlotRowState& row, bool axes = false);
  // The choices back into the row state; true when one changed.
  bool ReadRunChoices(PlotRowState& row);

  PlotPageBase& Choices() { return choices_; }

 private:
  void ShowList(QComboBox& combo, const ChoiceList& list);
  void OnAutoTitle();

  PlotPageBase choices_;
  std::unique_ptr<PlotTitleEdits> titleEdits_;
  std::string automaticTitle_;
  QLineEdit* title_ = nullptr;
  QCheckBox* autoTitle_ = nullptr;
  QComboBox* temperature_ = nullptr;
  std::array<QLabel*, kStepSlotCount> stepLabels_{};
  std::array<QComboBox*, kStepSlotCount> steps_{};
};
