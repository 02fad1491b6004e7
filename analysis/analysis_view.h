#pragma once
// AnalysisView: the data side of the 2D analysis plot view that every
// circuit document embeds. It reads the document's analysis settings (limit
// texts, curve rows, step slots), keeps the values the stepping gives each
// slot during a run, and holds the plot groups, the run data store and the
// run records of the present run sequence.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_windows.h"
#include "analysis/dc_run_holder.h"
#include "analysis/monte_carlo_run.h"
#include "analysis/plot_performance_service.h"
#include "analysis/plot_view.h"
#include "analysis/run_display.h"
#include "analysis/step_cases.h"
#include "circuit/analysis_state.h"
#include "engine/ac_analysis.h"
#include "engine/run_errors.h"
#include "engine/run_host.h"

class DefineTable;
struct Model;
class OptimizerSearch;

// The values a step slot takes during a run sequence.
struct StepSlotValues {
  double value = 0;     // the present value
  int listIndex = 0;    // the present entry of a list
  int valueCount = 1;   // values the slot steps through
  std::vector<std::string> texts;  // the entries of a list of names
};

// The DC run's words that titles read.
struct DcSweepWords {
  std::string firstSweepName;      // the first swept variable ("temp", "PARAM x" or a source)
  bool secondSweep = false;        // a second swept variable exists
  int secondValueCount = 1;        // values of the second source
  double source2Value = 1.0;       // its present value; 1.0 outside a two-source sweep
};

// Probe states.
inline constexpr int kProbeNone = 0;
inline constexpr int kProbeAnalysis = 1;
inline constexpr int kProbeRerunRequested = 3;
inline constexpr int kProbeLimitsChanged = 4;
inline constexpr int kProbeRerunDone = 5;

class ModelCircuit;

class AnalysisView : public PlotView, public RunHost, public RunErrorView {
 public:
  explicit AnalysisView(AnalysisState& document);
  ~AnalysisView() override;

  AnalysisState& Document() { return *document_; }
  const AnalysisState& Document() const { return *document_; }
  const AnalysisKindState& KindState() const;
  const StepSlot& Slot(int s) const;
  const StepSlotValues& SlotValues(int s) const;
  StepSlotValues& SlotValues(int s);
  // Enabled in the view's analysis kind.
  bool SlotEnabled(int s) const;
  // The slot steps through a list of names.
  bool SlotStepsTexts(int s) const;
  bool Simultaneous() const;
  bool DcSweepsTemperature() const { return analysisKind == kDcAnalysis && ::DcSweepsTemperature(dcRun.Record()); }

  // The title text with every run variable replaced ($Temperature,
  // $TempLow, $mccase, $case, $Stepping, $StepName1 ...); range 1 shows the
  // low...high forms over all runs.
  std::string ExpandVariables(std::string_view text, int range) const;
  // The legend of the present run (range 0) or of all runs (range 1).
  std::string BuildRunLegendText(int range, bool withTemperature) const;

  // Plot records from the curve rows of the view's kind (plotted rows
  // first); with allocate also the run data. False after a run error.
  bool BuildPlotGroupsForRun(int allocate);
  // The record of one curve row, or more use flags on the record already
  // made for it (added). 0 or 15055.
  int AddCurveToPlotGroup(int row, int flags, bool& added, int& index);
  // Stores and compiles the X (axis 0) or Y (1) expression of a record; mode
  // 0 plot curves, 1 curves evaluated once, 2 compile errors ignored.
  int SetCurveExpression(std::string compileText, std::string_view text, PlotGroup& group, int axis, int mode);
  // Scales, grids and bold grids of a record from its row's texts.
  int ParsePlotGroupRanges(PlotGroup& group, int row);
  bool HasFftPlotGroup() const;

  // A whole analysis of the kind: run start, plot records, the run of the
  // engine's loop with this view as its host, finish. The run's status.
  int RunAnalysisOfKind(int kind);
  int StartAnalysisRun();
  int StartRunDisplay();
  // Before every run; the temperature moves on only at the first run of a
  // pass over the stepping cases.
  int PrepareNextRun(bool nextTemperature = true);
  // The passes over the stepping cases within each temperature: the first
  // values, the next case before every run (its values go into the run's
  // record), and the nominal values put back.
  int BeginStepPass();
  int NextStepCase();
  void EndStepPass();
  // After each run: its numeric output tables, and the save file holds its
  // last point. 0 or the save file's write failure.
  int EndRunOutput();
  int FinishAnalysisRun(int status);
  // The temperatures of the run from the kind's temperature limit text.
  int EvaluateTemperatureList();
  bool TemperatureChanged() const;
  bool IsRunAborted() const;
  // Values of the present accepted point into the store.
  int EvaluateCurvesAtPoint(double x);

