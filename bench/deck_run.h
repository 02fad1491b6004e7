#pragma once
// One transient run of a SPICE deck through the reader, the netlist build and
// the run loops, without a window, with the figures of the run. The deck
// benchmarks share it.

#include <chrono>
#include <string>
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
// plot shows nothing. The sources and their breakpoints are the program's.
class CountingHost : public RunHost {
 public:
  std::string LimitText(int index) const override {
    return index >= 0 && index < static_cast<int>(limits.size()) ? limits[static_cast<std::size_t>(index)] : "";
  }
  int UpdateSourceValues() override { return ::UpdateSourceValues(); }
  int PrepareSources() override { return ::PreparePwlSources(); }
  double MaxStepFromSources() override { return ::MaxStepFromSources(); }
  int ScheduleSourceBreakpoints() override { return ::ScheduleSourceBreakpoints(*this); }
  int AcceptPoint(int, double) override { return ++points, 0; }
  int Ask(int, std::string_view) override { return kAnswerYes; }

  std::vector<std::string> limits;
  int points = 0;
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
};

inline void ResetRun() {
  ResetSimulationData();
  ResetEngineState();
  Options = SimulatorOptions();
  ClearFamilyHooks();
  ClearNodeTable();
}

// One read, build and run of the deck; the status of the first failing step.
inline int RunOnce(const std::string& text, const std::string& title, Figures& figures) {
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
    status = RunTransientAnalysis(host);
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  const MatrixFacts matrix = DescribeMatrix(Engine.DynamicPair.Matrix.get());
  figures = {wall.count(),         host.points,         TimeLoop.RejectedPointCount, Engine.TotalIterations,
             Engine.UnknownCount, matrix.elementCount, matrix.fillCount, matrix.orderingCount};
  ResetRun();
  return status;
}

}  // namespace deck_run
