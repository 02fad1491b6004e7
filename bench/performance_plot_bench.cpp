// Performance plot and Monte Carlo histogram figures: a performance plot of
// Peak_Y over 1000 stepped runs of 10,000 points prepared (one compile of the
// call, each run measured once: the counters say so); a histogram of 10,000
// Monte Carlo runs of 1000 points prepared, and redrawn with 200 intervals
// into a real back buffer; and the window's list of 30,000 values filled.
//
//   QT_QPA_PLATFORM=offscreen build/optimised/bench/performance_plot_bench
//
// Measured 2026-12-30, optimised build, 15 cores at 2.4 GHz under a load
// average of 11 (median of 5 repetitions):
//   performance plot, 1000 runs of 10,000 points   559 ms  (compiles=1, most_reads_of_a_run=1)
//   histogram of 10,000 runs of 1000 points        569 ms  (compiles=1, most_reads_of_a_run=1)
//   histogram redraw, 200 intervals, 1000 x 700    8.4 ms
//   value list of 30,000 values filled             43 ms
// Both preparations spend most of their time reading the run data store.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "analysis/analysis_view.h"
#include "analysis/plot_performance_service.h"
#include "analysis/run_state.h"
#include "bench/deck_run.h"
#include "expr/expression_engine.h"
#include "netlist/run_expression_circuit.h"
#include "platform/qt_draw_context.h"
#include "plots/histogram_painter.h"
#include "plots/histogram_view.h"
#include "plots/performance_plot_view.h"
#include "plots/qt/histogram_panel.h"
#include "plots/qt/histogram_window.h"

namespace {

constexpr char kCall[] = "Peak_Y(V(2),1,1)";
constexpr char kDeck[] =
    "rc\n"
    "V1 1 0 PULSE(0 1 0 1n 1n 1 2)\n"
    "R1 1 2 1k\n"
    "C1 2 0 1u\n"
    ".TRAN 10u 5m\n";
constexpr double kEnd = 5e-3;

// Counts what the performance functions are asked: each curve resolution is
// one compile of a call, each evaluation one reading of the run in `branch`.
class CountingService : public PerformanceService {
 public:
  explicit CountingService(PlotPerformanceService& inner) : inner_(inner), previous_(CurrentPerformanceService()) {
    SetPerformanceService(this);
  }
  ~CountingService() override { SetPerformanceService(previous_); }
  CountingService(const CountingService&) = delete;
  CountingService& operator=(const CountingService&) = delete;

  int ResolveCurve(const CompiledExpression& curve, std::string_view text, int& curveReference) override {
    ++compiles;
    return inner_.ResolveCurve(curve, text, curveReference);
  }
  bool CheckPhaseMarginCurve(int curveReference) override { return inner_.CheckPhaseMarginCurve(curveReference); }
  int OperandCount(int opcode) override { return inner_.OperandCount(opcode); }
  int Evaluate(int opcode, int curveReference, std::span<const double> arguments, const CompiledExpression& expression,
               double& value) override {
    const auto run = static_cast<std::size_t>(std::max(inner_.branch, 0));
    if (reads.size() <= run) reads.resize(run + 1);
    ++reads[run];
    return inner_.Evaluate(opcode, curveReference, arguments, expression, value);
  }

  int compiles = 0;
  std::vector<int> reads;  // evaluations per run

 private:
  PlotPerformanceService& inner_;
  PerformanceService* previous_;
};

// The RC deck built, so that V(2) names its node, and an analysis view whose
// curve V(2) over T holds `runs` runs of `points` points each, fabricated
// without a simulation: run r rises to its peak 1 + r/1000 at 90 % of the
// run, so Peak_Y scans most of it. Stepped runs vary R1; Monte Carlo runs
// are cases.
struct FabricatedRuns {
  deck_run::DeckCircuit circuit;
  std::unique_ptr<AnalysisView> view;

  FabricatedRuns(int runs, int points, bool monteCarlo) {
    deck_run::ResetRun();
    InstallExpressionEngine();
    InstallDeviceFamilies();
    circuit.deck.SetText(kDeck);
    circuit.title = "rc.cir";
    BeginSpiceReading();
    built = BuildNetlist(circuit, {}) == 0;
    EndSpiceReading();
    AnalysisRun = AnalysisRunState();
    view = std::make_unique<AnalysisView>(circuit.circuitDocument.analysis);
    view->analysisKind = kTransientAnalysis;
    if (monteCarlo) {
      AnalysisRun.MonteCarloActive = 1;
      AnalysisRun.MonteCarloRuns = runs;
    } else {
      StepSlot& slot = circuit.circuitDocument.analysis.kinds[0].stepSlots[0];
      slot.flags |= kStepEnabled;
      slot.name = "R1";
      view->SlotValues(0).valueCount = runs;
      AnalysisRun.SteppingActive = 1;
    }
    if (built) built = Fill(runs, points);
  }
  ~FabricatedRuns() {
    view.reset();
    AnalysisRun = AnalysisRunState();
    deck_run::ResetRun();
  }
  FabricatedRuns(const FabricatedRuns&) = delete;
  FabricatedRuns& operator=(const FabricatedRuns&) = delete;

  bool built = false;

