/*
 * Checks the finished circuit for faults that would spoil a run: badly connected nodes, loops of
 * voltage-defining branches, nodes without a DC path to ground, cores with too few turns and parts
 * named like nodes. The loop and path checks reduce the device records to node pairs and walk them
 * as a graph, so they need the device lists filled. An error ends its check with one message and
 * kAlreadyReported. Two checks also change data: CheckCoreTurns stores the turns, and CheckDcPaths
 * may add resistors to ground. The name functions turn node numbers into text for the messages.
 */
#include "netlist/circuit_checks.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "circuit/circuit_object.h"
#include "circuit/pin_geometry.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "devices/bjt.h"
#include "devices/diode.h"
#include "devices/gaasfet.h"
#include "devices/jfet.h"
#include "devices/mosfet_instance.h"
#include "engine/behavioural_devices.h"
#include "engine/coupling_devices.h"
#include "engine/linear_devices.h"
#include "engine/poly_source_device.h"
#include "engine/source_devices.h"
#include "netlist/netlist_build.h"
#include "netlist/node_table.h"
#include "netlist/part_registration.h"
#include "netlist/spice_circuit.h"

namespace {

constexpr int kTooFewConnections = 10842;
constexpr int kUnconnectedAtod = 10855;
constexpr int kLoopFound = 10853;
constexpr int kPartNamesANode = 10866;
constexpr int kTooFewTurns = 10848;
constexpr int kNoDcPath = 10856;
constexpr int kNoDcPathAdded = 10861;
constexpr int kNoDcPathsAdded = 10862;
constexpr int kNoDcPaths = 10863;
// Nodes past this number are still counted but no longer named in the message.
constexpr int kListedNodeLimit = 9;

constexpr int kVoltageSourceKind = 30;

bool IsVoltageOutput(int kind) { return kind == 28 || kind == 29; }
// Kind 29 passes both tests, so DcBranches gives it an output pair and a control pair.
bool IsCurrentControlled(int kind) { return kind == 27 || kind == 29; }

// A branch between two nodes; `device` is the record it belongs to.
struct Branch {
  int a;
  int b;
  // Kept so that the message can name the part whose branch closed the loop.
  const DeviceRecord* device;
  int label;  // the branch's number in the walk, from 1; current sources take numbers too
};

// The voltage-defining branches in the order the loop check walks them.
// The four-terminal sources (Laplace, table, Laplace table) by their type.
bool DrivesVoltage(const FourTerminalSourceRecord& s) { return s.Type == kVofV || s.Type == kVofI; }
// A current-sensing input joins its two input nodes for DC; a voltage-sensing one does not.
bool SensesCurrent(const FourTerminalSourceRecord& s) { return s.Type == kIofI || s.Type == kVofI; }

// Used by the DC walk, where order does not matter. VoltageBranches names the three lists one by
// one because function sources come between them there.
constexpr DeviceList DeviceLists::* kFourTerminalLists[] = {&DeviceLists::LaplaceSourceList,
                                                            &DeviceLists::TableSourceList,
                                                            &DeviceLists::LaplaceTableList};

std::vector<Branch> VoltageBranches() {
  std::vector<Branch> branches;
  int i = 0;  // one count over all the lists, so that no two branches share a label
  // Every record of a list takes a number, a branch or not.
  auto add = [&](int a, int b, const DeviceRecord& device, bool isBranch) {
    ++i;
    if (isBranch) branches.push_back({a, b, &device, i});
  };
  // With the setting on, inductors take no numbers either; labels need to be unique and non-zero,
  // not the same from run to run.
  if (!NetlistBuild().settings.skipInductorLoops)
    for (const InductorRecord& l : Devices.InductorList.As<InductorRecord>()) add(l.NodePlus, l.NodeMinus, l, true);
  // A sine source enters from BranchNode, not NodePlus; DcBranches pairs BranchNode with both of
  // its outer nodes.
  for (const SineSourceRecord& s : Devices.SineSourceList.As<SineSourceRecord>()) add(s.BranchNode, s.NodeMinus, s, true);
  for (const PulseSourceRecord& s : Devices.PulseSourceList.As<PulseSourceRecord>()) add(s.NodePlus, s.NodeMinus, s, true);
  // The list holds other source kinds as well; those take a number but define no voltage.
  for (const SpiceSourceRecord& s : Devices.SpiceSourceList.As<SpiceSourceRecord>())
    add(s.NodePlus, s.NodeMinus, s, s.Kind == kVoltageSourceKind);
  for (const UserSourceRecord& s : Devices.UserSourceList.As<UserSourceRecord>()) add(s.NodePlus, s.NodeMinus, s, true);
  for (const ControlledSourceRecord& c : Devices.ControlledSourceList.As<ControlledSourceRecord>())
    add(c.OutputPlus, c.OutputMinus, c, IsVoltageOutput(c.Kind));
  for (const FourTerminalSourceRecord& s : Devices.LaplaceSourceList.As<FourTerminalSourceRecord>())
    add(s.OutputPlus, s.OutputMinus, s, DrivesVoltage(s));
  for (const FunctionSourceRecord& f : Devices.FunctionSourceList.As<FunctionSourceRecord>())
    add(f.OutputPlus, f.OutputMinus, f, f.IsVoltageSource());
  for (const FourTerminalSourceRecord& s : Devices.TableSourceList.As<FourTerminalSourceRecord>())
    add(s.OutputPlus, s.OutputMinus, s, DrivesVoltage(s));
  for (const FourTerminalSourceRecord& s : Devices.LaplaceTableList.As<FourTerminalSourceRecord>())
    add(s.OutputPlus, s.OutputMinus, s, DrivesVoltage(s));
  return branches;
}

enum class LabelResult { kNone, kChanged, kLoop };

// Labels: 0 is a node not reached, -1 the start node, anything else the number of the branch that
// reached the node. A branch whose number is already on one of its ends has been walked. If
// exactly one end is labelled the branch extends the walk; if both are, by other branches, there
// are two ways between them, which is a loop. Two sources across nodes 1 and 2 show it: from node
// 1 the first labels node 2, the second finds both ends labelled.
LabelResult LabelLoopBranch(std::vector<int>& labels, int a, int b, int label) {
  if (labels[a] == label || labels[b] == label) return LabelResult::kNone;
  int far;
  if (labels[a] != 0) {
    far = b;
  } else if (labels[b] != 0) {
    far = a;
  } else {
    return LabelResult::kNone;
  }
  // The start node takes the label of the first branch that leaves it.
  for (const int end : {a, b})
    if (labels[end] == -1) labels[end] = label;
  // A branch with both ends on one node also ends here: its far end is the node it started from,
  // which carries a label.
  if (labels[far] != 0) return LabelResult::kLoop;
  labels[far] = label;
  return LabelResult::kChanged;
}

// Labels outwards from the start node until nothing changes; the branch
// that closed a loop, or null.
const Branch* FindLoopFrom(const std::vector<Branch>& branches, int start, int nodeCount) {
  // Ground is node 0 and takes part like any other node, hence one entry more than nodeCount.
  std::vector<int> labels(static_cast<std::size_t>(nodeCount) + 1, 0);
  labels[start] = -1;
  // Several passes are needed because branches come in list order. With (2,3) listed before (1,2)
  // and the start at 1, the first pass reaches node 2 and the second node 3. It ends because each
  // change labels a node that had none.
  for (bool changed = true; changed;) {
    changed = false;
    for (const Branch& branch : branches) {
      const LabelResult result = LabelLoopBranch(labels, branch.a, branch.b, branch.label);
      if (result == LabelResult::kLoop) return &branch;
      changed = changed || result == LabelResult::kChanged;
    }
  }
  return nullptr;
}

using NodePairs = std::vector<std::pair<int, int>>;

// Each outer node to its inner one and the three inner nodes to one another.
void AddThreeTerminalPaths(NodePairs& pairs, const int (&outer)[3], const int (&inner)[3]) {
  // Six pairs in all. The outer nodes are joined through the inner ones, so a path to ground at
  // one terminal serves the other two.
  for (int i = 0; i < 3; ++i) pairs.emplace_back(outer[i], inner[i]);
  pairs.emplace_back(inner[0], inner[1]);
  pairs.emplace_back(inner[1], inner[2]);
  pairs.emplace_back(inner[0], inner[2]);
}

void AddSemiconductorPaths(NodePairs& pairs) {
  for (const DiodeRecord& d : Devices.DiodeList.As<DiodeRecord>()) {
    pairs.emplace_back(d.Anode, d.InternalAnode);
    pairs.emplace_back(d.InternalAnode, d.Cathode);
  }
  for (const BjtRecord& q : Devices.BjtList.As<BjtRecord>())
    AddThreeTerminalPaths(pairs, {q.Base, q.Emitter, q.Collector}, {q.BasePrime, q.EmitterPrime, q.CollectorPrime});
  for (const GaAsFetRecord& z : Devices.GaAsFetList.As<GaAsFetRecord>())
    AddThreeTerminalPaths(pairs, {z.Gate, z.Drain, z.Source}, {z.GatePrime, z.DrainPrime, z.SourcePrime});
  // There is no inner gate node here: the gate is paired directly with the inner drain and source.
  for (const JfetRecord& j : Devices.JfetList.As<JfetRecord>()) {
    pairs.emplace_back(j.Drain, j.DrainPrime);
    pairs.emplace_back(j.Source, j.SourcePrime);
    pairs.emplace_back(j.DrainPrime, j.SourcePrime);
    pairs.emplace_back(j.Gate, j.DrainPrime);
    pairs.emplace_back(j.Gate, j.SourcePrime);
  }
  for (const MosfetInstance& m : Devices.MosfetList.As<MosfetInstance>()) {
    // GatePrime appears in no other pair, so a MOSFET gives its gate no path to drain, source or
    // bulk. A node that touches nothing but gates counts as floating.
    pairs.emplace_back(m.Gate, m.GatePrime);
    pairs.emplace_back(m.Drain, m.DrainPrime);
    pairs.emplace_back(m.Source, m.SourcePrime);
    pairs.emplace_back(m.Bulk, m.BulkPrime);
    pairs.emplace_back(m.DrainPrime, m.SourcePrime);
    pairs.emplace_back(m.DrainPrime, m.BulkPrime);
    pairs.emplace_back(m.SourcePrime, m.BulkPrime);
    // 0 means the instance has no such node. Pairing it anyway would join the inner source to
    // ground and hide a floating transistor.
    if (m.NqsNode) pairs.emplace_back(m.NqsNode, m.SourcePrime);
  }
}

// The DC branches: every pair of nodes joined by a device through which a DC
// current may flow and be set by node voltages.
NodePairs DcBranches() {
  NodePairs pairs;
  AddSemiconductorPaths(pairs);
  // The two pins of a port meet at its internal node, but no pair links port 1 to port 2, so each
  // side needs its own path to ground. The same holds for pins 0-1 and 2-3 of the lossy lines
  // below.
  for (const TlineRecord& t : Devices.TlineList.As<TlineRecord>()) {
    for (const int pin : {t.Port1Plus, t.Port1Minus}) pairs.emplace_back(pin, t.Internal1);
    for (const int pin : {t.Port2Plus, t.Port2Minus}) pairs.emplace_back(pin, t.Internal2);
  }
  for (const LossyLineRecord& t : Devices.LtraList.As<LossyLineRecord>()) {
    pairs.emplace_back(t.Pins[0], t.Pins[1]);
    pairs.emplace_back(t.Pins[2], t.Pins[3]);
  }
  // Capacitors are absent on purpose of the check: a node between two capacitors has no DC path.
  for (DeviceList* list : {&Devices.ResistorList, &Devices.InductorList})
    for (const TwoTerminalRecord& r : list->As<TwoTerminalRecord>()) pairs.emplace_back(r.NodePlus, r.NodeMinus);
  // Other kinds in this list add no pair, so a node fed by nothing else is reported.
  for (const SpiceSourceRecord& s : Devices.SpiceSourceList.As<SpiceSourceRecord>())
    if (s.Kind == kVoltageSourceKind) pairs.emplace_back(s.NodePlus, s.NodeMinus);
  for (const PolySourceRecord& p : Devices.PolySourceList.As<PolySourceRecord>())
    if (p.Kind == 52 || p.Kind == 53) pairs.emplace_back(p.OutputPlus, p.OutputMinus);
  for (const ControlledSourceRecord& c : Devices.ControlledSourceList.As<ControlledSourceRecord>()) {
    if (IsVoltageOutput(c.Kind)) pairs.emplace_back(c.OutputPlus, c.OutputMinus);
    // With both control nodes 0 the pair would join ground to itself, so it is left out.
    if (IsCurrentControlled(c.Kind) && (c.ControlPlus || c.ControlMinus)) pairs.emplace_back(c.ControlPlus, c.ControlMinus);
  }
  for (const SineSourceRecord& s : Devices.SineSourceList.As<SineSourceRecord>()) {
    pairs.emplace_back(s.BranchNode, s.NodePlus);
    pairs.emplace_back(s.BranchNode, s.NodeMinus);
  }
  for (const PulseSourceRecord& s : Devices.PulseSourceList.As<PulseSourceRecord>()) pairs.emplace_back(s.NodePlus, s.NodeMinus);
  for (const UserSourceRecord& s : Devices.UserSourceList.As<UserSourceRecord>()) pairs.emplace_back(s.NodePlus, s.NodeMinus);
  for (const SampleHoldRecord& s : Devices.SampleHoldList.As<SampleHoldRecord>()) pairs.emplace_back(s.OutputPlus, s.OutputMinus);
  for (const FunctionSourceRecord& f : Devices.FunctionSourceList.As<FunctionSourceRecord>())
    if (f.IsVoltageSource()) pairs.emplace_back(f.OutputPlus, f.OutputMinus);
  // The output and input pairs are independent: a type that both drives a voltage and senses a
  // current adds two, one that does neither adds none.
  for (DeviceList DeviceLists::* list : kFourTerminalLists) {
    for (const FourTerminalSourceRecord& s : (Devices.*list).As<FourTerminalSourceRecord>()) {
      if (DrivesVoltage(s)) pairs.emplace_back(s.OutputPlus, s.OutputMinus);
      if (SensesCurrent(s)) pairs.emplace_back(s.InputPlus, s.InputMinus);
    }
  }
  // Just the switched side is joined; the control nodes need a path of their own.
  for (DeviceList* list : {&Devices.VoltageSwitchList, &Devices.CurrentSwitchList})
    for (const SmoothSwitchRecord& w : list->As<SmoothSwitchRecord>()) pairs.emplace_back(w.OutputPlus, w.OutputMinus);
  for (const RangeSwitchRecord& w : Devices.SwitchList.As<RangeSwitchRecord>()) pairs.emplace_back(w.OutputPlus, w.OutputMinus);
  return pairs;
}

// Whether each node 0..nodeCount reaches ground over the DC branches.
std::vector<bool> GroundedNodes(int nodeCount) {
  const std::size_t size = static_cast<std::size_t>(nodeCount) + 1;
  std::vector<std::vector<int>> neighbours(size);
  for (const auto& [a, b] : DcBranches()) {
    // Such numbers have no entry in the neighbour table and would index outside it.
    if (a < 0 || b < 0 || a > nodeCount || b > nodeCount) continue;
    neighbours[a].push_back(b);
    neighbours[b].push_back(a);
  }
  std::vector<bool> grounded(size, false);
  std::vector<int> work = {0};
  // A flood fill from ground. A node is marked before it is put on the work list, so it enters
  // once and rings of devices cannot keep the loop going.
  grounded[0] = true;
  while (!work.empty()) {
    const int node = work.back();
    work.pop_back();
    for (const int next : neighbours[node]) {
      if (grounded[next]) continue;
      grounded[next] = true;
      work.push_back(next);
    }
  }
  return grounded;
}

// The name of the first record of the number that `accepted` takes, in scope
// 1 if it has one there; the number itself when none.
std::string NameOfNumber(int node, bool (*accepted)(const NodeRecord&)) {
  // Remembers the first fitting record while the search goes on for one in scope 1. A number
  // without a fitting record comes back as digits, node 7 as "7".
  const NodeRecord* anyScope = nullptr;
  for (const NodeRecord& record : RunNodeTable().records) {
    if (record.number != node || !accepted(record)) continue;
    if (record.scope == 1) return record.name;
    if (!anyScope) anyScope = &record;
  }
  return anyScope ? anyScope->name : std::to_string(node);
}

// Digital nodes are numbered apart: their numbers name no analog node.
std::string AnalogNodeName(int node) {
  return NameOfNumber(node, [](const NodeRecord& record) { return record.domain != kDigitalDomain; });
}

// The first part with an analog pin on the node: digital pins carry numbers
// of their own, which may equal an analog node's.
const CircuitObject* FindPartOnNode(int node) {
  // May be null, since a device's internal node sits on no part's pin; the pointer leads into the
  // circuit's document and is not owned.
  for (const CircuitObject& part : NetlistBuild().circuit->document.objects) {
    if (!part.IsPart()) continue;
    for (std::size_t pin = 0; pin < part.nodes.size(); ++pin)
      if (part.nodes[pin] == node && !IsDigitalPin(part, static_cast<int>(pin))) return &part;
  }
  return nullptr;
}

int ReportDcPaths(const std::string& names, int count, const CircuitObject* part, bool added) {
  const NetlistBuildSettings& settings = NetlistBuild().settings;
  if (added) {
    if (!settings.addDcPathWarning) return status::kOk;
    // Taken afresh from the build state because the message call gets a non-const pointer to the
    // flag, while the reference above is const.
    int* flag = &NetlistBuild().settings.addDcPathWarning;
    const int code = count == 1 ? kNoDcPathAdded : kNoDcPathsAdded;
    if (part) ReportMessage("CNE", flag, part, code, names);
    else ReportMessage("CLE", flag, 1, code, names);
    return status::kOk;
  }
  const int code = count == 1 ? kNoDcPath : kNoDcPaths;
  // Without a part the other message form is used, with 1 in the part's place. Unlike the added
  // case this is an error and stops the caller.
  if (part) ReportMessage("NE", part, code, names);
  else ReportMessage("LE", 1, code, names);
  return status::kAlreadyReported;
}

}  // namespace

