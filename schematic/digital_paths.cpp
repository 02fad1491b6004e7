/*
 * Walks the fan-out tables of the digital simulator from a starting gate and stores the ways
 * through the plain and three-state gates as lists of device numbers. A trace function calls
 * Reset, reserves an empty path and lets TracePathsFrom and FollowNet extend and fork it; the
 * list, delay and highlight functions then read the stored paths. Device numbers index the live
 * tables, so stored paths lose their meaning once those tables are rebuilt or reset. Wires are
 * searched separately, by geometry, when a path is marked on the drawing.
 */
#include "schematic/digital_paths.h"

#include <algorithm>
#include <cstdio>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/part_attributes.h"
#include "circuit/pin_geometry.h"
#include "core/format_number.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_metrics.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/digital_primitives.h"
#include "schematic/cir_draw.h"

namespace {

const DigitalCircuit& D = Digital;

constexpr int kPollInterval = 1024;  // tracing steps between two stop polls
constexpr int kDelayWidth = 8;       // characters of each delay column at least

bool IsGate(int device) { return device >= 1 && device <= D.DeviceCount; }

// Paths pass through the plain and the three-state gates only.
bool PassesThrough(int device) {
  // A device of another model type can be a path's first entry but is never added later, so a path
  // that runs into a flip-flop ends at the gate before it.
  if (!IsGate(device)) return false;
  const int modelType = D.DeviceModelType[device];
  return modelType == digital_model::kUgate || modelType == digital_model::kUtgate;
}

bool StartsPaths(int device) {
  const int modelType = D.DeviceModelType[device];
  return digital_kind::IsStimulus(D.DeviceKindOf[device]) || modelType == digital_model::kUeff ||
         modelType == digital_model::kUgff;
}

// The device's output nets in pin order.
std::vector<int> OutputNets(int device) {
  std::vector<int> nets;
  // Outputs count from 1 and are read from the highest down, so the net FollowNet continues along,
  // the first one here, belongs to the highest-numbered output.
  for (int i = D.Outputs(device); i >= 1; --i) nets.push_back(D.OutputNode(device, i));
  return nets;
}

// Net 0 stands for no net. The upper bound keeps FanoutStart[net + 1], the end of the net's slots,
// readable.
bool HasFanout(int net) { return net >= 1 && net <= D.NodeCount; }

CircuitObject* DocumentPart(CircuitDocument& circuit, const CircuitObject* part) {
  for (CircuitObject& object : circuit.objects)
    if (&object == part) return &object;
  return nullptr;
}

// Appends blanks until the text is wider than the width.
void PadToWidth(const TextMeasurer& measurer, std::string& text, int width) {
  while (measurer.TextWidth(text) <= width) text.push_back(' ');
}

std::string FormatDelay(double seconds, const NumberFormat& format) {
  std::string text;
  FormatNumber(text, seconds, format.digits, format.style, kFormatSecondSuffixSet);
  TrimSpaces(text);
  if (text.size() < kDelayWidth) text.insert(0, kDelayWidth - text.size(), ' ');
  return text;
}

}  // namespace

int GateIndexOf(const CircuitObject* part) {
  if (part == nullptr) return 0;
  for (int device = 1; device <= D.DeviceCount; ++device)
    if (D.DevicePart[device] == part) return device;
  return 0;
}

std::optional<ShapePoint> PinPositionOnNode(const CircuitObject& part, int node) {
  for (size_t pin = 0; pin < part.nodes.size(); ++pin)
    if (part.nodes[pin] == node) return GetPinPosition(&part, static_cast<int>(pin));
  return std::nullopt;
}

// A depth-first search with its own stack: a level holds a point and the next wire to try there. A
// wire is followed at most once in the whole search, so loops of wires end. Wires connect only
// where end coordinates are equal; one that merely passes through a point does not count.
bool MarkWireRoute(CircuitDocument& circuit, int page, ShapePoint from, ShapePoint to) {
  std::vector<CircuitObject*> wires;
  for (CircuitObject& object : circuit.objects)
    if (object.IsWire() && object.page == page) wires.push_back(&object);
  std::vector<bool> visited(wires.size(), false);
  struct Level {
    ShapePoint at;
    size_t next = 0;
  };
  std::vector<Level> levels{{from}};
  std::vector<size_t> route;  // the wire that led to each level after the first
  while (!levels.empty()) {
    Level& level = levels.back();
    bool deeper = false;
    while (level.next < wires.size() && !deeper) {
      const size_t i = level.next++;
      const CircuitObject& wire = *wires[i];
      const ShapePoint first{wire.x1, wire.y1}, second{wire.x2, wire.y2};
      if (visited[i] || (first != level.at && second != level.at)) continue;
      visited[i] = true;
      const ShapePoint other = first == level.at ? second : first;
      route.push_back(i);
      if (other == to) {
        for (const size_t w : route) wires[w]->style.state |= kStatePathMarked;
        return true;
      }
      levels.push_back({other});
      deeper = true;
    }
    if (deeper) continue;
    levels.pop_back();
    // The start level has no wire leading to it, so route is one shorter than levels and already
    // empty when the last level goes.
    if (!route.empty()) route.pop_back();
  }
  return false;
}

