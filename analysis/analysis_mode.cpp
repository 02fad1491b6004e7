#include "analysis/analysis_mode.h"

#include "analysis/analysis_defaults.h"
#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/limit_fields.h"
#include "analysis/numeric_output.h"
#include "analysis/optimizer_search.h"
#include "analysis/probe_curve.h"
#include "analysis/probe_mode.h"
#include "analysis/run_state.h"
#include "analysis/step_run.h"
#include "analysis/user_waveform_file.h"
#include "circuit/analysis_state.h"
#include "circuit/demo_playing.h"
#include "core/message_reporter.h"
#include "core/message_text.h"
#include "core/seconds_now.h"
#include "core/status_codes.h"
#include "core/text_stream.h"
#include "devices/circuit_temperatures.h"
#include "devices/laplace_sources.h"
#include "engine/device_lists.h"
#include "engine/engine_state.h"
#include "engine/newton_solve.h"
#include "engine/run_keys.h"
#include "engine/transient_run.h"
#include "expr/define_table.h"
#include "expr/run_variables.h"
#include "netlist/analysis_statement_writer.h"
#include "netlist/circuit_text_area.h"
#include "engine/model_warnings.h"
#include "netlist/run_expression_circuit.h"
#include "netlist/spice_circuit.h"

namespace {

constexpr double kNominalTemperature = 27.0;
constexpr int kCheckNumericOutput = 13590;
constexpr int kZeroAcSignals = 11891;
constexpr std::size_t kZeroAcTextSize = 200;
constexpr std::size_t kMessageTextSize = 256;

void SetAnalysisKind(int kind, double variable) {
  CurrentAnalysisKind = kind;
  gRunVariables.analysis = variable;
}

// The text with the analysis statements the circuit's limits give now
// written into it.
std::string TextWithStatements(SpiceCircuit& circuit, const std::string& text) {
  StringTextArea area(text, true);
  WriteAnalysisStatements(circuit, area);
  return area.Text();
}

std::string TextOf(const CircuitTextArea& area) {
  std::string text;
  for (int line = 0; line < area.LineCount(); ++line) text += area.Line(line) + "\n";
  return text;
}

int UpdateTemperatures() {
  if (const int st = UpdateModelTemperatures(kNominalTemperature)) return st;
  return UpdateInstanceTemperatures(kNominalTemperature);
}

}  // namespace

int OpenAnalysisLimitsWindow(AnalysisView& view, bool force, bool batchRun) {
  if (batchRun || !IsAnalysisKind(view.analysisKind)) return 0;
  const bool filled = FillAnalysisDefaults(view.Document(), view.analysisKind, false, false) != 0;
  if (view.probeState != kProbeNone && !filled && !force) return 0;
  view.windows->OpenLimitsWindow();
  return 0;
}

CircuitAnalysis::CircuitAnalysis(SpiceCircuit& circuit, AnalysisView& view) : circuit_(&circuit), view_(&view) {
  view.modelCircuit = &circuit;
  view.rebuildForStep = [this] { return PrepareAnalysisRun(true); };
  view.monteCarlo.circuit = &circuit;
  circuit.analysisValues = [&view](Model& model) {
    ApplyStepToNewModel(view, model);
    ApplyMonteCarloToNewModel(view, model);
    view.ApplyDcSweepToModel(model);
  };
  circuit.defineOverride = [&view](std::string_view name) {
    if (std::optional<std::string> swept = view.DcSweepDefineValue(name)) return swept;
    if (std::optional<std::string> varied = MonteCarloSymbolValue(view, name)) return varied;
    return StepDefineOverride(view, name);
  };
}

CircuitAnalysis::~CircuitAnalysis() {
  view_->rebuildForStep = nullptr;
  view_->monteCarlo.circuit = nullptr;
  circuit_->analysisValues = nullptr;
  circuit_->defineOverride = nullptr;
}

bool CircuitAnalysis::DynamicDc() const { return AnalysisRun.DynamicDcMode != 0; }

bool CircuitAnalysis::InAnalysisMode() const { return CurrentAnalysisKind != kNoAnalysis; }

void CircuitAnalysis::RunAnalysis(int kind, bool probe) {
  const double start = SecondsNow();
  probeRequested = probe;
  if (EnterAnalysisMode(kind) == 0 && probe && probeMode && InAnalysisMode()) probeMode->StartProbeMode();
  SetupSeconds = SecondsNow() - start;
  RunSeconds = 0;
}

// An AC analysis whose sources all have AC magnitude 0 computes only zeros;
// the user is told so (outside demos, batch and quiet runs).
void CircuitAnalysis::WarnOfSilentAcSources() {
  if (DemoPlaying || batchRun || quietRun || !AcSignalsAllZero()) return;
  std::string text;
  int code = kZeroAcSignals;
  GetMessageText(text, kZeroAcTextSize, code);
  view_->windows->ShowTimedMessage(text, static_cast<int>(warningTime * 1000));
}

