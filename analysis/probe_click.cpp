// Clicks in probe mode: what lies under the click becomes a probe curve (a
// node, a differential voltage between two nodes, a part's quantity, a pin
// pair of a transistor, a power or energy figure), plotted from the saved
// run.

#include <algorithm>
#include <array>
#include <string_view>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/probe_curve.h"
#include "analysis/probe_mode.h"
#include "analysis/probe_plot_groups.h"
#include "analysis/probe_settings.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/message_text.h"
#include "core/status_codes.h"
#include "core/text_compare.h"
#include "expr/name_lookups.h"

namespace {

constexpr int kClickPrompt = 17910;  // "Click on a node or a part."
constexpr std::size_t kPromptSize = 256;
constexpr std::size_t kMaxVariableLines = 1000;

// What became of a click.
constexpr int kClickDone = 0;
constexpr int kClickFirstNode = 1;  // the first node of a differential voltage is pending
constexpr int kClickRetry = 2;      // plot the object under the click without the pin lookup

// The model types whose pins are probed in pairs.
constexpr std::array<std::string_view, 7> kTransistorModelTypes = {"NPN", "PNP", "NMOS", "PMOS", "NJF", "PJF",
                                                                     "GASFET"};

bool IsTransistor(const ProbeHit& hit) {
  return std::find(kTransistorModelTypes.begin(), kTransistorModelTypes.end(), hit.modelType) !=
         kTransistorModelTypes.end();
}

std::string ClickPrompt() {
  std::string text;
  int code = kClickPrompt;
  GetMessageText(text, kPromptSize, code);
  return text;
}

char FirstLetter(const std::string& name) { return name.empty() ? ' ' : name.front(); }

}  // namespace

// The power or energy choice of the curve's variables: the axis and whether
// it is power.
bool ProbeMode::IsPowerOrEnergyVariable(bool& vertical, bool& power) const {
  const ProbeCurve& curve = ProbeCurves().back();
  const int kind = Kind();
  const int y = curve.verticalVariable;
  const int x = curve.horizontalVariable;
  if (kind == kTransientAnalysis && (y == kProbeTransientEnergyY || y == kProbeTransientPowerY)) {
    vertical = true;
    power = y == kProbeTransientPowerY;
    return true;
  }
  if (kind == kTransientAnalysis && (x == kProbeTransientEnergyX || x == kProbeTransientPowerX)) {
    vertical = false;
    power = x == kProbeTransientPowerX;
    return true;
  }
  if (kind == kDcAnalysis && (y == kProbeDcPowerY || x == kProbeDcPowerX)) {
    vertical = y == kProbeDcPowerY;
    power = true;
    return true;
  }
  return false;
}

void ProbeMode::ProbeClickToPlot(ProbeSchematic& schematic, ProbePoint point, int flags) {
  if (IsSavedRunStale()) RebuildProbeRun();
  bool pinLookup = true;
  int outcome = kClickRetry;
  while (outcome == kClickRetry) {
    if (!AddClickedCurve(flags)) return;
    outcome = ClickOnObject(schematic, point, flags, pinLookup);
    pinLookup = false;
  }
  if (outcome != kClickFirstNode) pendingFirstNode = -1;
}

// The curve a click makes, initialised afresh at the end of the list; the
// second click of a differential voltage completes the curve the first one
// made. False when the list cannot grow.
bool ProbeMode::AddClickedCurve(int flags) {
  std::vector<ProbeCurve>& curves = ProbeCurves();
  if (pendingFirstNode < 0 || curves.empty()) {
    if (Settings().trace == kProbeOneTrace && !(flags & kProbeCtrl)) curves.clear();
    if (TruncateProbeCurveList(Kind(), static_cast<int>(curves.size()) + 1)) {
      ReportMessage("E", status::kInsufficientMemory);
      return false;
    }
  }
  InitProbeCurve(Kind(), curves.back(), static_cast<int>(curves.size()) - 1);
  return true;
}

