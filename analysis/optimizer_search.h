#pragma once
// The optimizer's search over the settings of the view's analysis kind: up
// to four parameters put into the circuit through the first four step slots
// (each trial one value per slot), one run of the analysis per trial, and
// the criteria and constraints evaluated after it. Standard Powell searches
// once from the middle of the limits; Stepping Powell searches from every
// point of a grid over them and keeps the best result by a vote.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "circuit/analysis_state.h"
#include "expr/compiled_expression.h"

class AnalysisView;
class CircuitAnalysis;
class SpiceCircuit;

// What a trial outside the limits or against a constraint costs.
inline constexpr double kOptimizerRejected = 1e30;

// What a search knows of one parameter row.
struct OptimizerParameter {
  int enabled = 0;    // the row names a parameter that is on
  double low = 0, high = 0;
  double point = 0;   // where Stepping Powell's present search starts
  double step = 0;    // its grid step
  double current = 0; // the value of the last trial ("Current")
  double best = 0;    // the optimized value ("Optimized")
  bool hasBest = false;
};

// The edit of a value error.
enum class OptimizerField { kNone, kLow, kHigh, kStep, kFunction, kTo };

class OptimizerSearch {
 public:
  // The view prepares its runs through the mode; the search is known to the
  // view while it lives, so that each preparation compiles the criteria
  // again against the new netlist.
  OptimizerSearch(CircuitAnalysis& mode, AnalysisView& view, SpiceCircuit& circuit);
  ~OptimizerSearch();
  OptimizerSearch(const OptimizerSearch&) = delete;
  OptimizerSearch& operator=(const OptimizerSearch&) = delete;

  // "&Optimize": checks the rows, runs the search and puts the analysis's
  // step slots back. In AC, when every criterion is one Y_LEVEL call at a
  // fixed frequency, the trials compute those frequencies only. 0, 15056
  // when stopped, or 15055 after a reported value error (valueError is then
  // set and faultyRow names the row).
  int Run();
  // "Stop": the running trial and the search end.
  void Stop();

  // One trial at the active parameters' values (in row order; a value
  // outside its limits is moved onto them and costs 1e30).
  double Objective(std::vector<double>& values);
  // Compiles the criteria and constraints against the present netlist and
  // plot records; a failure stops the search.
  void RecompileExpressions();

  OptimizerSettings& Settings();
  const OptimizerSettings& Settings() const;
  // The optimized value of a row as the dialog shows it (empty without one).
  std::string OptimizedText(int row) const;

  std::array<OptimizerParameter, kOptimizerParameterCount> parameters{};
  double bestErrorSum = 0;
  bool stopped = false;
  bool valueError = false;
  int faultyRow = -1;
  OptimizerField faultyField = OptimizerField::kNone;
  // Called after each trial and each new best point, so that a window shows
  // the values as the search finds them.
  std::function<void()> showTrial;

 private:
  int CheckParameterRows();
  int CompileRows(bool report);
  int CheckTargets();
  void PrepareCriteria();
  int SearchFrom(std::vector<double> start);
  int StandardPowell();
  int SteppingPowell();
  bool NextGridPoint();
  bool VoteForNewResult() const;
  void AcceptResult();
  void StoreBest(const std::vector<double>& values);
  void EvaluateCriteria(double& sum);
  bool ConstraintsHold();
  void SetTrialValue(int row, double value);
  void ReleaseExpressions();

  CircuitAnalysis* mode_;
  AnalysisView* view_;
  SpiceCircuit* circuit_;
  std::vector<double> result_;  // where the latest search ended
  std::vector<int> activeRows_;
  std::vector<CompiledExpression> criterionExpressions_;
  std::vector<bool> criterionCompiled_;
  std::array<CompiledExpression, kOptimizerConstraintCount> constraintExpressions_{};
  std::array<bool, kOptimizerConstraintCount> constraintCompiled_{};
  bool firstPoint_ = true;
};

// The run preparation's part: while a search runs on the view and has not
// been stopped, its expressions are compiled again for the new netlist.
void RecompileOptimizerExpressions(AnalysisView& view);
