// The probe state machine, the probe run and the probe commands.

#include "analysis/probe_mode.h"

#include <algorithm>

#include "analysis/analysis_defaults.h"
#include "analysis/analysis_kind.h"
#include "analysis/analysis_mode.h"
#include "analysis/analysis_view.h"
#include "analysis/curve_rows.h"
#include "analysis/limit_fields.h"
#include "analysis/probe_curve.h"
#include "analysis/probe_settings.h"
#include "analysis/run_state.h"
#include "analysis/save_record.h"
#include "analysis/simulation_save_file.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "engine/run_errors.h"

namespace {

constexpr char kDeleteCaption[] = "Delete Probe plot";

// Items that need the quantities only a "Save All" run keeps.
bool NeedsEverythingSaved(int id) {
  return (id >= 16010 && id <= 16018) || (id >= 16022 && id <= 16030) || id == kProbeDcPowerY ||
         id == kProbeDcPowerX;
}

// This test and ScaleOf depend on the order of the scale ids, the vertical ones before the
// horizontal ones.
bool IsScaleCommand(int id) { return id >= kProbeVerticalLinear && id <= kProbeHorizontalLog; }

bool IsGraphGroupCommand(int id) { return id >= kProbeFirstGraphGroup && id <= kProbeLastGraphGroup; }

// Call it only with an id that passed IsScaleCommand, because any id above kProbeVerticalLog is
// taken as horizontal.
int& ScaleOf(ProbeSettings& s, int id) { return id <= kProbeVerticalLog ? s.vertical.scale : s.horizontal.scale; }

// The command's axis and selection, when it is one of the selections' ids.
struct SelectionPlace {
  bool horizontal;
  int index;
};
// Searches the horizontal axis first and returns the first range that holds the id. Index 0 is the
// variable and 1 the function, the same places InitProbeCurve reads.
std::optional<SelectionPlace> FindSelection(const ProbeSettings& s, int id) {
  for (const bool horizontal : {true, false}) {
    const ProbeAxis& axis = horizontal ? s.horizontal : s.vertical;
    for (int i = 0; i < s.selectionCount && i < 2; ++i) {
      const auto n = static_cast<std::size_t>(i);
      if (id >= axis.first[n] && id <= axis.last[n]) return SelectionPlace{horizontal, i};
    }
  }
  return std::nullopt;
}

}  // namespace

ProbeMode::ProbeMode(AnalysisView& view, ProbeWindows& windows) : view_(view), windows_(windows) {
  // Both callbacks capture this object, so the destructor has to take them out again and the view
  // must outlive it.
  view.probeRerun = [this] { OnProbeCommand(kProbeRerun); };
  view.probeLimitsClosed = [this] { OnLimitsWindowClosed(); };
}

ProbeMode::~ProbeMode() {
  view_.probeRerun = nullptr;
  view_.probeLimitsClosed = nullptr;
}

int ProbeMode::Kind() const { return view_.analysisKind; }

ProbeSettings& ProbeMode::Settings() const { return ProbeSettingsOf(Kind()); }

bool ProbeMode::IsSavedRunStale() const {
  const std::string path = SaveFileName(view_.documentPath, view_.schematicDocument, Kind());
  return IsSaveFileStale(view_.documentPath, path, view_.changedSinceSave[static_cast<std::size_t>(Kind())] != 0);
}

// Leaves the curve list and the probe state alone; callers handle those themselves.
void ProbeMode::ClearPlotData() {
  view_.FreeRunData();
  view_.plotGroups.clear();
  view_.plottedCount = 0;
  view_.dataReady = 0;
}

// One placeholder curve that the probe run plots while it saves.
void ProbeMode::AddPlaceholderCurve() {
  // Callers empty the list first, so this call makes a newly initialised curve at index 0 instead
  // of keeping an old one.
  TruncateProbeCurveList(Kind(), 1);
  ProbeCurve& curve = ProbeCurves().front();
  curve.node = 1;
  curve.digital = circuitHasAnalogParts ? 0 : 1;
}

