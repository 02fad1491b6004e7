// Plot object figures: the nearest-point search that tags and measures snap
// with, over one curve of 10^6 points (a damped sine on 0 ... 1 s) with the
// point far from the curve's end, so that every segment is measured.
//
//   build/optimised/bench/plot_objects_bench

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "plots/nearest_curve_point.h"

namespace {

constexpr int kPoints = 1000000;

struct Curve {
  std::vector<std::vector<double>> columns{2};
  std::vector<PlotGroup> groups{1};
  std::vector<GroupLayout> layouts{1};

  Curve() {
    for (int p = 0; p < kPoints; ++p) {
      const double t = static_cast<double>(p) / (kPoints - 1);
      columns[0].push_back(t);
      columns[1].push_back(std::exp(-3 * t) * std::sin(2 * M_PI * 20 * t));
    }
    PlotGroup& group = groups[0];
    group.Column = {0, 1};
    group.RunFirstPoint = {0};
    group.RunLastPoint = {kPoints - 1};
    group.LastPoint = kPoints - 1;
    group.AxisMin = {0, -1};
    group.AxisMax = {1, 1};
    GroupLayout& layout = layouts[0];
    layout.plot = {50, 20, 1150, 820};
    layout.mapping[kAxisX] = SetAxisMapping(kAxisX, true, group.AxisMin[0], group.AxisMax[0], 1100, 1150);
    layout.mapping[kAxisY] = SetAxisMapping(kAxisY, true, group.AxisMin[1], group.AxisMax[1], 800, 20);
  }
};

void BM_FindNearestCurvePoint(benchmark::State& state) {
  Curve curve;
  const PlotObjectFrame frame{{0, 0, 1200, 900}, curve.groups, curve.layouts};
  const PointReader read = [&curve](int column, int point) {
    return curve.columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(point)];
  };
  for (auto _ : state) benchmark::DoNotOptimize(FindNearestCurvePoint(frame, read, {600, 860}, 0, true));
}
BENCHMARK(BM_FindNearestCurvePoint)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
