#pragma once
// The Sensitivity dialog (Alt+6): ten output expressions in the first
// column of a table, the parameters to raise chosen from the names and
// parameters the circuit offers for the operating point (a part, a model or
// a symbol), in single mode one parameter whose results fill the table, in
// multiple mode any number, written to a result file that opens beside the
// circuit. While Calculate works the dialog takes no clicks and cannot be
// closed.

#include <functional>
#include <string>

#include "plots/qt/computation_dialog.h"

class AnalysisView;
class CircuitAnalysis;
class QListWidget;
class QTableWidget;
class SensitivityComputation;
class SpiceCircuit;
struct SensitivitySettings;

class CSensitivityDialog : public CComputationDialog {
 public:
  static constexpr int kTemplateId = 17250;
  static constexpr int kTableId = 17251;
  static constexpr int kComponentId = 17252;
  static constexpr int kModelId = 17253;
  static constexpr int kSymbolicId = 17254;
  static constexpr int kCalculateId = 17255;
  static constexpr int kSingleId = 17256;
  static constexpr int kMultipleId = 17257;
  static constexpr int kParameterId = 17258;
  static constexpr int kAllOnId = 17259;
  static constexpr int kDefaultId = 17260;
  static constexpr int kAllOffId = 17261;
  static constexpr int kNamesId = 17262;
  static constexpr int kParametersId = 17263;
  static constexpr int kCloseId = 23;
  static constexpr int kReopen = 4;

  CSensitivityDialog(SensitivityComputation& computation, SpiceCircuit& circuit, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
  void Close() override;

 private:
  SensitivitySettings& Settings() const;
  QListWidget* Parameters() const;
  bool Multiple() const;
  int TypeFlag() const;
  void FillNames(const QString& selected);
  void FillParameters(const QString& selected);
  void SelectRowParameters();
  void SyncEntries();
  void ApplyMode();
  void TypeClicked(int flag);
  void ModeClicked();
  void StoreOutputs();
  void ShowTable();
  void Calculate();
  void MarkModified();

  SensitivityComputation& computation_;
  SpiceCircuit& circuit_;
  QTableWidget* table_ = nullptr;
  QListWidget* names_ = nullptr;
  QListWidget* single_ = nullptr;
  QListWidget* multiple_ = nullptr;
  bool filling_ = false;
};

// Command 17250 on a circuit: the dialog, opened again for as long as it
// ends with kReopen. `showResult` opens the result file of a multiple-mode
// computation beside the circuit; `closeOpenDocument` closes an open
// document of the result's name, asking first when it is modified.
struct SensitivityHosts {
  std::function<void(const std::string& path)> showResult;
  std::function<bool(std::string_view path)> closeOpenDocument;
};
void RunSensitivityDialog(SpiceCircuit& circuit, CircuitAnalysis& analysis, AnalysisView& view,
                          const SensitivityHosts& hosts);
