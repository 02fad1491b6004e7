// The optimizer's search on the 10 V 1k/1k divider (R2 in [100, 10k] for
// High_Y(V(2),1) equating 2.5) with the Optimizer dialog showing every trial
// against the same search with nothing shown: the difference is what the
// per-trial refresh costs. Both run offscreen in one main window, in
// transient analysis of a text circuit.
//
//   build/optimised/bench/optimizer_dialog_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "analysis/analysis_view.h"
#include "analysis/optimizer_search.h"
#include "bench/windowed_bench_main.h"
#include "circuit/component_file.h"
#include "circuit/shape_file.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "platform/control_id.h"
#include "platform/qt_application.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/optimizer_dialog.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/text_window.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/qt/main_app.h"
#include "shell/startup.h"
#include "shell/tip_file.h"

namespace {

// With both resistors at 1k, node 2 sits at 5 V. The target of 2.5 V needs R2 / (1k + R2) = 0.25,
// so R2 is about 333 ohms, inside the search range.
constexpr char kDivider[] = "Divider\nV1 1 0 10\nR1 1 2 1k\nR2 2 0 1k\n.TRAN 1u 10u\n.END\n";

// The main window with the divider in transient analysis and its optimizer
// settings, made once: a second program in the same process would not start.
class DividerInAnalysis {
 public:
  // Each step needs the one before: the file is written, the program started, the text opened and
  // the analysis entered. If opening or entering fails, the constructor returns early and session_
  // stays empty, which is how the failure is reported.
  DividerInAnalysis() : path_(std::filesystem::temp_directory_path() / "optimizer_dialog_bench.ckt") {
    std::ofstream(path_) << kDivider;
    StartupCommand command;
    StartProgram("", std::string(QUARVEL_PROGRAM_DIR) + "/quarvel", command);
    // A tip window would wait for a user, so it is switched off before the main window is set up.
    Tips().show = 0;
    app_.InitInstance(command);
    int error = 0;
    if (OpenTextFile(path_.string(), text_open::kMaximized, error) == nullptr) return;
    if (!Commands().Dispatch(cmd::kTransient) || CurrentAnalysisWindow() == nullptr) return;
    session_.emplace(*CurrentToolSession());
    AnalysisState& state = session_->view.Document();
    state.kinds[0].curveRows[0].yExpression = "V(2)";
    OptimizerSettings& settings = state.optimizer[0];
    settings.findText[0] = "R2";
    settings.lowText[0] = "100";
    settings.highText[0] = "10k";
    settings.criteria[0].kind = kCriterionEquates;
    settings.criteria[0].functionText = "High_Y(V(2),1)";
    settings.criteria[0].toText = "2.5";
  }
  // Leaves the analysis first, while the circuit and library data it works on still exist, and
  // frees those data last.
  ~DividerInAnalysis() {
    Commands().Dispatch(cmd::kExitAnalysis);
    // Objects given to deleteLater wait for an event loop, so their deletion is forced here,
    // before the library data go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::filesystem::remove(path_);
    FreeComponentFiles();
    FreeShapeLibraries();
  }
  std::optional<AnalysisToolSession>& Session() { return session_; }

 private:
  std::filesystem::path path_;
  CMainApp app_;
  std::optional<AnalysisToolSession> session_;
};

// Empty until a benchmark first asks for the session, and shared by both, so the program starts
// only once.
std::unique_ptr<DividerInAnalysis> divider;

// Creates the shared window on first use, ahead of the caller's timed loop. When the analysis did
// not open, it marks the benchmark as skipped and returns null, and callers must then return
// without running. The failed object is kept, so a later call reports the same error and does not
// try again.
AnalysisToolSession* Session(benchmark::State& state) {
  if (!divider) divider = std::make_unique<DividerInAnalysis>();
  if (!divider->Session()) state.SkipWithError("the analysis did not open");
  return divider->Session() ? &*divider->Session() : nullptr;
}

void SearchAlone(benchmark::State& state) {
  AnalysisToolSession* s = Session(state);
  if (s == nullptr) return;
  int trials = 0;
  for (auto _ : state) {
    OptimizerSearch search(s->analysis, s->view, s->circuit);
    // The callback only counts, so this search has the cost of the trials without any display.
    search.showTrial = [&trials] { ++trials; };
    if (search.Run() != 0) state.SkipWithError("the search failed");
  }
  // The count adds up over all passes; kAvgIterations divides it by their number to give the
  // trials of one search.
  state.counters["trials"] = benchmark::Counter(trials, benchmark::Counter::kAvgIterations);
}
BENCHMARK(SearchAlone)->Unit(benchmark::kMillisecond)->Iterations(20);

void SearchShownInTheDialog(benchmark::State& state) {
  AnalysisToolSession* s = Session(state);
  if (s == nullptr) return;
  COptimizerDialog dialog(s->analysis, s->view, s->circuit);
  dialog.show();
  // Lets the dialog handle its first show and paint events before the timing starts.
  QApplication::processEvents();
  auto* optimize = FindControlAs<QPushButton>(&dialog, COptimizerDialog::kOptimizeId);
  // click() runs directly connected slots before it returns, so the work they do falls inside the
  // pass.
  for (auto _ : state) optimize->click();
  dialog.hide();
}
BENCHMARK(SearchShownInTheDialog)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  // The callback lets the windows be destroyed before main ends. Left to static destruction, they
  // would go only after main has returned, too late for Qt widgets.
  return RunWindowedBenchmarks(argc, argv, [] { divider.reset(); });
}
