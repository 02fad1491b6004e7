#include <gtest/gtest.h>

#include "circuit/circuit_document.h"
#include "shell/recording_draw_context.h"
#include "shell/stand_in_circuit_painter.h"
#include "tests/circuit/fake_component.h"

using circuit_test::AddWire;

TEST(StandInCircuitPainterTest, WiresAreFittedIntoTheAreaInTheWireSlot) {
  CircuitDocument document;
  document.appearance.wireFont.colour = 2;
  document.appearance.windowBackground = 15;
  AddWire(document, 0, 0, 10, 0);
  AddWire(document, 10, 0, 10, 5);
  // Were this wire counted in the fit, the extent would grow to 200 units and the scale would fall
  // far below the expected 180 / 10 = 18 pixels per unit.
  AddWire(document, 100, 100, 200, 100, 1);  // another page
  RecordingDrawContext context;
  PaintStandInCircuit(context, document, {0, 0, 220, 140});
  // Ten grid units across 180 pixels, centred: x 20-200, y 25-115.
  const std::vector<std::string> expected = {
      "FillRect (0,0) (220,140) brush 15 rop copy",
      "MoveTo (20,25)",
      "LineTo (20,25) (200,25) pen 2 w2 rop copy",
      "MoveTo (200,25)",
      "LineTo (200,25) (200,115) pen 2 w2 rop copy",
  };
  EXPECT_EQ(context.Lines(), expected);
}

TEST(StandInCircuitPainterTest, AnEmptyPageIsOnlyBackground) {
  CircuitDocument document;
  RecordingDrawContext context;
  PaintStandInCircuit(context, document, {0, 0, 50, 40});
  // With no wires there is nothing to fit, and the fill is the only call.
  ASSERT_EQ(context.Records().size(), 1u);
  EXPECT_EQ(context.Records()[0].primitive, "FillRect");
}
