/*
 * Computes how strongly output expressions at the operating point depend on parameters, by finite
 * differences. ComputeSensitivity checks the settings and opens the result file, ComputeRows runs
 * the nominal point, and ComputeRow then raises one parameter, runs again, compares the outputs
 * and puts the parameter back. The row in work lives in slot_ and stepping_.slots[0], which the
 * run hook and the circuit's two hooks read as well; raised_ tells the circuit's hooks when to
 * hand out the raised value. haveSavedSolution_ says whether the nominal solution still fits the
 * circuit.
 */
#include "analysis/sensitivity.h"

#include <algorithm>
#include <cstdlib>

#include "analysis/analysis_command_line.h"
#include "analysis/analysis_mode.h"
#include "analysis/analysis_view.h"
#include "analysis/monte_carlo_models.h"
#include "analysis/step_candidates.h"
#include "analysis/step_odometer.h"
#include "analysis/step_targets.h"
#include "analysis/transfer_function.h"
#include "core/file_names.h"
#include "core/format_text.h"
#include "core/message_context.h"
#include "core/message_reporter.h"
#include "core/message_sinks.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_stream.h"
#include "engine/engine_state.h"
#include "expr/define_circuit.h"
#include "engine/linear_devices.h"
#include "expr/define_table.h"
#include "expr/statement_keyword.h"
#include "netlist/model.h"
#include "netlist/spice_circuit.h"

namespace {

constexpr int kNeedInputVariable = 14195;
constexpr int kNeedOutputExpression = 14196;
constexpr int kReopenDialog = 4;
constexpr int kColumn = 17;
constexpr int kOutputColumn = 36;

// Set just while ComputeRow works on an entry, and empty between rows and outside a computation.
std::optional<SensitivityCase> runningCase;

// Takes the size of a negative count too, which HeaderLines produces for an output text wider than
// its column.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(std::abs(count)), ' '); }

// A part offers rows when it has a model or a value record (a source without
// a model has neither).
bool OffersSensitivityRows(const CircuitObject& part) {
  return part.IsPart() && !part.scopedName.empty() && part.deviceRecord &&
         (part.modelRecord || dynamic_cast<TwoTerminalRecord*>(static_cast<DeviceRecord*>(part.deviceRecord)));
}

// Each candidate once, flagged as a row.
void AddCandidateRows(std::vector<StepCandidate>& rows, const std::vector<StepCandidate>& candidates) {
  for (const StepCandidate& candidate : candidates)
    AddStepCandidate(rows, candidate.fieldName, candidate.ownerName, candidate.flags);
}

// The present value of a symbol: its definition evaluated.
double SymbolValue(SpiceCircuit& circuit, std::string_view name) {
  // The circuit is made the active one for the lookup and evaluation, and the previous one is put
  // back afterwards. A failed evaluation gives 0, which ComputeRow treats as a parameter without a
  // run.
  DefineCircuit* previous = SetActiveDefineCircuit(&circuit);
  const DefineEntry* entry = FindParamDefinition(CopyUpperCase(name));
  const EvaluatedValue value = entry && entry->value ? EvaluateAtEnd(*entry->value) : EvaluatedValue{};
  SetActiveDefineCircuit(previous);
  return value.status ? 0.0 : value.value;
}

}  // namespace

std::optional<SensitivityCase> RunningSensitivityCase() { return runningCase; }

// A document that is itself a .SEN file gets the extension OUT, so that the results do not replace
// it.
std::string SensitivityResultPath(std::string_view documentPath) {
  std::string path(documentPath);
  const bool sen = EqualsNoCase(GetExtension(path), ".SEN");
  return ReplaceExtension(path, sen ? "OUT" : "sen");
}

// Both differences are nominal minus raised, so their signs cancel. With the parameter going from
// 100 to 101 and the output from 5 to 5.02, the sensitivity is -0.02 / -1 = 0.02 and the
// normalised one 100 / 5 x 0.02 = 0.4. A zero parameter is tested first and reads N/A even if the
// output failed; a parameter that did not move, or a zero nominal output in the normalised column,
// reads inf.
SensitivityTexts FormatSensitivity(double saved, double current, double y0, double y1, int nominalStatus) {
  if (saved == 0) return {"N/A", "N/A"};
  if (nominalStatus) return {"error", "error"};
  const double d = saved - current;
  if (d == 0) return {"inf", "inf"};
  // An output that does not change reads 0, not -0.
  const double s = (y0 - y1) / d + 0.0;
  return {FormatText("%g", s), y0 != 0 ? FormatText("%g", saved / y0 * s + 0.0) : "inf"};
}

