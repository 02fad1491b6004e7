// The analysis view's part in a run: the run start, the display set-up
// before the first run, the preparation of every run, the engine loop's host
// calls (limit texts, sources, accepted points) and the finish; and the run
// commands, which only set the run state that the loop reads at its next
// data point.

#include <algorithm>
#include <cmath>

#include "analysis/analysis_view.h"
#include "analysis/data_point_thinning.h"
#include "analysis/dsp_transform.h"
#include "analysis/limit_fields.h"
#include "analysis/monte_carlo_failures.h"
#include "analysis/monte_carlo_run.h"
#include "analysis/numeric_output.h"
#include "analysis/optimizer_search.h"
#include "analysis/run_state.h"
#include "analysis/run_temperature.h"
#include "analysis/simulation_save_file.h"
#include "analysis/view_expression_run.h"
#include "analysis/view_imports.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/progress_sink.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "devices/ac_loads.h"
#include "devices/device_noise.h"
#include "devices/independent_sources.h"
#include "devices/laplace_sources.h"
#include "engine/ac_analysis.h"
#include "engine/device_lists.h"
#include "engine/digital/digital_run.h"
#include "engine/engine_state.h"
#include "engine/number_lists.h"
#include "engine/run_keys.h"
#include "engine/source_devices.h"
#include "engine/transient_run.h"
#include "expr/expression_evaluator.h"
#include "expr/run_variables.h"
#include "netlist/node_table_lookups.h"

namespace {

constexpr double kSameTemperature = 0.001;
constexpr double kLargestPlotValue = 1e50;
constexpr double kLogFloor = 1e-50;
constexpr int kFullProgress = 100;

// The value a curve stores for an axis: an analog result with an imaginary
// part is its magnitude, a digital Y keeps its state code; values stay within
// +-1e50, and a log axis takes a value <= 0 as 1e-50.
double PlottedValue(const PlotGroup& group, int axis, const ComplexValue& v) {
  if (axis == 1 && group.Digital) return v.re;
  double value = v.im != 0 ? std::hypot(v.re, v.im) : v.re;
  value = std::clamp(value, -kLargestPlotValue, kLargestPlotValue);
  if (!group.LinearAxis[static_cast<std::size_t>(axis)] && value <= 0) value = kLogFloor;
  return value;
}

// The index of the kind's "Temperature" limit field; -1 when it has none.
int TemperatureField(int kind) {
  const auto fields = LimitFields(kind);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name == "Temperature") return static_cast<int>(i);
  return -1;
}

// The X and Y extremes of the group's stored points, after points left it.
void RecomputeDataRange(PlotView& view, PlotGroup& group) {
  for (std::size_t axis = 0; axis < 2; ++axis) {
    group.DataMax[axis] = -1e200;
    group.DataMin[axis] = 1e200;
    for (int point = 0; point <= group.LastPoint; ++point) {
      const double v = view.GetDataValue(group.Column[axis], point);
      group.DataMax[axis] = std::max(group.DataMax[axis], v);
      group.DataMin[axis] = std::min(group.DataMin[axis], v);
    }
  }
}

}  // namespace

AnalysisView::~AnalysisView() {
  // A view that goes away mid-run takes its error reports with it.
  SetRunErrorView(nullptr);
  if (CurrentPerformanceService() == &performance) SetPerformanceService(previousPerformance_);
}

std::string AnalysisView::LimitText(int index) const {
  // A sequence of several temperatures runs the engine once per temperature.
  if (index == TemperatureField(analysisKind) && AnalysisRun.Running && AnalysisRun.TemperatureChanges)
    return FormatText("%.17g", AnalysisRun.Temperature);
  const std::vector<std::string>& texts = KindState().limits.texts;
  return index >= 0 && index < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(index)] : std::string();
}

// The AC option word carries the frequency step method in its 0x3000 bits,
// which the circuit keeps apart as the first sweep's type.
int AnalysisView::OptionWord() const {
  const AnalysisLimits& limits = KindState().limits;
  if (analysisKind != kAcAnalysis) return limits.options;
  return (limits.options & ~kSweepList) | (limits.sweep1Type & kSweepList);
}

int AnalysisView::UpdateSourceValues() { return ::UpdateSourceValues(); }

int AnalysisView::PrepareSources() { return PreparePwlSources(); }

double AnalysisView::MaxStepFromSources() { return ::MaxStepFromSources(); }

int AnalysisView::LoadAllDevicesAc() { return ::LoadAllDevicesAc(); }

