// The component editor on 20,000 parts in 200 groups: opening, a drop with
// the refill of the visible items, Find, and relinking 2,000 placed parts
// with 20 undo steps each at closing (the writes left out: the editor closes
// unchanged after each drop is undone by a second one).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "circuit/circuit_object.h"
#include "circuit/component_file.h"
#include "circuit/component_pins.h"
#include "circuit/package_library.h"
#include "circuit/shape.h"
#include "libedit/component_editor.h"
#include "libedit/component_find.h"
#include "libedit/component_relinker.h"
#include "libedit/component_tree.h"
#include "libedit/import_wizard.h"
#include "libedit/package_editor.h"

namespace {

// Together they give 200 * 100 = 20,000 entries. Group numbers are stored as int16_t, so kGroups
// has to stay within that range.
constexpr int kGroups = 200;
constexpr int kPartsPerGroup = 100;

// Owns the placed parts and their undo copies, and hands them to the editor through the visitors.
// Benchmarks that leave both vectors empty give the editor nothing to relink, so their figures
// hold only the library work.
class BenchHost : public ComponentEditorHost {
 public:
  void VisitCircuitParts(const PartVisitor& visit) override {
    for (auto& part : parts) visit(*part);
  }
  void VisitPlacedParts(const PartVisitor& visit) override {
    // Circuit parts come first and the undo copies after them, so this visit covers both vectors
    // while VisitCircuitParts covers only the first.
    VisitCircuitParts(visit);
    for (auto& part : undoParts) visit(*part);
  }
  std::vector<std::unique_ptr<CircuitObject>> parts;
  std::vector<std::unique_ptr<CircuitObject>> undoParts;
};

// Rebuilds the library from nothing, since the benchmark functions share the global ComponentFiles
// and can be called several times each. Callers then reach the new file as ComponentFiles[0].
// Pointers to entries of an earlier library must not be used after this call.
void MakeLibrary() {
  FreeComponentFiles();
  int n = AddComponentFile("/nonexistent/bench.cmp");
  ComponentFile& file = ComponentFiles[static_cast<std::size_t>(n)];
  for (int g = 0; g < kGroups; ++g) {
    // The groups are added in number order before any entry exists, so the g in a group's name is
    // the same number that the entries below store.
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
    // The visible items are collected inside the timed part, because opening is only finished for
    // the user once the tree can be filled.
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
  // The entry pointer is taken once and used in every pass: the drop, the group counts of each
  // file and the list of visible items around the dropped part make up one timed step.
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
  // Folds the 200 groups into 10, so group 3 takes in the entries of 3, 13, 23 and so on to 193:
  // 20 old groups of 100 parts, or 2,000 entries.
  for (ComponentEntry& entry : ComponentFiles[0].entries) entry.group = static_cast<int16_t>(entry.group % 10);
  for (auto _ : state) benchmark::DoNotOptimize(GroupEntries(ComponentFiles[0], 3).size());
}
BENCHMARK(ExpandAGroupOfTwoThousand)->Unit(benchmark::kMillisecond);

void FindOverTwentyThousandParts(benchmark::State& state) {
  MakeLibrary();
  FindComponentSettings settings;
  // The text sits inside the names, never at their start: among those that MakeLibrary makes,
  // 199_9 occurs in P199_9 and in P199_90 to P199_99, 11 names. Matching only at the beginning
  // would miss them.
  settings.beginningOfLine = false;
  for (auto _ : state) benchmark::DoNotOptimize(FindComponents("199_9", settings).size());
}
BENCHMARK(FindOverTwentyThousandParts)->Unit(benchmark::kMillisecond);

void RelinkTwoThousandPartsWithUndoSteps(benchmark::State& state) {
  MakeLibrary();
  BenchHost host;
  std::vector<ComponentEntry*> entries;
  // The entries form a linked list, so their addresses are gathered in a vector first to let the
  // loop below pick them by index.
  for (ComponentEntry& entry : ComponentFiles[0].entries) entries.push_back(&entry);
  for (int i = 0; i < 2000; ++i) {
    auto make = [&] {
      auto part = std::make_unique<CircuitObject>();
      // A stride of 7 spreads the parts over the library. The highest index is 1999 * 7 = 13993,
      // below 20,000, so nothing wraps and the 2,000 parts use 2,000 different entries.
      part->component = entries[static_cast<std::size_t>(i * 7 % entries.size())];
      return part;
    };
    host.parts.push_back(make());
    // The lambda reads the same i, so the 20 undo copies point at the entry of their part. In all,
    // the host holds 2,000 parts and 40,000 copies.
    for (int step = 0; step < 20; ++step) host.undoParts.push_back(make());
  }
  ComponentEditor editor(host);
  editor.Open();
  for (auto _ : state) {
    // A new relinker is made in each pass, so whatever its constructor prepares from the editor is
    // part of the figure.
    ComponentEditorRelinker relinker(editor);
    relinker.RelinkByIdentity();
  }
  editor.Close();
}
BENCHMARK(RelinkTwoThousandPartsWithUndoSteps)->Unit(benchmark::kMillisecond);

}  // namespace

// The Import wizard's preview of a library of 5,000 subcircuits against
// 20,000 subcircuit components, 200 pin sets, each with a shape of its own.
void ImportPreviewOfFiveThousandSubckts(benchmark::State& state) {
  FreeComponentFiles();
  ComponentFile& file = ComponentFiles[static_cast<std::size_t>(AddComponentFile("/nonexistent/bench.cmp"))];
  constexpr int kPinSets = 200;
  std::vector<std::unique_ptr<Shape>> shapes;
  for (int s = 0; s < kPinSets; ++s) shapes.push_back(std::make_unique<Shape>());
  // Builds a header with 2 to 7 pins whose names contain the set number, so two sets never share a
  // pin name. Set 7 has 2 + 7 % 6 = 3 pins: P7_0, P7_1 and P7_2.
  const auto header = [](const std::string& name, int set) {
    std::string line = ".SUBCKT " + name;
    for (int p = 0; p < 2 + set % 6; ++p) line += " P" + std::to_string(set) + "_" + std::to_string(p);
    return line;
  };
  for (int i = 0; i < 20000; ++i) {
    auto* entry = file.entries.AddNew<ComponentEntry>(kComponentEntryListId);
    InitComponentEntry(*entry);
    entry->kind = 49;
    // Components and library subcircuits take their pins from the same 200 sets, so each of the
    // 5,000 subcircuits has 20,000 / 200 = 100 components with identical pin names.
    ParseMacroHeader(*entry, header("C" + std::to_string(i), i % kPinSets));
    SetComponentMemo(*entry, "a part");
    // Only the first component of each pin set gets a shape of its own; the other 99 use the
    // built-in one. The shapes vector owns these shapes, and the entries just point at them.
    entry->shape = i < kPinSets ? shapes[static_cast<std::size_t>(i)].get() : &BuiltinShape;
  }
  const std::string path = std::filesystem::temp_directory_path() / "quarvel-import-bench.lib";
  {
    // The inner block ends the stream's life here, which flushes and closes the file before the
    // wizard reads it.
    std::ofstream out(path);
    for (int i = 0; i < 5000; ++i) out << header("S" + std::to_string(i), i % kPinSets) << "\nR1 a b 1k\n.ENDS\n";
  }
  BenchHost host;
  ComponentEditor editor(host);
  editor.Open();
  editor.SelectEntry(file.entries.Head());
  // The name is reached through the class and not through an object, so setting it once serves the
  // new wizard of every pass.
  ImportWizard::LibraryName() = path;
  for (auto _ : state) {
    ImportWizard wizard;
    // The callback answers null at once in place of a user's choice, so the timing never waits for
    // input.
    benchmark::DoNotOptimize(wizard.Preview(editor, [](const std::vector<ListViewRow>&, const ComponentEntry&) {
      return static_cast<ComponentEntry*>(nullptr);
    }).size());
  }
  std::filesystem::remove(path);
}
BENCHMARK(ImportPreviewOfFiveThousandSubckts)->Unit(benchmark::kMillisecond);

// The suffix rewrite of a 5 MB library.
void SuffixRewriteOfFiveMegabytes(benchmark::State& state) {
  std::string text;
  // The size is tested before each addition, so the text ends at 5,000,000 characters or slightly
  // more. Every AMP calls a BUF that is defined only after it, and its .ENDS repeats the name
  // while that of BUF is bare, so the text holds forward references and both endings.
  for (int i = 0; text.size() < 5'000'000; ++i) {
    const std::string name = "AMP" + std::to_string(i);
    text += ".SUBCKT " + name + " IN OUT VCC\nX1 IN MID BUF" + std::to_string(i) + "\nR1 MID OUT 1k\n+ TC=0\n.ENDS " +
            name + "\n.SUBCKT BUF" + std::to_string(i) + " A B\nE1 B 0 A 0 1\n.ENDS\n";
  }
  for (auto _ : state) {
    // The status list is new in each pass, so messages can't pile up over the iterations.
    std::vector<std::string> status;
    benchmark::DoNotOptimize(AppendSuffixToText(text, "_A", "big.lib", status).size());
  }
}
BENCHMARK(SuffixRewriteOfFiveMegabytes)->Unit(benchmark::kMillisecond);

// Answers every question with null or an empty optional without showing a window, so the editor
// can run with no user present.
class BenchPackageHost : public PackageEditorHost {
 public:
  ComponentEntry* ChooseComponent(const std::string&) override { return nullptr; }
  std::optional<std::string> ChooseMergeFile() override { return std::nullopt; }
  std::optional<std::string> AskFindText(const std::string&) override { return std::nullopt; }
  std::optional<std::string> ChooseLabel(const std::vector<std::string>&) override { return std::nullopt; }
};

// The package editor opening on 10,000 packages of 20,000 parts.
void PackageEditorOpensOnTenThousandPackages(benchmark::State& state) {
  MakeLibrary();
  FreePackageList();
  const ComponentEntry* entry = ComponentFiles[0].entries.Head();
  // The entry pointer moves along with i. It needs at least 10,000 entries in the library, and
  // MakeLibrary gives twice that. The master names repeat every 300 records: PKG0 to PKG99 occur
  // 34 times, the others 33 times.
  for (int i = 0; i < 10000; ++i, entry = entry->next) {
    PackageRecord* record = PackageList().AddNew(kPackageRecordListId);
    record->masterName.Assign("PKG" + std::to_string(i % 300));
    record->component = entry;
    SetPackagePinCount(*record, 8);
  }
  BenchPackageHost host;
  for (auto _ : state) {
    PackageEditor editor(host);
    editor.Open();
    benchmark::DoNotOptimize(editor.PinRows()[0].connections.size());
  }
  // The records refer to entries of the library, which the next MakeLibrary frees, so the list is
  // not left filled.
  FreePackageList();
}
BENCHMARK(PackageEditorOpensOnTenThousandPackages)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
