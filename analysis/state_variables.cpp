/*
 * Shows, edits, saves and prints the engine's present state by working directly on the global
 * Engine, Devices and Digital data, so no copy here can go stale. Items are addressed by 1-based
 * index, and an inductor's index is first turned into its record and then into a row of the
 * solution vector. Edits write the present vector together with earlier-point copies and raise
 * StateVariablesChanged. The listing and the .IC statements are built from the same name helpers,
 * while the file functions hand the image itself to ReadWriteStateFile.
 */
#include "analysis/state_variables.h"

#include <algorithm>

#include "analysis/analysis_defaults.h"
#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/limit_fields.h"
#include "analysis/numeric_output.h"
#include "analysis/state_variable_file.h"
#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/part_attributes.h"
#include "circuit/text_area_lines.h"
#include "core/file_names.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/report_width.h"
#include "core/status_codes.h"
#include "core/text_stream.h"
#include "engine/coupling_devices.h"
#include "engine/device_lists.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_warnings.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "engine/run_helpers.h"
#include "engine/transient_run.h"
#include "netlist/circuit_text_area.h"
#include "netlist/spice_reader.h"

namespace {

constexpr int kIcQuestion = 13660;
// A digital state word keeps its level in the low three bits and its strength in the six bits
// above. The word 0x0B, for example, has level 3 and strength bits 0x08.
constexpr int kLevelMask = 0x7;
constexpr int kStrengthMask = 0x1f8;
constexpr int kLevelX = 4;

// Walks the list from its head, so each lookup costs time in proportion to i. The count reaches 1
// at the first record, so 0, a negative i or one past the end gives null.
const InductorRecord* Inductor(int i) {
  int at = 0;
  for (const InductorRecord& l : Devices.InductorList.As<InductorRecord>())
    if (++at == i) return &l;
  return nullptr;
}

// Returns a reference so that the edits can assign through it. An index of 0, below 0 or past the
// end yields a shared scratch double, which keeps such a store out of the vector. The sign is
// tested before the cast, because a negative index would turn into a huge unsigned one.
double& Value(std::vector<double>& vector, int index) {
  static double none = 0;
  return index > 0 && static_cast<std::size_t>(index) < vector.size() ? vector[static_cast<std::size_t>(index)] : none;
}

int16_t& Word(std::vector<int16_t>& words, int node) {
  static int16_t none = 0;
  return node > 0 && static_cast<std::size_t>(node) < words.size() ? words[static_cast<std::size_t>(node)] : none;
}

// The sign is printed for positive values too: 1.5 becomes "+1.50000e+00".
std::string FormatValue(double value) { return FormatText("%+.5e", value); }

// The value of an edit, or false when the text is none.
bool EditValue(std::string_view text, double& value) {
  // The output is assigned even when parsing fails, so callers may use it only after a true
  // result.
  int error = 0;
  value = ParseValueOrExpression(text, error);
  return error == 0;
}

}  // namespace

int StateNodeCount() { return Engine.NodeCount; }
int StateInductorCount() { return Devices.InductorList.Count(); }
int StateDigitalNodeCount() { return Digital.NodeCount; }
int StateRowCount() { return std::max({StateNodeCount(), StateInductorCount(), StateDigitalNodeCount()}); }

namespace {

// The node's label, else its name; empty when it has neither.
std::string KnownNodeName(int node) {
  std::string name = FindTopLevelNodeName(node, 0, true);
  return name.empty() ? FindTopLevelNodeName(node, 0, false) : name;
}

}  // namespace

// The number stands in for a missing name, so node 7 without one appears as "7". BuildIcStatements
// calls KnownNodeName instead, because it must tell unnamed nodes apart.
std::string NodeName(int node) {
  const std::string name = KnownNodeName(node);
  return name.empty() ? FormatText("%d", node) : name;
}

namespace {

// The part's name with the names of the subcircuits it lies in.
std::string ScopedPartName(const DeviceRecord& device) {
  if (!device.Part) return {};
  if (!device.Part->scopedName.empty()) return device.Part->scopedName;
  return std::string(GetPartAttribute(device.Part, kAttrPart));
}

}  // namespace