int AnalysisView::ComputeAcDeviceCurrents() { return ::ComputeAcDeviceCurrents(); }

std::vector<unsigned> AnalysisView::CurveVariableClasses() const {
  std::vector<unsigned> classes;
  for (const PlotGroup& group : plotGroups)
    for (const CompiledExpression* e : {&group.xExpression, &group.yExpression}) classes.push_back(e->flags);
  return classes;
}

bool AnalysisView::FindNoiseInputSource(std::string_view name, NoiseInputSource& source) {
  return ::FindNoiseInputSource(name, source);
}

int AnalysisView::AddDeviceNoiseSources() { return ::AddDeviceNoiseSources(); }

int AnalysisView::NoiseNodeNumber(std::string_view name) const { return NoiseNodeByName(name); }

bool AnalysisView::MultipleRuns() const { return RunsOfPass(*this) > 1 || AnalysisRun.MonteCarloActive; }

int AnalysisView::ScheduleSourceBreakpoints() { return ::ScheduleSourceBreakpoints(*this); }

int AnalysisView::Ask(int message, std::string_view text) { return windows->Ask(message, text); }

void AnalysisView::WriteNumericOutput(bool withOperatingPoint) {
  // A restarted transient case finds its operating point again: the run's
  // legend and tables are written once.
  if (analysisKind == kTransientAnalysis && runOutputWritten_) return;
  runOutputWritten_ = true;
  ::WriteNumericOutput(*this, withOperatingPoint, modelCircuit);
}

double AnalysisView::FirstGroupY() const { return plotGroups.empty() ? 0.0 : plotGroups.front().y; }

double AnalysisView::FirstGroupYSpan() const {
  if (plotGroups.empty()) return 1.0;
  const double span = plotGroups.front().AxisMax[1] - plotGroups.front().AxisMin[1];
  return span != 0 ? std::fabs(span) : 1.0;
}

int AnalysisView::RunState() const { return AnalysisRun.Running ? (AnalysisRun.Paused ? 2 : 1) : 0; }

void AnalysisView::ClearRunInProgress() { AnalysisRun.Running = 0; }

bool AnalysisView::IsRunAborted() const { return RunKeys.LastRunKey == kEscapeKey || AnalysisRun.StopRequested; }

int AnalysisView::AcceptPoint(int kind, double x) {
  if (IsRunAborted()) return status::kStoppedByUser;
  if (kind == kTransientAnalysis) gRunVariables.time = x;
  if (kind == kAcAnalysis) gRunVariables.frequency = x;
  if (kind == kDcAnalysis) gRunVariables.dcInput1 = x;
  // The power totals the loads summed at this point.
  gRunVariables.powerGenerated = Engine.GeneratedPower;
  gRunVariables.powerDissipated = Engine.DissipatedPower;
  gRunVariables.powerStored = Engine.StoredPower;
  const auto k = static_cast<std::size_t>(analysisKind);
  if (pointCounter == 0) runFirstSaveRecord_ = SaveFile.RecordCount();
  if (runSaveMode == kSaveModeSave)
    if (const int st = SaveFile.SavePoint(x, pointCounter, saveInterval[k], false)) return st;
  // Every point the plot keeps is in the save file too.
  const bool kept = pointCounter % std::max(plotInterval[k], 1) == 0;
  if (const int st = EvaluateCurvesAtPoint(x)) return st;
  display->PlotNewDataPoints(*this);
  if (const int st = WaitAtDataPoint(AnalysisRun.Paused || CheckBreakpoints())) return st;
  return runSaveMode == kSaveModeSave && kept ? SaveFile.FlushPendingPoint() : 0;
}

// The engine restarts a case from its start, and each case is one run of
// this view: whatever `count` says, all the points of the present run go, so
// the restarted case's first point is the run's first point again.
void AnalysisView::DropCasePoints(int count) {
  if (count <= 0 || RunCount() == 0) return;
  const int run = RunCount() - 1;
  for (PlotGroup& group : plotGroups) {
    group.LastPoint = group.FirstPointOfRun(run) - 1;
    group.RunLastPoint[static_cast<std::size_t>(run)] = group.LastPoint;
    RecomputeDataRange(*this, group);
  }
  StartRunPoints();
  if (runSaveMode != kSaveModeSave) return;
  if (const int st = SaveFile.DropRecordsFrom(runFirstSaveRecord_)) {
    ReportMessage("E", st);
    RunErrorShown = 1;
  }
}

