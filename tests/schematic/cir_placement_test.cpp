// A part placed in Component mode on a recording window: its shown texts are
// laid out from its component's label anchors, upright and turned, and the
// node numbers on the drawing are renumbered and painted with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/part_attributes.h"
#include "tests/schematic/cir_view_fixture.h"

namespace {

constexpr int kKeySpace = 0x20;

class CirPlacementTest : public CirViewTest {
 protected:
  void SetUp() override {
    CirViewTest::SetUp();
    // The fixture's box as a resistor that shows its name: upright the texts
    // start 4 below the 40 x 20 box; turned, 4 right of it.
    box.kind = 2;
    box.mask = kMaskShowPartName;
    const std::int16_t anchors[4] = {0, 24, 24, 0};
    std::copy(std::begin(anchors), std::end(anchors), box.labelOffset);
    CurrentComponent = &box;
    view.SetMode(kModeComponent);
  }
  void TearDown() override { CurrentComponent = nullptr; }
  CircuitObject& Place(int gx, int gy, bool turned) {
    view.OnLButtonDown(kMouseLeft, ClientOf(gx, gy));
    CircuitObject& part = *view.componentBeingPlaced;
    if (turned) view.OnKeyDown(kKeySpace, 0);
    view.OnLButtonUp(0, ClientOf(gx, gy));
    return part;
  }
};

TEST_F(CirPlacementTest, ThePartsNameStandsAtTheLabelAnchorOfItsOrientation) {
  const struct {
    bool turned;
    int offsetX, offsetY;
  } cases[] = {{false, 0, 24}, {true, 24, 0}};
  int gx = 10;
  for (const auto& c : cases) {
    CircuitObject& part = Place(gx, 10, c.turned);
    gx += 20;
    const Attribute* name = FindPartAttribute(&part, kAttrPart);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->offsetX, c.offsetX) << (c.turned ? "turned" : "upright");
    EXPECT_EQ(name->offsetY, c.offsetY) << (c.turned ? "turned" : "upright");
  }
}

TEST_F(CirPlacementTest, NodeNumbersAreRenumberedAndPaintedWithThePlacedPart) {
  RecordingDrawContext screen;
  host.context = &screen;
  view.Circuit().hasWindow = true;  // as the window says of the circuits it shows
  view.Circuit().viewOptions |= kShowNodeNumbers;
  Place(10, 10, false);
  EXPECT_FALSE(view.Circuit().nodesStale);
  EXPECT_EQ(view.Circuit().labelCount, 2);
  const std::vector<std::string> lines = screen.Lines();
  for (const char* number : {"\"1\"", "\"2\""}) {
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(number) != std::string::npos; }))
        << "node " << number << " painted";
  }
}

}  // namespace
