/*
 * Checks that the tracker's outline erases itself when drawn a second time. A rectangle is painted
 * into an image, a copy is kept, and each outline kind is drawn twice and compared with that copy.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "libedit/shape_area_painter.h"
#include "libedit/shape_canvas_view.h"
#include "libedit/shape_tracker.h"
#include "platform/qt_draw_context.h"
#include "shell/color_table.h"
#include "tests/circuit/shape_test_support.h"

namespace {

// Every outline the tracker draws, drawn twice on a painted canvas, leaves
// the back buffer as it was.
TEST(ShapeTrackerBuffer, AnOutlineDrawnTwiceLeavesTheBufferAsItWas) {
  ColorTable::Init();
  ShapeCanvasView view;
  view.zoom = 4;
  view.canvasSize = {300, 200};
  // The scroll is not zero, so the outline has to be shifted as well as scaled. The tracked corner
  // (70, 55) lands at 70*4-40 = 240 and 55*4-24 = 196, just inside the 300 by 200 image.
  view.scroll = {40, 24};
  QImage buffer(300, 200, QImage::Format_RGB32);
  ShapeObjectList objects;
  CreateShapeObject(objects, shape_test::RectData({32, 32, 60, 50}), {0, 0}, kShapeRectangle, 0, 0);
  ShapeAreaScene scene;
  scene.objects = &objects;
  {
    QtDrawContext dc(buffer);
    PaintShapeArea(dc, view, scene, kDisplayFlagsAtStart | kPaintClear);
  }
  const QImage painted = buffer.copy();
  struct Case {
    int16_t kind;
    int mode;
  };
  const Case cases[] = {{kShapeRectangle, kTrackCreate | kTrackNormalises}, {kShapeLine, kTrackCreate | kTrackKeepsDirection},
                        {kShapeEllipse, kTrackCreate | kTrackNormalises}, {kShapeArc, kTrackCreate | kTrackKeepsDirection},
                        {0, kTrackRubberBand}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ShapeTracker tracker;
    tracker.Start({40, 40, 40, 40}, c.mode, c.kind, 0, nullptr);
    tracker.Track({70, 55});
    QtDrawContext dc(buffer);
    tracker.DrawOutline(dc, view);
    // Without this check an outline that draws nothing would pass the next one.
    EXPECT_NE(buffer, painted);
    tracker.DrawOutline(dc, view);
    EXPECT_EQ(buffer, painted);
  }
}

}  // namespace
