#pragma once
// The optimizer's parameter dialog (a row's Get): what the row searches,
// chosen from what the circuit offers the optimizer (a part, a model or a
// symbol, and its parameter), whether it is searched and on which scale.
// OK gives the row's parameter text built from the choice.

#include <string>

#include "circuit/analysis_state.h"
#include "platform/dialog_base.h"

class QComboBox;
class SpiceCircuit;

class COptimizerParameterDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 18098;
  static constexpr int kNameId = 18101;
  static constexpr int kParamId = 18102;
  static constexpr int kLinearId = 18106;
  static constexpr int kLogId = 18107;
  static constexpr int kComponentId = 18109;
  static constexpr int kModelId = 18110;
  static constexpr int kSymbolicId = 18111;
  static constexpr int kOnId = 18113;
  static constexpr int kOffId = 18114;

  COptimizerParameterDialog(SpiceCircuit* circuit, const std::string& findText, QWidget* parent = nullptr);
  // The row's text as OK leaves it.
  const std::string& FindText() const { return findText_; }

 protected:
  void OnOK() override;

 private:
  int TypeFlag() const;
  void Refill();

  SpiceCircuit* circuit_;
  StepSlot slot_;
  std::string findText_;
  QComboBox* names_ = nullptr;
  QComboBox* params_ = nullptr;
};