// The run's share is its case among the planned ones plus its fraction of
// that case, truncated to a whole percentage.
void AnalysisView::ShowProgress(double fraction) {
  if (analysisKind != kAcAnalysis) display->AutoScaleDuringRun(*this, fraction);
  if (!windows->ShowsProgress() || probeState > kProbeAnalysis) return;
  const int cases = std::max(PlannedRunCount(), 1);
  const int run = std::clamp(AnalysisRun.RunCounter, 1, cases);
  const double done = (run - 1 + std::clamp(fraction, 0.0, 1.0)) / cases;
  const int percent = static_cast<int>(100.0 * done);
  if (percent <= shownPercent_) return;
  ::SetPercent(percent);
  shownPercent_ = percent;
}

void AnalysisView::NoteRelaxedOptions(const RelaxedOptions& relaxed) {
  WriteNumericOutputNote(*this, RelaxedOptionsText(relaxed));
}

int AnalysisView::StartSecondSweepValue(int index, double value) {
  dc.secondSweep = true;
  dc.source2Value = value;
  if (index == 0) {
    // The run the view recorded before the sweep began is the first one.
    if (RunCount() > 0) runInfo[static_cast<std::size_t>(RunCount() - 1)].DCSource2Value = value;
    return 0;
  }
  // The sweep of the previous value was a run of its own.
  if (const int st = EndRunOutput()) return st;
  if (const int st = PrepareNextRun(false)) return st;
  RecordRunStart();
  display->DrawPlotHeader(*this);
  return 0;
}

bool AnalysisView::RetrievesPoints() const { return runSaveMode == kSaveModeRetrieve; }

int AnalysisView::RetrievePoint(double& x, bool& ended) {
  ended = saveCounter_ >= SaveFile.RecordCount();
  if (ended) return 0;
  double step = 0;
  const int st = SaveFile.RetrievePoint(saveCounter_, x, step);
  ended = SaveFile.FileError();
  return st;
}

int AnalysisView::EndRunOutput() {
  display->PlotDataPoint(*this);
  WriteRunNumericOutputTables(*this);
  return runSaveMode == kSaveModeSave ? SaveFile.FlushPendingPoint() : 0;
}

int AnalysisView::EvaluateCurvesAtPoint(double x) {
  const auto k = static_cast<std::size_t>(analysisKind);
  const bool keep = pointCounter % std::max(plotInterval[k], 1) == 0;
  // A digital change between two analog points is a point of the digital
  // curves only: the analog solution is that of the later analog point.
  const bool digitalOnly = ReplayingDigitalChanges();
  for (PlotGroup& group : plotGroups) {
    if (digitalOnly && !group.Digital) continue;
    EvaluateCurveImports(*this, group, x);
    ComplexValue vx{x, 0}, vy;
    int st = group.AxisVariable[0] ? 0 : EvaluateExpression(group.xExpression, &vx);
    if (st == 0) st = EvaluateExpression(group.yExpression, &vy);
    if (st) {
      ReportRunError(2, group.curveRow, st == 0 ? 1 : 2, {}, st);
      return status::kAlreadyReported;
    }
    if (IsDspGroup(group)) st = group.dspOperands.Record(x);
    if (st) {
      ReportRunError(2, group.curveRow, 2, {}, st);
      return status::kAlreadyReported;
    }
    group.x = PlottedValue(group, 0, vx);
    group.y = PlottedValue(group, 1, vy);
    if (!ReusesLastPoint(group) && !NextPointIndex(group)) continue;
    SetDataValue(group.Column[0], group.LastPoint, group.x);
    SetDataValue(group.Column[1], group.LastPoint, group.y);
    if (analysisKind == kAcAnalysis) {
      // AC groups keep both parts of X and Y as well.
      const double parts[4] = {vx.re, vx.im, vy.re, vy.im};
      for (int slot = 2; slot < 6; ++slot)
        SetDataValue(group.Column[static_cast<std::size_t>(slot)], group.LastPoint, parts[slot - 2]);
    }
    group.overwriteNext = keep ? 0 : 1;
    for (int axis = 0; axis < 2; ++axis) {
      const double v = axis == 0 ? group.x : group.y;
      group.DataMax[static_cast<std::size_t>(axis)] = std::max(group.DataMax[static_cast<std::size_t>(axis)], v);
      group.DataMin[static_cast<std::size_t>(axis)] = std::min(group.DataMin[static_cast<std::size_t>(axis)], v);
    }
  }
  for (PlotGroup& group : plotGroups) {
    if (digitalOnly && !group.Digital) continue;
    CommitHistories(group.xExpression, false);
    CommitHistories(group.yExpression, false);
  }
  ++pointCounter;
  return 0;
}

