// Speed of the main window's bars and menus: the Component menu over 5,000
// library components in 50 groups (its first opening and a later one, each
// with one group's pop-up), making the six bars, nine palettes and a circuit
// window's bar, and one UpdateToolBars pass.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <cstdlib>
#include <string>

#include "circuit/component_file.h"
#include "circuit/shape_file.h"
#include "core/format_text.h"
#include "platform/qt_application.h"
#include "shell/document_view.h"
#include "shell/qt/component_menu.h"
#include "shell/qt/main_tool_bars.h"
#include "shell/qt/window_tool_bar.h"
#include "shell/startup.h"
#include "shell/tool_bar_sets.h"

namespace {

constexpr int kGroups = 50;
constexpr int kPerGroup = 100;

// A library of its own after the standard ones: 50 groups of 100 components.
void AddLargeLibrary() {
  ComponentFile& file = ComponentFiles.emplace_back();
  file.path = "bench.cmp";
  for (int g = 0; g < kGroups; ++g) {
    ComponentGroup* group = file.root.AddChild(true, -1);
    AssignHeapString(group->name, FormatText("Group %d", g));
  }
  file.root.SetParents();
  for (int g = 0; g < kGroups; ++g) {
    for (int i = 0; i < kPerGroup; ++i) {
      ComponentEntry* entry = file.entries.AddNew(g * kPerGroup + i);
      InitComponentEntry(*entry);
      entry->group = file.root.children[static_cast<std::size_t>(g)].id;
      SetComponentName(*entry, FormatText("Part %d.%d", g, i));
    }
  }
}

// Opens the menu and the last group's pop-up.
void OpenMenu(QMenu& menu) {
  emit menu.aboutToShow();
  QMenu* group = nullptr;
  for (QAction* action : menu.actions())
    if (action->menu()) group = action->menu();
  if (group) emit group->aboutToShow();
}

void BM_ComponentMenuFirstOpening(benchmark::State& state) {
  for (auto _ : state) {
    QMenu menu;
    ComponentMenu component(menu);
    OpenMenu(menu);
    benchmark::DoNotOptimize(menu.actions().size());
  }
}
BENCHMARK(BM_ComponentMenuFirstOpening)->Unit(benchmark::kMillisecond);

void BM_ComponentMenuLaterOpening(benchmark::State& state) {
  QMenu menu;
  ComponentMenu component(menu);
  OpenMenu(menu);
  for (auto _ : state) {
    OpenMenu(menu);
    benchmark::DoNotOptimize(menu.actions().size());
  }
}
BENCHMARK(BM_ComponentMenuLaterOpening)->Unit(benchmark::kMillisecond);

void BM_CreateBarsPalettesAndAWindowBar(benchmark::State& state) {
  for (auto _ : state) {
    QMainWindow frame;
    MainToolBars bars(frame);
    CToolBar2 windowBar;
    windowBar.CopyButtons(GetDefaultButtonSet(kCircuitView)->entries);
    benchmark::DoNotOptimize(bars.AnyVisible());
  }
}
BENCHMARK(BM_CreateBarsPalettesAndAWindowBar)->Unit(benchmark::kMillisecond);

void BM_UpdateToolBars(benchmark::State& state) {
  QMainWindow frame;
  MainToolBars bars(frame);
  for (auto _ : state) bars.UpdateToolBars();
}
BENCHMARK(BM_UpdateToolBars)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const auto application = StartQtApplication(argc, argv);
  StartupCommand command;
  StartProgram("", std::string(QUARVEL_PROGRAM_DIR) + "/quarvel", command);
  AddLargeLibrary();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FreeComponentFiles();
  FreeShapeLibraries();
  return 0;
}
