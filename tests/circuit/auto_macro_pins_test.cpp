/*
 * Checks the box and pins that a part of an automatically drawn macro takes from its component,
 * both when it is placed and when a kept record is completed. Pins and boxes are given in grid
 * units, bounds in units eight times finer.
 */
#include <gtest/gtest.h>

#include "circuit/auto_macro_pins.h"
#include "circuit/circuit_document.h"
#include "circuit/component_entry.h"
#include "circuit/part_names.h"
#include "circuit/pin_geometry.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"

namespace {

// A macro component drawn as a box from (0, 0) to (4, 6) with one pin left of
// it and one below it.
ComponentEntry MacroEntry() {
  // autoRect's first two entries are left as they are; the tests expect the box to start at 0, 0.
  ComponentEntry entry;
  entry.shape = AutoMacroShape;
  entry.autoRect[2] = 4;
  entry.autoRect[3] = 6;
  entry.pins.push_back({"IN", -2, 3, 0, 0});
  entry.pins.push_back({"OUT", 2, 8, 0, 0});
  return entry;
}

TEST(AutoMacroPins, APlacedMacroTakesItsBoxAndPinsFromTheComponent) {
  const ComponentEntry entry = MacroEntry();
  CircuitDocument document;
  CircuitObject* part = CreatePartAt(document, entry, 10, 20);
  ASSERT_NE(part, nullptr);
  ASSERT_TRUE(part->autoMacroPins);
  EXPECT_EQ(part->autoMacroPins->pins.size(), 2u);
  const Rect& bounds = part->autoMacroPins->bounds;
  // The left pin at -2 gives -2 x 8 = -16 and the lower pin at 8 gives 64. The box alone would
  // span 0 to 32 and 0 to 48.
  EXPECT_EQ(bounds.left, -16) << "widened to the left pin, in grid x 8";
  EXPECT_EQ(bounds.top, 0);
  EXPECT_EQ(bounds.right, 32);
  EXPECT_EQ(bounds.bottom, 64) << "widened to the lower pin";
  ASSERT_TRUE(GetPartShapeBounds(*part).has_value());
  EXPECT_EQ(GetPartShapeBounds(*part)->bottom, 64);
  const ShapePoint in = GetPinPosition(part, 0);
  // Pin positions stay in grid units: 10 - 2 = 8 and 20 + 3 = 23.
  EXPECT_EQ(in.x, 8);
  EXPECT_EQ(in.y, 23);
}

TEST(AutoMacroPins, AKeptRecordGetsItsBoundsRecomputed) {
  const ComponentEntry entry = MacroEntry();
  CircuitObject part;
  part.component = &entry;
  part.autoMacroPins = std::make_unique<AutoMacroPins>();
  part.autoMacroPins->box = {0, 0, 2, 2};
  part.autoMacroPins->pins = {{5, 1, 0, 0}};
  CompleteAutoMacroPins(part);
  EXPECT_EQ(part.autoMacroPins->pins.size(), 1u) << "the part's own pins stay";
  // The box is 2 wide and reaches 16, but the part's own pin at 5 widens the bounds to 5 x 8 = 40.
  EXPECT_EQ(part.autoMacroPins->bounds.right, 40);

  CircuitObject drawn;
  const ComponentEntry plain;
  drawn.component = &plain;
  CompleteAutoMacroPins(drawn);
  EXPECT_FALSE(drawn.autoMacroPins) << "a component with a shape of its own has no box";
}

}  // namespace