// Takes over two hooks of the circuit and keeps the earlier ones, to be called from the new ones
// and put back by the destructor. The hooks capture `this`, so the object must stay at its address
// and be destroyed before the circuit.
SensitivityComputation::SensitivityComputation(SpiceCircuit& circuit, CircuitAnalysis& analysis, AnalysisView& view)
    : circuit_(&circuit), record_(circuit, analysis, view) {
  analysis.sensitivityDialog = true;
  record_.runHook = [this] { return SensitivityRunHook(); };
  // While the slot is raised, models and symbols built anew take its value.
  previousAnalysisValues_ = circuit.analysisValues;
  previousDefineOverride_ = circuit.defineOverride;
  // The earlier hook goes first, so the raised value is written over whatever it put into the
  // model.
  circuit.analysisValues = [this](Model& model) {
    if (previousAnalysisValues_) previousAnalysisValues_(model);
    const SteppedSlot& slot = stepping_.slots[0];
    if (raised_ && slot.active && slot.target) slot.target->ApplyToNewModel(model, slot.applied);
  };
  // The raised symbol takes precedence over an earlier override; other names go on to that one, if
  // there is one.
  circuit.defineOverride = [this](std::string_view name) {
    const SteppedSlot& slot = stepping_.slots[0];
    if (raised_ && slot.active && (slot.kind & kStepSymbolic) && EqualsNoCase(slot_.name, name))
      return std::optional<std::string>(FormatText("%g", slot.applied));
    return previousDefineOverride_ ? previousDefineOverride_(name) : std::nullopt;
  };
}

SensitivityComputation::~SensitivityComputation() {
  EndQuietAnalysis(record_);
  record_.analysis->sensitivityDialog = false;
  circuit_->analysisValues = previousAnalysisValues_;
  circuit_->defineOverride = previousDefineOverride_;
}

SensitivitySettings& SensitivityComputation::Settings() { return circuit_->document.analysis.sensitivity; }

bool SensitivityComputation::MultipleMode() const { return circuit_->document.analysis.sensitivity.multiple != 0; }

// Overwrites slot_ and stepping_, so nothing of the previous row's state survives. The from and to
// texts are the same for all rows; name, parameter and flags come from the entry. A slot that
// resolves but is not active counts as a failure.
bool SensitivityComputation::ResolveRow(const SensitivityEntry& entry, bool report) {
  slot_.name = entry.name;
  slot_.param = entry.param;
  slot_.flags = entry.flags;
  slot_.from = "1";
  slot_.to = "2";
  slot_.value = kSensitivityStep;
  stepping_ = SteppingRun();
  SteppedSlot& stepped = stepping_.slots[0];
  if (ResolveStepSlot(slot_, stepped, stepping_, NetlistStepFinder(*circuit_), report)) return false;
  return stepped.active != 0;
}

bool SensitivityComputation::Open() {
  if (RunQuietAnalysis(record_, 1)) return false;
  std::vector<SensitivityEntry>& entries = Settings().entries;
  // Drops entries that no longer resolve, without a message. Going from the last to the first
  // keeps erase from shifting entries still to be visited.
  for (std::size_t i = entries.size(); i-- > 0;)
    if (!ResolveRow(entries[i], false)) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
  // Clears the entry resolved last, so that no slot is left active after the check.
  stepping_ = SteppingRun();
  return true;
}

bool SensitivityComputation::Close() {
  // A computation in progress still uses the object and its settings, so closing is refused until
  // it ends.
  if (busy_) return false;
  if (CircuitTextArea* text = TextWindowArea(*record_.analysis))
    WriteAnalysisCommandLine(kKeywordSens, SensCommandLine(Settings().outputs), *text);
  return true;
}

// Collects parts first, then models, and symbols only with `all`. The rows replace the present
// entries as a whole, including any chosen by hand.
void SensitivityComputation::BuildAllSensitivityEntries(bool all) {
  constexpr StepPurpose kPurpose = StepPurpose::kOperatingPoint;
  std::vector<StepCandidate> rows;
  for (const CircuitObject& part : circuit_->document.objects)
    if (OffersSensitivityRows(part))
      AddCandidateRows(rows, StepParameterCandidates(*circuit_, kStepComponent, part.scopedName, kPurpose, all, false));
  for (const StepNameCandidate& model : StepNameCandidates(*circuit_, kStepModel, kPurpose))
    AddCandidateRows(rows, StepParameterCandidates(*circuit_, kStepModel, model.name, kPurpose, all, false));
  if (all) {
    for (const StepNameCandidate& symbol : StepNameCandidates(*circuit_, kStepSymbolic, kPurpose))
      AddCandidateRows(rows, StepParameterCandidates(*circuit_, kStepSymbolic, symbol.name, kPurpose, all, true));
  }
  std::vector<SensitivityEntry>& entries = Settings().entries;
  entries.clear();
  for (const StepCandidate& row : rows) entries.push_back({row.ownerName, row.fieldName, row.flags});
}

