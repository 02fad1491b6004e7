#pragma once
// The small-signal transfer function at the DC operating point, by finite
// differences: the circuit's operating point is computed with the input
// source as it is and raised by 1e-6, which gives the ratio of the output
// expression to the input and the input impedance; then with a test
// voltage source across the output (or the output's own voltage source)
// as it is and raised, which gives the output impedance. Every measurement
// is one quiet analysis of the circuit.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/quiet_analysis.h"
#include "circuit/circuit_object.h"

class CircuitDocument;
class SpiceCircuit;

inline constexpr double kTfRaise = 1e-6;
inline constexpr std::string_view kTfTestSourceName = "BATBAT";

// The device kinds that can be the input source: SPICE current and voltage
// sources, pulse, user and sine sources, and the function sources NFI and
// NFV. ISpice and NFI are current sources.
bool IsTfSourceKind(int kind);
bool IsTfCurrentSource(int kind);

// Raises the value the built source's operating point follows by 1e-6 in its
// device record; 0 for a part whose kind has no such value, else 1.
int PerturbTfSource(CircuitObject& part);
// The value PerturbTfSource raises; null when it raises none (accepted
// tells whether the part is a source that can be raised all the same).
double* TfRaisedValue(CircuitObject& part, bool& accepted);

// The results onto the schematic: the first text of a page that begins
// with "Output Expression =" (without regard to case) gets the text, else a
// new text is made with it and selected.
void PlaceTransferFunctionText(CircuitDocument& document, std::string_view text);

// A text compiled for the current analysis and evaluated at the last
// computed point.
struct EvaluatedValue {
  int status = 0;
  double value = 0;
};
EvaluatedValue EvaluateAtEnd(std::string_view text);

// The fields of the transfer-function dialog.
enum TfField { kTfTransferFunction = 0, kTfInputImpedance = 1, kTfOutputImpedance = 2 };

// The computation behind the transfer-function dialog; while it lives it is
// registered on the circuit (its run hook and its output preparation in the
// netlist build).
class TransferFunctionComputation {
 public:
  TransferFunctionComputation(SpiceCircuit& circuit, CircuitAnalysis& analysis, AnalysisView& view);
  ~TransferFunctionComputation();
  TransferFunctionComputation(const TransferFunctionComputation&) = delete;
  TransferFunctionComputation& operator=(const TransferFunctionComputation&) = delete;

  // Opening the dialog: the netlist built alone, and the names of the parts
  // that can be the input source, in the order of the circuit.
  std::vector<std::string> InputSourceNames();
  // The Calculate button: fills the three fields. 4 when a measurement
  // failed (the dialog is opened again), else 0.
  int ComputeTransferFunction();
  // Closing the dialog: a text circuit keeps ".TF output source" in its
  // text.
  void Close();
  // The text placed on the schematic: the output, the source and the fields
  // that have text.
  std::string PlacedText() const;

  // Before a run that raises the input: the input source raised, or "Bad
  // source." in the transfer-function field. 0.
  int TfRunHook();
  // In the netlist build of an output-test measurement: an output "I(name)"
  // of a voltage source is a current output (raised when the test source is
  // raised); "V(node)" or "V(node,node)" is a voltage output, across which
  // the test source "BATBAT" is added at the nominal output's value (raised
  // by 1e-6 when asked). 0 or a failure of the build.
  int ParseTfOutput();

  std::string outputExpression;
  bool placeText = false;  // "Place Text": the results go onto the schematic
  std::array<std::string, 3> fields;

 private:
  struct Measurement {
    int status = 0;
    double output = 0;
    double source = 0;
  };
  Measurement Measure(bool raise);
  CircuitObject* FindTfSource();
  int AddTestSource(int plusNode, int minusNode);
  int ComputeOutputImpedance();
  std::string FailureText(int status) const;
  std::string& InputSourceName();

  SpiceCircuit* circuit_;
  QuietRunRecord record_;
  CircuitObject testPart_;  // the test source's part record "BATBAT"
  CircuitObject* source_ = nullptr;
  double* raisedInput_ = nullptr;  // the input's value while a run raises it
  int sourceKind_ = 0;
  double nominalOutput_ = 0;
  int outputTestMode_ = 0;
  int raiseTestSource_ = 0;
  bool outputValid_ = false;
  bool outputIsVoltage_ = false;
};
