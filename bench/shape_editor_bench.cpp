// Speed of the shape canvas at zoom 4 on a 1000x700 back buffer with a shape
// of 5,000 objects: a full repaint (background, grid, origin mark, every
// object), one step of dragging a selected object (the selection drawn twice
// in exclusive-or, nothing else) and the paint after adding an object (the
// draw range only).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <iterator>

#include "circuit/shape_geometry.h"
#include "libedit/shape_area_painter.h"
#include "libedit/shape_canvas_view.h"
#include "platform/qt_draw_context.h"
#include "shell/color_table.h"

namespace {

constexpr int kObjectCount = 5000;

struct Canvas {
  Canvas() : buffer(1000, 700, QImage::Format_RGB32) {
    ColorTable::Init();
    view.zoom = 4;
    view.canvasSize = {1000, 700};
    const int16_t kinds[] = {kShapeLine, kShapeRectangle, kShapeEllipse, kShapeDiamond};
    for (int i = 0; i < kObjectCount; ++i) {
      std::vector<uint8_t> rect(16, 0);
      const int32_t x = 32 + (i * 7) % 220, y = 32 + (i * 13) % 150;
      PutRect(rect, 0, {x, y, x + 12, y + 8});
      CreateShapeObject(objects, rect, {0, 0}, kinds[i % std::size(kinds)], 0, 0);
    }
    objects.back().flags |= kShapeSelected;
    scene.objects = &objects;
  }
  QImage buffer;
  ShapeCanvasView view;
  ShapeObjectList objects;
  ShapeAreaScene scene;
};

Canvas& Setup() {
  static Canvas canvas;
  return canvas;
}

void BM_FullRepaint(benchmark::State& state) {
  Canvas& c = Setup();
  for (auto _ : state) {
    QtDrawContext context(c.buffer);
    PaintShapeArea(context, c.view, c.scene, kDisplayFlagsAtStart | kPaintClear);
  }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_DragStep(benchmark::State& state) {
  Canvas& c = Setup();
  for (auto _ : state) {
    QtDrawContext context(c.buffer);
    DrawSelectionXor(context, c.view, c.objects);
    OffsetShapeObject(c.objects.back(), 1, 0);
    DrawSelectionXor(context, c.view, c.objects);
  }
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

void BM_AddedObjectPaint(benchmark::State& state) {
  Canvas& c = Setup();
  for (auto _ : state) {
    c.scene.first = std::prev(c.objects.end());
    c.scene.stop = c.objects.end();
    QtDrawContext context(c.buffer);
    PaintShapeArea(context, c.view, c.scene, kPaintAdded);
  }
}
BENCHMARK(BM_AddedObjectPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
