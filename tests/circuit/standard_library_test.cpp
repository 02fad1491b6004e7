// The standard libraries that the build makes of data/standard_library.txt.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/library_helpers.h"
#include "circuit/library_source.h"
#include "circuit/orientation.h"
#include "circuit/part_attributes.h"
#include "circuit/part_names.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "standard_libraries.h"
#include "temp_folder.h"

namespace {

// The kinds a user never places from a library: the null kind, Short, the
// digital input and output interfaces the netlist inserts, the unused display
// row and the array gate variants of SPICE text.
bool IsPlaceableKind(int kind) {
  // The kind indexes the table unchecked, so callers must keep it between 0 and kDeviceKindCount -
  // 1.
  const DeviceKind& row = DeviceKinds[kind];
  if (kind == 0 || kind == kShortKind || kind == 54 || kind == 55 || kind == 126) return false;
  return (row.digitalFlags & kDigArrayVariant) == 0;
}

// Loads the libraries anew for each test and frees them afterwards, so a test may change the
// loaded records. The load status is kept rather than asserted here; the tests assert it before
// they index the file lists.
class StandardLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the load, so that messages raised while loading are captured in dialog_ and
    // can be checked by a test.
    previousDialog_ = SetMessageDialog(&dialog_);
    loaded_ = LoadStandardLibraries();
    // Runs while the capturing dialog is in place, so a warning sent there would fail the test
    // that expects no messages.
    WarnMissingShapes();
  }
  void TearDown() override {
    // The previous dialog goes back before the fixture ends, since dialog_ is a member and the
    // installed pointer would otherwise outlive it.
    SetMessageDialog(previousDialog_);
    FreeStandardLibraries();
  }
  int loaded_ = -1;
  CapturingMessageDialog dialog_;
  MessageDialog* previousDialog_ = nullptr;
};

TEST_F(StandardLibraryTest, LibrariesLoadFromTheProgramFolder) {
  ASSERT_EQ(loaded_, status::kOk);
  // The sizes are asserted, not just expected, because the following lines read element 0.
  ASSERT_EQ(ShapeFiles.size(), 1u);
  ASSERT_EQ(ComponentFiles.size(), 1u);
  EXPECT_EQ(ComponentFiles[0].version, kComponentLibraryVersion);
  EXPECT_EQ(ShapeFiles[0].version, kShapeFileVersion);
  EXPECT_TRUE(dialog_.Messages().empty());
  ASSERT_NE(FindComponent("RESISTOR", nullptr, true), nullptr);
}

TEST_F(StandardLibraryTest, EveryPlaceableKindHasAComponent) {
  ASSERT_EQ(loaded_, status::kOk);
  // Several components may share a kind; the set keeps one of each. The check runs one way only: a
  // component of a kind that is not placeable does not fail it.
  std::set<int> used;
  for (const ComponentEntry& entry : ComponentFiles[0].entries) used.insert(entry.kind);
  for (int kind = 0; kind < kDeviceKindCount; ++kind) {
    if (!IsPlaceableKind(kind)) continue;
    EXPECT_TRUE(used.count(kind)) << "kind " << kind << " " << DeviceKinds[kind].name;
  }
}

TEST_F(StandardLibraryTest, ComponentsHaveTheirShapesPinsAndGroups) {
  ASSERT_EQ(loaded_, status::kOk);
  for (ComponentEntry& entry : ComponentFiles[0].entries) {
    std::string name(entry.name.View());
    ASSERT_NE(entry.shape, nullptr) << name;
    EXPECT_NE(entry.shape, &BuiltinShape) << name;
    // A default count of 0 means the kind sets no number of pins, and the component may then have
    // as many as it likes. Otherwise the counts must agree exactly.
    int required = DefaultPinCount(entry);
    EXPECT_TRUE(required == 0 || required == PinCount(entry)) << name;
    ComponentGroup* group = GetEntryGroup(&entry);
    ASSERT_NE(group, nullptr) << name;
    // Being directly in the root is a failure: a library component must belong to a group below
    // it.
    EXPECT_NE(group, &ComponentFiles[0].root) << name;
    const ShapeRect& b = entry.shape->bounds;
    for (int i = 0; i < PinCount(entry); ++i) {
      // ROM and RAM (pin-name id 0) have no pin names in the kind table.
      if (DeviceKinds[entry.kind].pinNameId != 0) {
        EXPECT_FALSE(GetPinName(entry, i).empty()) << name << " pin " << i;
      }
      // Pins are stored in grid units of 8 pixels and the bounds in pixels, so pin (2,1) is tested
      // as (16,8). The edges count as inside, which lets a pin end sit on the outline.
      const ComponentPin& pin = entry.pins[static_cast<std::size_t>(i)];
      // The pin end lies on the symbol.
      EXPECT_TRUE(8 * pin.x >= b.left && 8 * pin.x <= b.right && 8 * pin.y >= b.top && 8 * pin.y <= b.bottom)
          << name << " pin " << i;
    }
  }
}