void ProbeMode::ProbeTextToPlot(ProbeTextCircuit& text, std::string_view partName, std::string_view word,
                                bool isPart, int flags) {
  if (IsSavedRunStale()) RebuildProbeRun();
  if (!AddClickedCurve(flags)) return;
  int outcome = kClickDone;
  const std::optional<ProbeHit> part = text.FindPart(partName);
  if (Kind() == kAcAnalysis && IsProbeNoiseSelected())
    outcome = PlotClickedCurve(-1, false);
  else if (part)
    outcome = TextOnPart(*part, word, isPart, flags);
  else
    outcome = PlotClickedCurve(-1, false);
  if (outcome != kClickFirstNode) pendingFirstNode = -1;
}

// A word of a part's line: the part's name gives its variables, a node name
// the node of the pin on it.
int ProbeMode::TextOnPart(const ProbeHit& part, std::string_view word, bool isPart, int flags) {
  ProbeCurve& curve = ProbeCurves().back();
  if (!isPart) {
    const auto pin = std::find_if(part.pinNodes.begin(), part.pinNodes.end(),
                                  [&](const ProbePin& p) { return SameTextNoCase(ProbeNodeName(p.node), word); });
    if (pin == part.pinNodes.end()) return PlotClickedCurve(-1, false);
    if ((flags & kProbeShift) && pendingFirstNode < 0 && !pin->digital) return RememberFirstNode(pin->node);
    curve.digital = pin->digital;
    return PlotClickedCurve(pin->node, false);
  }
  curve.partName = part.partName;
  pendingFirstNode = -1;
  bool vertical = true, power = true;
  if (IsPowerOrEnergyVariable(vertical, power)) {
    AddProbePowerCurve(vertical, &part, power);
    return kClickDone;
  }
  if (part.pinNodes.size() > 2 || part.macroOrSubckt)
    SelectProbePartVariables(part);
  else
    SelectProbeDeviceVariable(part);
  return kClickDone;
}

// A click on the schematic for the last curve of the list: a pin's node, a
// named wire, a node text or a part gives the curve; a Shift click on a node
// remembers the first of a difference; power and energy variables add a
// power curve.
int ProbeMode::ClickOnObject(ProbeSchematic& schematic, ProbePoint point, int flags, bool pinLookup) {
  ProbeCurve& curve = ProbeCurves().back();
  const bool shift = (flags & kProbeShift) != 0;
  int node = -1;
  bool pinNode = false;
  if (pinLookup) {
    if (const std::optional<ProbePin> pin = schematic.FindPinNodeAtPoint(point)) {
      if (shift && pendingFirstNode < 0 && !pin->digital) return RememberFirstNode(pin->node);
      node = pin->node;
      curve.digital = pin->digital;
      pinNode = true;
    }
  }
  if (!(Kind() == kAcAnalysis && IsProbeNoiseSelected())) {
    const ProbeHit hit = schematic.HitTestObject(point);
    if (hit.kind == ProbeHit::kNamedWire) {
      node = hit.node;
      curve.digital = hit.digital;
    } else if (hit.kind == ProbeHit::kNodeText) {
      if (shift && pendingFirstNode < 0 && !hit.digital) return RememberFirstNode(hit.node);
      node = hit.node;
      curve.digital = hit.digital;
    } else if (hit.kind == ProbeHit::kPart && hit.realDevice) {
      if (!TakePart(hit, point, node)) return kClickDone;
    }
    bool vertical = true, power = true;
    if (IsPowerOrEnergyVariable(vertical, power)) {
      AddProbePowerCurve(vertical, hit.kind == ProbeHit::kPart && hit.realDevice ? &hit : nullptr, power);
      return kClickDone;
    }
  }
  return PlotClickedCurve(node, pinNode);
}

int ProbeMode::RememberFirstNode(int node) {
  pendingFirstNode = node;
  windows_.ShowPrompt(FormatText("First node is %s. Click again for the second node.", ProbeNodeName(node)));
  return kClickFirstNode;
}

