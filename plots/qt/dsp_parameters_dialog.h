#pragma once
// The DSP parameters dialog of the analysis kind (transient or AC): the
// upper and lower limit of the transform's time (AC: frequency) window and
// its number of points, and whether they are used. Empty texts open with
// the defaults the analysis's first limit gives; in AC the lower limit is
// empty and greyed. OK takes the texts without blanks and marks the circuit
// modified.

#include "circuit/analysis_state.h"
#include "platform/dialog_base.h"

class AnalysisView;

class CDspParametersDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 17142;
  static constexpr int kUpperLabelId = 101;
  static constexpr int kLowerLabelId = 102;
  static constexpr int kOnId = 113;
  static constexpr int kOffId = 114;
  static constexpr int kUpperId = 115;
  static constexpr int kLowerId = 116;
  static constexpr int kPointsId = 117;
  static constexpr int kTextLength = 19;

  CDspParametersDialog(AnalysisView& view, QWidget* parent = nullptr);

 protected:
  void OnOK() override;

 private:
  AnalysisView& view_;
};

// Command 17142: the dialog on the current analysis kind; nothing for DC.
void EditDspParameters(AnalysisView& view);
