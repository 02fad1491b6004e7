// Editing a circuit window's drawing: Step of a block of 50 wires ten times
// across and down (11 x 11 blocks, 6000 new wires), Paste of 1000 wires from
// the internal clipboard, Undo and Redo of a Clear in a circuit of 6000
// wires, and the Bill of Materials of 5000 parts.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "circuit/circuit_object.h"
#include "expr/define_table.h"
#include "netlist/scoped_spice_circuit.h"
#include "schematic/bill_of_materials.h"
#include "schematic/cir_draw.h"
#include "schematic/cir_clipboard.h"
#include "schematic/region_commands.h"
#include "schematic/text_edit_host.h"
#include "tests/circuit/standard_libraries.h"
#include "tests/netlist/drawn_parts.h"
#include "tests/schematic/recording_text_edit_host.h"

namespace {

// Short wires in rows of ten from (11, 11), selected.
void AddWires(CCirDraw& view, int count) {
  for (int i = 0; i < count; ++i) {
    CircuitObject* wire = view.Circuit().objects.AddNew(kObjectListId);
    wire->kind = kWire;
    wire->x1 = 11 + i % 10;
    wire->y1 = 11 + i / 10;
    wire->x2 = wire->x1 + 1;
    wire->y2 = wire->y1;
    wire->style.state = kStateSelected;
  }
}

void PasteBlock(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    CCirDraw view;
    AddWires(view, 1000);
    view.EditCopy();
    state.ResumeTiming();
    benchmark::DoNotOptimize(view.PasteObjectsAt(100, 100, 0));
  }
  FreeClipboardLists();
}
BENCHMARK(PasteBlock)->Unit(benchmark::kMillisecond);

void UndoRedoClear(benchmark::State& state) {
  RecordingTextEditHost text;  // undo steps are kept for views with a window
  CCirDraw view;
  view.TextArea().AttachWindow(&text);
  AddWires(view, 6000);
  view.EditClear();
  for (auto _ : state) {
    view.ApplyUndo(1);
    view.ApplyUndo(0);
  }
  view.TextArea().AttachWindow(nullptr);
}
BENCHMARK(UndoRedoClear)->Unit(benchmark::kMillisecond);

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

class DrawnCircuit : public ScopedSpiceCircuit {
 public:
  explicit DrawnCircuit(CircuitDocument& document) : ScopedSpiceCircuit(document) { defines.Init(this); }
  DefineTable* Defines() override { return &defines; }
  DefineTable defines;
};

// 5000 resistors of 50 values, so the list has 50 groups of 100 parts.
void BillOfMaterials(benchmark::State& state) {
  LoadStandardLibraries();
  CircuitDocument document;
  DrawnCircuit circuit(document);
  for (int i = 0; i < 5000; ++i) {
    CircuitObject& part = AddDrawnPart(document, "Resistor", "R" + std::to_string(i + 1), {i + 1, 0});
    SetPartAttribute(&document, part, kAttrValue, std::to_string(i % 50 + 1) + "k");
  }
  const std::string path = (std::filesystem::temp_directory_path() / "circuit_edit_bench.bom").string();
  for (auto _ : state) {
    if (WriteBillOfMaterials(circuit, "bench.cir", path) != 0) state.SkipWithError("the list was not written");
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
  FreeStandardLibraries();
}
BENCHMARK(BillOfMaterials)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
