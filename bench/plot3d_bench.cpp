// 3D plot figures: a surface of 100 x 100 patches redrawn into a real back
// buffer (fit, axis box, labels, patches); the grid prepared from 20 stepped
// runs of 100,000 points each; and one turn by dragging an axis end.
//
//   QT_QPA_PLATFORM=offscreen build/optimised/bench/plot3d_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cmath>

#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "circuit/analysis_state.h"
#include "platform/qt_draw_context.h"
#include "plots/plot3d_grid.h"
#include "plots/plot3d_render.h"
#include "plots/plot3d_rotation.h"
#include "plots/plot3d_view.h"

namespace {

// Fills an AnalysisView with stepped runs computed from a formula, with no simulation, and times
// three stages of the 3D plot over them. SteppedStep writes the run data store, PreparePlot3dData
// works from the view, and DrawPlot3d and RotateToPoint share one projection. The order matters:
// the redraw prepares once before its loop, and the rotation also draws once first, so only the
// stage under test is timed.
constexpr int kWidth = 1000;
constexpr int kHeight = 800;

// The RC step of 20 resistor values, each run `points` points to 5 ms.
struct SteppedStep {
  AnalysisState document;
  AnalysisView view{document};
  Plot3dView plot;

  explicit SteppedStep(int points, int runs = 20) {
    // The run state is global and outlives this struct, so each construction starts it afresh
    // before turning stepping on.
    AnalysisRun = AnalysisRunState();
    StepSlot& slot = document.kinds[0].stepSlots[0];
    slot.flags |= kStepEnabled;
    slot.name = "R1";
    view.SlotValues(0).valueCount = runs;
    AnalysisRun.SteppingActive = 1;
    PlotGroup group;
    group.PlotNumber = 1;
    group.xText = "T";
    group.yText = "V(2)";
    view.plotGroups = {group};
    view.plottedCount = 1;
    view.AllocateRunData();
    view.ResetRunDataStore();
    // The view holds its own copy of the group, so the columns must be read from here and not from
    // the local one above.
    PlotGroup& g = view.plotGroups[0];
    for (int r = 0; r < runs; ++r) {
      view.RecordRunStart();
      const double resistance = 1e3 * (r + 1);
      view.runInfo[static_cast<std::size_t>(r)].StepValue[0] = resistance;
      for (int i = 0; i < points; ++i) {
        // The last point falls on 5 ms exactly; points must be at least 2, or the divisor is zero.
        const double t = 5e-3 * i / (points - 1);
        // Charging through 1 uF: run 0 (1k) has a time constant of 1 ms and ends at 0.993, run 19
        // (20k) has 20 ms and ends at 0.221.
        const double y = 1 - std::exp(-t / (resistance * 1e-6));
        view.NextPointIndex(g);
        view.SetDataValue(g.Column[0], g.LastPoint, t);
        view.SetDataValue(g.Column[1], g.LastPoint, y);
        g.DataMin = {std::min(g.DataMin[0], t), std::min(g.DataMin[1], y), 0};
        g.DataMax = {std::max(g.DataMax[0], t), std::max(g.DataMax[1], y), 0};
      }
    }
    plot.curveName = "V(2)";
    plot.rowState.secondVariable = kRunVariableStepSlot;
  }
};

void BM_Redraw100x100(benchmark::State& state) {
  SteppedStep step(2000);
  step.plot.patchesX = step.plot.patchesZ = 100;
  PreparePlot3dData(step.plot, step.view);
  QImage buffer(kWidth, kHeight, QImage::Format_RGB32);
  Plot3dProjection projection;
  const Plot3dScene scene{{0, 0, kWidth, kHeight}, false, "V(2) vs T vs R1"};
  for (auto _ : state) {
    QtDrawContext dc(buffer);
    DrawPlot3d(dc, step.plot, scene, projection);
    benchmark::DoNotOptimize(buffer.constBits());
  }
}
BENCHMARK(BM_Redraw100x100)->Unit(benchmark::kMillisecond);

void BM_Prepare20RunsOf100k(benchmark::State& state) {
  SteppedStep step(100000);
  step.plot.patchesX = step.plot.patchesZ = 100;
  // Each pass prepares again from all 2,000,000 stored points.
  for (auto _ : state) benchmark::DoNotOptimize(PreparePlot3dData(step.plot, step.view));
}
BENCHMARK(BM_Prepare20RunsOf100k)->Unit(benchmark::kMillisecond);

void BM_RotateToPoint(benchmark::State& state) {
  SteppedStep step(2000);
  step.plot.patchesX = step.plot.patchesZ = 40;
  PreparePlot3dData(step.plot, step.view);
  QImage buffer(kWidth, kHeight, QImage::Format_RGB32);
  Plot3dProjection projection;
  {
    QtDrawContext dc(buffer);
    DrawPlot3d(dc, step.plot, {{0, 0, kWidth, kHeight}, false, ""}, projection);
  }
  for (auto _ : state) benchmark::DoNotOptimize(RotateToPoint(projection, step.plot, 0, {700, 300}));
}
BENCHMARK(BM_RotateToPoint)->Unit(benchmark::kMicrosecond);

}  // namespace

// The application object must exist before a benchmark draws text through Qt.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
