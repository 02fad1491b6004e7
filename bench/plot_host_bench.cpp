// Figures of the plot's label and thumbnail tools: the automatic placement
// of Label Branches over 100 runs of 10^4 points each, and a repaint of the
// thumbnail of an area of 10^6 points into a real back buffer.
//
//   QT_QPA_PLATFORM=offscreen build/optimised/bench/plot_host_bench

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <vector>

#include "analysis/plot_view.h"
#include "platform/qt_draw_context.h"
#include "plots/axis_mapping.h"
#include "plots/branch_labels.h"
#include "plots/thumbnail_plot.h"

namespace {

// Runs of one curve over 0 ... 1 s, run r a damped sine of its own phase.
struct SteppedRuns {
  // Writes the runs straight into the view's store, then builds by hand the layout that a paint
  // would otherwise supply. Needs at least 2 points, since the time step divides by points - 1.
  SteppedRuns(int runs, int points) {
    PlotGroup group;
    group.PlotNumber = 1;
    group.AxisMin = {0, -1};
    group.AxisMax = {1, 1};
    group.style.lineColor = 12;
    view.plotGroups = {group};
    view.plottedCount = 1;
    view.AllocateRunData();
    view.ResetRunDataStore();
    for (int r = 0; r < runs; ++r) {
      view.RecordRunStart();
      PlotGroup& g = view.plotGroups[0];
      for (int p = 0; p < points; ++p) {
        const double t = static_cast<double>(p) / (points - 1);
        view.NextPointIndex(g);
        view.SetDataValue(g.Column[0], g.LastPoint, t);
        // Twenty cycles under a decaying envelope, so values stay within the -1 ... 1 axis. The
        // phase grows by 0.01 rad a run: of 100 runs the last is 0.99 rad ahead of the first,
        // which keeps the curves apart.
        const double y = std::exp(-3 * t) * std::sin(2 * M_PI * 20 * t + 0.01 * r);
        view.SetDataValue(g.Column[1], g.LastPoint, y);
        g.DataMin = {0, std::min(g.DataMin[1], y), 0};
        // Time only rises within a run, so the x maximum is overwritten; it drops to 0 when a run
        // starts and is back at 1 when it ends.
        g.DataMax = {t, std::max(g.DataMax[1], y), 0};
      }
    }
    layout.groups.resize(1);
    GroupLayout& l = layout.groups[0];
    // The mappings below repeat this rectangle's numbers: 1000 wide with its right edge at 1100,
    // 800 high with its top at 50. Change them together.
    l.plot = {100, 50, 1100, 850};
    PlotGroup& g = view.plotGroups[0];
    l.mapping[kAxisX] = SetAxisMapping(kAxisX, true, g.AxisMin[0], g.AxisMax[0], 1000, 1100);
    l.mapping[kAxisY] = SetAxisMapping(kAxisY, true, g.AxisMin[1], g.AxisMax[1], 800, 50);
  }
  PlotView view{kAnalysisPlotWindow, ""};
  PlotLayout layout;
};

void AutomaticLabelBranches100RunsOf10kPoints(benchmark::State& state) {
  SteppedRuns runs(100, 10'000);
  for (auto _ : state) {
    // Finding the place and making the labels are both timed; with no place found, the labels are
    // taken at 0.
    const std::optional<double> place = WidestSpreadLocation(runs.view, runs.view.plotGroups[0], runs.layout.groups[0]);
    benchmark::DoNotOptimize(place);
    std::vector<BranchLabel> labels = BranchLabelsAt(runs.view, runs.view.plotGroups[0], place.value_or(0),
                                                     [](int run) { return std::to_string(run); });
    benchmark::DoNotOptimize(labels);
  }
}
BENCHMARK(AutomaticLabelBranches100RunsOf10kPoints)->Unit(benchmark::kMillisecond);

void ThumbnailRepaintOfAMillionPoints(benchmark::State& state) {
  SteppedRuns runs(1, 1'000'000);
  QImage buffer(320, 240, QImage::Format_RGB32);
  ThumbnailPaint paint;
  paint.area = {0, 0, 320, 240};
  paint.runCount = 1;
  // Reads through the view's store on every call, so the cost of the store is part of the figure.
  const PointReader read = [&](int column, int point) { return runs.view.GetDataValue(column, point); };
  PlotLayout layout;
  for (auto _ : state) {
    // Made anew in each pass, so the repaint time includes deriving the thumbnail's groups.
    std::vector<PlotGroup> thumb = ThumbnailGroups(runs.view.plotGroups, runs.layout, 0);
    QtDrawContext context(buffer);
    PaintThumbnail(context, thumb, runs.view.plotGroups[0], paint, read, layout);
  }
}
BENCHMARK(ThumbnailRepaintOfAMillionPoints)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
