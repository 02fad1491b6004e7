/*
 * Carries a Monte Carlo series through its runs, with the state held in the view's
 * MonteCarloSeries. The run count is settled first; the set-up of a pass then sets
 * AnalysisRun.MonteCarloActive and builds the deviate table, and a run varies symbols and models
 * from their nominal values. If the netlist must change, the rebuildForStep callback runs while
 * two valid flags are set, and through them the last two functions feed the varied values into
 * what is being built.
 */
#include "analysis/monte_carlo_run.h"

#include <algorithm>

#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "core/format_text.h"
#include "core/message_context.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "core/text_to_number.h"
#include "expr/compile_request.h"
#include "expr/define_entry.h"
#include "expr/define_table.h"
#include "netlist/run_expression_circuit.h"
#include "netlist/spice_circuit.h"
#include "engine/simulator_options.h"

namespace {

constexpr int kMonteCarloUse = 13403;
constexpr int kMonteCarloOptionsCommand = 17145;
constexpr int kMonteCarloAndStepping = 15004;  // "%WCan't do Monte Carlo and Stepping at the same time.\nMonte Carlo disabled."

AnalysisKindState& MutableKindState(AnalysisView& view) {
  return view.Document().kinds[static_cast<std::size_t>(view.analysisKind)];
}

// Each symbol whose tolerance is not 0 gets a varied value (from the LOT
// random values of its group). True when some symbol was varied.
bool VarySymbols(MonteCarloSeries& mc, const DeviationContext& context) {
  mc.variedSymbols.clear();
  const DefineTable* defines = mc.circuit->Defines();
  if (defines == nullptr) return false;
  for (int level = 0; level < defines->LevelCount(); ++level)
    for (const DefineEntry& entry : defines->Level(level)) {
      const DefineTolerance& t = entry.tolerance;
      // An entry skipped here stays off the list, so it causes no rebuild.
      if (!t.given || t.value == 0) continue;
      const double varied = MonteCarloDeviate(context, t.nominal, t.value, t.distribution, t.group, false);
      mc.variedSymbols.push_back({entry.name, varied});
    }
  return !mc.variedSymbols.empty();
}

// A varied symbol or a varied value that alters the netlist: it is built
// again, and every symbol and model built anew takes the value it was given.
int RebuildWithVariedValues(AnalysisView& view) {
  view.monteCarlo.rebuilt = 1;
  return RebuildKeepingVariedValues(view);
}

}  // namespace

int RebuildKeepingVariedValues(AnalysisView& view) {
  MonteCarloSeries& mc = view.monteCarlo;
  if (!view.rebuildForStep) return 0;
  // Outside a run of an active series there are no varied values to carry over, so this is a plain
  // rebuild.
  if (mc.runNumber < 1 || !AnalysisRun.MonteCarloActive || mc.circuit == nullptr) return view.rebuildForStep();
  // The copies are taken before the callback, which builds the models anew; the two flags let the
  // lookups answer only while it runs.
  mc.savedModels = SaveModelCopies(*mc.circuit);
  mc.savedModelsValid = true;
  mc.variedSymbolsValid = true;
  const int st = view.rebuildForStep();
  mc.savedModelsValid = false;
  mc.variedSymbolsValid = false;
  mc.builtModels = std::move(mc.savedModels);
  // After a failed rebuild the copies are not used as the reference, and the next structural
  // comparison gets null instead.
  mc.builtModelsValid = st == 0;
  mc.savedModels = SavedModelLists();
  return st;
}

void MonteCarloSeries::ReleaseReportExpression() {
  reportExpression = CompiledExpression();
  reportCompiled = false;
}

void MonteCarloSeries::Release() {
  ReleaseReportExpression();
  gaussianTable = GaussianTable();
}

int CountMonteCarloRuns(AnalysisView& view) {
  MonteCarloSeries& mc = view.monteCarlo;
  mc.ReleaseReportExpression();
  // The run's preparation built the netlist from the nominal values.
  mc.builtModelsValid = false;
  AnalysisKindState& kind = MutableKindState(view);
  mc.runCount = 1;
  // Here runCount is already 1, while AnalysisRun.MonteCarloRuns is left as it was.
  if (view.stepping.steppingActive && view.probeState == kProbeNone) return 0;
  AnalysisRun.MonteCarloRuns = 1;
  if (view.probeState != kProbeNone || !(kind.monteCarlo & kMonteCarloOn)) return 0;
  const int asked = TextToInt(kind.monteCarloRuns);
  if (asked != 0) CurrentMessageContext().CountCommandUse(kMonteCarloUse);
  // A text of 50000 becomes 30000, and 0 or a negative number becomes 1.
  mc.runCount = std::clamp(asked, 1, kMaxMonteCarloRuns);
  kind.monteCarloRuns = FormatText("%d", mc.runCount);
  AnalysisRun.MonteCarloRuns = mc.runCount;
  return 0;
}