// A real part: its name, its first pin's node when it has two, its digital
// class, and for a transistor the pin pair nearest the click. False when a
// list of its variables took over the click.
bool ProbeMode::TakePart(const ProbeHit& hit, ProbePoint point, int& node) {
  ProbeCurve& curve = ProbeCurves().back();
  if (hit.pinNodes.size() == 2) node = hit.pinNodes[0].node;
  curve.partName = hit.partName;
  curve.digital = hit.digitalClass;
  pendingFirstNode = -1;
  if (hit.digitalClass == 1 || hit.macroOrSubckt) {
    SelectProbePartVariables(hit);
    return false;
  }
  if (!IsTransistor(hit)) return true;
  const std::optional<std::pair<int, int>> pair = FindProbePinPair(hit.pins, point, hit.pinsByName);
  if (!pair || static_cast<std::size_t>(std::max(pair->first, pair->second)) >= hit.pinNames.size()) return true;
  curve.pinLetters = {FirstLetter(hit.pinNames[static_cast<std::size_t>(pair->first)]),
                      FirstLetter(hit.pinNames[static_cast<std::size_t>(pair->second)])};
  return true;
}

int ProbeMode::PlotClickedCurve(int node, bool pinNode) {
  ProbeCurve& curve = ProbeCurves().back();
  const bool noise = Kind() == kAcAnalysis && IsProbeNoiseSelected();
  const bool found = node >= 0 || !curve.partName.empty();
  if (found || noise) {
    curve.node = node;
    if (pendingFirstNode >= 0) {
      curve.node = pendingFirstNode;
      curve.secondNode = node;
    }
    view_.probeState = kProbeRerunRequested;
    if (RunProbeAnalysis() == 0) return kClickDone;
  }
  DropNewCurve();
  if (pendingFirstNode >= 0) {
    pendingFirstNode = -1;
    windows_.ShowPrompt(ClickPrompt());
    return kClickDone;
  }
  if (pinNode && found) return kClickRetry;
  ReplotProbe();
  return kClickDone;
}

int ProbeMode::AddProbeCurveForText(const std::string& text, int axis) {
  std::vector<ProbeCurve>& curves = ProbeCurves();
  if (TruncateProbeCurveList(Kind(), static_cast<int>(curves.size()) + 1)) {
    ReportMessage("E", status::kInsufficientMemory);
    return 1;
  }
  (axis == 0 ? curves.back().userX : curves.back().userY) = text;
  return 0;
}

// Each chosen line becomes a curve: of its node when the line is a node's,
// else of its text as the Y expression.
void ProbeMode::AddChosenCurves(const std::vector<std::string>& lines, const std::vector<ProbePin>& nodes,
                                const std::vector<std::string>& texts, int dialog, std::string_view caption) {
  const int oldCount = static_cast<int>(ProbeCurves().size());
  const std::vector<int> chosen = windows_.ChooseLines(dialog, caption, lines);
  bool failed = false;
  for (const int line : chosen) {
    if (line < 0 || line >= static_cast<int>(lines.size())) continue;
    const auto n = static_cast<std::size_t>(line);
    if (n < nodes.size()) {
      if (TruncateProbeCurveList(Kind(), static_cast<int>(ProbeCurves().size()) + 1)) {
        ReportMessage("E", status::kInsufficientMemory);
        failed = true;
        break;
      }
      ProbeCurves().back().node = nodes[n].node;
      ProbeCurves().back().digital = nodes[n].digital;
    } else if (AddProbeCurveForText(texts[n - nodes.size()], 1)) {
      failed = true;
      break;
    }
  }
  if (static_cast<int>(ProbeCurves().size()) > oldCount || failed) RunProbeForNewCurves(failed, oldCount);
}

