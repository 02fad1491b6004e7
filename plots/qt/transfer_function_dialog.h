#pragma once
// The Transfer Function dialog (Alt+5): an output expression (the recent
// ones offered), an input source among the circuit's sources, and Calculate,
// which fills the transfer function, the input impedance and the output
// impedance at the operating point and, with "Place Text" on a schematic,
// puts them on the schematic as a text. While Calculate works the dialog
// takes no clicks and cannot be closed. Closing it on a text circuit writes
// the ".TF" statement into the text. After a failed measurement the dialog
// ends with kReopen and is opened again, showing what the failure left.

#include <array>
#include <functional>
#include <string>

#include "plots/qt/computation_dialog.h"

class QComboBox;
class SpiceCircuit;
class TransferFunctionComputation;

class CTransferFunctionDialog : public CComputationDialog {
 public:
  static constexpr int kTemplateId = 17230;
  static constexpr int kOutputId = 17231;
  static constexpr int kSourceId = 17232;
  static constexpr int kTransferFunctionId = 17233;
  static constexpr int kInputImpedanceId = 17234;
  static constexpr int kOutputImpedanceId = 17235;
  static constexpr int kCalculateId = 17236;
  static constexpr int kPlaceTextId = 17237;
  static constexpr int kCloseId = 23;
  static constexpr int kReopen = 4;
  static constexpr int kOutputLength = 100;
  static constexpr int kSourceLength = 50;

  // `shown`: the fields a failed computation left, shown again.
  CTransferFunctionDialog(TransferFunctionComputation& computation, SpiceCircuit& circuit, bool textCircuit,
                          const std::array<std::string, 3>& shown, std::function<void()> showChanges = {},
                          QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
  void Close() override;

 private:
  void Calculate();
  void FillOutputs();
  void ShowFields(const std::array<std::string, 3>& fields);

  TransferFunctionComputation& computation_;
  SpiceCircuit& circuit_;
  bool textCircuit_;
  std::array<std::string, 3> shown_;
  std::function<void()> showChanges_;
  QComboBox* output_ = nullptr;
  QComboBox* source_ = nullptr;
};

class AnalysisView;
class CircuitAnalysis;

// Command 17230 on a circuit: the dialog, opened again for as long as it
// ends with kReopen; after each Calculate the circuit's window shows the
// placed text.
void RunTransferFunctionDialog(SpiceCircuit& circuit, CircuitAnalysis& analysis, AnalysisView& view,
                               const std::function<void()>& showChanges);