std::string NodeNameInScope(int node, int scope) {
  const std::vector<NodeRecord>& records = RunNodeTable().records;
  // Both searches run from the back, so the latest record wins, first in the asked scope and then
  // in any. NameOfNumber, in contrast, takes the first record.
  for (auto r = records.rbegin(); r != records.rend(); ++r)
    if (r->number == node && r->domain != 1 && r->scope == scope) return r->name;
  for (auto r = records.rbegin(); r != records.rend(); ++r)
    if (r->number == node && r->domain != 1) return r->name;
  return std::to_string(node);
}

// Strict mode counts every analog pin and reports a node with exactly one. The other mode leaves
// A-to-D pins out of the count and reports a node that has nothing else: two such pins alone on a
// node pass the strict check (2) but fail the other (0).
int CheckConnections(const SpiceCircuit& circuit, int nodeCount, bool strict) {
  constexpr int kAtod = 55;
  std::vector<int> count(static_cast<std::size_t>(nodeCount) + 1, 0);
  std::vector<const CircuitObject*> last(static_cast<std::size_t>(nodeCount) + 1, nullptr);
  for (const CircuitObject& part : circuit.document.objects) {
    if (!part.IsPart() || IsMacroOrSubckt(part)) continue;
    const bool atod = part.DeviceKindNumber() == kAtod;
    for (int pin = 0; pin < static_cast<int>(part.nodes.size()); ++pin) {
      const int node = part.nodes[static_cast<std::size_t>(pin)];
      // Ground is exempt, and digital pins are numbered apart, so counting them would credit an
      // unrelated analog node.
      if (node <= 0 || node > nodeCount || IsDigitalPin(part, pin)) continue;
      // Recorded even for a pin that is not counted, since the message for an unconnected A-to-D
      // node needs its part.
      last[static_cast<std::size_t>(node)] = &part;
      if (strict || !atod) ++count[static_cast<std::size_t>(node)];
    }
  }
  for (int node = 1; node <= nodeCount; ++node) {
    const CircuitObject* part = last[static_cast<std::size_t>(node)];
    const int n = count[static_cast<std::size_t>(node)];
    int code = 0;
    if (strict && n == 1) code = kTooFewConnections;
    // A number that no pin uses has a count of 0 too, but no part, and is passed over. In strict
    // mode a count of 1 guarantees a part.
    if (!strict && n == 0 && part && part->DeviceKindNumber() == kAtod) code = kUnconnectedAtod;
    if (!code) continue;
    ReportMessage("NE", part, code, NodeNameInScope(node, part->scope));
    return status::kAlreadyReported;
  }
  return status::kOk;
}