// Counts tracing steps and calls the callback on every 1024th; Reset sets the counter so that the
// first step of a trace polls at once.
bool DigitalPathList::StopNow() {
  if (++polls_ < kPollInterval) return false;
  polls_ = 0;
  return stopRequested && stopRequested();
}

int DigitalPathList::AddPath(std::vector<int> entries) {
  entries_ += static_cast<std::int64_t>(entries.size());
  paths_.push_back(std::move(entries));
  return static_cast<int>(paths_.size()) - 1;
}

int DigitalPathList::TracePathsFrom(int gate, int& current) {
  const std::vector<int> nets = OutputNets(gate);
  if (nets.empty()) {
    paths_.pop_back();  // the path the caller reserved
    return 0;
  }
  for (size_t n = 0; n < nets.size(); ++n) {
    if (n > 0) current = AddPath({});
    paths_[static_cast<size_t>(current)] = {gate};
    ++entries_;
    if (const int status = FollowNet(current, nets[n], 1)) return status;
  }
  return 0;
}

// Each fan-out slot of the net continues the path with its gate and follows
// that gate's first output net; the first slot extends the current path,
// every later one forks a path sharing the entries before it. A slot already
// on the way being followed is skipped, so loops end.
int DigitalPathList::FollowNet(int& current, int net, int depth) {
  struct Level {
    int net;
    int depth;
    int slot;
    int held;  // the slot being followed below this level; -1 none
  };
  auto levelOf = [](int n, int d) { return Level{n, d, HasFanout(n) ? D.FanoutStart[n] : 0, -1}; };
  std::vector<Level> levels{levelOf(net, depth)};
  while (!levels.empty()) {
    Level& level = levels.back();
    // Control is back from the slot this level had followed, so the slot may be used again on
    // other ways.
    if (level.held >= 0) following_[static_cast<size_t>(level.held)] = false;
    level.held = -1;
    if (StopNow()) return status::kStoppedByUser;
    if (!HasFanout(level.net) || level.slot >= D.FanoutStart[level.net + 1]) {
      levels.pop_back();
      continue;
    }
    const int slot = level.slot++;
    const int gate = D.FanoutDevice[static_cast<size_t>(slot)];
    if (following_[static_cast<size_t>(slot)] || !PassesThrough(gate)) continue;
    // Example: gate 1 drives slots with gates 2 and 3. The first slot turns {1} into {1, 2}; the
    // second copies the first depth = 1 entries and becomes {1, 3}. If gate 2 cannot be passed,
    // {1} stays in the list beside {1, 3}.
    if (slot != D.FanoutStart[level.net]) {
      // Deeper levels may have moved current to another fork, but its first level.depth entries
      // are still the ones that lead here.
      const std::vector<int>& shared = paths_[static_cast<size_t>(current)];
      current = AddPath(std::vector<int>(shared.begin(), shared.begin() + level.depth));
    }
    std::vector<int>& path = paths_[static_cast<size_t>(current)];
    if (path.size() < static_cast<size_t>(level.depth) + 1) {
      // AddPath already counted a fork's copied entries, so only the growth is added.
      entries_ += static_cast<std::int64_t>(level.depth) + 1 - static_cast<std::int64_t>(path.size());
      path.resize(static_cast<size_t>(level.depth) + 1);
    }
    path[static_cast<size_t>(level.depth)] = gate;
    // The path that crosses the limit keeps its new entry. An early return leaves slots set in
    // following_, and the Reset of the next trace clears them.
    if (entries_ > kMaxPathEntries) return status::kInsufficientMemory;
    following_[static_cast<size_t>(slot)] = true;
    level.held = slot;
    const std::vector<int> nets = OutputNets(gate);
    // A gate without outputs gets net 0, whose level is popped in the next step and so ends the
    // path.
    levels.push_back(levelOf(nets.empty() ? 0 : nets.front(), level.depth + 1));
  }
  return 0;
}

void DigitalPathList::Reset() {
  paths_.clear();
  entries_ = 0;
  polls_ = kPollInterval - 1;  // the first step reads the keys
  following_.assign(D.FanoutDevice.size(), false);
  delays_.Build();
}

int DigitalPathList::TraceFrom(int gate) {
  Reset();
  if (!IsGate(gate)) return 0;
  int current = AddPath({});
  return TracePathsFrom(gate, current);
}

int DigitalPathList::TraceBetween(int from, int to) {
  const int status = TraceFrom(from);
  // Works on a stopped or limited trace too. For the target 7, {1, 4, 7, 9} and {1, 4, 7, 8} both
  // become {1, 4, 7}, and the second is dropped as repeated. k moves on only when a path is kept,
  // since erasing brings the next one to k.
  for (size_t k = 0; k < paths_.size();) {
    std::vector<int>& path = paths_[k];
    const auto arrival = std::find(path.begin(), path.end(), to);
    if (arrival != path.end()) path.erase(arrival + 1, path.end());
    const bool repeated = std::find(paths_.begin(), paths_.begin() + static_cast<std::ptrdiff_t>(k), path) !=
                          paths_.begin() + static_cast<std::ptrdiff_t>(k);
    if (arrival != path.end() && !repeated)
      ++k;
    else
      paths_.erase(paths_.begin() + static_cast<std::ptrdiff_t>(k));
  }
  return status;
}