  // Waits at the present data point (breakpointHit: the pause command or a
  // breakpoint; Animate waits at every point): the status bar asks for
  // Ctrl+Space, or says "Wait" while Animate waits for its delay, and the
  // windows live until the wait ends, the run is stopped or its window
  // closes. 0, or 15056 when the wait stopped the run.
  int WaitAtDataPoint(bool breakpointHit);
  // The clock of Animate's delay, in milliseconds (tests give their own).
  std::function<long long()> tickCount;
  long long TickNow() const;
  // When the last wait ended, or the run started (milliseconds).
  long long lastContinueTick = 0;
  // The checked breakpoints of the view's kind, compiled for a run: one that
  // does not compile is reported once with its text, loses its check and
  // ends the compile (15055). Freed when the run ends.
  int CompileBreakpoints();
  void FreeBreakpoints();
  // 1 when a compiled breakpoint is true at the present point, else 0.
  int CheckBreakpoints();

  // The run commands: they act only through the run state.
  void OnRunCommand();
  void OnPauseCommand();
  void OnResumeCommand();
  void OnStopCommand();

  // RunHost.
  std::string LimitText(int index) const override;
  int OptionWord() const override;
  int UpdateSourceValues() override;
  double MaxStepFromSources() override;
  int PrepareSources() override;
  int ScheduleSourceBreakpoints() override;
  int LoadAllDevicesAc() override;
  int ComputeAcDeviceCurrents() override;
  std::vector<unsigned> CurveVariableClasses() const override;
  bool FindNoiseInputSource(std::string_view name, NoiseInputSource& source) override;
  int AddDeviceNoiseSources() override;
  int NoiseNodeNumber(std::string_view name) const override;
  bool MultipleRuns() const override;
  double* FindSweepSource(std::string_view name) override;
  int AcceptPoint(int analysisKind, double x) override;
  int StartSecondSweepValue(int index, double value) override;
  bool RetrievesPoints() const override;
  int RetrievePoint(double& x, bool& ended) override;
  // The DC sweep variables in the model circuit: its .define/.param values,
  // its models' parameters, and every point of a sweep of one of them or of
  // the temperature.
  bool HasDefine(std::string_view name) const override;
  ModelParamLookup FindModelParam(std::string_view type, std::string_view model, std::string_view param) override;
  int PrepareAgain(const CDcRun& run) override;
  // While a DC sweep prepares the netlist for its present point: the value
  // text ("%g") of a swept .define/.param value of that name, and the swept
  // parameters put into a model made anew.
  std::optional<std::string> DcSweepDefineValue(std::string_view name) const;
  void ApplyDcSweepToModel(Model& model) const;
  double FirstGroupY() const override;
  double FirstGroupYSpan() const override;
  int Ask(int message, std::string_view text) override;
  void WriteNumericOutput(bool withOperatingPoint) override;
  // The document's state variables file.
  int ReadStateVariables() override;
  // The netlist read a .LOADOP statement.
  bool LoadsOperatingPoint() const override;
  // The restarted case's points leave the curves, the store and the save
  // file.
  void DropCasePoints(int count) override;
  // When the windows show progress: the share of the whole run sequence
  // done, in whole percent, to the status bar's progress bar whenever it
  // grows.
  void ShowProgress(double fraction) override;
  // The relaxed options as a note of the numeric output.
  void NoteRelaxedOptions(const RelaxedOptions& relaxed) override;

  // RunErrorView.
  void RepaintBackground() override {}
  void EmptyPlotGroups() override {}
  bool IsCharacteristicPlot() const override { return WindowType() == kModelPlotWindow; }
  int RunState() const override;
  const CWnd* OpenLimitsWindow() override { return windows->OpenLimitsWindow(); }
  void FocusLimitField(int focusKind, int row, int column) override {
    windows->FocusLimitField(focusKind, row, column);
  }
  void ClearRunInProgress() override;