int CompileMonteCarloReport(AnalysisView& view) {
  MonteCarloSeries& mc = view.monteCarlo;
  mc.ReleaseReportExpression();
  const std::string& text = view.KindState().monteCarloPerformance;
  if (mc.runCount <= 1 || text.empty()) return 0;
  std::string folded = text;
  FoldExpressionSigns(folded);
  // Node and part names resolve in the netlist just built.
  const RunExpressionCircuitScope names(view.analysisKind);
  if (CompileDefinedExpression(mc.reportExpression, folded, &view) != 0) {
    mc.reportExpression = CompiledExpression();
    // The user sees the faulty report in the options dialog.
    if (!CurrentMessageContext().BatchRunActive()) view.windows->PostCommand(kMonteCarloOptionsCommand);
    return status::kAlreadyReported;
  }
  mc.reportCompiled = true;
  return 0;
}

int SetUpMonteCarloRuns(AnalysisView& view, bool firstTemperature) {
  MonteCarloSeries& mc = view.monteCarlo;
  AnalysisKindState& kind = MutableKindState(view);
  // Until a run is applied, 0 makes the rebuild and end functions treat the view as outside a run.
  mc.runNumber = 0;
  const bool on = (kind.monteCarlo & kMonteCarloOn) != 0;
  const bool stepping = view.stepping.steppingActive != 0;
  AnalysisRun.MonteCarloActive = mc.runCount > 1 && !stepping && on ? 1 : 0;
  // The settings text is read because runCount cannot tell: counting leaves it at 1 whenever
  // stepping is active.
  if (on && stepping && firstTemperature && TextToInt(kind.monteCarloRuns) > 1) {
    ReportMessage("E", kMonteCarloAndStepping);
    kind.monteCarlo &= ~kMonteCarloOn;
    return status::kAlreadyReported;
  }
  if (!AnalysisRun.MonteCarloActive) return 0;
  return BuildGaussianTable(mc.gaussianTable);
}

int RunsOfPass(const AnalysisView& view) {
  if (view.stepping.steppingActive) return view.stepping.runCount;
  return AnalysisRun.MonteCarloActive ? view.monteCarlo.runCount : 1;
}

int ApplyMonteCarloValues(AnalysisView& view, int run) {
  MonteCarloSeries& mc = view.monteCarlo;
  // Drawn ahead of the early return, so stepping cases and single runs get fresh values too.
  mc.randoms.Draw();
  mc.rebuilt = 0;
  mc.runNumber = run;
  if (run < 1 || !AnalysisRun.MonteCarloActive || mc.circuit == nullptr) return 0;
  AnalysisRun.CaseNumber = run;
  // Starting from the nominal values keeps the deviations of one run from piling up on those of
  // the run before.
  RestoreNominalModelValues(*mc.circuit);
  DeviationContext context;
  context.table = &mc.gaussianTable;
  context.randoms = &mc.randoms;
  context.analysisDistribution = view.KindState().monteCarlo & kMonteCarloDistributionMask;
  context.standardDeviations = MoreOptions.SD;
  // Both results are computed before they are combined; calling the two inside one || would skip
  // the models whenever a symbol was varied. One toleranced symbol is enough to rebuild the
  // netlist on every run.
  const bool symbols = VarySymbols(mc, context);
  const bool structural = ApplyMonteCarloModelValues(*mc.circuit, context, mc.builtModelsValid ? &mc.builtModels : nullptr);
  if (symbols || structural) return RebuildWithVariedValues(view);
  return 0;
}

void EndMonteCarloRun(AnalysisView& view, int status) {
  MonteCarloSeries& mc = view.monteCarlo;
  if (mc.runNumber < 1 || !AnalysisRun.MonteCarloActive) return;
  // A stop during run 7 leaves 6 completed runs; any other status, errors included, counts the
  // run.
  mc.completedRuns = status == status::kStoppedByUser ? mc.runNumber - 1 : mc.runNumber;
  if (mc.circuit) RestoreNominalModelValues(*mc.circuit);
}

void ApplyMonteCarloToNewModel(const AnalysisView& view, Model& model) {
  const MonteCarloSeries& mc = view.monteCarlo;
  if (mc.savedModelsValid && mc.circuit) ApplySavedMonteCarloValues(mc.savedModels, *mc.circuit, model);
}

std::optional<std::string> MonteCarloSymbolValue(const AnalysisView& view, std::string_view name) {
  const MonteCarloSeries& mc = view.monteCarlo;
  if (!mc.variedSymbolsValid) return std::nullopt;
  // The first match wins. The text holds six significant digits, so 1234.5678 is handed over as
  // 1234.57.
  for (const MonteCarloSeries::VariedSymbol& symbol : mc.variedSymbols)
    if (EqualsNoCase(symbol.name, name)) return FormatText("%g", symbol.value);
  return std::nullopt;
}
