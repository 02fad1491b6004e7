#pragma once
// The data-points dialog in its two forms. The too-many-points warning
// (template 162): the question, the count text (802) and the interval combo
// 18702 preset to the suggested interval. The settings (template 18700): the
// save interval 18701, the plot interval 18702 and when to apply them, Now
// 18703 (thins the plot on screen) or Later 18704. The combos offer the
// ordinals "1st" ... "1000th"; a typed value is read by its leading number
// ("25th" or "25" both give 25).

#include <string_view>

#include "analysis/data_point_thinning.h"
#include "platform/dialog_base.h"

class QComboBox;
class QRadioButton;

class DataPointsDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 162;
  static constexpr int kSettingsTemplateId = 18700;
  static constexpr int kSaveIntervalId = 18701;
  static constexpr int kIntervalId = 18702;
  static constexpr int kNowId = 18703;
  static constexpr int kLaterId = 18704;
  static constexpr int kCountId = 802;

  DataPointsDialog(std::string_view countText, int suggested, QWidget* parent = nullptr);
  // The settings: Now is offered when there is data to thin; a fixed plot
  // interval (a DSP curve) cannot be changed.
  DataPointsDialog(const DataPointIntervals& start, bool nowAllowed, bool plotFixed, QWidget* parent = nullptr);
  // The interval in the combo; 0 when its text holds no number.
  int Interval() const;
  DataPointIntervals Chosen() const;

 private:
  QComboBox* AddIntervalRow(class QBoxLayout& layout, int id, const QString& before, const QString& after, int value);
  void AddButtons(class QBoxLayout& layout);

  QComboBox* interval_ = nullptr;
  QComboBox* save_ = nullptr;
  QRadioButton* now_ = nullptr;
};

// Runs the warning: the interval chosen, 0 when cancelled.
int AskThinningInterval(std::string_view countText, int suggested);
// Command 18700: runs the settings on the view's kind and applies them; true
// when the plot on screen was thinned.
bool EditDataPointIntervals(AnalysisView& view);