int CircuitAnalysis::FailEntry(int status) {
  ExitAnalysis(true);
  ReportMessage("E", status);
  CloseNumericOutputFile();
  return status;
}

// Model warnings of the set-up go into the numeric output at once, and
// (outside demos and batch runs) the user is told where to find them.
void CircuitAnalysis::ReportSetupWarnings() {
  if (DynamicDc() || view_->WindowType() == kModelPlotWindow || ModelWarnings().empty() ||
      view_->probeState != kProbeNone || NumericOutputStream().Mode() != TextStream::kWriting)
    return;
  WriteNumericOutput(*view_, false, circuit_);
  if (DemoPlaying || batchRun) return;
  std::string text;
  int code = kCheckNumericOutput;
  GetMessageText(text, kMessageTextSize, code);
  view_->windows->ShowTimedMessage(text, static_cast<int>(warningTime * 1000));
  OpenAnalysisLimitsWindow(*view_, true, batchRun);
}

int CircuitAnalysis::EnterAnalysisMode(int kind) {
  if (probeRequested) view_->probeState = kProbeAnalysis;
  double variable = kind;
  if (DynamicDc())
    variable = transferFunctionDialog ? kAnalysisTransferFunction
               : sensitivityDialog    ? kAnalysisSensitivity
                                      : kAnalysisDynamicDc;
  SetAnalysisKind(kind, variable);
  view_->analysisKind = kind;
  circuit_->document.analysisKind = kind;
  Engine.LoadMode = LoadDc;
  Engine.DcKind = DcOperatingPoint;
  Engine.CurrentAnalysisKind = kind;
  // The operating point of the entry (dynamic DC's) solves unstopped too.
  ClearRunStop();
  if (const int st = BuildAnalysisNetlist()) return FailEntry(st);
  if (kind == kAcAnalysis) WarnOfSilentAcSources();
  if (quietRun && netlistOnly) return 0;
  Engine.IntegrationOrder = 1;
  // A quiet run and a model characteristic plot write no numeric output.
  if (!quietRun && view_->WindowType() != kModelPlotWindow) OpenNumericOutputFile(*view_, NumericOutputPath());
  if (const int st = UpdateTemperatures()) return FailEntry(st);
  if (const int st = PrepareKind(kind)) return FailEntry(st);
  ReportSetupWarnings();
  CloseNumericOutputFile();
  NoteEnteredStatements(kind);
  return 0;
}

// The limits as entry leaves them, the defaults the windows fill in
// included (filled here in a copy the circuit gets back).
void CircuitAnalysis::NoteEnteredStatements(int kind) {
  enteredText_.clear();
  enteredStatements_.clear();
  if (textArea == nullptr || buildSettings.windowType != 2 || DynamicDc()) return;
  enteredText_ = TextOf(*textArea);
  AnalysisState& state = circuit_->document.analysis;
  const AnalysisState entered = state;
  FillAnalysisDefaults(state, kind, false, false);
  enteredStatements_ = TextWithStatements(*circuit_, enteredText_);
  state = entered;
}

// The text may have changed meanwhile (a run writes its .OPTIONS back), so
// both are written into the text as it entered.
bool CircuitAnalysis::StatementsEdited() {
  return enteredStatements_.empty() || TextWithStatements(*circuit_, enteredText_) != enteredStatements_;
}

// The engine for the kind and, outside dynamic DC and probe mode, the limits
// window.
int CircuitAnalysis::PrepareKind(int kind) {
  if (kind == kTransientAnalysis) {
    MarkAllDeviceOutputs();
    Engine.NonConvergenceCount = 0;
    if (const int st = InitAnalogEngine(1, Engine.DcPair)) return st;
    MarkAllDeviceOutputs();
  }
  if (DynamicDc()) {
    FillAnalysisDefaults(view_->Document(), kind, false, false);
    return 0;
  }
  if (view_->probeState == kProbeNone) OpenAnalysisLimitsWindow(*view_, false, batchRun);
  return 0;
}

int CircuitAnalysis::BuildAnalysisNetlist() {
  view_->windows->SetWaitCursor(true);
  Engine.UseInitialConditions = 0;
  NetlistBuildSettings settings = buildSettings;
  settings.quietRun = quietRun;
  settings.dynamicDc = DynamicDc();
  settings.probeMode = view_->probeState != kProbeNone;
  NetlistStatus = PrepareAnalysis(*circuit_, settings);
  view_->windows->SetWaitCursor(false);
  return NetlistStatus;
}

