#pragma once
// Analysis mode of one circuit: entering it (the netlist, device
// temperatures, the engine prepared for the kind, the limits window), the
// preparation of every run, and leaving it. Only one circuit is in analysis
// mode at a time; CurrentAnalysisKind and the expression variable ANALYSIS
// tell the rest of the program which analysis that is. The windows that the
// entry hides and restores are the window layer's; this is the core that the
// circuit window calls.

#include <string>

#include "netlist/netlist_build.h"

class AnalysisView;
class CircuitTextArea;
class ProbeMode;
class SpiceCircuit;

// ANALYSIS values beyond the kinds: dynamic DC mode, and while a
// transfer-function or sensitivity dialog borrows the circuit.
inline constexpr double kAnalysisDynamicDc = 3.0;
inline constexpr double kAnalysisTransferFunction = 4.0;
inline constexpr double kAnalysisSensitivity = 5.0;

class CircuitAnalysis {
 public:
  // The view prepares its runs again through this object while it lives.
  CircuitAnalysis(SpiceCircuit& circuit, AnalysisView& view);
  ~CircuitAnalysis();
  CircuitAnalysis(const CircuitAnalysis&) = delete;
  CircuitAnalysis& operator=(const CircuitAnalysis&) = delete;

  // Enters analysis mode of the kind; failures are reported inside and leave
  // the circuit in editing mode.
  void RunAnalysis(int kind, bool probe);
  int EnterAnalysisMode(int kind);
  int BuildAnalysisNetlist();
  // quick: the failure road of the entry and the ends of dynamic DC and
  // quiet runs.
  void ExitAnalysis(bool quick);

  // Frees the previous run, builds the netlist again, brings the devices to
  // 27 degrees and prepares the engine; with expressions also compiles the
  // plot records' expressions against the new netlist. 0 or the status of the
  // failing step (reported by it).
  int PrepareAnalysisRun(bool withExpressions);
  // Run (F2): the preparation, then the analysis of the current kind through
  // the view, written into the numeric output file. The run's status. In
  // probe mode the probe run instead.
  int Run();
  // The numeric output file of the current kind, named after the view's
  // document path (the circuit's title while the document has none).
  std::string NumericOutputPath() const;

  bool InAnalysisMode() const;

  double SetupSeconds = 0;
  double RunSeconds = 0;
  int NetlistStatus = 0;
  bool probeRequested = false;
  // A transfer-function or sensitivity dialog uses analysis mode; with
  // netlistOnly the entry stops after the netlist.
  bool quietRun = false;
  bool netlistOnly = false;
  bool transferFunctionDialog = false;
  bool sensitivityDialog = false;
  // Set by the shell while a batch command file runs.
  bool batchRun = false;
  NetlistBuildSettings buildSettings;
  // The text of a text window (window type 2): leaving analysis mode writes
  // the analysis limits back into it as statements when they were edited.
  CircuitTextArea* textArea = nullptr;
  // Starts probe mode after an entry with probe requested; none headless.
  ProbeMode* probeMode = nullptr;
  // How long the set-up warning message stays ("Warning Time", seconds).
  double warningTime = 3;

 private:
  int PrepareKind(int kind);
  int FailEntry(int status);
  int CompilePlotExpressions();
  void WriteRunOutput();
  void ReportSetupWarnings();
  void WarnOfSilentAcSources();
  bool DynamicDc() const;
  // A text window's text as it entered, and what its statements written
  // back would have made of it then: leaving writes them back only when the
  // limits now make something else of that text.
  void NoteEnteredStatements(int kind);
  bool StatementsEdited();

  SpiceCircuit* circuit_;
  AnalysisView* view_;
  std::string enteredText_;
  std::string enteredStatements_;
};

// Opens the limits window of the view's kind with its defaults filled; in
// probe mode only when defaults were filled or `force` is set; never in a
// batch run. Returns 0.
int OpenAnalysisLimitsWindow(AnalysisView& view, bool force, bool batchRun = false);
