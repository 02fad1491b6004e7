// Speed of the main window that users feel: the start-up from the program's
// data to the shown main window (offscreen, the standard libraries), one idle
// pass with 20 circuit windows open, and a run's key poll between pumps.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "circuit/component_file.h"
#include "circuit/shape_file.h"
#include "platform/qt_application.h"
#include "schematic/qt/circuit_window.h"
#include "shell/document_kinds.h"
#include "shell/key_poll.h"
#include "shell/qt/main_app.h"
#include "shell/startup.h"
#include "shell/tip_file.h"

namespace {

// The build's program folder, with the standard libraries.
std::string ProgramFile() { return std::string(QUARVEL_PROGRAM_DIR) + "/quarvel"; }

void FreeStartupData() {
  FreeComponentFiles();
  FreeShapeLibraries();
}

// The start-up data read; the Tip of the Day kept off, since its modal
// window would wait for a user.
void StartWithoutTip(StartupCommand& command) {
  StartProgram("", ProgramFile(), command);
  Tips().show = 0;
}

void BM_StartToShownMainWindow(benchmark::State& state) {
  for (auto _ : state) {
    StartupCommand command;
    StartWithoutTip(command);
    CMainApp app;
    app.InitInstance(command);
    QApplication::processEvents();
    benchmark::DoNotOptimize(app.Frame().isVisible());
    state.PauseTiming();
    FreeStartupData();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToShownMainWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IdlePassWith20Windows(benchmark::State& state) {
  StartupCommand command;
  StartWithoutTip(command);
  CMainApp app;
  app.InitInstance(command);
  for (int i = 1; i < 20; ++i) CreateDocument(kFileTypeCircuit, "");
  QApplication::processEvents();
  for (auto _ : state) app.OnIdle();
  FreeStartupData();
}
BENCHMARK(BM_IdlePassWith20Windows)->Unit(benchmark::kMicrosecond);

// A poll within 30 ms of the last pump only looks at the clock and the queue.
void BM_KeyPollWithoutPump(benchmark::State& state) {
  KeyPoll poll(MonotonicMilliseconds(), [] {});
  poll.ReadPendingKey();
  for (auto _ : state) benchmark::DoNotOptimize(poll.ReadPendingKey());
}
BENCHMARK(BM_KeyPollWithoutPump);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const auto application = StartQtApplication(argc, argv);
  RegisterCircuitWindows();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