void CircuitAnalysis::ExitAnalysis(bool quick) {
  view_->windows->SetWaitCursor(true);
  if (NetlistStatus == 0) view_->windows->CloseLimitsWindow();
  // A user's own statements keep their form while no limit changed.
  if (!quick && textArea && buildSettings.windowType == 2 && StatementsEdited())
    WriteAnalysisStatements(*circuit_, *textArea);
  if (!quick && IsAnalysisKind(CurrentAnalysisKind)) RemoveEmptyNumericOutputFile(NumericOutputPath());
  view_->FreeRunData();
  view_->CloseStoreFile();
  view_->plotGroups.clear();
  view_->plottedCount = 0;
  view_->dataReady = 0;
  view_->monteCarlo.Release();
  ResetSimulationData();
  // A drawn circuit leaves the analysis as drawn.
  ClearRunArrays(*circuit_, run_arrays::kExpansion | run_arrays::kTemporaryAttributes);
  SetAnalysisKind(kNoAnalysis, -1.0);
  Engine.CurrentAnalysisKind = kNoAnalysis;
  circuit_->document.analysisKind = kNoAnalysis;
  if (!DynamicDc()) {
    view_->probeState = kProbeNone;
    ProbeCurves().clear();
  }
  view_->windows->SetWaitCursor(false);
}

int CircuitAnalysis::PrepareAnalysisRun(bool withExpressions) {
  ResetSimulationData();
  circuit_->keepLimits = true;
  const int built = BuildNetlist(*circuit_, buildSettings);
  circuit_->keepLimits = false;
  if (built) return built;
  if (const int st = UpdateTemperatures()) return st;
  if (CurrentAnalysisKind == kTransientAnalysis) {
    FreeFrequencySourceBuffers();
    if (const int st = InitAnalogEngine(1, Engine.DcPair)) return st;
  }
  if (!withExpressions) return 0;
  if (const int st = CompilePlotExpressions()) return st;
  if (const int st = ReapplyViewStepValues(*view_, *circuit_)) return st;
  RecompileOptimizerExpressions(*view_);
  if (const int st = CompileMonteCarloReport(*view_)) return st;
  // The rebuilt user sources read their waveforms again.
  return PrepareUserWaveformSources(*view_);
}

// The X and Y expressions of every plot record compiled again against the
// rebuilt netlist, from the texts of their curve rows.
int CircuitAnalysis::CompilePlotExpressions() {
  const std::vector<CurveRow>& rows = view_->KindState().curveRows;
  // Node and part names resolve in the netlist just built.
  const RunExpressionCircuitScope names(CurrentAnalysisKind);
  for (PlotGroup& group : view_->plotGroups) {
    if (group.curveRow < 0 || group.curveRow >= static_cast<int>(rows.size())) continue;
    const CurveRow& row = rows[static_cast<std::size_t>(group.curveRow)];
    for (int axis = 0; axis < 2; ++axis) {
      const std::string& text = axis == 0 ? row.xExpression : row.yExpression;
      std::string expanded = text;
      if (view_->defines && view_->defines->Expand(expanded, 1, text, false)) return status::kAlreadyReported;
      if (const int st = view_->SetCurveExpression(std::move(expanded), text, group, axis, 0)) return st;
    }
  }
  return 0;
}

std::string CircuitAnalysis::NumericOutputPath() const {
  const std::string& path = view_->documentPath.empty() ? circuit_->title : view_->documentPath;
  return NumericOutputFileName(path, CurrentAnalysisKind);
}

int CircuitAnalysis::Run() {
  if (!InAnalysisMode()) return 0;
  // In probe mode Run makes the probe run again.
  if (view_->probeState != kProbeNone && view_->probeRerun) {
    view_->probeRerun();
    return 0;
  }
  const double start = SecondsNow();
  int st = PrepareAnalysisRun(false);
  if (st == 0) st = PrepareUserWaveformSources(*view_);
  if (st == 0) st = CountViewStepCases(*view_, *circuit_);
  if (st == 0) st = CountMonteCarloRuns(*view_);
  // An optimizer trial writes no numeric output, and leaves the file of the
  // last run as it was.
  const bool output = !view_->optimizerRunning && view_->WindowType() != kModelPlotWindow;
  if (st == 0 && output) st = OpenNumericOutputFile(*view_, NumericOutputPath());
  if (st) {
    ReportMessage("E", st);
    return status::kAlreadyReported;
  }
  st = view_->RunAnalysisOfKind(CurrentAnalysisKind);
  if (output) WriteRunOutput();
  RunSeconds = SecondsNow() - start;
  return st;
}

// The end of the run's numeric output: the run loops wrote its head,
// operating points and every run's tables through the view as the run went.
void CircuitAnalysis::WriteRunOutput() {
  WriteNumericOutputTrailer(NumericOutputStream(), circuit_);
  CloseNumericOutputFile();
}