// For an inductor on a core the value is taken as its number of turns: 10 is stored as 10 turns,
// 0.5 gives 10848. Inductors without a core are left untouched.
int CheckCoreTurns() {
  for (InductorRecord& inductor : Devices.InductorList.As<InductorRecord>()) {
    if (!inductor.Core) continue;
    if (inductor.Value < 1.0) {
      ReportMessage("NE", inductor.Part, kTooFewTurns);
      return status::kAlreadyReported;
    }
    inductor.Turns = inductor.Value;
  }
  return status::kOk;
}

int WarnPartNodeNames(const SpiceCircuit& circuit) {
  if (circuit.RunInProgress()) return status::kOk;
  for (const CircuitObject& part : circuit.document.objects) {
    // A negative result from NameHash means the part's name matches no node. The first match is
    // reported and ends the search, and the function returns 0 either way, so the run goes on.
    if (!part.IsPart() || part.scopedName.empty() || NameHash(part.scopedName) < 0) continue;
    ReportMessage("NE", &part, kPartNamesANode);
    break;
  }
  return status::kOk;
}

// Takes records of any domain, digital ones included, unlike AnalogNodeName.
std::string NodeNameByNumber(int node) { return NameOfNumber(node, [](const NodeRecord&) { return true; }); }

int CheckVoltageLoops(int nodeCount) {
  const std::vector<Branch> branches = VoltageBranches();
  // Nodes that no voltage branch touches are not worth a start. The others are each tried, because
  // labels spread only within the group of branches connected to the start.
  std::vector<bool> marked(static_cast<std::size_t>(nodeCount) + 1, false);
  for (const Branch& branch : branches)
    if (branch.a >= 0 && branch.b >= 0 && branch.a <= nodeCount && branch.b <= nodeCount)
      marked[branch.a] = marked[branch.b] = true;
  for (int start = 0; start <= nodeCount; ++start) {
    if (!marked[start]) continue;
    if (const Branch* loop = FindLoopFrom(branches, start, nodeCount)) {
      // Names the part whose branch closed the loop, which depends on the list order; the other
      // parts of the loop are not listed.
      ReportMessage("NE", loop->device->Part, kLoopFound);
      return status::kAlreadyReported;
    }
  }
  return status::kOk;
}