// An inductor's own part takes precedence over its coupling. Otherwise the winding is told by
// comparing its address with the pair's First, so a transformer T1 gives "T1_P" for that record
// and "T1_S" for the other.
std::string InductorName(int i) {
  const InductorRecord* l = Inductor(i);
  if (!l) return {};
  if (l->Part || !l->Coupling) return ScopedPartName(*l);
  const auto* pair = static_cast<const InductorCouplingRecord*>(l->Coupling);
  return ScopedPartName(*pair) + (pair->First == l ? "_P" : "_S");
}

std::string StateDigitalNodeName(int node) {
  return node >= 1 && node <= StateDigitalNodeCount() ? DigitalNodeName(node) : std::string();
}

std::string FormatNodeVoltage(int node) {
  return node >= 1 && node <= StateNodeCount() ? FormatValue(Value(Engine.Solution, node)) : std::string();
}

// Inductor currents are unknowns in the same solution vector as the node voltages, found at the
// record's BranchRow.
std::string FormatInductorCurrent(int i) {
  const InductorRecord* l = Inductor(i);
  return l ? FormatValue(Value(Engine.Solution, l->BranchRow)) : std::string();
}

std::string FormatDigitalLevel(int node) {
  if (node < 1 || node > StateDigitalNodeCount()) return {};
  return std::string(1, DigitalStateChar(Word(Digital.NodeState, node)));
}

// A time equal to tmin already counts as part of the run and is shown as a time.
std::string StateVariablesTitle(int analysisKind, double time, double tmin) {
  if (analysisKind != kTransientAnalysis || time < tmin) return "Operating Point State Variables";
  return FormatText("Time =%g", time);
}

// The range test comes first, so a bad node returns before the text is parsed. The value goes to
// the present point and both earlier ones, which then agree at this node.
void EditNodeVoltage(int node, std::string_view text) {
  double value = 0;
  if (node < 1 || node > StateNodeCount() || !EditValue(text, value)) return;
  if (value != Value(Engine.Solution, node)) StateVariablesChanged = true;
  for (std::vector<double>* v : {&Engine.Solution, &Engine.AcceptedSolution, &Engine.OlderAcceptedSolution})
    Value(*v, node) = value;
}

void EditInductorCurrent(int i, std::string_view text) {
  const InductorRecord* l = Inductor(i);
  double value = 0;
  if (!l || !EditValue(text, value)) return;
  if (value != Value(Engine.Solution, l->BranchRow)) StateVariablesChanged = true;
  for (std::vector<double>* v : {&Engine.Solution, &Engine.AcceptedSolution}) Value(*v, l->BranchRow) = value;
}

// Only the first character of the text counts; an empty text becomes -1 and is rejected like an
// unknown character.
void EditDigitalLevel(int node, std::string_view text) {
  const int level = text.empty() ? -1 : DigitalStateIndex(text.front());
  if (node < 1 || node > StateDigitalNodeCount() || level < 0) return;
  // The strength comes from NodeState and the combined word is then stored in all three arrays.
  // Level 4 entered on a word of 0x0B gives 0x0C.
  const auto word = static_cast<int16_t>(level | (Word(Digital.NodeState, node) & kStrengthMask));
  if (word != Word(Digital.PriorState, node)) StateVariablesChanged = true;
  for (std::vector<int16_t>* v : {&Digital.NodeState, &Digital.ProjectedState, &Digital.PriorState})
    Word(*v, node) = word;
}

void ZeroStateVariables() {
  // The run's request to read or keep the states goes first: keeping them
  // would leave the reset undone.
  TransientRun.StateVariablesMode = 0;
  ResetTransientState();
  // Runs after the general reset and replaces only the level bits, each array keeping its own
  // remaining bits: 0x0B becomes 0x0C.
  for (int node = 1; node <= StateDigitalNodeCount(); ++node)
    for (std::vector<int16_t>* v : {&Digital.NodeState, &Digital.ProjectedState, &Digital.PriorState})
      Word(*v, node) = static_cast<int16_t>((Word(*v, node) & ~kLevelMask) | kLevelX);
  StateVariablesChanged = true;
}

// Limits that are absent stay 0. With tmax 10, tmin 2 and no step limit the range passed on is 8,
// and 2 % of it gives 0.16.
double EffectiveMaxStep(const AnalysisView& view) {
  const std::vector<std::string>& texts = view.Document().kinds[kTransientAnalysis].limits.texts;
  double tmax = 0, tmin = 0, step = 0;
  if (!texts.empty()) ParseLimitNumbers(texts[0], &tmax, &tmin);
  if (texts.size() > 1) ParseLimitNumbers(texts[1], &step);
  return EffectiveMaxTimeStep(step, tmax - tmin);
}

