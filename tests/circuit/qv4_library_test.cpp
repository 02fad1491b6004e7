/*
 * Builds small QV4 files byte by byte and checks how they are read, converted and merged into a
 * component library. A test fills the lists of a Qv4File, whose Bytes lays them out in file order,
 * and the fixture stores the result in a temporary folder. ReadQV4Library turns that file into a
 * Qv4Library from which drawings and shapes are converted, while MergeComponentLibraryFile goes
 * from the file to groups and entries in one call. The component, shape and dialog state is
 * global, so the fixture sets it up anew for its tests. The two arc geometry tests need no file.
 */
#include "circuit/qv4_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "circuit/arc_geometry.h"
#include "circuit/component_merge.h"
#include "circuit/component_pins.h"
#include "circuit/shape.h"
#include "circuit/shape_editor_file.h"
#include "circuit/shape_file.h"
#include "circuit/shape_kind_data.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/status_codes.h"
#include "shape_test_support.h"
#include "temp_folder.h"

namespace {

using namespace shape_test;

struct Qv4ComponentSpec {
  int16_t shape, kind;
  std::string name;
  // Shape pins counted from 1, in the order the file stores them; the reader rearranges them for
  // kinds 6 and 8.
  std::vector<uint8_t> pinOrder;
  // In eighths of a unit: the merge test gets the offsets 1 and -1 from 8 and -8.
  int16_t label[4] = {8, 16, -8, 0};
  uint8_t maskHigh = 0;
};

struct Qv4ShapeSpec {
  std::string name;
  std::vector<std::pair<int8_t, int8_t>> pins;
};

// A QV4 file: components and shapes fill the first records, the rest are empty.
class Qv4File {
 public:
  std::vector<Qv4ComponentSpec> components;
  std::vector<Qv4ShapeSpec> shapes;
  std::vector<int16_t> firstDrawing;  // per shape; the end of the list when missing
  std::vector<std::array<int16_t, 7>> drawings;
  int16_t headerWord = 3;

  // The layout is a 10-byte header, 202 component records of 46 bytes, 202 shape records, then the
  // drawing count and 14 bytes per drawing. A shape record takes 28 bytes plus 2 per pin, so the
  // offsets behind the first one, at 10 + 46 * 202 = 9302, depend on the pins before them.
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out;
    for (int16_t v : {headerWord, int16_t{200}, int16_t{200}}) AppendInt16(out, v);
    AppendInt32(out, 0);
    for (int i = 0; i < kQv4RecordCount; ++i) {
      std::vector<uint8_t> record(46, 0);
      if (i < static_cast<int>(components.size())) Fill(record, components[static_cast<std::size_t>(i)]);
      out.insert(out.end(), record.begin(), record.end());
    }
    for (int i = 0; i < kQv4RecordCount; ++i) {
      bool used = i < static_cast<int>(shapes.size());
      // Unused slots need an index too, since the drawings of a shape end where those of the next
      // slot begin. With firstDrawing {0, 3, 4} and five drawings, slot 0 owns 0 to 2, slot 1 owns
      // 3, slot 2 owns 4, and the later slots hold 5.
      int16_t first = i < static_cast<int>(firstDrawing.size()) ? firstDrawing[static_cast<std::size_t>(i)]
                                                                 : static_cast<int16_t>(drawings.size());
      AppendInt16(out, first);
      AppendInt16(out, used ? static_cast<int16_t>(shapes[static_cast<std::size_t>(i)].pins.size()) : 0);
      std::vector<uint8_t> name(24, 0);
      if (used) std::memcpy(name.data(), shapes[static_cast<std::size_t>(i)].name.data(), shapes[static_cast<std::size_t>(i)].name.size());
      out.insert(out.end(), name.begin(), name.end());
      // An empty slot has a pin count of 0, so no pin bytes may follow its name.
      if (!used) continue;
      for (auto [x, y] : shapes[static_cast<std::size_t>(i)].pins) {
        out.push_back(static_cast<uint8_t>(x));
        out.push_back(static_cast<uint8_t>(y));
      }
    }
    AppendInt16(out, static_cast<int16_t>(drawings.size()));
    for (const auto& d : drawings)
      for (int16_t v : d) AppendInt16(out, v);
    return out;
  }