int CheckDcPaths(int nodeCount) {
  const NetlistBuildState& build = NetlistBuild();
  const bool add = build.settings.dynamicDc || build.settings.addDcPath;
  // Worked out once, before any resistor is added. In a floating group of three nodes each one
  // therefore gets its own resistor, not just the first.
  const std::vector<bool> grounded = GroundedNodes(nodeCount);
  std::string names;
  int count = 0;
  const CircuitObject* part = nullptr;
  for (int node = 1; node <= nodeCount; ++node) {
    if (grounded[node]) continue;
    if (++count <= kListedNodeLimit) {
      if (!names.empty()) names += ", ";
      names += AnalogNodeName(node);
      // The last listed node that has a part decides which part the message names; nodes without
      // one leave the earlier choice in place.
      if (const CircuitObject* onNode = FindPartOnNode(node)) part = onNode;
    }
    // Runs for nodes beyond the listing limit as well, as the limit concerns the message alone.
    if (add) NewResistorDevice(0, node, build.inverseGmin, 0);
  }
  // dynamicDc also sets add, so in that mode the resistors go in without a message and the result
  // is 0.
  if (count == 0 || build.settings.dynamicDc) return add ? status::kOk : (count ? status::kAlreadyReported : status::kOk);
  return ReportDcPaths(names, count, part, add);
}