// Resets the engine before reading, so the changed flag is raised even when the read fails: the
// earlier state is gone by then.
int ReadStateVariables(AnalysisView& view, std::string_view path) {
  TransientRun.StateVariablesMode = 0;
  ResetTransientState();
  const std::string file = path.empty() ? StateFileName(view.documentPath) : std::string(path);
  const int st = ReadWriteStateFile(false, file, EffectiveMaxStep(view), view.analysisKind == kTransientAnalysis);
  StateVariablesChanged = true;
  return st;
}

int WriteStateVariables(AnalysisView& view, std::string_view path) {
  const double maxStep = EffectiveMaxStep(view);
  // The time step is part of the image, so it must be set before writing. This changes the
  // engine's own step too: a maximum of 2e-5 leaves it at 1e-5.
  if (Engine.TimeStep == 0) Engine.TimeStep = 0.5 * maxStep;
  const std::string file = path.empty() ? StateFileName(view.documentPath) : std::string(path);
  const int st = ReadWriteStateFile(true, file, maxStep);
  StateVariablesChanged = true;
  return st;
}

namespace {

// Characters, not bytes: the captions are UTF-8.
std::string RightAligned(std::string_view text, int width) {
  // Bytes of the form 10xxxxxx continue a character and are not counted, so three Cyrillic letters
  // in six bytes count as 3 and get 5 blanks at width 8. Text wider than the column is returned
  // uncut.
  int characters = 0;
  for (unsigned char c : text) characters += (c & 0xc0) != 0x80;
  return std::string(static_cast<std::size_t>(std::max(0, width - characters)), ' ') + std::string(text);
}

struct ListingColumn {
  int count;
  int width;  // of the names
  std::string (*name)(int);
  std::string (*value)(int);
};

// Takes the longest name in bytes, but no less than the minimum and no more than 30; the row
// format cuts longer names to that width.
ListingColumn Column(int count, int minimum, std::string (*name)(int), std::string (*value)(int)) {
  int width = minimum;
  for (int i = 1; i <= count; ++i) width = std::max(width, static_cast<int>(name(i).size()));
  return {count, std::min(width, 30), name, value};
}

}  // namespace

std::string StateVariablesListing(int analysisKind, double time, double tmin) {
  const ListingColumn nodes = Column(StateNodeCount(), 13, NodeName, FormatNodeVoltage);
  const ListingColumn inductors = Column(StateInductorCount(), 8, InductorName, FormatInductorCurrent);
  const ListingColumn digital = Column(StateDigitalNodeCount(), 8, StateDigitalNodeName, FormatDigitalLevel);
  const std::string title = StateVariablesTitle(analysisKind, time, tmin);
  const int titleLength = static_cast<int>(title.size());
  // Centres the title. With a ReportWidth of 80 and the 31-character operating point title this is
  // 40 + 15 - 31 = 24 blanks.
  std::string text(static_cast<std::size_t>(std::max(0, ReportWidth / 2 + titleLength / 2 - titleLength)), ' ');
  text += title + "\n ";
  // The added widths mirror the row formats below and must change with them: 14 is a blank plus
  // the 13-character value, 17 adds three separating blanks, and 5 is three blanks, one blank and
  // the state character.
  if (nodes.count) text += RightAligned("Узловые потенциалы", nodes.width + 14);  // file bytes: .SVV listing
  if (inductors.count) text += RightAligned("Токи индуктивностей", inductors.width + 17);  // file bytes: .SVV listing
  if (digital.count) text += RightAligned("Уровни узлов", digital.width + 5);  // file bytes: .SVV listing
  text += "\n";
  const auto cell = [](int i, const ListingColumn& c) { return c.name(i); };
  // Runs to the longest column. In shorter ones the value is empty beyond their count, and the
  // padding to 13 keeps the columns to the right in line.
  for (int i = 1; i <= StateRowCount(); ++i) {
    text += " ";
    if (nodes.count) text += FormatText("%-*.*s %-13s", nodes.width, nodes.width, cell(i, nodes), nodes.value(i));
    if (inductors.count)
      text += FormatText("   %-*.*s %-13s", inductors.width, inductors.width, cell(i, inductors), inductors.value(i));
    if (digital.count) text += FormatText("   %-*.*s %s", digital.width, digital.width, cell(i, digital), digital.value(i));
    text += "\n";
  }
  return text;
}