// The present point takes the place of the last one: the plot interval
// keeps only every N-th point, or a digital state changes again at the same
// X (the last state at one time is the one that holds).
bool AnalysisView::ReusesLastPoint(const PlotGroup& group) {
  if (group.LastPoint < 0) return false;
  if (group.overwriteNext) return true;
  return group.Digital && PointsInCurrentRun(group) >= 0 && GetDataValue(group.Column[0], group.LastPoint) == group.x;
}

int AnalysisView::EvaluateTemperatureList() {
  const int field = TemperatureField(analysisKind);
  const std::string text = field < 0 ? std::string() : KindState().limits.texts.size() > std::size_t(field)
                                                            ? KindState().limits.texts[std::size_t(field)]
                                                            : std::string();
  if (KindState().limits.temperatureList) {
    int st = 0;
    temperatureList = ParseNumberList(text, st);
    if (st) {
      ReportRunErrorText(1, field, -1, text, st, {}, {});
      return status::kAlreadyReported;
    }
    return 0;
  }
  double high = 27, low = 0, step = 0;
  int count = 0;
  if (const int st = ParseLimitNumbers(text, &high, &low, &step, &count)) {
    ReportRunErrorText(1, field, -1, text, st, {}, {});
    return status::kAlreadyReported;
  }
  if (count < 2) low = high;
  if (high < low) high = low;
  if (!(step > 0)) step = high - low;
  AnalysisRun.TemperatureHigh = high;
  AnalysisRun.TemperatureLow = low;
  AnalysisRun.TemperatureStep = step;
  return 0;
}

bool AnalysisView::TemperatureChanged() const {
  if (KindState().limits.temperatureList) return temperatureIndex < static_cast<int>(temperatureList.size());
  return std::fabs(AnalysisRun.Temperature - AnalysisRun.TemperatureHigh) >= kSameTemperature;
}

int AnalysisView::StartAnalysisRun() {
  AnalysisRun.PendingPreparation = 0;
  AnalysisRun.Running = 1;
  AnalysisRun.StopRequested = 0;
  AnalysisRun.CloseWhilePaused = 0;
  ClearRunStop();
  windows->SetWaitCursor(true);
  FreeRunData();
  CloseStoreFile();
  plotGroups.clear();
  plottedCount = 0;
  RunErrorShown = 0;
  SetRunErrorView(this);
  gRunVariables.time = 0;
  gRunVariables.frequency = 0;
  dc.secondSweep = false;
  dc.source2Value = 1.0;
  statusBeforeRun_ = ShownStatusText();
  lastContinueTick = TickNow();
  AnalysisRun.PreviousDigitalStates.clear();
  // The bar runs from 0 to 100 %; it shows the whole run sequence.
  shownPercent_ = -1;
  if (windows->ShowsProgress()) ::SetProgress(kFullProgress);
  return CompileBreakpoints();
}

int AnalysisView::StartRunDisplay() {
  MarkAllDeviceOutputs();
  AnalysisRun.RunCounter = 0;
  if (KindState().limits.temperatureList) {
    temperatureIndex = 0;
    AnalysisRun.TemperatureChanges = temperatureList.size() > 1;
  } else {
    AnalysisRun.Temperature = AnalysisRun.TemperatureLow - AnalysisRun.TemperatureStep;
    AnalysisRun.TemperatureChanges =
        std::fabs(AnalysisRun.Temperature - AnalysisRun.TemperatureHigh) >= kSameTemperature;
  }
  ResetRunDataStore();
  display->StartRunDisplay(*this);
  return 0;
}

int AnalysisView::PrepareNextRun(bool nextTemperature) {
  ++AnalysisRun.RunCounter;
  if (nextTemperature && KindState().limits.temperatureList) {
    if (!temperatureList.empty())
      AnalysisRun.Temperature = temperatureList[static_cast<std::size_t>(
          std::min(temperatureIndex, static_cast<int>(temperatureList.size()) - 1))];
    ++temperatureIndex;
  } else if (nextTemperature) {
    // A step that does not divide the range ends on the high temperature,
    // never beyond it (the loop stops once the high one has run).
    AnalysisRun.Temperature = std::min(AnalysisRun.Temperature + AnalysisRun.TemperatureStep, AnalysisRun.TemperatureHigh);
  }
  Engine.RunTemperature = AnalysisRun.Temperature;
  gRunVariables.temperature = AnalysisRun.Temperature;
  gRunVariables.gmin = Options.GMIN;
  runOutputWritten_ = false;
  StartRunPoints();
  return 0;
}