void ProbeMode::StartProbeMode() {
  // InitProbeCurve copies this style into the first curve in one-trace mode, so it is set before
  // the placeholder is made.
  SetAnalysisCurveStyle(SavedProbeCurveStyle(), 0);
  ProbeCurves().clear();
  AddPlaceholderCurve();
  const bool filled = FillAnalysisDefaults(view_.Document(), Kind(), false, false) != 0;
  if (const int st = RunProbeAnalysis()) {
    // Read before the message is reported, so that closing the window depends on what the run
    // itself left behind.
    const bool shown = RunErrorShown != 0;
    ReportMessage("E", st);
    if (!shown) windows_.CloseAnalysisWindow();
    return;
  }
  // The placeholder has served its purpose, and the user's first curve starts from an empty list.
  ProbeCurves().clear();
  view_.probeState = kProbeRerunDone;
  if (filled) OpenAnalysisLimitsWindow(view_, true);
}

// The save file of the circuit already holds a fresh run of the kind: it
// serves as it is, and Save follows what it holds.
bool ProbeMode::ServeExistingFile() {
  retrieveFailed_ = false;
  // A document without a path, or a stale run, goes on to a new simulation.
  if (view_.documentPath.empty() || IsSavedRunStale()) return false;
  const int kind = Kind();
  const std::string path = SaveFileName(view_.documentPath, view_.schematicDocument, kind);
  const int acPoints = kind == kAcAnalysis ? LimitPointCount(view_.LimitText(LimitPointCountIndex(kind))) : 0;
  const int st = SaveFile.Open(kSaveModeRetrieve, kind, path, view_.probeSaveLevel, acPoints, true);
  retrieveFailed_ = SaveFile.FileError();
  // The file error and the level are read before Close. The level comes from the file object, not
  // from the level that was asked for.
  const int level = SaveFile.Level();
  SaveFile.Close(true);
  if (st != 0 || retrieveFailed_ || view_.probeState != kProbeAnalysis) return false;
  // Keeping the level as probeFileLevel lets a later Save command see whether the file already
  // holds what it asks for.
  view_.probeSaveLevel = view_.probeFileLevel = level;
  Settings().save = level == kSaveAll ? kProbeSaveAll : kProbeSaveVoltagesAndCurrents;
  view_.probeState = kProbeRerunDone;
  return true;
}

int ProbeMode::RunProbeAnalysis() {
  view_.windows->SetWaitCursor(true);
  // Set before ServeExistingFile, which passes this level on when it opens the file.
  view_.probeSaveLevel = Settings().save == kProbeSaveAll ? kSaveAll : kSaveVoltagesAndCurrents;
  if (view_.probeState == kProbeAnalysis && ServeExistingFile()) {
    view_.windows->SetWaitCursor(false);
    return 0;
  }
  // This must stay below the file check: changed limits then always simulate, while a plain first
  // run may reuse a fresh file. Both states count as a first run from here on, whereas a requested
  // re-plot does not and keeps its plot data.
  if (view_.probeState == kProbeLimitsChanged) view_.probeState = kProbeAnalysis;
  const bool firstRun = view_.probeState == kProbeAnalysis;
  const int st = view_.RunAnalysisOfKind(Kind());
  // Nothing is shown until the user clicks: the window forgets the run's
  // curve.
  if (firstRun) {
    ClearPlotData();
    windows_.Repaint();
  }
  // The state becomes done even when the run failed, so callers have to judge the run by the
  // returned status.
  view_.probeState = kProbeRerunDone;
  view_.windows->SetWaitCursor(false);
  return st;
}

void ProbeMode::RebuildProbeRun() {
  // Using kProbeLimitsChanged instead of kProbeAnalysis forces a simulation even if the save file
  // is fresh. The user's curves are dropped along with the placeholder, so callers that want to
  // keep them must not come through here.
  view_.probeState = kProbeLimitsChanged;
  ProbeCurves().clear();
  AddPlaceholderCurve();
  RunProbeAnalysis();
  view_.plotGroups.clear();
  view_.plottedCount = 0;
  ProbeCurves().clear();
}

void ProbeMode::OnLimitsWindowClosed() {
  if (ProbeCurves().empty()) {
    RebuildProbeRun();
    return;
  }
  // The first call simulates and saves, the second plots the curves.
  view_.probeState = kProbeLimitsChanged;
  RunProbeAnalysis();
  // The first run counted as a first run and cleared its plot data, so the curves, still in the
  // list, need this second pass to appear.
  view_.probeState = kProbeRerunRequested;
  RunProbeAnalysis();
}

