// Find Next over a schematic of 10,000 parts: a part name that only the last
// part has, searched from the first part.

#include <benchmark/benchmark.h>

#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/component_entry.h"
#include "circuit/part_attributes.h"
#include "schematic/cir_draw.h"
#include "schematic/schematic_find.h"

namespace {

void FindNextOverTenThousandParts(benchmark::State& state) {
  ComponentEntry resistor;
  SetComponentName(resistor, "Resistor");
  CCirDraw view;
  for (int i = 0; i < 10000; ++i) {
    CircuitObject& part = *view.Circuit().NewCircuitObject();
    part.component = &resistor;
    part.x1 = 10 + i % 100;
    part.y1 = 10 + i / 100;
    SetPartAttribute(&view.Circuit(), part, kAttrPart, "R" + std::to_string(i + 1));
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindNextInSchematic(view, "R10000", kFindPartNames, true, true, true));
  }
}
BENCHMARK(FindNextOverTenThousandParts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