 private:
  // The name has bytes 12 to 28 and the pin order bytes 29 to 44, so a spec must keep to 17 and 16
  // bytes; the copies take whatever length it has.
  static void Fill(std::vector<uint8_t>& record, const Qv4ComponentSpec& c) {
    PutInt16(record, 0, c.shape);
    PutInt16(record, 2, c.kind);
    for (int i = 0; i < 4; ++i) PutInt16(record, 4 + 2 * static_cast<std::size_t>(i), c.label[i]);
    std::memcpy(record.data() + 12, c.name.data(), c.name.size());
    std::memcpy(record.data() + 29, c.pinOrder.data(), c.pinOrder.size());
    record[45] = c.maskHigh;
  }
};

// With y growing downwards, (0, -10) is the top of a circle of radius 10 about the origin, which
// gives the box from -10 to 10. Points on one line have no such circle and yield no arc.
TEST(ArcGeometry, ArcRunsFromTheFirstPointByWayOfTheSecond) {
  std::optional<ArcPlacement> arc = ArcFromThreePoints({10, 0}, {0, -10}, {-10, 0});
  ASSERT_TRUE(arc);
  EXPECT_EQ(arc->ellipse, (ShapeRect{-10, -10, 10, 10}));
  EXPECT_EQ(arc->start, (ShapePoint{10, 0}));
  EXPECT_EQ(arc->end, (ShapePoint{-10, 0}));
  // By way of the lower half the way runs clockwise: start and end exchange.
  arc = ArcFromThreePoints({10, 0}, {0, 10}, {-10, 0});
  ASSERT_TRUE(arc);
  EXPECT_EQ(arc->start, (ShapePoint{-10, 0}));
  EXPECT_EQ(arc->end, (ShapePoint{10, 0}));
  EXPECT_FALSE(ArcFromThreePoints({0, 0}, {5, 5}, {10, 10}));
}

TEST(ArcGeometry, CircleAndAngles) {
  // The angle at (0, 0) is a right one, so the side from (8, 0) to (0, 6), of length 10, is the
  // diameter and its midpoint (4, 3) the centre.
  std::optional<ArcCircle> circle = CircleThroughThreePoints({0, 0}, {8, 0}, {0, 6});
  ASSERT_TRUE(circle);
  EXPECT_DOUBLE_EQ(circle->x, 4);
  EXPECT_DOUBLE_EQ(circle->y, 3);
  EXPECT_DOUBLE_EQ(circle->radius, 5);
  EXPECT_DOUBLE_EQ(VectorAngleDegrees(0, 0, {0, -5}), 90);  // up on the screen
  EXPECT_DOUBLE_EQ(VectorAngleDegrees(0, 0, {0, 5}), 270);
}

class Qv4Test : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDialog_ = SetMessageDialog(&dialog_);
    InitBuiltinShape();
    InitNullComponent();
    FreeComponentFiles();
    FreeShapeLibraries();
    // Added right after the libraries were freed, this file gets index 0, the one the editor index
    // names; the merge puts its converted shapes there.
    AddShapeFile(folder_.Path("edit.shp"));
    ShapeEditorFileIndex = 0;
    target_ = AddComponentFile(folder_.Path("target.cmp"));
  }
  void TearDown() override {
    // The global pointer must let go of dialog_ before the fixture that owns it is destroyed.
    SetMessageDialog(previousDialog_);
    FreeComponentFiles();
    FreeShapeLibraries();
  }
  std::string Write(const Qv4File& file, const std::string& name = "old.qv4") {
    std::string path = folder_.Path(name);
    WriteFileBytes(path, file.Bytes());
    return path;
  }
  ComponentFile& Target() { return ComponentFiles[static_cast<std::size_t>(target_)]; }

  TempFolder folder_;
  CapturingMessageDialog dialog_;
  MessageDialog* previousDialog_ = nullptr;
  int target_ = -1;
};

// For kind 6 the stored order 1, 2, 3 becomes 3, 1, 2; for kind 8 the first two change places.
TEST_F(Qv4Test, BipolarPinOrderIsBroughtToTheCurrentOrder) {
  Qv4File file;
  file.shapes = {{"BJT", {{0, 0}, {1, 1}, {2, 2}}}};
  file.components = {{0, 6, "Q1", {1, 2, 3}}, {0, 8, "M1", {1, 2, 3}}};
  Qv4Library library;
  ASSERT_EQ(ReadQV4Library(Write(file), library), status::kOk);
  const auto& bjt = library.components[0].pinOrder;
  EXPECT_EQ((std::vector<int>{bjt[0], bjt[1], bjt[2]}), (std::vector<int>{3, 1, 2}));
  const auto& mos = library.components[1].pinOrder;
  EXPECT_EQ((std::vector<int>{mos[0], mos[1], mos[2]}), (std::vector<int>{2, 1, 3}));
}

