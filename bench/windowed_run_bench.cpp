// A transient run with the analysis window open against the same deck run
// with no window: the RC ladder of 100 sections that compare_ngspice.sh
// times. The windowed run goes as a user's F2 does (offscreen): the window
// draws the three default curves as they grow, re-scales and pumps the
// event queue every 30 ms. The batch run is deck_bench's, which evaluates no
// curves; the counters give both runs' accepted points, so the figures
// compare runs of the same points.
//
//   build/optimised/bench/windowed_run_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "analysis/analysis_view.h"
#include "bench/deck_run.h"
#include "bench/windowed_bench_main.h"
#include "circuit/component_file.h"
#include "circuit/shape_file.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "devices/device_families.h"
#include "engine/engine_state.h"
#include "engine/time_step_loop.h"
#include "expr/expression_engine.h"
#include "platform/qt_application.h"
#include "plots/qt/analysis_window.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/text_window.h"
#include "shell/command_router.h"
#include "shell/qt/main_app.h"
#include "shell/startup.h"
#include "shell/tip_file.h"

namespace {

constexpr int kSections = 100;
constexpr int kTransientCommand = 17600;
constexpr int kRunCommand = 16067;
constexpr int kExitAnalysisCommand = 17143;

std::string RcLadderDeck() {
  std::ostringstream deck;
  deck << "RC ladder of " << kSections << " sections\n";
  deck << "V1 n0 0 PULSE(0 1 0 1n 1n 5u 10u)\n";
  for (int i = 1; i <= kSections; ++i) {
    deck << "R" << i << " n" << i - 1 << " n" << i << " 100\n";
    deck << "C" << i << " n" << i << " 0 10p\n";
  }
  deck << ".TRAN 10n 20u 0 10n\n";
  return deck.str();
}

std::string DeckFile() {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "windowed_run_bench_rc_ladder.ckt";
  std::ofstream(path) << RcLadderDeck();
  return path.string();
}

void RcLadderBatch(benchmark::State& state) {
  const std::string deck = RcLadderDeck();
  deck_run::Figures figures;
  for (auto _ : state)
    if (deck_run::RunOnce(deck, "rc_ladder.ckt", figures) != 0) state.SkipWithError("the batch run failed");
  state.counters["points"] = figures.points;
  state.counters["iterations"] = figures.iterations;
}
BENCHMARK(RcLadderBatch)->Unit(benchmark::kMillisecond);

// The main window with the ladder's analysis window open, made once for all
// the benchmark's passes: a second program in the same process would not
// start.
class WindowedLadder {
 public:
  WindowedLadder() : path_(DeckFile()) {
    StartupCommand command;
    StartProgram("", std::string(QUARVEL_PROGRAM_DIR) + "/quarvel", command);
    Tips().show = 0;
    app_.InitInstance(command);
    int error = 0;
    const bool opened = OpenTextFile(path_, text_open::kMaximized, error) != nullptr;
    QApplication::processEvents();
    open_ = opened && Commands().Dispatch(kTransientCommand) && CurrentAnalysisWindow() != nullptr;
    QApplication::processEvents();
  }
  ~WindowedLadder() {
    Commands().Dispatch(kExitAnalysisCommand);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::filesystem::remove(path_);
    FreeComponentFiles();
    FreeShapeLibraries();
  }
  bool Open() const { return open_; }

 private:
  std::string path_;
  CMainApp app_;
  bool open_ = false;
};

std::unique_ptr<WindowedLadder> windowedLadder;

void RcLadderWithTheWindowOpen(benchmark::State& state) {
  if (!windowedLadder) windowedLadder = std::make_unique<WindowedLadder>();
  if (!windowedLadder->Open()) {
    state.SkipWithError("the analysis window did not open");
    return;
  }
  // The batch run's end clears the device families.
  InstallDeviceFamilies();
  for (auto _ : state) {
    Commands().Dispatch(kRunCommand);
    QApplication::processEvents();
  }
  state.counters["points"] = TimeLoop.AcceptedPointCount;
  state.counters["iterations"] = Engine.TotalIterations;
}
BENCHMARK(RcLadderWithTheWindowOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  return RunWindowedBenchmarks(argc, argv, [] { windowedLadder.reset(); });
}