void ProbeMode::SelectProbePartVariables(const ProbeHit& part) {
  const char letter = ProbeVariableLetter(Kind(), ProbeCurves().back().verticalVariable);
  DropNewCurve();
  std::vector<std::string> lines;
  std::vector<ProbePin> nodes;
  if (letter == 'V') {
    for (std::size_t i = 0; i < part.pinNodes.size() && nodes.size() < kMaxVariableLines; ++i) {
      const std::string pinName = i < part.pinNames.size() ? part.pinNames[i] : std::string();
      lines.push_back(pinName + "\t" + ProbeNodeName(part.pinNodes[i].node));
      nodes.push_back(part.pinNodes[i]);
    }
    for (std::size_t i = 0; i < part.innerNodes.size() && nodes.size() < kMaxVariableLines; ++i) {
      lines.push_back("\t" + ProbeNodeName(part.innerNodes[i].node));
      nodes.push_back(part.innerNodes[i]);
    }
  }
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < part.innerDevices.size() && lines.size() < kMaxVariableLines; ++i) {
    lines.push_back("\t" + part.innerDevices[i]);
    texts.push_back(std::string(1, letter) + "(" + part.innerDevices[i] + ")");
  }
  if (lines.empty()) return;
  AddChosenCurves(lines, nodes, texts, kSelectVariablesDialog, "Select Variables");
}

int ProbeMode::AddProbePowerCurve(bool vertical, const ProbeHit* part, bool power) {
  const std::string letter(1, power ? 'P' : 'E');
  const bool transient = Kind() == kTransientAnalysis;
  DropNewCurve();
  std::vector<std::string> candidates;
  if (part) {
    if (part->storesPower && transient) candidates.push_back(letter + "S(" + part->partName + ")");
    if (part->dissipatesPower) candidates.push_back(letter + "D(" + part->partName + ")");
    if (part->generatesPower) candidates.push_back(letter + "G(" + part->partName + ")");
    if (candidates.empty()) return status::kAlreadyReported;
  } else {
    // A click on empty space: the circuit's totals.
    if (transient) candidates.push_back(letter + "ST");
    candidates.push_back(letter + "DT");
    candidates.push_back(letter + "GT");
  }
  const int axis = vertical ? 1 : 0;
  const int oldCount = static_cast<int>(ProbeCurves().size());
  if (part && candidates.size() == 1) {
    bool failed = AddProbeCurveForText(candidates.front(), axis) != 0;
    RunProbeForNewCurves(failed, oldCount);
    return 0;
  }
  const std::string caption = std::string(power ? "Power" : "Energy") + (vertical ? " Vertical" : " Horizontal");
  const std::vector<int> chosen = windows_.ChooseLines(kPowerEnergyDialog, caption, candidates);
  bool failed = false;
  for (const int line : chosen)
    if (line >= 0 && line < static_cast<int>(candidates.size()) && !failed)
      failed = AddProbeCurveForText(candidates[static_cast<std::size_t>(line)], axis) != 0;
  if (static_cast<int>(ProbeCurves().size()) == oldCount && !failed) return status::kAlreadyReported;
  RunProbeForNewCurves(failed, oldCount);
  return 0;
}

void ProbeMode::SelectProbeDeviceVariable(const ProbeHit& part) {
  const ProbeCurve& curve = ProbeCurves().back();
  const char letter = ProbeVariableLetter(Kind(), curve.verticalVariable);
  const bool ac = Kind() == kAcAnalysis;
  const std::string_view wrapper = ac ? ProbeFunctionName(curve.verticalFunction) : std::string_view();
  std::vector<std::string> names;
  ListPartVariableNames(part.partName, part.variableMask, letter, &names, wrapper, ac);
  DropNewCurve();
  if (names.empty()) return;
  if (names.size() == 1) {
    const int oldCount = static_cast<int>(ProbeCurves().size());
    bool failed = AddProbeCurveForText(names.front(), 1) != 0;
    RunProbeForNewCurves(failed, oldCount);
    return;
  }
  AddChosenCurves(names, {}, names, kSelectDeviceVariableDialog, "Select Variables");
}