int DigitalPathList::TraceAll() {
  Reset();
  for (int gate = 1; gate <= D.DeviceCount; ++gate) {
    if (!StartsPaths(gate)) continue;
    int current = AddPath({});
    const int status = TracePathsFrom(gate, current);
    if (status == status::kInsufficientMemory) paths_.clear();
    if (status != 0) return status;
  }
  return 0;
}

PathDelaySums DigitalPathList::SumDelays(int path) const {
  const std::vector<int>& gates = paths_[static_cast<size_t>(path)];
  // The delay of the change that starts at the level; the level becomes the
  // one the path ends with.
  auto sum = [&](int& level) {
    std::int64_t total = 0;
    for (const int gate : gates) {
      // The level is turned before the delay is added, because the delay is looked up by the
      // gate's output level. One inverting gate with 5 ticks to high and 3 to low: starting low
      // ends high with 5, starting high ends low with 3, so the sums are 5 and 3 ticks.
      if (IsInvertingKind(D.DeviceKindOf[gate])) level = LevelComplement(level);
      total += delays_.OutputDelay(gate, level);
    }
    return static_cast<double>(total) * kPathDelayTick;
  };
  int endFromLow = digital_state::kLow, endFromHigh = digital_state::kHigh;
  const double fromLow = sum(endFromLow);
  const double fromHigh = sum(endFromHigh);
  if (endFromLow == digital_state::kHigh) return {fromLow, fromHigh};
  return {fromHigh, fromLow};
}

std::string DigitalPathList::FormatPathDelays(int path, const NumberFormat& format) const {
  const PathDelaySums sums = SumDelays(path);
  return FormatDelay(sums.lowToHigh, format) + "  " + FormatDelay(sums.highToLow, format);
}

std::vector<PathListLine> DigitalPathList::ListLines(const TextMeasurer& measurer,
                                                      const PathListLayout& layout) const {
  const int numberWidth = measurer.TextWidth("0000 ");
  const std::string delayHeader = "LH-Delay  HL-Delay";
  const int pathEnd =
      layout.clientRight - (2 * layout.scrollBarWidth + layout.clientLeft + measurer.TextWidth(delayHeader));
  std::vector<PathListLine> lines;
  std::string header = "No.";
  PadToWidth(measurer, header, numberWidth);
  header += "Path";
  PadToWidth(measurer, header, pathEnd);
  lines.push_back({header + delayHeader, -1});
  for (size_t i = 0; i < paths_.size(); ++i) {
    const int index = static_cast<int>(i);
    char number[16];
    std::snprintf(number, sizeof number, "%4.4d", index);
    std::string line = number;
    PadToWidth(measurer, line, numberWidth);
    const std::string delays = FormatPathDelays(index, layout.delayFormat);
    bool placed = false;
    // Puts the delays on the first line of a path, whether that line is closed by a wrap or by the
    // end of the path; later calls do nothing.
    auto place = [&] {
      if (placed) return;
      PadToWidth(measurer, line, pathEnd);
      line += delays;
      placed = true;
    };
    for (const int gate : paths_[i]) {
      const CircuitObject* part = D.DevicePart[static_cast<size_t>(gate)];
      if (FindPartAttribute(part, kAttrPart) == nullptr) {
        line += "#####";
        continue;
      }
      const std::string name(GetPartAttribute(part, kAttrPart));
      // A name too wide for even an empty line still goes out, on a continuation line after the
      // wrap, and reaches past the column.
      if (measurer.TextWidth(name) + measurer.TextWidth(line) > pathEnd) {
        place();
        lines.push_back({line, index});
        line.clear();
        PadToWidth(measurer, line, numberWidth);
      }
      line += name + " ";
    }
    place();
    lines.push_back({line, index});
  }
  return lines;
}

// Adds marks without clearing earlier ones, so the caller deselects first. Parts are marked
// whatever page they are on, wires on the given page only.
void DigitalPathList::HighlightPath(CircuitDocument& circuit, int page, int path) const {
  const std::vector<int>& gates = paths_[static_cast<size_t>(path)];
  for (size_t i = 0; i < gates.size(); ++i) {
    const CircuitObject* own = D.DevicePart[static_cast<size_t>(gates[i])];
    if (CircuitObject* part = DocumentPart(circuit, own)) part->style.state |= kStatePathMarked;
    if (i + 1 == gates.size() || own == nullptr) continue;
    const CircuitObject* next = D.DevicePart[static_cast<size_t>(gates[i + 1])];
    if (next == nullptr) continue;
    for (const int net : OutputNets(gates[i])) {
      const std::optional<ShapePoint> a = PinPositionOnNode(*own, net);
      const std::optional<ShapePoint> b = PinPositionOnNode(*next, net);
      if (a && b) MarkWireRoute(circuit, page, *a, *b);
    }
  }
}
