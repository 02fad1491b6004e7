// Cursor-mode figures on one curve of 10^6 points: a cursor key step (the
// left cursor to the next data point, and the Global High jump that reads
// the whole run), each erasing and redrawing the cursors with their
// read-outs on a real back buffer through Qt, as the analysis window does.
//
//   QT_QPA_PLATFORM=offscreen build/optimised/bench/plot_tools_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cmath>

#include "analysis/plot_view.h"
#include "platform/qt_draw_context.h"
#include "plots/axis_captions.h"
#include "plots/cursor_painter.h"
#include "plots/cursor_search.h"
#include "plots/plot_areas.h"
#include "plots/plot_cursors.h"
#include "plots/plot_paint.h"
#include "plots/tick_labels.h"

namespace {

// Both benchmarks share one plot, built on the first call of Plot() and kept for the rest of the
// process. Its constructor fills the view's store, paints the whole plot once into the back buffer
// with the layout taken along, then hands itself to PlotCursors as the surface to draw on. Step()
// sends cursor commands, and DrawCursors paints with the stored layout. Cursor positions and
// buffer contents therefore carry over from pass to pass.
constexpr int kWidth = 1200;
constexpr int kHeight = 900;
constexpr int kPoints = 1'000'000;

// A damped sine over 0 ... 1 s in the view's store, laid out once.
struct MillionPointPlot : CursorSurface {
  MillionPointPlot() {
    PlotGroup group;
    group.PlotNumber = 1;
    group.xText = "T";
    group.yText = "V(OUT)";
    group.AxisMin = {0, -1};
    group.AxisMax = {1, 1};
    view.plotGroups = {group};
    view.plottedCount = 1;
    RenumberPlotAreas(view.plotGroups);
    view.AllocateRunData();
    view.ResetRunDataStore();
    view.RecordRunStart();
    // The view holds a copy of `group`, so the columns and LastPoint have to be read through this
    // reference, not from the local.
    PlotGroup& g = view.plotGroups[0];
    for (int p = 0; p < kPoints; ++p) {
      // Dividing by kPoints - 1 puts the last point exactly on the axis end: p = 999,999 gives t =
      // 1.
      const double t = static_cast<double>(p) / (kPoints - 1);
      view.NextPointIndex(g);
      view.SetDataValue(g.Column[0], g.LastPoint, t);
      view.SetDataValue(g.Column[1], g.LastPoint, std::exp(-3 * t) * std::sin(2 * M_PI * 20 * t));
    }
    g.DataMin = {0, -1, 0};
    g.DataMax = {1, 1, 0};
    for (int axis = 0; axis < 2; ++axis) SetAxisTickFormat(g, axis);
    modes.SetType(kPlotView);
    modes.SetMode(kModeCursor);
    QtDrawContext dc(buffer);
    PlotPaintRequest request;
    request.area = {0, 0, kWidth, kHeight};
    request.runCount = 1;
    request.options.cursorMode = true;
    request.captions.cursorMode = true;
    PaintPlotView(dc, view.plotGroups, request, Reader(), [] { return false; }, layout);
    cursors.SetSurface(this);
    cursors.ResetCursors();
  }
  PointReader Reader() {
    return [this](int column, int point) { return view.GetDataValue(column, point); };
  }
  void DrawCursors(bool show, int plotNumber) override {
    QtDrawContext dc(buffer);
    // The cursor is drawn whatever `show` says; only a showing call goes on to redraw the scales
    // with their read-outs.
    DrawCursor(dc, view.plotGroups, layout, 0, CursorPaint{});
    if (!show) return;
    CaptionRequest request;
    request.cursorMode = true;
    request.plotNumber = plotNumber;
    RedrawPlotGroupScales(dc, view.plotGroups, layout, PlotStyle{}, request, Reader());
  }
  const PlotLayout* Layout() const override { return &layout; }

  PlotView view{kAnalysisPlotWindow, ""};
  DocumentView modes;
  PlotViewState state;
  // Built from the three members above, so it must stay declared after them.
  PlotCursors cursors{view, modes, state};
  QImage buffer{kWidth, kHeight, QImage::Format_RGB32};
  PlotLayout layout;
};

MillionPointPlot& Plot() {
  static MillionPointPlot plot;
  return plot;
}

void Step(benchmark::State& state, int mode) {
  MillionPointPlot& plot = Plot();
  plot.state.jumpMode = mode;
  for (auto _ : state) {
    plot.cursors.CursorArrowCommand(kCursorKeyLeft + 1);
    // Point-by-point steps start over from index 999,998, before the data runs out. The curve
    // peaks near t = 0.0123, about index 12,300, so the highest point lies far below this limit.
    if (CursorPointIndex(plot.view.plotGroups[0], 0) >= kPoints - 2) plot.cursors.ResetCursors();
  }
}

void CursorKeyStepToTheNextPoint(benchmark::State& state) { Step(state, kJumpNextDataPoint); }
BENCHMARK(CursorKeyStepToTheNextPoint)->Unit(benchmark::kMillisecond);

void CursorKeyStepToTheGlobalHigh(benchmark::State& state) { Step(state, kJumpGlobalHigh); }
BENCHMARK(CursorKeyStepToTheGlobalHigh)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