int PrintStateVariables(AnalysisView& view, double time, double tmin) {
  std::string path = view.documentPath;
  ReplaceExtension(path, "SVV");
  TextStream out;
  int st = out.OpenReplace(path);
  if (st == 0) WriteAnalysisPageHeader(view, out);
  if (st == 0) st = out.WriteText(StateVariablesListing(view.analysisKind, time, tmin));
  // The file is closed whatever happened before, but a close error counts only if no earlier step
  // failed. Closing also comes before the viewer opens the file.
  if (const int closed = out.Close(); st == 0) st = closed;
  if (st) {
    ReportMessage("EM", st, "File:", path);
    return status::kAlreadyReported;
  }
  view.windows->ShowTextFile(path);
  return status::kOk;
}

namespace {

// One statement's items; an item that would pass the width starts a
// continuation line, whose "+ " counts as 2.
class IcStatement {
 public:
  explicit IcStatement(int width) : width_(width) {}
  void Add(const std::string& item) {
    // At width 20, ".IC" and two items of 7 characters reach 17; a third would make 24, so it
    // moves to a new line whose length becomes 2 + 7 = 9. An item is never split, so one longer
    // than the width still overruns its line.
    if (length_ + static_cast<int>(item.size()) > width_) {
      text_ += "\r\n+ ";
      length_ = 2;
    }
    text_ += item;
    length_ += static_cast<int>(item.size());
    ++items_;
  }
  // Items are counted because the text is never empty: it starts as ".IC".
  bool Empty() const { return items_ == 0; }
  const std::string& Text() const { return text_; }

 private:
  int width_;
  std::string text_ = ".IC";
  int length_ = 3;
  int items_ = 0;
};

}  // namespace

// Nodes without a label or name are left out, and a kind with no items yields no statement. Values
// are printed with %g, hence with six significant digits.
std::vector<std::string> BuildIcStatements(int width) {
  IcStatement voltages(width), levels(width), currents(width);
  for (int node = 1; node <= StateNodeCount(); ++node)
    if (const std::string name = KnownNodeName(node); !name.empty())
      voltages.Add(FormatText(" V(%s)=%g", name, Value(Engine.Solution, node)));
  for (int node = 1; node <= StateDigitalNodeCount(); ++node)
    if (const std::string name = StateDigitalNodeName(node); !name.empty())
      levels.Add(FormatText(" D(%s)=%c", name, DigitalStateChar(Word(Digital.NodeState, node))));
  // Only an inductor of its own part can be named by an .IC statement again.
  int i = 0;
  for (const InductorRecord& l : Devices.InductorList.As<InductorRecord>()) {
    // Counts skipped windings as well, since InductorName expects the position in the whole list.
    ++i;
    if (l.Part) currents.Add(FormatText(" I(%s)=%g", InductorName(i), Value(Engine.Solution, l.BranchRow)));
  }
  std::vector<std::string> statements;
  for (const IcStatement* s : {&voltages, &levels, &currents})
    if (!s->Empty()) statements.push_back(s->Text());
  return statements;
}

// Unlike the free function of the same name, this one neither resets the engine first nor touches
// StateVariablesMode or StateVariablesChanged, and it takes the maximum step from the engine
// instead of the limit texts.
int AnalysisView::ReadStateVariables() {
  return ReadWriteStateFile(false, StateFileName(documentPath), Engine.MaxTimeStep, analysisKind == kTransientAnalysis);
}

bool AnalysisView::LoadsOperatingPoint() const { return SpiceReader().loadOperatingPoint; }

// The statements are built only after a yes. Each goes over as one string, with its continuation
// breaks inside.
bool AppendIcStatements(AnalysisView& view, CircuitDocument& document, int width) {
  if (view.Ask(kIcQuestion, "") != kAnswerYes) return false;
  for (const std::string& statement : BuildIcStatements(width)) AppendCircuitTextLine(document, statement);
  return true;
}