// Raises the parameter for the run that ComputeRow starts. It relies on ComputeRow having put the
// starting value into slot.saved; `current` is set back to that before the single step, and a zero
// value is not stepped.
int SensitivityComputation::SensitivityRunHook() {
  SteppedSlot& slot = stepping_.slots[0];
  slot.current = slot.saved;
  if (slot.saved == 0) return 0;
  if (const int st = ApplyStepOperation(stepping_, slot, StepNext, true)) return st;
  if (slot.rebuildEachCase) slot.rebuildNeeded = 1;
  if (!slot.rebuildNeeded) return 0;
  // The rebuilt circuit may not match the nominal solution. Clearing this also makes ComputeRow
  // end the quiet analysis, and with it the rebuilt state.
  haveSavedSolution_ = false;
  return record_.analysis->PrepareAnalysisRun(false);
}

// The nominal pass sets value and status; the raised pass fills in the raised value alone and
// skips outputs that failed nominally. Results and outputs share their index.
void SensitivityComputation::EvaluateOutputs(bool nominal) {
  for (std::size_t i = 0; i < results_.size(); ++i) {
    const std::string& output = Settings().outputs[i];
    Output& result = results_[i];
    if (output.empty() || (!nominal && result.status)) continue;
    const EvaluatedValue value = EvaluateAtEnd(output);
    if (nominal) {
      result.nominal = value.value;
      result.status = value.status;
    } else {
      result.raised = value.value;
    }
  }
}

std::string SensitivityComputation::HeaderLines(std::size_t width) const {
  const int w = static_cast<int>(width);
  std::string first = Blanks(w + 18);
  // The name takes w + 1 characters and the value 17, which is the w + 18 blanks above them.
  std::string second = FormatText("%-*s%*s", w + 1, "Name", kColumn, "Value");
  for (const std::string& output : circuit_->document.analysis.sensitivity.outputs) {
    if (output.empty()) continue;
    const int length = static_cast<int>(output.size());
    // Centres the text over its two columns, which take 2 x (1 + 17) = 36 characters: a text of 10
    // gets 13 blanks on either side. With 40 characters both counts are -2, and Blanks still puts
    // 2 on either side.
    const int before = (kOutputColumn - length) / 2;
    first += Blanks(before) + output + Blanks(kOutputColumn - before - length);
    second += FormatText(" %*s %*s", kColumn, "Sensitivity", kColumn, "Sensitivity (%/%)");
  }
  return first + "\n" + second + "\n";
}

// Writes the results ComputeRow has just put into `table`, with the widths of HeaderLines. Empty
// outputs are skipped in both, which keeps the columns in line.
std::string SensitivityComputation::FileRow(const SensitivityEntry& entry, std::size_t width) const {
  const SteppedSlot& slot = stepping_.slots[0];
  std::string row = FormatText("%-*s %*s", static_cast<int>(width), entry.name + "." + entry.param, kColumn,
                               FormatText("%g", slot.saved));
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (circuit_->document.analysis.sensitivity.outputs[i].empty()) continue;
    row += FormatText(" %*s %*s", kColumn, table[i].sensitivity, kColumn, table[i].normalised);
  }
  return row + "\n";
}

// One row: the parameter resolved, raised for one run and put back. `stop`
// is set after a row whose nominal output failed.
int SensitivityComputation::ComputeRow(const SensitivityEntry& entry, std::size_t width, TextStream* file,
                                       bool& stop) {
  record_.raise = 1;
  // An earlier row may have ended the quiet analysis, in which case it is started again here.
  if (!QuietAnalysisCurrent()) RunQuietAnalysis(record_, 0);
  SteppedSlot& slot = stepping_.slots[0];
  int st = 0;
  if (QuietAnalysisCurrent() && ResolveRow(entry, true)) {
    ApplyStepOperation(stepping_, slot, StepFirst, false);
    // For a symbol, the starting value is its evaluated definition and replaces what StepFirst
    // left there.
    if (slot.kind & kStepSymbolic) slot.saved = SymbolValue(*circuit_, entry.name);
    if (slot.saved != 0) {
      // Switches on the circuit's hooks, so that models and symbols built during the run take the
      // raised value.
      raised_ = true;
      st = RunQuietOperatingPoint(record_);
      record_.raise = 0;
      // Must come before the parameter is put back, while the engine still holds the raised point.
      if (st == 0) EvaluateOutputs(false);
    }
    // After a rebuild nothing is restored in place: the quiet analysis is ended below and the next
    // row starts from a new one. Otherwise the parameter and the nominal model values are put back
    // here.
    if (slot.rebuildNeeded) {
      haveSavedSolution_ = false;
    } else {
      ApplyStepOperation(stepping_, slot, StepRestore, false);
      RestoreNominalModelValues(*circuit_);
    }
    raised_ = false;
  }
  record_.raise = 0;
  // The saved solution is not taken again within the loop over the rows, so once it is dropped the
  // later rows end their analysis too.
  if (!haveSavedSolution_) EndQuietAnalysis(record_);
  for (std::size_t i = 0; i < results_.size(); ++i) {
    const Output& r = results_[i];
    const bool empty = Settings().outputs[i].empty();
    // A raised run that failed shows as a failed output.
    const int status = r.status ? r.status : st;
    table[i] = empty ? SensitivityTexts{} : FormatSensitivity(slot.saved, slot.current, r.nominal, r.raised, status);
    if (!empty && slot.saved != 0 && status) stop = true;
  }
  // A zero parameter shows N/A in the table but gets no line in the file.
  if (file && slot.saved != 0) file->WriteText(FileRow(entry, width));
  return st;
}