// A new part shows its name and its value or model; a ground shows nothing.
TEST_F(StandardLibraryTest, NewPartsShowTheirNameAndValueOrModel) {
  ASSERT_EQ(loaded_, status::kOk);
  // Selects just the three display bits, so other bits of the mask don't matter while an extra
  // display bit does: AND2 would fail if it showed a model as well as its name.
  constexpr std::uint16_t kShown = kMaskShowPartName | kMaskShowFirstAttribute | kMaskShowModel;
  const std::pair<const char*, std::uint16_t> rows[] = {
      {"Resistor", kMaskShowPartName | kMaskShowFirstAttribute},
      {"Battery", kMaskShowPartName | kMaskShowFirstAttribute},
      {"Diode", kMaskShowPartName | kMaskShowModel},
      {"Pulse_source", kMaskShowPartName | kMaskShowModel},
      {"AND2", kMaskShowPartName},
      {"Ground", 0},
  };
  for (const auto& [name, shown] : rows) {
    const ComponentEntry* entry = FindComponentInFile(ComponentFiles[0], name, nullptr, false);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->mask & kShown, shown) << name;
  }
}

// For every component of the library, the name and the value of a new part,
// laid out from the component's label anchors, stand clear of its symbol at
// every orientation: below or right of it, and turned and mirrored with it.
TEST_F(StandardLibraryTest, ANewPartsNameAndValueStandBesideItsSymbolAtEveryOrientation) {
  ASSERT_EQ(loaded_, status::kOk);
  // Eight pixels to a character and fourteen to a line, about the window's
  // attribute font.
  const AttributeTextMeasure measure = [](const FontSpec&, std::string_view text) {
    // With these sizes "R12" measures 24 by 14 and "4.7k" 32 by 14. The same function serves the
    // layout and the overlap check, so both work with equal sizes.
    return MeasuredText{8 * static_cast<int>(text.size()), 14};
  };
  int checked = 0;
  for (ComponentEntry& component : ComponentFiles[0].entries) {
    // Components without a shape, or with the automatic macro shape, are passed over and not
    // counted.
    if (component.shape == nullptr || component.shape == AutoMacroShape) continue;
    ++checked;
    const ShapeRect& b = component.shape->bounds;
    for (int orientation = 0; orientation < 8; ++orientation) {
      // A new part for each orientation, so that no label position carries over from the previous
      // layout.
      CircuitObject part;
      part.kind = kPart;
      part.component = &component;
      part.orientation = static_cast<std::int16_t>(orientation);
      // Both attributes must be set and marked as shown before the layout call, which places the
      // labels that the loop below reads.
      SetPartAttribute(nullptr, part, kAttrPart, "R12").flags = kAttrShowValue;
      SetPartAttribute(nullptr, part, kAttrValue, "4.7k").flags = kAttrShowValue;
      LayoutPartAttributes(part, measure);
      const ShapePoint a = RotatePoint(orientation, b.left, b.top);
      const ShapePoint c = RotatePoint(orientation, b.right, b.bottom);
      // Turning or mirroring can put the former top-left corner to the right of or below the other
      // one, so the edges are sorted again before comparing.
      const int left = std::min(a.x, c.x), right = std::max(a.x, c.x);
      const int top = std::min(a.y, c.y), bottom = std::max(a.y, c.y);
      for (const Attribute& attribute : part.attributes) {
        const MeasuredText size = measure(attribute.font, attribute.value.View());
        // Two boxes meet only if they overlap on both axes. The comparisons are strict, so
        // touching is allowed: with the symbol's right edge at 32, a label starting at x = 32
        // stands clear.
        const bool meets = attribute.offsetX < right && left < attribute.offsetX + size.width &&
                           attribute.offsetY < bottom && top < attribute.offsetY + size.height;
        EXPECT_FALSE(meets) << component.name.View() << " at orientation " << orientation << ": "
                            << attribute.value.View() << " at " << attribute.offsetX << "," << attribute.offsetY
                            << " over the symbol " << left << "," << top << "-" << right << "," << bottom;
      }
    }
  }
  // Guards against an empty pass: if nearly all components were skipped, the loop above would find
  // no overlap and prove nothing.
  EXPECT_GT(checked, 100) << "the library's components with a symbol";
}

TEST_F(StandardLibraryTest, WrittenAgainTheFilesKeepTheirBytes) {
  ASSERT_EQ(loaded_, status::kOk);
  TempFolder folder;
  // The original bytes are read before the paths change, because afterwards the records point into
  // the temporary folder.
  std::vector<uint8_t> shapes = ReadFileBytes(ShapeFiles[0].path);
  std::vector<uint8_t> components = ReadFileBytes(ComponentFiles[0].path);
  // The write functions take their destination from the record's path, so redirecting it keeps the
  // test from overwriting the libraries in the program folder.
  ShapeFiles[0].path = folder.Path("Standard.shp");
  ComponentFiles[0].path = folder.Path("Standard.cmp");
  ASSERT_EQ(WriteShapeFile(ShapeFiles[0]), status::kOk);
  ASSERT_EQ(WriteComponentLibrary(ComponentFiles[0], kComponentLibraryVersion), status::kOk);
  EXPECT_EQ(ReadFileBytes(folder.Path("Standard.shp")), shapes);
  EXPECT_EQ(ReadFileBytes(folder.Path("Standard.cmp")), components);
}

