// Node numbering of resistor meshes: the time to number a square mesh of
// side n (n*n nodes, about 2n^2 resistors).

#include <benchmark/benchmark.h>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/component_entry.h"
#include "circuit/node_numbering.h"
#include "circuit/shape.h"

namespace {

// The second pin lies at dx, dy from the part's position, so the offset alone decides whether the
// resistor runs across or down.
ComponentEntry MakeResistor(int dx, int dy) {
  ComponentEntry entry;
  InitComponentEntry(entry);
  SetComponentName(entry, "Resistor");
  entry.kind = 2;
  entry.shape = &BuiltinShape;
  ComponentPin first;
  ComponentPin second;
  second.x = static_cast<int16_t>(dx);
  second.y = static_cast<int16_t>(dy);
  entry.pins = {first, second};
  return entry;
}

// The part keeps only the component's address, so the component must outlive the circuit.
void AddPart(CircuitDocument& circuit, const ComponentEntry& component, int x, int y) {
  CircuitObject* part = circuit.NewCircuitObject();
  part->kind = kPart;
  part->component = &component;
  part->x1 = x;
  part->y1 = y;
}

void NumberMesh(benchmark::State& state) {
  static const ComponentEntry horizontal = MakeResistor(2, 0);
  static const ComponentEntry vertical = MakeResistor(0, 2);
  const int side = static_cast<int>(state.range(0));
  CircuitDocument circuit;
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      // Parts stand 2 units apart, the length of a resistor, so the far pin of one lands on the
      // next one's position and they join without wires. For side 10 this gives 100 nodes and 2 *
      // 10 * 9 = 180 resistors.
      if (column + 1 < side) AddPart(circuit, horizontal, 10 + 2 * column, 10 + 2 * row);
      if (row + 1 < side) AddPart(circuit, vertical, 10 + 2 * column, 10 + 2 * row);
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(RenumberNodes(circuit));
  // HighestNodeNumber is a global, so it is read after the loop, when it belongs to this mesh.
  state.counters["nodes"] = HighestNodeNumber;
}

BENCHMARK(NumberMesh)->Arg(10)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