// The nominal operating point, then every row until one fails or Esc.
void SensitivityComputation::ComputeRows(std::size_t width, TextStream* file) {
  results_ = {};
  if (RunQuietAnalysis(record_, 0)) return;
  haveSavedSolution_ = false;
  if (const int st = RunQuietOperatingPoint(record_)) {
    // A failed nominal run marks all outputs as failed, so the first row with a nonzero parameter
    // shows errors and ends the loop.
    for (Output& result : results_) result.status = st;
  } else {
    EvaluateOutputs(true);
  }
  // Copied before a raised run can overwrite the engine's solution.
  savedSolution_ = Engine.Solution;
  haveSavedSolution_ = true;
  // Goes over a copy, so that a change to the settings' entries during a run cannot upset the
  // loop.
  for (const SensitivityEntry& entry : std::vector<SensitivityEntry>(Settings().entries)) {
    bool stop = false;
    runningCase = SensitivityCase{entry.name, entry.param};
    ComputeRow(entry, width, file, stop);
    runningCase.reset();
    if (stop || record_.view->IsRunAborted()) break;
  }
  savedSolution_.clear();
  haveSavedSolution_ = false;
}

// Returns kReopenDialog after a computation that wrote a file, else 0. While it works, busy_ turns
// away a second call and Close.
int SensitivityComputation::ComputeSensitivity() {
  if (busy_) return 0;
  const SensitivitySettings& settings = Settings();
  if (settings.entries.empty()) {
    ReportMessage("E", kNeedInputVariable);
    return 0;
  }
  if (std::all_of(settings.outputs.begin(), settings.outputs.end(), [](const std::string& o) { return o.empty(); })) {
    ReportMessage("E", kNeedOutputExpression);
    return 0;
  }
  busy_ = true;
  // Ends the analysis left from before, so that ComputeRows starts a new one.
  EndQuietAnalysis(record_);
  table = {};
  std::size_t width = 0;
  // The longest "name.parameter" text, the 1 being for the dot.
  for (const SensitivityEntry& entry : settings.entries)
    width = std::max(width, entry.name.size() + entry.param.size() + 1);
  TextStream file;
  TextStreamSink sink(file);
  bool writing = false;
  if (MultipleMode()) {
    const AnalysisView& view = *record_.view;
    // A circuit without a document path takes its title as the base of the file name.
    resultPath = SensitivityResultPath(view.documentPath.empty() ? circuit_->title : view.documentPath);
    // If the result file is open as a document it must be closed first; when that is refused, or
    // the file cannot be opened, nothing is computed.
    if (!closeOpenDocument || closeOpenDocument(resultPath)) {
      if (const int st = file.OpenReplace(resultPath))
        ReportMessage("E", st);
      else
        writing = true;
    }
    if (!writing) {
      RunQuietAnalysis(record_, 1);
      busy_ = false;
      return 0;
    }
  }
  // Messages of the runs go into the result file, between its rows.
  MessageTextSink* previousLog = writing ? SetMessageLog(&sink) : nullptr;
  if (writing) file.WriteText(HeaderLines(width));
  ComputeRows(width, writing ? &file : nullptr);
  EndQuietAnalysis(record_);
  circuit_->document.MarkModified();
  int code = 0;
  if (writing) {
    // The sink writes to `file`, so the previous log must be back before the file is closed and
    // its errors are reported.
    SetMessageLog(previousLog);
    if (const int st = file.Close())
      ReportMessage("E", st);
    else
      record_.view->windows->ShowTextFile(resultPath);
    code = kReopenDialog;
  }
  // Starts the quiet analysis again, as Open does, for use after the computation.
  RunQuietAnalysis(record_, 1);
  busy_ = false;
  return code;
}