// A wrong header word gives the same status as a file that is cut short, while numbers out of
// range give kBadFormat.
TEST_F(Qv4Test, BadFilesFailCleanly) {
  Qv4File good;
  good.shapes = {{"BJT", {{0, 0}, {1, 1}, {2, 2}}}};
  good.components = {{0, 6, "Q1", {1, 2, 3}}};
  Qv4Library library;

  Qv4File wrongHeader = good;
  wrongHeader.headerWord = 4;
  EXPECT_EQ(ReadQV4Library(Write(wrongHeader), library), status::kEndOfFile);

  std::vector<uint8_t> bytes = good.Bytes();
  // Five bytes are the 2-byte drawing count and the last 3 bytes of the final, empty shape name.
  bytes.resize(bytes.size() - 5);
  WriteFileBytes(folder_.Path("cut.qv4"), bytes);
  EXPECT_EQ(ReadQV4Library(folder_.Path("cut.qv4"), library), status::kEndOfFile);

  Qv4File badPin = good;
  // The shape has three pins, so 9 points past them.
  badPin.components[0].pinOrder = {1, 2, 9};
  EXPECT_EQ(ReadQV4Library(Write(badPin), library), status::kBadFormat);

  Qv4File badShape = good;
  badShape.components[0].shape = 300;
  EXPECT_EQ(ReadQV4Library(Write(badShape), library), status::kBadFormat);

  Qv4File badKind = good;
  badKind.components[0].kind = 500;
  EXPECT_EQ(ReadQV4Library(Write(badKind), library), status::kBadFormat);

  bytes = good.Bytes();
  // The shape records follow the components, so the empty list checked below shows that a failure
  // this late leaves no component behind.
  PutInt16(bytes, 10 + 46 * 202 + 2, -4);  // the first shape's pin count
  WriteFileBytes(folder_.Path("neg.qv4"), bytes);
  EXPECT_EQ(ReadQV4Library(folder_.Path("neg.qv4"), library), status::kBadFormat);
  EXPECT_TRUE(library.components.empty());

  EXPECT_NE(ReadQV4Library(folder_.Path("missing.qv4"), library), status::kOk);
}

// Drawing values are eighths of a unit. In this data a negative first word picks a primitive, and
// a positive one is the index, from 0, of a shape to place.
TEST_F(Qv4Test, DrawingsConvertInShapeUnitsWithSubShapes) {
  Qv4File file;
  file.shapes = {{"TOP", {}}, {"SUB", {}}, {"LOOP", {}}};
  file.firstDrawing = {0, 3, 4};
  file.drawings = {
      {-1, 0, 0, 80, 4, 0, 0},     // LINE to (10, 0.5 -> 1)
      {-8, 40, 40, 16, 0, 0, 0},   // filled circle of radius 2 at (5, 5)
      {1, 160, 0, 0, 0, 0, 0},     // shape 1 at (20, 0)
      {-2, 0, 0, 8, 8, 0, 0},      // SUB: a rectangle (0,0)-(1,1)
      {2, 0, 0, 0, 0, 0, 0},       // LOOP places itself: left out
  };
  Qv4Library library;
  ASSERT_EQ(ReadQV4Library(Write(file), library), status::kOk);
  ShapeObjectList list;
  // The offset 32 comes on top of the divided values: the line ends at (10 + 32, 1 + 32), and the
  // circle's box from 3 to 7 becomes 35 to 39.
  ConvertQV4Drawing(library, 0, list, 32, 32);
  ASSERT_EQ(list.size(), 3u);
  auto it = list.begin();
  EXPECT_EQ(it->kind, kShapeLine);
  EXPECT_EQ(it->rect, (ShapeRect{32, 32, 42, 33}));
  ++it;
  EXPECT_EQ(it->kind, kShapeEllipse);
  EXPECT_EQ(it->flags & kShapeFilled, kShapeFilled);
  EXPECT_EQ(it->rect, (ShapeRect{35, 35, 39, 39}));
  ++it;
  EXPECT_EQ(it->kind, kShapeRectangle);
  // SUB's unit square is moved by 20 + 32 across and by 32 down.
  EXPECT_EQ(it->rect, (ShapeRect{52, 32, 53, 33}));

  ShapeObjectList loop;
  ConvertQV4Drawing(library, 2, loop, 0, 0);
  EXPECT_TRUE(loop.empty());

  Shape* shape = ConvertQV4Shape(library, 0);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->name.View(), "$TOP");
  // The bounds join the line to (10, 1), the circle's box (3, 3)-(7, 7) and the placed square (20,
  // 0)-(21, 1).
  EXPECT_EQ(shape->bounds, (ShapeRect{0, 0, 21, 7}));
}

