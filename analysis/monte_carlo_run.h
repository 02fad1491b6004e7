#pragma once
// Monte Carlo runs of an analysis view: the count of runs from the kind's
// settings, the set-up of each pass over the runs, the varied model values
// applied before every run (preparing the netlist again when a varied value
// alters its structure) and the nominal values put back after the series.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/monte_carlo_deviate.h"
#include "analysis/monte_carlo_models.h"
#include "expr/compiled_expression.h"

class AnalysisView;
class SpiceCircuit;

inline constexpr int kMaxMonteCarloRuns = 30000;

// The Monte Carlo state of one analysis view for a run sequence.
struct MonteCarloSeries {
  SpiceCircuit* circuit = nullptr;  // whose models vary; set by analysis mode
  GaussianTable gaussianTable;
  MonteCarloRandoms randoms;
  int runCount = 1;       // runs of each pass
  int runNumber = 0;      // the run in progress, from 1; 0 before the first
  int completedRuns = 0;  // runs of the last pass that count
  int rebuilt = 0;        // the last run prepared the netlist again
  // The report (failure) expression of the kind while a series runs.
  CompiledExpression reportExpression;
  bool reportCompiled = false;
  // The varied models while a rebuild builds them anew.
  SavedModelLists savedModels;
  bool savedModelsValid = false;
  // The varied models the present netlist was built with, when a run of the
  // series built it again; its structure follows them, not the nominal ones.
  SavedModelLists builtModels;
  bool builtModelsValid = false;
  // The varied values of the toleranced symbols of the present run, which
  // the definitions take while a rebuild reads them anew.
  struct VariedSymbol {
    std::string name;
    double value = 0;
  };
  std::vector<VariedSymbol> variedSymbols;
  bool variedSymbolsValid = false;

  void ReleaseReportExpression();
  // Leaving analysis mode: the table and the expression go.
  void Release();
};

// The number of runs of the view's kind: 1 in probe mode or with Monte Carlo
// off; the stepping case count stands when stepping is active; else the runs
// text, held to 1..30000 and rewritten. 0.
int CountMonteCarloRuns(AnalysisView& view);

// With more than one run, the report text compiled against the netlist and
// the plot groups of the run (its performance functions read the plotted
// curves); called when the run has built them and after every rebuild. 0, or
// 15055 when the report does not compile: the run does not start, and
// outside a batch run the options dialog is asked for (command 17145).
int CompileMonteCarloReport(AnalysisView& view);

// Before the first run of each pass: Monte Carlo is active with more than one
// run, its bit on and no stepping. Monte Carlo and stepping together are
// refused with a warning (15004) at the first temperature, Monte Carlo is
// switched off and 15055 returned. 0, 15001 or 15055.
int SetUpMonteCarloRuns(AnalysisView& view, bool firstTemperature);

// The runs of a pass: the stepping cases, the Monte Carlo runs or one.
int RunsOfPass(const AnalysisView& view);

// Before run `run` (from 1) of a pass: fresh shared random values, then with
// Monte Carlo active the nominal values of the toleranced symbols and model
// parameters varied by their tolerances (a varied symbol, or a model value
// that alters the netlist's structure, prepares the netlist again; the run
// then brings the models to its temperature). 0 or the status of a rebuild.
int ApplyMonteCarloValues(AnalysisView& view, int run);

// Prepares the netlist again through the view (a DC sweep of a .param value
// or of a model parameter that alters the netlist does at its points); inside
// a series the symbols and models built anew keep the varied values of the
// present run. 0 or the preparation's status.
int RebuildKeepingVariedValues(AnalysisView& view);

// After a pass: a series that the user stopped does not count its last run;
// the nominal model values are put back.
void EndMonteCarloRun(AnalysisView& view, int status);

// While a rebuild inside a series builds the models anew, each takes the
// varied values it had.
void ApplyMonteCarloToNewModel(const AnalysisView& view, Model& model);

// While a rebuild inside a series reads the definitions anew: the value
// text ("%g") of the varied symbol of that name (any case); none otherwise.
std::optional<std::string> MonteCarloSymbolValue(const AnalysisView& view, std::string_view name);
