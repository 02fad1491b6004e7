#pragma once
// The Stepping dialog (F11): one tab per step slot of the analysis kind,
// labelled with the slot's number and what it steps, over a page with the
// slot's fields, and the choice between simultaneous and nested stepping.
// The page edits a working copy; OK writes it into the analysis (a slot
// that is on switches Monte Carlo off) and marks the circuit modified,
// Cancel drops it. The first tab shown is the slot a run refused, else the
// one shown last.

#include <vector>

#include "analysis/stepping_dialog.h"
#include "platform/dialog_base.h"

class AnalysisView;
class QComboBox;
class QTabBar;
class SpiceCircuit;

class CSteppingDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 18100;
  static constexpr int kPageId = 18099;
  static constexpr int kNameId = 18101;
  static constexpr int kParamId = 18102;
  static constexpr int kFromId = 18103;
  static constexpr int kToId = 18104;
  static constexpr int kStepId = 18105;
  static constexpr int kLinearId = 18106;
  static constexpr int kLogId = 18107;
  static constexpr int kListId = 18108;
  static constexpr int kComponentId = 18109;
  static constexpr int kModelId = 18110;
  static constexpr int kSymbolicId = 18111;
  static constexpr int kOnId = 18113;
  static constexpr int kOffId = 18114;
  static constexpr int kSimultaneousId = 18115;
  static constexpr int kNestedId = 18116;
  static constexpr int kTabsId = 18117;
  static constexpr int kToLabelId = 18118;
  static constexpr int kFromLabelId = 18119;
  static constexpr int kStepLabelId = 18120;

  explicit CSteppingDialog(AnalysisView& view, QWidget* parent = nullptr);
  ~CSteppingDialog() override;

 protected:
  void OnOK() override;

 private:
  void BuildPage(class QVBoxLayout& layout);
  void LoadPage(int slot);
  void SavePage();
  StepPage PageOfControls() const;
  void ApplyListRule();
  void FillNames(const std::string& selected);
  void FillParameters(const std::string& selected);
  void TypeClicked();
  void NameChosen();
  StepTypeChoice CheckedType() const;
  StepMethodChoice CheckedMethod() const;

  AnalysisView& view_;
  SpiceCircuit* circuit_;
  SteppingDialogModel model_;
  QTabBar* tabs_ = nullptr;
  QComboBox* names_ = nullptr;
  QComboBox* params_ = nullptr;
  int shownSlot_ = 0;
  bool loading_ = false;
};

// Command 18100: closes the limits window, then runs the dialog.
void OpenSteppingDialog(AnalysisView& view);