void AnalysisView::StartRunPoints() {
  pointCounter = 0;
  for (PlotGroup& group : plotGroups) {
    group.overwriteNext = 0;
    group.dspOperands.Clear();
    CommitHistories(group.xExpression, true);
    CommitHistories(group.yExpression, true);
  }
}

int AnalysisView::OpenSaveFileForRun(int kind) {
  runSaveMode = (KindState().limits.options >> 8) & 3;
  // Probe mode saves its first run and plots every later one from the file.
  if (probeState == kProbeAnalysis) runSaveMode = kSaveModeSave;
  if (probeState == kProbeRerunRequested) runSaveMode = kSaveModeRetrieve;
  saveCounter_ = 0;
  if (runSaveMode != kSaveModeSave && runSaveMode != kSaveModeRetrieve) return 0;
  int level = kind == kAcAnalysis ? kSaveVoltagesAndCurrents : kSaveAll;
  if (probeState != kProbeNone) level = probeSaveLevel;
  const int acPoints = kind == kAcAnalysis ? LimitPointCount(LimitText(LimitPointCountIndex(kind))) : 0;
  const int st = SaveFile.Open(runSaveMode, kind, SaveFileName(documentPath, schematicDocument, kind), level, acPoints,
                               probeState != kProbeNone);
  if (st && st != status::kAlreadyReported) {
    ReportMessage("E", st);
    return status::kAlreadyReported;
  }
  if (st == 0 && probeState != kProbeNone) probeFileLevel = SaveFile.Level();
  return st;
}

// A retrieving transient run hands the saved points to the curves instead
// of simulating; a point whose time goes back begins the next run. Its TMIN
// and TMAX come from its limits as a simulated run's do: the tables read
// them.
void AnalysisView::SetReplayedTimeRange() {
  double high = 0, low = 0;
  if (ParseNumberPair(LimitText(0), high, low)) return;
  TransientRun.Tmax = gRunVariables.tmax = high;
  TransientRun.Tmin = gRunVariables.tmin = low;
}

int AnalysisView::ReplaySavedTransientRun() {
  SetReplayedTimeRange();
  // The head of the numeric output as the simulated run wrote it. The run's
  // first point is its operating point: its record is spread first, so the
  // tables show it.
  const bool operatingPoint = (OptionWord() & (kOptionOperatingPoint | kOptionOperatingPointOnly)) != 0;
  if (operatingPoint && saveCounter_ < SaveFile.RecordCount()) {
    int first = saveCounter_;
    double x = 0, step = 0;
    if (const int st = SaveFile.RetrievePoint(first, x, step)) return st;
  }
  WriteNumericOutput(operatingPoint);
  double x = 0, step = 0, previous = -1e300;
  while (saveCounter_ < SaveFile.RecordCount()) {
    const int at = saveCounter_;
    if (const int st = SaveFile.RetrievePoint(saveCounter_, x, step)) return st;
    if (SaveFile.FileError()) return 0;
    if (x < previous) {
      saveCounter_ = at;
      return 0;
    }
    previous = x;
    if (const int st = AcceptPoint(kTransientAnalysis, x)) return st;
  }
  return 0;
}

int AnalysisView::RunOfKind(int kind) {
  // AC and DC runs read their saved points in their own loops: they find
  // their operating point and know where each sweep ends.
  if (runSaveMode == kSaveModeRetrieve && kind == kTransientAnalysis) return ReplaySavedTransientRun();
  if (kind == kTransientAnalysis) return RunTransientAnalysis(*this);
  // AC and DC runs find the operating point of the frequency-domain sources
  // afresh; only a transient run may keep it from the one before.
  ResetFrequencySourceHistories(0);
  const AnalysisLimits& limits = KindState().limits;
  if (kind == kAcAnalysis) {
    // The saved points keep the semiconductors' AC currents for the runs
    // that replay them, whatever this run's curves read.
    if (runSaveMode == kSaveModeSave) AcRun.AcDeviceCurrentsNeeded = 1;
    for (std::size_t i = 0; i < std::size(acRun.texts); ++i)
      acRun.texts[i] = i < limits.texts.size() ? limits.texts[i] : std::string();
    return RunAcAnalysis(acRun, *this);
  }
  return dcRun.Run(*this, limits.texts, limits.sweep1Type, limits.sweep2Type);
}