TEST(LibrarySource, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"shape A\n  rect 0 0 8 8\nend\ncomponent R kind=2 shape=B\nend\n", "line 4: unknown shape"},
      {"shape A\n  rect 0 0 8 8\nend\ncomponent R kind=2 shape=A\n  pin 0 0\nend\n", "line 6: the kind requires 2 pins"},
      {"shape A\n  wiggle 1 2\nend\n", "line 2: unknown shape object"},
      {"shape A\n  rect 0 0 8\nend\n", "line 2: four numbers expected"},
      {"shape A\n  rect 0 0 8 8\n", "line 3: missing end"},
      {"component R kind=999 shape=A\nend\n", "line 1: bad kind"},
      {"shape A\n  rect 0 0 8 8\nend\ncomponent R kind=2 shape=A palette=10\nend\n", "line 4: palette=<1..9> expected"},
      {"shape A\n  rect 0 0 8 8\nend\ncomponent R kind=2 shape=A show=name,value\nend\n",
       "line 4: show=name,first,model expected"},
  };
  for (const Case& c : cases) {
    InitBuiltinShape();
    // Both files start empty for each case, so shape A from one text can't satisfy a reference in
    // the next.
    ShapeFile shapes;
    InitShapeFileRecord(shapes);
    ComponentFile components;
    std::string error;
    EXPECT_EQ(ReadLibrarySource(c.text, shapes, components, error), status::kBadFormat) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(LibrarySource, StatementsMakeShapesAndComponents) {
  InitBuiltinShape();
  ShapeFile shapes;
  InitShapeFileRecord(shapes);
  ComponentFile components;
  // The root gets its id before reading, as the group lookup at the end starts from this root.
  components.root.id = kRootGroupId;
  std::string error;
  const char* text =
      "# a comment\n"
      "shape Box\n"
      "  rect 8 8 0 0 fill  # normalised\n"
      "  text 2 2 A label\n"
      "end\n"
      "group Analog/Macros\n"
      "component M kind=22 shape=Box data=1,2 label=1,2,3,4\n"
      "  pin 0 0 d IN\n"
      "  memo two words\n"
      "end\n"
      "component R kind=2 shape=Box palette=3 show=name,first\n"
      "  pin 0 0\n"
      "  pin 1 0\n"
      "end\n";
  ASSERT_EQ(ReadLibrarySource(text, shapes, components, error), status::kOk) << error;
  ASSERT_EQ(shapes.shapes.size(), 1u);
  // The rectangle was given as 8 8 0 0, so the bounds show that its corners were sorted; the text
  // object at 2 2 does not widen them.
  EXPECT_EQ(shapes.shapes.front().bounds, (ShapeRect{0, 0, 8, 8}));
  ASSERT_EQ(components.entries.Count(), 2);
  // Without a label statement the anchors lie below the symbol and, turned, right of it.
  const ComponentEntry& plain = *components.entries.Tail();
  EXPECT_EQ((std::vector<int>{plain.labelOffset[0], plain.labelOffset[1], plain.labelOffset[2], plain.labelOffset[3]}),
            (std::vector<int>{0, 12, 4, 0}));
  // The palette number is stored in the mask without a shift, so palette=3 reads back as 3.
  EXPECT_EQ(plain.mask & kMaskPalette, 3);
  // All three display bits are selected, so this also proves that show=name,first leaves the model
  // bit clear.
  EXPECT_EQ(plain.mask & (kMaskShowPartName | kMaskShowFirstAttribute | kMaskShowModel),
            kMaskShowPartName | kMaskShowFirstAttribute);
  // Entries keep the order of the text: M is the head and R, checked above, the tail.
  const ComponentEntry& entry = *components.entries.Head();
  EXPECT_EQ(entry.memo.View(), "two words");
  // The second number of data=1,2 lands in data2, and the fourth of label=1,2,3,4 in the last
  // label offset.
  EXPECT_EQ(entry.data2, 2);
  EXPECT_EQ(entry.labelOffset[3], 4);
  EXPECT_EQ(PinTypeLetter(entry, 0), 'd');
  EXPECT_EQ(GetPinName(entry, 0), "IN");
  // The entry refers to its group by id, so the group has to be searched for from the root. The
  // slash in Analog/Macros makes two levels: the component belongs to the inner group, whose
  // parent is the outer one.
  ComponentGroup* group = FindComponentGroupById(components.root, entry.group);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->name.View(), "Macros");
  EXPECT_EQ(group->parent->name.View(), "Analog");
}

}  // namespace
