// Circuit window figures on a page of 2000 parts and 4000 wires: a full
// repaint at zoom 1 into a real back buffer through Qt, the hit test of a
// click, saving an undo step of the whole drawing, one step of a drag of 100
// selected parts, and a mouse move over the idle window (its counter of
// invalidated rectangles must stay 0).
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench/circuit_view_bench
//
// Last figures (28 December 2026, release build, shared machine at a load of
// 38): full repaint 10.4 ms (goal under 20 ms), click hit test 0.15 ms (under
// 1 ms), one drag step of 100 selected parts drawn into the back buffer
// 0.57 ms (under 5 ms), SaveUndo 0.94 ms (under 10 ms), idle mouse move
// 0.16 ms with 0 rectangles invalidated (no pane repainted).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "bench/parts_page.h"
#include "platform/qt_draw_context.h"

namespace {

PartsPage& TestPage() {
  static PartsPage page;
  return page;
}

void BM_FullRepaint(benchmark::State& state) {
  PartsPage& page = TestPage();
  QImage buffer(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QtDrawContext context(buffer);
    page.view.SetMeasureContext(&context);
    page.view.OnPaint(context, {0, 0, kWidth, kHeight});
    page.view.SetMeasureContext(nullptr);
  }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_ClickHitTest(benchmark::State& state) {
  PartsPage& page = TestPage();
  for (auto _ : state) benchmark::DoNotOptimize(page.view.HitTestObject({400, 300}, 1, false));
}
BENCHMARK(BM_ClickHitTest)->Unit(benchmark::kMicrosecond);

void BM_SaveUndo(benchmark::State& state) {
  PartsPage& page = TestPage();
  for (auto _ : state) {
    page.view.SaveUndo("Move");
    state.PauseTiming();
    page.view.ClearUndo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SaveUndo)->Unit(benchmark::kMillisecond);

// One step of dragging 100 selected parts with their wires, back and forth
// by a grid unit so that the page stays as it was; the drag's outlines are
// drawn into a real back buffer, as in the window.
void BM_DragStep(benchmark::State& state) {
  constexpr int kSelectMode = 17561;
  constexpr int kDragged = 100;
  PartsPage& page = TestPage();
  CCirDraw& view = page.view;
  QImage buffer(kWidth, kHeight, QImage::Format_RGB32);
  QtDrawContext context(buffer);
  page.host.context = &context;
  view.SetMode(kSelectMode);
  int n = 0;
  for (CircuitObject& object : view.Circuit().objects) {
    if (object.IsPart() && n++ < kDragged) object.style.state |= kStateSelected;
  }
  const Point grab = view.GridToClient({3, 2}, view.GetActivePane());  // on the first part
  view.OnLButtonDown(kMouseLeft, grab);
  const CircuitObject& first = *view.Circuit().objects.begin();
  const int start = first.x1;
  int moved = 0;
  bool away = false;
  for (auto _ : state) {
    away = !away;
    view.OnMouseMove(kMouseLeft, {grab.x + (away ? 8 : 0), grab.y});
    moved += first.x1 != start ? 1 : 0;
  }
  view.OnLButtonUp(0, grab);
  // About half the steps find the first part a unit away.
  state.counters["moved"] = moved;
  for (CircuitObject& object : view.Circuit().objects) object.style.state &= ~kStateSelected;
  page.host.context = nullptr;
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

void BM_IdleMouseMove(benchmark::State& state) {
  PartsPage& page = TestPage();
  int x = 100;
  for (auto _ : state) {
    page.host.calls.clear();
    std::string grid, description;
    page.view.MoveCrossHair({x, 200});
    page.view.DescribeObjectAt({x, 200}, grid, description);
    page.view.OnMouseMove(0, {x, 200});
    x = x == 100 ? 101 : 100;
  }
  state.counters["invalidated"] = page.host.Count("invalidate") + page.host.Count("invalidate all");
}
BENCHMARK(BM_IdleMouseMove)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
