// Editing a circuit window's drawing: Step of a block of 50 wires ten times
// across and down (11 x 11 blocks, 6000 new wires).

#include <benchmark/benchmark.h>

#include "circuit/circuit_object.h"
#include "schematic/cir_draw.h"
#include "schematic/region_commands.h"

namespace {

void StepBlock(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    CCirDraw view;
    for (int i = 0; i < 50; ++i) {
      CircuitObject* wire = view.Circuit().objects.AddNew(kObjectListId);
      wire->kind = kWire;
      wire->x1 = 11 + i % 10;
      wire->y1 = 11 + i / 10;
      wire->x2 = wire->x1 + 1;
      wire->y2 = wire->y1;
    }
    view.region = {10, 10, 30, 20};
    const RegionCopySettings settings{kRegionBoth, 10, 0, kCmdStepBox};
    state.ResumeTiming();
    benchmark::DoNotOptimize(StepRegion(view, settings));
    state.counters["objects"] = view.Circuit().objects.Count();
  }
}
BENCHMARK(StepBlock)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
