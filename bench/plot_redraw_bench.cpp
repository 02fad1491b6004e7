// Plot window figures: a full redraw of one curve of 10^6 points and of
// eight plot areas of 10^5 points each, painted into a real back buffer
// through Qt (collinear merging keeps the segment count near the pixel
// count); and the analysis limits window of 200 curve rows built and shown.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench/plot_redraw_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cmath>
#include <vector>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/limits_grid.h"
#include "circuit/analysis_state.h"
#include "platform/qt_draw_context.h"
#include "plots/plot_areas.h"
#include "plots/plot_paint.h"
#include "plots/qt/limits_window.h"
#include "plots/tick_labels.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 900;

// Groups of damped sines over 0 ... 1 s, each in an area of its own, reading
// a time column and one column per group.
struct Curves {
  std::vector<std::vector<double>> columns;
  std::vector<PlotGroup> groups;

  Curves(int groupCount, int points) : columns(static_cast<std::size_t>(groupCount) + 1), groups(static_cast<std::size_t>(groupCount)) {
    for (int p = 0; p < points; ++p) columns[0].push_back(static_cast<double>(p) / (points - 1));
    for (int g = 0; g < groupCount; ++g) {
      auto& column = columns[static_cast<std::size_t>(g) + 1];
      for (double t : columns[0]) column.push_back(std::exp(-3 * t) * std::sin(2 * M_PI * (20 + g) * t));
      PlotGroup& group = groups[static_cast<std::size_t>(g)];
      group.PlotNumber = g + 1;
      group.xText = "T";
      group.yText = "V(" + std::to_string(g) + ")";
      group.Column = {0, g + 1};
      group.AxisMin = {0, -1};
      group.AxisMax = {1, 1};
      group.style.lineColor = 12;
      group.LastPoint = points - 1;
      group.RunFirstPoint = {0};
      group.RunLastPoint = {points - 1};
      for (int axis = 0; axis < 2; ++axis) SetAxisTickFormat(group, axis);
    }
    RenumberPlotAreas(groups);
  }
};

void Redraw(benchmark::State& state, int groupCount, int points) {
  Curves curves(groupCount, points);
  QImage buffer(kWidth, kHeight, QImage::Format_RGB32);
  PlotPaintRequest request;
  request.area = {0, 0, kWidth, kHeight};
  request.options.title = "Plot redraw";
  request.runCount = 1;
  const PointReader read = [&](int column, int point) {
    return curves.columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(point)];
  };
  PlotLayout layout;
  for (auto _ : state) {
    QtDrawContext context(buffer);
    PaintPlotView(context, curves.groups, request, read, [] { return false; }, layout);
  }
}

void OneCurveOfAMillionPoints(benchmark::State& state) { Redraw(state, 1, 1'000'000); }
BENCHMARK(OneCurveOfAMillionPoints)->Unit(benchmark::kMillisecond);

void EightAreasOf100kPoints(benchmark::State& state) { Redraw(state, 8, 100'000); }
BENCHMARK(EightAreasOf100kPoints)->Unit(benchmark::kMillisecond);

void LimitsWindowOf200CurveRowsOpens(benchmark::State& state) {
  AnalysisState analysis;
  AnalysisView view{analysis};
  view.analysisKind = kTransientAnalysis;
  for (int i = 0; i < 200; ++i) AddCurveRow(analysis, kTransientAnalysis, i - 1);
  for (auto _ : state) {
    CAnalysisLimitsWindow window{view, 10, nullptr};
    window.show();
    QApplication::processEvents();
  }
}
BENCHMARK(LimitsWindowOf200CurveRowsOpens)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
