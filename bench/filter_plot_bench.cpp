// The filter designer's response plot: preparing the ideal gain, phase and
// group delay of an active order-10 Chebyshev low-pass at 10000 points, the
// transfer function compiled once (target: under 50 ms), and that compile
// alone.

#include <benchmark/benchmark.h>

#include "expr/compiled_expression.h"
#include "expr/expression_engine.h"
#include "filter/design_filter.h"
#include "filter/filter_plot_view.h"
#include "filter/response_plot_data.h"

namespace {

using namespace filter;

FilterDesign OrderTenChebyshev() {
  InstallExpressionEngine();
  FilterDesign design;
  design.settings.response = kChebyshev;
  design.settings.mode[kLowPass] = 2;
  design.settings.lowHighMode2.order = 10;
  design.plotGain = design.plotPhase = design.plotGroupDelay = 1;
  design.dataPoints = 10000;
  DesignFilter(design);
  return design;
}

void PreparePlotAt10000Points(benchmark::State& state) {
  FilterDesign design = OrderTenChebyshev();
  FilterPlotView view;
  view.SetDesign(&design);
  for (auto _ : state) {
    view.PrepareData();
    benchmark::DoNotOptimize(view.plottedCount);
  }
  state.counters["points"] = view.plotGroups.empty() ? 0 : view.plotGroups[0].LastPoint + 1;
}
BENCHMARK(PreparePlotAt10000Points)->Unit(benchmark::kMillisecond);

void CompileTransferFunction(benchmark::State& state) {
  const FilterDesign design = OrderTenChebyshev();
  for (auto _ : state) {
    CompiledExpression compiled;
    benchmark::DoNotOptimize(CompileFilterTransferFunction(design, compiled));
    FreeCompiledExpression(compiled);
  }
}
BENCHMARK(CompileTransferFunction)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
