#include <gtest/gtest.h>

#include <QImage>

#include "circuit/circuit_document.h"
#include "shell/color_table.h"
#include "platform/qt_draw_context.h"
#include "shell/stand_in_circuit_painter.h"
#include "tests/circuit/fake_component.h"

namespace {

int CountPixels(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour ? 1 : 0;
  }
  return count;
}

}  // namespace

using circuit_test::AddWire;

TEST(StandInCircuitPainterTest, PageZeroWiresLandInTheBufferInTheWireSlot) {
  ColorTable::Init();
  CircuitDocument document;
  document.appearance.wireFont.colour = 2;  // green (0,128,0)
  document.appearance.windowBackground = 15;
  AddWire(document, 0, 0, 10, 0);
  AddWire(document, 10, 0, 10, 5);
  AddWire(document, 100, 100, 200, 100, 1);  // another page: neither drawn nor fitted
  QImage buffer(220, 140, QImage::Format_RGB32);
  {
    QtDrawContext context(buffer);
    PaintStandInCircuit(context, document, {0, 0, 220, 140});
  }

  const QRgb green = qRgb(0, 128, 0);
  // Scaled to fit a 180x100 area: ten grid units become 180 pixels, five 90,
  // centred, so the drawing spans x 20-200 and y 25-115.
  EXPECT_EQ(buffer.pixel(110, 25), green) << "the middle of the first wire";
  EXPECT_EQ(buffer.pixel(200, 100), green) << "the second wire near its end";
  EXPECT_EQ(buffer.pixel(110, 70), qRgb(255, 255, 255)) << "the background in slot 15";
  EXPECT_GE(CountPixels(buffer, green), 2 * (180 + 90));
}