void ProbeMode::ReplotProbe() {
  // With no curves there is nothing to run, and the probe state stays as it was.
  if (ProbeCurves().empty()) {
    view_.plotGroups.clear();
    view_.plottedCount = 0;
    windows_.Repaint();
    return;
  }
  view_.probeState = kProbeRerunRequested;
  RunProbeAnalysis();
}

int ProbeMode::OnProbeCommand(int id) {
  ProbeSettings& s = Settings();
  switch (id) {
    case kProbeRerun:
      RebuildProbeRun();
      ClearPlotData();
      return 0;
    case kProbeDeleteAll:
      // Only the curves and their plot groups go. The probe state is left alone, so later curves
      // can still be plotted from the saved run.
      if (view_.probeState == kProbeNone) return 0;
      ProbeCurves().clear();
      view_.plotGroups.clear();
      view_.plottedCount = 0;
      windows_.Repaint();
      return 0;
    case kProbeSeparate:
      s.separate = !s.separate;
      ReplotProbe();
      return 0;
    case kProbeOneTrace:
    case kProbeManyTraces:
      // Existing curves stay; the choice matters when the next one is added.
      s.trace = id;
      return 0;
    case kProbeSaveAll:
    case kProbeSaveVoltagesAndCurrents: {
      s.save = id;
      const int level = id == kProbeSaveAll ? kSaveAll : kSaveVoltagesAndCurrents;
      view_.probeSaveLevel = level;
      // The file must hold what the new choice asks for.
      if (view_.probeFileLevel != level) RebuildProbeRun();
      return 0;
    }
    case kProbeDeleteCurves:
      DeleteProbeCurvesCommand();
      return 0;
    case kProbeAddExpression:
      AddProbeExpression(-1);
      return 0;
    default:
      break;
  }
  if (IsScaleCommand(id)) {
    // Only the setting changes and nothing is re-plotted; InitProbeCurve reads it for curves made
    // later.
    ScaleOf(s, id) = id == kProbeVerticalLinear || id == kProbeHorizontalLinear ? kProbeScaleLinear : kProbeScaleLog;
    return 0;
  }
  if (IsGraphGroupCommand(id)) {
    // The first group id gives 1, the next one 2, and so on.
    s.graphGroup = id - (kProbeFirstGraphGroup - 1);
    return 0;
  }
  return ApplyProbeSelection(s, id) ? 0 : 1;
}

ProbeCommandState ProbeMode::CommandState(int id) const {
  const ProbeSettings& s = Settings();
  const std::vector<ProbeCurve>& curves = ProbeCurves();
  ProbeCommandState state;
  if (AnalysisRun.Running) state.enabled = false;
  // This can only take enabling away, so while an analysis runs no test below can turn an item
  // back on.
  const auto enable = [&](bool on) { state.enabled = state.enabled && on; };
  if (id == kProbeDeleteCurves) enable(!curves.empty());
  if (id == kProbeDeleteAll) enable(view_.probeState != kProbeNone && !curves.empty());
  if (id == kProbeSeparate) {
    enable(circuitHasAnalogParts && circuitHasDigitalParts);
    state.checked = s.separate != 0;
  }
  if (id == kProbeSaveAll) enable(Kind() != kAcAnalysis);
  if (id == kProbeSaveAll || id == kProbeSaveVoltagesAndCurrents) state.checked = s.save == id;
  if (id == kProbeOneTrace || id == kProbeManyTraces) state.checked = s.trace == id;
  if (IsGraphGroupCommand(id)) state.checked = s.graphGroup == id - (kProbeFirstGraphGroup - 1);
  if (IsScaleCommand(id)) {
    const int scale = id <= kProbeVerticalLog ? s.vertical.scale : s.horizontal.scale;
    const bool linearItem = id == kProbeVerticalLinear || id == kProbeHorizontalLinear;
    // Any scale other than kProbeScaleLog counts as linear. With a log scale the right side is
    // false, so the linear item is unchecked and the log item, where both sides are false, is
    // checked.
    state.checked = linearItem == (scale != kProbeScaleLog);
  }
  if (const std::optional<SelectionPlace> place = FindSelection(s, id)) {
    const ProbeAxis& axis = place->horizontal ? s.horizontal : s.vertical;
    state.checked = axis.selection[static_cast<std::size_t>(place->index)] == id;
    // The curves of a plot group share their X axis.
    const bool groupHasCurves = std::any_of(curves.begin(), curves.end(),
                                            [&](const ProbeCurve& c) { return c.plotGroup == s.graphGroup; });
    if (place->horizontal) enable(!groupHasCurves);
    if (s.save == kProbeSaveVoltagesAndCurrents) enable(!NeedsEverythingSaved(id));
  }
  return state;
}