int AnalysisView::RunAnalysisOfKind(int kind) {
  if (!IsAnalysisKind(kind)) return 0;
  analysisKind = kind;
  FillDefaultLimitTexts(Document().kinds[static_cast<std::size_t>(kind)].limits, kind);
  int st = StartAnalysisRun();
  if (st == 0) st = EvaluateTemperatureList();
  if (st == 0 && !BuildPlotGroupsForRun(1)) st = status::kAlreadyReported;
  if (st == 0) st = OpenSaveFileForRun(kind);
  if (st == 0) st = StartRunDisplay();
  const ViewExpressionRunScope expressionRun(*this, kind);
  if (st == 0) RecompileOptimizerExpressions(*this);
  if (st == 0) st = CompileMonteCarloReport(*this);
  bool firstTemperature = true;
  do {
    if (st == 0) st = BeginStepPass();
    if (st == 0) st = SetUpMonteCarloRuns(*this, firstTemperature);
    firstTemperature = false;
    for (int c = 0; st == 0 && c < RunsOfPass(*this); ++c) {
      st = PrepareNextRun(c == 0);
      if (st == 0) st = NextStepCase();
      if (st == 0) st = ApplyMonteCarloValues(*this, c + 1);
      if (st == 0 && modelCircuit) st = BringModelsToTemperature(*modelCircuit, Engine.RunTemperature);
      if (st == 0) {
        RecordRunStart();
        display->DrawPlotHeader(*this);
        st = RunOfKind(kind);
        if (st == 0) st = ComputeFourierTransforms(*this);
        if (AnalysisRun.MonteCarloActive) CheckMonteCarloFailure(*this);
        if (st == 0) st = EndRunOutput();
      }
    }
    EndStepPass();
    EndMonteCarloRun(*this, st);
  } while (st == 0 && AnalysisRun.TemperatureChanges && TemperatureChanged());
  return FinishAnalysisRun(st);
}

int AnalysisView::FinishAnalysisRun(int st) {
  if (st == status::kInsufficientMemory || RunErrorShown) {
    FreeRunData();
    CloseStoreFile();
    plotGroups.clear();
    plottedCount = 0;
  }
  if (st != 0 && st != status::kStoppedByUser) {
    ReportMessage("E", st);
    st = status::kAlreadyReported;
  }
  if ((st == 0 || st == status::kStoppedByUser) && !plotGroups.empty()) CheckTooManyDataPoints(*this);
  // A save file counts only when its run completed.
  const bool saved = SaveFile.InUse() && SaveFile.Mode() == kSaveModeSave;
  SaveFile.Close(st == 0);
  if (saved && st == 0) changedSinceSave[static_cast<std::size_t>(analysisKind)] = 0;
  if (probeState == kProbeRerunRequested) probeState = kProbeRerunDone;
  FreeBreakpoints();
  AnalysisRun.Running = 0;
  AnalysisRun.Paused = 0;
  // The run's texts (the percentage, the operating point's iterations) go:
  // the pane shows what it showed before the run, or what the display says
  // of the run's end.
  if (ShownStatusText() != statusBeforeRun_) ShowStatusText(statusBeforeRun_);
  display->FinishRunDisplay(*this, st);
  windows->ShowRunValues();
  // The bar goes, also one the preferences put up during the run.
  ::EndProgress();
  windows->SetWaitCursor(false);
  if (AnalysisRun.CloseAfterRun) AnalysisRun.CloseAfterRun = 0;
  dataReady = 1;
  SetRunErrorView(nullptr);
  return st;
}

void AnalysisView::OnRunCommand() {
  if (!IsAnalysisKind(analysisKind) || AnalysisRun.Paused || AnalysisRun.Running) return;
  if (probeState != kProbeNone && probeRerun) return probeRerun();
  RunAnalysisOfKind(analysisKind);
}

void AnalysisView::OnPauseCommand() {
  if (AnalysisRun.Paused)
    AnalysisRun.Paused = 0;
  else if (AnalysisRun.Running)
    AnalysisRun.Paused = 1;
}

void AnalysisView::OnResumeCommand() { AnalysisRun.Paused = 0; }

void AnalysisView::OnStopCommand() {
  // Stands for the Esc key that the run's message pump sees at its next point.
  if (!AnalysisRun.Paused && AnalysisRun.Running) AnalysisRun.StopRequested = 1;
}
