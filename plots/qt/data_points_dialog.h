#pragma once
// The too-many-points warning (template 162): the question, the count text
// (802) and the interval combo 18702 with the ordinals "1st" ... "1000th",
// preset to the suggested interval; a typed value is read by its leading
// number ("25th" or "25" both give 25).

#include <string_view>

#include "platform/dialog_base.h"

class QComboBox;

class DataPointsDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 162;
  static constexpr int kIntervalId = 18702;
  static constexpr int kCountId = 802;

  DataPointsDialog(std::string_view countText, int suggested, QWidget* parent = nullptr);
  // The interval in the combo; 0 when its text holds no number.
  int Interval() const;

 private:
  QComboBox* interval_ = nullptr;
};

// Runs the warning: the interval chosen, 0 when cancelled.
int AskThinningInterval(std::string_view countText, int suggested);