 private:
  bool Fill(int runs, int points) {
    AnalysisView& v = *view;
    PlotGroup group;
    group.PlotNumber = 1;
    {
      const RunExpressionCircuitScope names(kTransientAnalysis);
      if (v.SetCurveExpression("T", "T", group, 0, 0) != 0 || v.SetCurveExpression("V(2)", "V(2)", group, 1, 0) != 0)
        return false;
    }
    group.LinearAxis = {1, 1};
    v.plotGroups = {group};
    v.plottedCount = 1;
    v.AllocateRunData();
    v.ResetRunDataStore();
    PlotGroup& g = v.plotGroups[0];
    const double tau = 0.9 * kEnd;
    for (int r = 0; r < runs; ++r) {
      v.RecordRunStart();
      RunInfo& info = v.runInfo[static_cast<std::size_t>(r)];
      info.StepValue[0] = 1e3 + r;
      info.CaseNumber = r + 1;
      const double peak = 1 + r / 1000.0;
      for (int i = 0; i < points; ++i) {
        const double t = kEnd * i / (points - 1);
        const double y = peak * (t / tau) * std::exp(1 - t / tau);
        if (!v.NextPointIndex(g)) return false;
        v.SetDataValue(g.Column[0], g.LastPoint, t);
        v.SetDataValue(g.Column[1], g.LastPoint, y);
        g.DataMin = {std::min(g.DataMin[0], t), std::min(g.DataMin[1], y), 0};
        g.DataMax = {std::max(g.DataMax[0], t), std::max(g.DataMax[1], y), 0};
      }
    }
    return v.RunCount() == runs;
  }
};

// The compiles and the largest number of readings of one run as counters.
void CountReads(benchmark::State& state, const CountingService& counting, int runs) {
  const int most = counting.reads.empty() ? 0 : *std::max_element(counting.reads.begin(), counting.reads.end());
  const auto read = std::count_if(counting.reads.begin(), counting.reads.end(), [](int n) { return n > 0; });
  state.counters["compiles"] = counting.compiles;
  state.counters["most_reads_of_a_run"] = most;
  state.counters["runs_read"] = static_cast<double>(read);
  if (read != runs) state.SkipWithError("not every run was measured");
}

void BM_PreparePerformancePlot1000RunsOf10k(benchmark::State& state) {
  constexpr int kRuns = 1000;
  FabricatedRuns runs(kRuns, 10000, false);
  if (!runs.built) return state.SkipWithError("the fabricated analysis failed");
  PerformancePlotView plot(*runs.view);
  plot.AddPlot();
  plot.plots[0].row.text = kCall;
  plot.plots[0].row.xVariable = kRunVariableStepSlot;
  {
    CountingService counting(runs.view->performance);
    plot.PrepareData();
    CountReads(state, counting, kRuns);
  }
  const PlotGroup& curve = plot.plotGroups.at(0);
  if (plot.plots[0].status != 0 || curve.LastPoint + 1 != kRuns) return state.SkipWithError("the curve is incomplete");
  state.counters["points"] = curve.LastPoint + 1;
  for (auto _ : state) {
    plot.PrepareData();
    benchmark::DoNotOptimize(plot.plotGroups.data());
  }
}
BENCHMARK(BM_PreparePerformancePlot1000RunsOf10k)->Unit(benchmark::kMillisecond);

constexpr int kHistogramRuns = 10000;

HistogramView PeakHistogram() {
  HistogramView histogram;
  histogram.expression.text = kCall;
  histogram.intervals = 200;
  return histogram;
}

void BM_PrepareHistogram10kRuns(benchmark::State& state) {
  FabricatedRuns runs(kHistogramRuns, 1000, true);
  if (!runs.built) return state.SkipWithError("the fabricated analysis failed");
  HistogramView histogram = PeakHistogram();
  {
    CountingService counting(runs.view->performance);
    histogram.PrepareData(*runs.view);
    CountReads(state, counting, kHistogramRuns);
  }
  if (histogram.values.size() != kHistogramRuns) return state.SkipWithError("values are missing");
  for (auto _ : state) {
    histogram.PrepareData(*runs.view);
    benchmark::DoNotOptimize(histogram.values.data());
  }
}
BENCHMARK(BM_PrepareHistogram10kRuns)->Unit(benchmark::kMillisecond);

// The values of 10,000 runs spread over the range, as a prepared view holds them.
HistogramView SpreadHistogram(std::size_t count) {
  HistogramView histogram = PeakHistogram();
  for (std::size_t i = 0; i < count; ++i)
    histogram.values.push_back(1e-3 * (1 + 0.1 * std::sin(0.37 * static_cast<double>(i))));
  histogram.fresh = true;
  return histogram;
}

void BM_RedrawHistogram200Intervals(benchmark::State& state) {
  constexpr int kWidth = 1000, kHeight = 700;
  HistogramView histogram = SpreadHistogram(kHistogramRuns);
  QImage buffer(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QtDrawContext dc(buffer);
    const HistogramDrawing drawing = DrawHistogram(dc, histogram, {0, 0, kWidth, kHeight}, false);
    if (!drawing.chart) return state.SkipWithError("no chart was drawn");
    benchmark::DoNotOptimize(buffer.constBits());
  }
}
BENCHMARK(BM_RedrawHistogram200Intervals)->Unit(benchmark::kMillisecond);

// The window's value list (13902) given 30,000 values, and laid out.
void BM_FillHistogramList30k(benchmark::State& state) {
  FabricatedRuns runs(1, 2, true);
  if (!runs.built) return state.SkipWithError("the fabricated analysis failed");
  HistogramWindow window(*runs.view, NewHistogramRecord(*runs.view));
  const std::unique_ptr<QWidget> panel(window.CreateWidget());
  panel->resize(1000, 700);
  panel->show();
  window.View().values = SpreadHistogram(30000).values;
  for (auto _ : state) {
    window.Panel()->ShowValues();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_FillHistogramList30k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
