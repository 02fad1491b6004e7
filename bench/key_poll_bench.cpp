// What the key poll costs a run: the RC step example's transient run with the
// window's key poll installed (the event queue pumped at most every 30 ms)
// against the same run without one, and a poll that is not due to pump.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/deck_run.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "expr/expression_engine.h"
#include "shell/key_poll.h"

namespace {

std::string ExampleText() {
  std::ifstream file(std::string(QUARVEL_SOURCE_DIR) + "/examples/rc_step.ckt", std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

void RunRc(benchmark::State& state, RunKeySource* source) {
  const std::string text = ExampleText();
  SetRunKeySource(source);
  deck_run::Figures figures;
  for (auto _ : state) {
    if (deck_run::RunOnce(text, "rc_step.ckt", figures) != 0) state.SkipWithError("the run failed");
  }
  SetRunKeySource(nullptr);
  state.counters["points"] = figures.points;
}

void BM_RcRunWithoutKeyPoll(benchmark::State& state) { RunRc(state, nullptr); }
BENCHMARK(BM_RcRunWithoutKeyPoll)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RcRunWithKeyPoll(benchmark::State& state) {
  KeyPoll poll(MonotonicMilliseconds(), [] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
  RunRc(state, &poll);
}
BENCHMARK(BM_RcRunWithKeyPoll)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The clock says the last pump was a moment ago: only the clock is read.
void BM_PollThatDoesNotPump(benchmark::State& state) {
  KeyPoll poll(MonotonicMilliseconds(), [] {});
  poll.ReadPendingKey();
  for (auto _ : state) benchmark::DoNotOptimize(poll.ReadPendingKey());
  if (poll.PumpCount() > 1 + state.iterations() / 1000) state.SkipWithError("the poll pumped too often");
}
BENCHMARK(BM_PollThatDoesNotPump)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  InstallExpressionEngine();
  HeadlessMessageDialog dialog;
  SetMessageDialog(&dialog);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
