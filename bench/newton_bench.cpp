// One Newton iteration of the engine on a resistor mesh: the load pass
// (clearing, stamping through the reservations) and the solve (refactor under
// the kept order, substitution). Node 1 is held at 1 V by an initial-condition
// pull; every node has a resistor to ground.

#include <benchmark/benchmark.h>

#include "engine/device_lists.h"
#include "engine/device_passes.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "engine/newton_solve.h"

namespace {

void AddResistor(int plus, int minus, double ohms) {
  auto* r = Devices.ResistorList.AddNew<ResistorRecord>();
  r->NodePlus = plus;
  r->NodeMinus = minus;
  r->NominalValue = r->Value = ohms;
}

// A side x side mesh; returns the node count.
int BuildMesh(int side) {
  ClearAllDeviceLists();
  ResetEngineState();
  auto node = [side](int row, int col) { return row * side + col + 1; };
  for (int row = 0; row < side; ++row) {
    for (int col = 0; col < side; ++col) {
      if (col + 1 < side) AddResistor(node(row, col), node(row, col + 1), 1e3);
      if (row + 1 < side) AddResistor(node(row, col), node(row + 1, col), 1e3);
      AddResistor(node(row, col), 0, 1e6);
    }
  }
  Engine.InitialConditionTable.push_back({'V', 1.0, 0, 1, 0});
  Engine.HasInitialConditions = 1;
  const int nodes = side * side;
  Engine.NodeCount = nodes;
  AllocateEngineVectors(NumberBranchEquations());
  InitAnalogEngine(1, Engine.DcPair);
  Engine.LoadMode = LoadDc;
  Engine.InitState = InitFloat;
  return nodes;
}

void NewtonIteration(benchmark::State& state) {
  const int nodes = BuildMesh(static_cast<int>(state.range(0)));
  LoadAllDevices();
  SolveRealSystem(Engine.Solution, 0);
  for (auto _ : state) {
    LoadAllDevices();
    benchmark::DoNotOptimize(SolveRealSystem(Engine.Solution, 0));
  }
  state.counters["unknowns"] = nodes;
  state.counters["reservations"] = static_cast<double>(Engine.DcPair.Reservations.size());
}

void LoadPassOnly(benchmark::State& state) {
  BuildMesh(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(LoadAllDevices());
}

BENCHMARK(NewtonIteration)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadPassOnly)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