void ProbeMode::DeleteProbeCurvesCommand() {
  std::vector<ProbeCurve>& curves = ProbeCurves();
  std::vector<std::string> lines;
  for (const ProbeCurve& c : curves) lines.push_back(c.userY.empty() ? c.yExpression : c.userY);
  std::vector<int> chosen = windows_.ChooseLines(kDeleteProbePlotDialog, kDeleteCaption, lines);
  if (chosen.empty()) return;
  // Removal runs from the highest index down, because each removal shifts the later curves. A
  // choice of 1, 3, 1 becomes 3, 1; without dropping the duplicate, a second removal at 1 would
  // hit the curve that moved into its place.
  std::sort(chosen.rbegin(), chosen.rend());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  for (const int n : chosen) RemoveProbeCurve(n);
  ReplotProbe();
}

void ProbeMode::DropNewCurve() {
  if (!ProbeCurves().empty()) ProbeCurves().pop_back();
}

void ProbeMode::AddProbeExpression(int index) {
  // Done before the index is tested, since a rebuild empties the list. An edit of an existing
  // curve then finds its index gone and continues as a new curve.
  if (IsSavedRunStale()) RebuildProbeRun();
  std::vector<ProbeCurve>& curves = ProbeCurves();
  const bool isNew = index < 0 || index >= static_cast<int>(curves.size());
  const std::optional<std::string> text =
      windows_.EditExpression(isNew ? std::string() : curves[static_cast<std::size_t>(index)].userY);
  if (!text) return;
  std::optional<ProbeCurve> old;
  if (isNew) {
    // Emptying the list gives the new curve index 0, where InitProbeCurve applies the saved style.
    if (Settings().trace == kProbeOneTrace) curves.clear();
    if (TruncateProbeCurveList(Kind(), static_cast<int>(curves.size()) + 1)) {
      ReportMessage("E", status::kInsufficientMemory);
      return;
    }
    index = static_cast<int>(curves.size()) - 1;
  } else {
    // A full copy, taken before any field changes, to put back if the run fails.
    old = curves[static_cast<std::size_t>(index)];
  }
  // Taken only after the list has grown, because growth can move the curves.
  ProbeCurve& curve = curves[static_cast<std::size_t>(index)];
  const ProbeSettings& s = Settings();
  // The pin pair, and the part name below, are cleared because the curve now stands for typed text
  // and not for a clicked object.
  curve.pinLetters = {' ', ' '};
  curve.userY = *text;
  curve.verticalVariable = s.vertical.selection[0];
  curve.verticalFunction = s.vertical.selection[1];
  curve.horizontalVariable = s.horizontal.selection[0];
  curve.horizontalFunction = s.horizontal.selection[1];
  curve.partName.clear();
  curve.plotGroup = s.graphGroup;
  view_.probeState = kProbeRerunRequested;
  if (RunProbeAnalysis() == 0) return;
  // A failed run takes back the new curve or restores the edited one, and the re-plot then shows
  // the list as it now stands.
  if (isNew)
    curves.erase(curves.begin() + index);
  else
    curves[static_cast<std::size_t>(index)] = *old;
  ReplotProbe();
}

void ProbeMode::RunProbeForNewCurves(bool& failed, int oldCount) {
  // A caller that has already failed skips the run and goes straight to taking its curves back.
  if (!failed) {
    view_.probeState = kProbeRerunRequested;
    failed = RunProbeAnalysis() != 0;
  }
  if (!failed || ProbeCurves().empty()) return;
  // With oldCount 2 and 5 curves listed, the last 3 are dropped. oldCount must not exceed the
  // present length, or this call would add curves instead.
  TruncateProbeCurveList(Kind(), oldCount);
  ReplotProbe();
}
