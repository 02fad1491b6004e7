// Digital event simulation figures: 10,000 two-input gates in random layers
// driven by 100 stimuli of 1,000 edges each (10^5 edges), run through every
// digital time point; also the same run with a rejected step replayed at
// every second time point.
//
//   build/bench/bench/digital_bench

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/digital_run.h"
#include "engine/digital/digital_setup.h"
#include "engine/digital/event_list.h"
#include "engine/digital/stimulus.h"
#include "engine/engine_state.h"

namespace {

constexpr int kInputs = 100;
constexpr int kEdgesPerInput = 1000;
constexpr int kGates = 10000;
// The longest possible stimulus is 1000 steps of 14 ns, or 14 us, so every edge falls before the
// end of the run.
constexpr double kEnd = 20e-6;

// The generator has a fixed seed, so each call builds the same circuit and the two benchmarks run
// equal work. Nodes 1 to 100 are the stimuli and 101 to 10100 the gate outputs, one for each gate.
DigitalCircuitSpec MakeCircuit() {
  std::mt19937 random(2024);
  DigitalCircuitSpec circuit;
  circuit.nodeCount = kInputs + kGates;
  circuit.inertialCancel = true;
  for (int i = 1; i <= kInputs; ++i) {
    DigitalPartSpec stim;
    stim.kind = digital_kind::kStim;
    stim.pins = {i};
    stim.format = "1";
    stim.command = "0 0";
    for (int e = 0; e < kEdgesPerInput; ++e)
      stim.command += " +" + std::to_string(5 + random() % 10) + "ns " + std::to_string((e + 1) % 2);
    circuit.parts.push_back(stim);
  }
  constexpr int kKinds[] = {digital_kind::kAnd, digital_kind::kOr, digital_kind::kNand, digital_kind::kXor};
  for (int g = 1; g <= kGates; ++g) {
    // Inputs are picked below this number, so no gate can feed back on itself. For g = 1 the
    // output is node 101 and the pick runs from 100 down to -99, which the lower bound of 1
    // catches.
    const int out = kInputs + g;
    // Inputs from the nodes just before: deep, fanning-out layers.
    auto near = [&] { return std::max(1, out - 1 - static_cast<int>(random() % 200)); };
    DigitalPartSpec gate;
    gate.kind = kKinds[random() % 4];
    gate.pins = {near(), near(), out};
    const double d = (1 + random() % 3) * 1e-9;
    gate.timing = {d, d, d, d, d, d};
    circuit.parts.push_back(gate);
  }
  return circuit;
}

// Sets up a fresh run. The event list is cleared before StartDigitalRun, since clearing it
// afterwards would drop whatever that call queued.
void Prepare(const DigitalCircuitSpec& circuit) {
  ResetEngineState();
  Engine.CurrentAnalysisKind = 0;
  Engine.LoadMode = LoadTransient;
  SetupDigitalSimulation(circuit);
  Events.Clear();
  StartDigitalRun(0, kEnd);
}

void BM_DigitalRun(benchmark::State& state) {
  const DigitalCircuitSpec circuit = MakeCircuit();
  long long points = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Prepare(circuit);
    state.ResumeTiming();
    while (!Events.Empty()) {
      uint32_t tick = 0;
      // The run ends when the list is empty or no further tick is found.
      if (!NextDigitalTick(tick)) break;
      AdvanceDigitalTo(tick);
      ++points;
    }
  }
  state.counters["time points"] = static_cast<double>(points);
}
BENCHMARK(BM_DigitalRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// The flag flips after each accepted point, so the first is taken at once and the second is
// rejected and replayed: five points give two rejections.
void BM_DigitalRunWithRejections(benchmark::State& state) {
  const DigitalCircuitSpec circuit = MakeCircuit();
  long long rejections = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Prepare(circuit);
    state.ResumeTiming();
    bool reject = false;
    uint32_t tick = 0;
    while (NextDigitalTick(tick)) {
      Engine.CurrentTick = tick;
      if (ProcessDigitalTimePoint(tick)) break;
      if (reject) {
        RejectDigitalPoint(0);
        ++rejections;
        // Set again so that the replay handles the same tick, whatever the rejection left here.
        Engine.CurrentTick = tick;
        if (ProcessDigitalTimePoint(tick)) break;
      }
      AcceptDigitalPoint();
      reject = !reject;
    }
  }
  state.counters["rejections"] = static_cast<double>(rejections);
}
BENCHMARK(BM_DigitalRunWithRejections)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
