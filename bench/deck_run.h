#pragma once
// One transient run of a SPICE deck through the reader, the netlist build and
// the run loops, without a window, with the figures of the run. The deck
// benchmarks share it.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "circuit/circuit_document.h"
#include "devices/circuit_temperatures.h"
#include "devices/device_families.h"
#include "devices/independent_sources.h"
#include "engine/device_passes.h"
#include "engine/engine_state.h"
#include "engine/run_host.h"
#include "engine/sparse_matrix.h"
#include "engine/time_step_loop.h"
#include "engine/transient_run.h"
#include "expr/define_table.h"
#include "netlist/netlist_build.h"
#include "netlist/node_table.h"
#include "netlist/plain_text_document.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_reader.h"

namespace deck_run {

// A text circuit with no window: its document, define table and text.
class DeckCircuit : public SpiceCircuit {
 public:
  DeckCircuit() : SpiceCircuit(circuitDocument) {
    defines.Init(this);
    text = &deck;
  }
  DefineTable* Defines() override { return &defines; }

  CircuitDocument circuitDocument;
  DefineTable defines;
  PlainTextDocument deck;
};

// Counts accepted points; the curves are not evaluated, as in a run whose
// plot shows nothing, only the voltage of one probed node when asked. The
// sources and their breakpoints are the program's.
class CountingHost : public RunHost {
 public:
  std::string LimitText(int index) const override {
    return index >= 0 && index < static_cast<int>(limits.size()) ? limits[static_cast<std::size_t>(index)] : "";
  }
  int UpdateSourceValues() override { return ::UpdateSourceValues(); }
  int PrepareSources() override { return ::PreparePwlSources(); }
  double MaxStepFromSources() override { return ::MaxStepFromSources(); }
  int ScheduleSourceBreakpoints() override { return ::ScheduleSourceBreakpoints(*this); }
  int AcceptPoint(int, double x) override {
    if (probeNode > 0) probed.push_back({x, Engine.Solution[static_cast<std::size_t>(probeNode)]});
    return ++points, 0;
  }
  int Ask(int, std::string_view) override { return kAnswerYes; }

  std::vector<std::string> limits;
  int points = 0;
  int probeNode = 0;  // 0: no node is probed
  std::vector<std::pair<double, double>> probed;  // time and voltage at every accepted point
};

struct Figures {
  double seconds = 0;
  int points = 0;
  int rejected = 0;
  int iterations = 0;
  int unknowns = 0;
  int elements = 0;
  int fills = 0;
  int orderings = 0;
  std::vector<std::pair<double, double>> probed;
};

// The electrical node of a node name, 0 when the circuit has none of it.
inline int NodeNumber(const std::string& name) {
  for (const NodeRecord& record : RunNodeTable().records)
    if (record.name == name) return record.number;
  return 0;
}

inline void ResetRun() {
  ResetSimulationData();
  ResetEngineState();
  Options = SimulatorOptions();
  ClearFamilyHooks();
  ClearNodeTable();
}

// One read, build and run of the deck; the status of the first failing step.
// With a probe name the figures keep that node's voltage at every point.
inline int RunOnce(const std::string& text, const std::string& title, Figures& figures,
                   const std::string& probe = "") {
  ResetRun();
  InstallDeviceFamilies();
  TimeLoop = TimeLoopCounts();
  TransientRun = TransientRunValues();
  DeckCircuit circuit;
  circuit.deck.SetText(text);
  circuit.title = title;
  const auto start = std::chrono::steady_clock::now();
  BeginSpiceReading();
  int status = BuildNetlist(circuit, {});
  EndSpiceReading();
  // As the run preparation does: models and devices at the nominal 27 degrees.
  if (status == 0) status = UpdateModelTemperatures(27.0);
  if (status == 0) status = UpdateInstanceTemperatures(27.0);
  CountingHost host;
  if (status == 0) {
    host.limits = circuit.document.analysis.kinds[0].limits.texts;
    if (!probe.empty()) host.probeNode = NodeNumber(probe);
    status = RunTransientAnalysis(host);
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  const MatrixFacts matrix = DescribeMatrix(Engine.DynamicPair.Matrix.get());
  figures = {wall.count(),         host.points,         TimeLoop.RejectedPointCount, Engine.TotalIterations,
             Engine.UnknownCount, matrix.elementCount, matrix.fillCount, matrix.orderingCount,
             std::move(host.probed)};
  ResetRun();
  return status;
}

}  // namespace deck_run