TEST_F(Qv4Test, MergePlacesPinsInGroupsOfThirtyOne) {
  Qv4File file;
  file.shapes = {{"BJT", {{0, 0}, {1, 1}, {2, 2}}}, {"BOX", {{0, 0}, {4, 0}}}};
  file.drawings = {{-2, 0, 0, 32, 16, 0, 0}};
  // Both shapes start at 0, so BJT ends where it begins and has no drawing, while BOX owns the
  // rectangle.
  file.firstDrawing = {0, 0};
  file.components.push_back({0, 6, "Q1", {1, 2, 3}});
  file.components.back().maskHigh = 0x20;
  file.components.push_back({1, 22, "MAC", {1, 2}});
  for (int i = 0; i < 68; ++i) file.components.push_back({1, 2, "R" + std::to_string(i), {1, 2}});
  ComponentGroup* shown = MergeComponentLibraryFile(Target(), Write(file));
  ASSERT_EQ(shown, &Target().root);
  ASSERT_EQ(Target().entries.Count(), 70);
  ASSERT_EQ(Target().root.ChildCount(), 3);
  std::vector<int> perGroup;
  for (const ComponentGroup& group : Target().root.children) {
    EXPECT_EQ(group.name.View(), "QV4 Group");
    int n = 0;
    // Entries stand in one list for the whole file and carry the id of their group, so members are
    // counted by a scan.
    for (const ComponentEntry& entry : Target().entries) n += entry.group == group.id;
    perGroup.push_back(n);
  }
  EXPECT_EQ(perGroup, (std::vector<int>{31, 31, 8}));

  const ComponentEntry& q1 = *Target().entries.Head();
  // The stored high byte 0x20 accounts for 0x2000; the other 0x1800 does not come from the file's
  // mask byte.
  EXPECT_EQ(q1.mask, 0x3800);
  EXPECT_EQ(q1.labelOffset[0], 1);
  EXPECT_EQ(q1.labelOffset[2], -1);
  EXPECT_EQ(q1.shapeName.View(), "$BJT");
  ASSERT_EQ(q1.pins.size(), 3u);
  // Kind 6 turned the order into 3, 1, 2, and the shape pins with those numbers have x 2, 0 and 1.
  EXPECT_EQ((std::vector<int>{q1.pins[0].x, q1.pins[1].x, q1.pins[2].x}), (std::vector<int>{2, 0, 1}));
  const ComponentEntry& macro = *q1.next;
  EXPECT_EQ(GetPinName(macro, 0), "PinA");
  EXPECT_EQ(GetPinName(macro, 1), "PinB");
  EXPECT_EQ(macro.pins[1].x, 4);
  // Every component of shape BOX shares the one converted shape.
  EXPECT_EQ(ShapeFiles[0].shapes.size(), 2u);

  // A second merge finds every name and adds nothing.
  EXPECT_EQ(MergeComponentLibraryFile(Target(), Write(file)), nullptr);
  EXPECT_EQ(Target().entries.Count(), 70);
}

TEST_F(Qv4Test, UnreadableQv4FileIsReportedOnce) {
  Qv4File file;
  file.headerWord = 9;
  std::string path = Write(file);
  // A merge that finds nothing new returns null as well, so the message is what tells a failed
  // read apart.
  EXPECT_EQ(MergeComponentLibraryFile(Target(), path), nullptr);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(dialog_.Last().code, 15007);
  EXPECT_NE(dialog_.Last().text.find(path), std::string::npos);
}

}  // namespace
