// The component editor on 20,000 parts in 200 groups: opening, a drop with
// the refill of the visible items, Find, and relinking 2,000 placed parts
// with 20 undo steps each at closing (the writes left out: the editor closes
// unchanged after each drop is undone by a second one).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "circuit/circuit_object.h"
#include "circuit/component_file.h"
#include "libedit/component_editor.h"
#include "libedit/component_find.h"
#include "libedit/component_relinker.h"
#include "libedit/component_tree.h"

namespace {

constexpr int kGroups = 200;
constexpr int kPartsPerGroup = 100;

class BenchHost : public ComponentEditorHost {
 public:
  void VisitCircuitParts(const PartVisitor& visit) override {
    for (auto& part : parts) visit(*part);
  }
  void VisitPlacedParts(const PartVisitor& visit) override {
    VisitCircuitParts(visit);
    for (auto& part : undoParts) visit(*part);
  }
  std::vector<std::unique_ptr<CircuitObject>> parts;
  std::vector<std::unique_ptr<CircuitObject>> undoParts;
};

void MakeLibrary() {
  FreeComponentFiles();
  int n = AddComponentFile("/nonexistent/bench.cmp");
  ComponentFile& file = ComponentFiles[static_cast<std::size_t>(n)];
  for (int g = 0; g < kGroups; ++g) {
    ComponentGroup* group = file.root.AddChild(true, -1);
    AssignHeapString(group->name, "G" + std::to_string(g));
  }
  for (int g = 0; g < kGroups; ++g) {
    for (int p = 0; p < kPartsPerGroup; ++p) {
      auto* entry = file.entries.AddNew<ComponentEntry>(kComponentEntryListId);
      InitComponentEntry(*entry);
      SetComponentName(*entry, "P" + std::to_string(g) + "_" + std::to_string(p));
      entry->group = static_cast<int16_t>(g);
      entry->kind = 2;
    }
  }
}

void OpenTwentyThousandParts(benchmark::State& state) {
  MakeLibrary();
  BenchHost host;
  for (auto _ : state) {
    ComponentEditor editor(host);
    editor.Open();
    benchmark::DoNotOptimize(VisibleTreeItems(editor.SelectedEntry()).size());
    state.PauseTiming();
    editor.Close();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenTwentyThousandParts)->Unit(benchmark::kMillisecond);

void DropAndRefill(benchmark::State& state) {
  MakeLibrary();
  BenchHost host;
  ComponentEditor editor(host);
  editor.Open();
  ComponentEntry* part = ComponentFiles[0].entries.Tail();
  for (auto _ : state) {
    DropItem(editor, PartItem(part), GroupItem(0, 7), false, true);
    for (ComponentFile& file : ComponentFiles) benchmark::DoNotOptimize(CountGroupEntries(file).size());
    benchmark::DoNotOptimize(VisibleTreeItems(part).size());
  }
}
BENCHMARK(DropAndRefill)->Unit(benchmark::kMillisecond);

void ExpandAGroupOfTwoThousand(benchmark::State& state) {
  MakeLibrary();
  for (ComponentEntry& entry : ComponentFiles[0].entries) entry.group = static_cast<int16_t>(entry.group % 10);
  for (auto _ : state) benchmark::DoNotOptimize(GroupEntries(ComponentFiles[0], 3).size());
}
BENCHMARK(ExpandAGroupOfTwoThousand)->Unit(benchmark::kMillisecond);

void FindOverTwentyThousandParts(benchmark::State& state) {
  MakeLibrary();
  FindComponentSettings settings;
  settings.beginningOfLine = false;
  for (auto _ : state) benchmark::DoNotOptimize(FindComponents("199_9", settings).size());
}
BENCHMARK(FindOverTwentyThousandParts)->Unit(benchmark::kMillisecond);

void RelinkTwoThousandPartsWithUndoSteps(benchmark::State& state) {
  MakeLibrary();
  BenchHost host;
  std::vector<ComponentEntry*> entries;
  for (ComponentEntry& entry : ComponentFiles[0].entries) entries.push_back(&entry);
  for (int i = 0; i < 2000; ++i) {
    auto make = [&] {
      auto part = std::make_unique<CircuitObject>();
      part->component = entries[static_cast<std::size_t>(i * 7 % entries.size())];
      return part;
    };
    host.parts.push_back(make());
    for (int step = 0; step < 20; ++step) host.undoParts.push_back(make());
  }
  ComponentEditor editor(host);
  editor.Open();
  for (auto _ : state) {
    ComponentEditorRelinker relinker(editor);
    relinker.RelinkByIdentity();
  }
  editor.Close();
}
BENCHMARK(RelinkTwoThousandPartsWithUndoSteps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
