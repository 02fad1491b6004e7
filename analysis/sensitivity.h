#pragma once
// Sensitivity at the DC operating point: how up to ten output expressions
// change when one circuit parameter (a part's value or field, a model
// parameter or a symbol) is raised by 0.1 percent. Each parameter is one
// StepSlot raised and restored between two operating points of a quiet
// analysis. Single mode fills the table of outputs; multiple mode writes a
// text file with one row per parameter beside the circuit.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/quiet_analysis.h"
#include "analysis/step_cases.h"
#include "core/message_context.h"

class SpiceCircuit;
struct Model;
class TextStream;

inline constexpr int kSensitivityRowFlags = kStepEnabled | kStepLog;
inline constexpr char kSensitivityStep[] = "1.001";

// The result file of a circuit document: its extension replaced by "sen",
// or by "OUT" when it is ".SEN" already.
std::string SensitivityResultPath(std::string_view documentPath);

// The two texts of one output for one parameter: sensitivity and
// normalised sensitivity (percent per percent). y0 and y1 are the nominal
// and raised output values, nominalStatus the status of the nominal one.
struct SensitivityTexts {
  std::string sensitivity;
  std::string normalised;
};
SensitivityTexts FormatSensitivity(double saved, double current, double y0, double y1, int nominalStatus);

// The row of the computation that runs now (its name and parameter), which
// the message log names in front of every message; none outside a row.
std::optional<SensitivityCase> RunningSensitivityCase();

class SensitivityComputation {
 public:
  SensitivityComputation(SpiceCircuit& circuit, CircuitAnalysis& analysis, AnalysisView& view);
  ~SensitivityComputation();
  SensitivityComputation(const SensitivityComputation&) = delete;
  SensitivityComputation& operator=(const SensitivityComputation&) = delete;

  // Opening the dialog: the netlist built (netlist only) and the rows that
  // no longer name anything dropped. False when the netlist could not be
  // built (the dialog closes).
  bool Open();
  // The Calculate button. The dialog's end code: 4 after a multiple-mode
  // computation (the dialog opens again over the result), else 0.
  int ComputeSensitivity();
  // Closing the dialog: nothing while a computation runs (false); a text
  // circuit keeps the ".sens" statement of the outputs in its text.
  bool Close();
  // "All On" (all) and "&Default": the rows become the operating-point
  // candidates of every part with a model or a value, of every model and,
  // with `all`, of every plain-value symbol: the "Value" of parts and the
  // principal parameters of the models; with `all` also the instance fields
  // and the other parameters of each part's model and of every model (not
  // the capacitances, transit times and the like). Inductors, capacitors,
  // couplings, macros and digital parts offer nothing.
  void BuildAllSensitivityEntries(bool all);
  // Before the raised run: the parameter raised by the slot's step.
  int SensitivityRunHook();

  // Single mode: the two texts of each output row.
  std::array<SensitivityTexts, kTransferOutputCount> table;
  // The result file of the last multiple-mode computation.
  std::string resultPath;
  // Closes an open document of the result file's name, asking first when it
  // is modified; false when the user keeps it (nothing is written then).
  // Without windows no document is open.
  std::function<bool(std::string_view path)> closeOpenDocument;

 private:
  struct Output {
    double nominal = 0;
    double raised = 0;
    int status = 0;
  };
  void ComputeRows(std::size_t width, TextStream* file);
  int ComputeRow(const SensitivityEntry& entry, std::size_t width, TextStream* file, bool& stop);
  bool ResolveRow(const SensitivityEntry& entry, bool report);
  void EvaluateOutputs(bool nominal);
  std::string HeaderLines(std::size_t width) const;
  std::string FileRow(const SensitivityEntry& entry, std::size_t width) const;
  bool MultipleMode() const;
  SensitivitySettings& Settings();

  SpiceCircuit* circuit_;
  QuietRunRecord record_;
  StepSlot slot_;
  SteppingRun stepping_;
  std::array<Output, kTransferOutputCount> results_{};
  std::vector<double> savedSolution_;
  bool haveSavedSolution_ = false;
  bool raised_ = false;  // the slot's raised value reaches models and defines built now
  bool busy_ = false;
  // The circuit's hooks for models and defines built in analysis mode, put
  // back when the computation ends.
  std::function<void(Model&)> previousAnalysisValues_;
  std::function<std::optional<std::string>(std::string_view)> previousDefineOverride_;
};
