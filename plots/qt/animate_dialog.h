#pragma once
// Animate's settings (template 17360, command 17177): the group Wait with
// Don't Wait 17361, Wait for Key 17362 and Wait for Delay 17363, and the
// delay in seconds (label 101, edit 10), enabled only for Wait for Delay.

#include "platform/dialog_base.h"

class AnalysisView;
class QLineEdit;
class QRadioButton;

class AnimateDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 17360;
  static constexpr int kNoWaitId = 17361;
  static constexpr int kWaitForKeyId = 17362;
  static constexpr int kWaitForDelayId = 17363;
  static constexpr int kDelayLabelId = 101;
  static constexpr int kDelayId = 10;

  AnimateDialog(int mode, int delay, QWidget* parent = nullptr);
  int Mode() const { return mode_; }
  int Delay() const { return delay_; }

 protected:
  // A delay that is no number of 0 to 3600 seconds is refused with a beep,
  // the edit keeping the focus.
  void OnOK() override;

 private:
  QRadioButton* modes_[3] = {};
  QLineEdit* delayEdit_ = nullptr;
  int mode_;
  int delay_;
};

// Command 17177 on the analysis's view: the settings go into its circuit,
// which is then modified.
void EditAnimateOptions(AnalysisView& view);
