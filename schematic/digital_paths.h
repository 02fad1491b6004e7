#pragma once
// The signal paths through the digital gates of a prepared circuit: traced
// from the simulator's gate tables (from one gate to every end, from one gate
// to another, or from every source of the circuit), with the sums of their
// delays for a rising and a falling last output, the lines of the path list
// and the marks of one path on the schematic.
//
// A path holds 1-based device numbers of the digital tables in signal order,
// starting with the gate where it starts. Tracing never writes the
// simulator's tables and keeps its own stack, so feedback loops and deep
// chains end.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "circuit/shape_geometry.h"
#include "core/number_format.h"
#include "engine/digital/path_delays.h"

class CircuitDocument;
class CircuitObject;
class TextMeasurer;

// More stored path entries than this stop tracing as out of memory.
inline constexpr std::int64_t kMaxPathEntries = 1000000;

// The device number of the part in the digital tables; 0 when none.
int GateIndexOf(const CircuitObject* part);

// Where the first pin of the part on the node lies (grid units); none when
// no pin of the part is on it.
std::optional<ShapePoint> PinPositionOnNode(const CircuitObject& part, int node);

// Marks the wires of the page that lead from one point to the other, along
// the first route found (depth first, in list order): true when one was found.
bool MarkWireRoute(CircuitDocument& circuit, int page, ShapePoint from, ShapePoint to);

// One line of the path list: its text and the path it selects (-1 for the
// header).
struct PathListLine {
  std::string text;
  int path = -1;
};

// How wide the list is: its client width, the width of a vertical scroll bar
// and the format of the delays.
struct PathListLayout {
  int clientLeft = 0;
  int clientRight = 0;
  int scrollBarWidth = 0;
  NumberFormat delayFormat;
};

// The two delay sums of a path in seconds: the change that ends with its last
// output going to '1' and the one that ends with it going to '0'.
struct PathDelaySums {
  double lowToHigh = 0;
  double highToLow = 0;
};

class DigitalPathList {
 public:
  // Polled while tracing; true stops it, keeping what was traced.
  std::function<bool()> stopRequested;

  // The paths from the gate to every end. 0, 15002 past the entry limit or
  // 15056 when stopped.
  int TraceFrom(int gate);
  // The paths from one gate that reach the other, cut at their first arrival
  // and each listed once.
  int TraceBetween(int from, int to);
  // The paths from every stimulus, switch, state, flip-flop and latch.
  int TraceAll();

  const std::vector<std::vector<int>>& Paths() const { return paths_; }
  // The device timing the sums read; built by the trace functions.
  const PathDelays& Delays() const { return delays_; }

  PathDelaySums SumDelays(int path) const;
  // "LH-Delay  HL-Delay" of the path, each number at least 8 wide.
  std::string FormatPathDelays(int path, const NumberFormat& format) const;
  // The header and the lines of every path, names wrapped at the path
  // column; the delays on a path's first line.
  std::vector<PathListLine> ListLines(const TextMeasurer& measurer, const PathListLayout& layout) const;
  // Marks the path's parts and the wires between them on the page.
  void HighlightPath(CircuitDocument& circuit, int page, int path) const;

 private:
  void Reset();
  int TracePathsFrom(int gate, int& current);
  int FollowNet(int& current, int net, int depth);
  int AddPath(std::vector<int> entries);
  bool StopNow();

  std::vector<std::vector<int>> paths_;
  std::vector<bool> following_;  // per fan-out slot of the tables
  std::int64_t entries_ = 0;
  int polls_ = 0;
  PathDelays delays_;
};