  std::array<std::array<StepSlotValues, kStepSlotCount>, kAnalysisKindCount> stepValues{};
  // Parameter stepping of the present run sequence, and how the run is
  // prepared again when a stepped change alters the netlist (set by
  // analysis mode; without it no rebuild happens).
  SteppingRun stepping;
  std::function<int()> rebuildForStep;
  // Monte Carlo of the present run sequence; its rebuilds go through
  // rebuildForStep too.
  MonteCarloSeries monteCarlo;
  // The optimizer search that knows this view, whether it is running, and
  // the total error of its last trial.
  OptimizerSearch* optimizer = nullptr;
  int optimizerRunning = 0;
  double optimizerTotalError = 0;
  std::array<int, kAnalysisKindCount> plotInterval{1, 1, 1};
  std::array<int, kAnalysisKindCount> saveInterval{1, 1, 1};
  int dataReady = 0;
  int probeState = kProbeNone;
  // Run (F2) in probe mode reruns the probe analysis; set by probe mode.
  std::function<void()> probeRerun;
  // The limits window closed in probe mode after it changed the limits.
  std::function<void()> probeLimitsClosed;
  // Marks the analysed circuit modified (an edit of its limits or curve
  // rows); set by the window that entered the analysis.
  std::function<void()> markModified;
  int runSaveMode = 0;  // Normal, Save or Retrieve for the present run
  // Probe mode: the content level its run saves, and what the save file
  // holds (read when the file is opened).
  int probeSaveLevel = 2;
  int probeFileLevel = 0;
  // The circuit document the view belongs to: its path (empty before it is
  // saved), whether it is a schematic, and per kind whether it changed since
  // its save file was written.
  std::string documentPath;
  bool schematicDocument = true;
  // The circuit whose model warnings head the numeric output and whose
  // models every run brings to its temperature; null for none.
  ModelCircuit* modelCircuit = nullptr;
  std::array<int, kAnalysisKindCount> changedSinceSave{1, 1, 1};
  int pointCounter = 0;  // accepted points of the present run
  CAcRun acRun;
  DcRunHolder dcRun;
  // How the run draws itself and how a pause lets the windows live; the
  // headless ones draw nothing and never wait.
  RunDisplay headlessDisplay;
  RunDisplay* display = &headlessDisplay;
  RunWaitLoop* waitLoop = nullptr;
  AnalysisWindows headlessWindows;
  AnalysisWindows* windows = &headlessWindows;
  DcSweepWords dc;
  // The evaluated temperature list (list mode) and the present run's entry.
  std::vector<double> temperatureList;
  int temperatureIndex = 0;
  int displayedRun = -1;  // the run whose curves are shown; -1 the last one
  std::string circuitName;
  // The current circuit's .define symbols, written $NAME$ in titles.
  DefineTable* defines = nullptr;
  // The program's global macros ($date, $user, $name, ...); none headless.
  std::function<void(std::string& text, std::string_view circuitName)> expandGlobalMacros;
  // What the performance functions of expressions measure: this view's
  // plotted curves. The latest view made is the one they read.
  PlotPerformanceService performance{*this};

 protected:
  // A plot view of another window type over the runs of the active view
  // (a performance plot): the performance functions go on reading the
  // active view's curves.
  AnalysisView(AnalysisState& document, int windowType, std::string storeFileName);
  int PlannedRunCount() const override;
  void FillRunInfo(RunInfo& info) const override;

 private:
  const RunInfo* DisplayedRunInfo() const;
  int ExpandCurveText(std::string_view text, std::string& out);
  bool ReusesLastPoint(const PlotGroup& group);
  std::string StoredExpressionText(std::string_view text, int axis) const;
  int FinishRowRecord(PlotGroup& group, int row);
  bool BuildProbeRunGroups(int allocate);
  int RunOfKind(int kind);
  int OpenSaveFileForRun(int kind);
  int ReplaySavedTransientRun();
  void SetReplayedTimeRange();
  int saveCounter_ = 0;  // the next record a retrieving run reads
  // Puts a swept model parameter into every model of its name; rebuild is
  // set when the change alters the netlist. 0 or 15055 (a broken rule).
  int SetSweptModelParameter(const DcSweptModelParam& swept, bool& rebuild);
  const CDcRun* dcSweepPreparing_ = nullptr;  // the DC run whose point the netlist is built for
  // The save file's records before the present run's first point.
  std::int64_t runFirstSaveRecord_ = 0;
  // The percentage given to the progress bar last (-1 none), and the status
  // text before the run.
  int shownPercent_ = -1;
  std::string statusBeforeRun_;
  // The present run wrote its part of the numeric output.
  bool runOutputWritten_ = false;
  // The present run's points start afresh: no point yet, nothing to
  // overwrite, no recorded DSP operands, the expression histories reset.
  void StartRunPoints();
  void ExpandDefines(std::string& text) const;
  void ExpandTemperatures(std::string& text, int range) const;
  void ExpandCase(std::string& text, int range) const;
  void ExpandStepSlots(std::string& text, int range) const;
  // "$DCSource2" and its Low, High, Current and Name forms: the DC sweep's
  // second variable ("NA" and an empty text without one).
  void ExpandDcSource2(std::string& text, int range) const;

  AnalysisState* document_;
  PerformanceService* previousPerformance_ = nullptr;
  // Record i belongs to breakpoint text i; unchecked ones stay empty.
  std::vector<CompiledExpression> compiledBreakpoints_;
};

// Upper case, and every blank outside double quotes removed.
void NormalizeExpressionText(std::string& text);

// A number as titles show it: engineering style with two decimals, without
// a trailing blank.
std::string FormatRunValue(double value);
