/*
 * Checks the objects inside a shape in their packed and unpacked forms. A packed block is a 16-bit
 * count followed by records of kind, flags, length and data. Unpacking turns each record into a
 * ShapeObject, and packing turns the list back into bytes. The tests feed hand-made records to
 * these functions and compare rectangles, points and bytes, with damaged input among them.
 * Embedded shapes are linked through handles to Shape objects local to a test, so such a shape
 * must outlive the objects unpacked from it.
 */
#include "circuit/shape_object.h"

#include <gtest/gtest.h>

#include "circuit/shape.h"
#include "circuit/shape_kind_data.h"
#include "circuit/shape_transform.h"
#include "core/status_codes.h"
#include "shape_test_support.h"

namespace {

using namespace shape_test;

// The size is 2 bytes of count, 8 of record header and 16 of rectangle. Numbers are stored low
// byte first, so kind -2 appears as FE FF.
TEST(BuiltinShape, PacksToOneRectangleOf26Bytes) {
  InitBuiltinShape();
  const std::vector<uint8_t> expected = {
      0x01, 0x00,                                      // one object
      0xFE, 0xFF, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,  // RECTANGLE, flags 0, 16 bytes
      0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0, 0, 20, 0, 0, 0,
  };
  EXPECT_EQ(BuiltinShape.data, expected);
  EXPECT_EQ(BuiltinShape.name.View(), "Shape not Found");
  EXPECT_EQ(BuiltinShape.bounds, (ShapeRect{0, 0, 20, 20}));
}

TEST(BuiltinShape, UnpackAndPackGiveTheSameBytes) {
  InitBuiltinShape();
  ShapeObjectList list;
  UnpackShapeObjects(list, &BuiltinShape, {0, 0}, 0);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().kind, kShapeRectangle);
  Shape copy;
  PackShapeObjects(copy, list, false);
  EXPECT_EQ(copy.data, BuiltinShape.data);
  EXPECT_EQ(copy.bounds, BuiltinShape.bounds);
}

// Records are handed to the callback as the walk reaches them, not after the whole block has been
// checked. With the last record cut short the first one has therefore been visited when kBadFormat
// comes back, and a callback that changes things must allow for that. A block of no bytes is valid
// and holds no objects, while a single byte is too short for the count.
TEST(PackedRecords, BadFramingIsRefusedWithoutReadingPastTheEnd) {
  struct Case {
    const char* name;
    std::vector<uint8_t> packed;
    int status;
    int visited;
  };
  std::vector<uint8_t> good = Packed({{kShapeLine, 0, RectData({0, 0, 8, 8})}, {kShapeLed, 0, RectData({1, 1, 2, 2})}});
  std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
  std::vector<uint8_t> oversized = good;
  // Byte 6 is the low byte of the first length: the count takes 0 and 1, the kind 2 and 3, the
  // flags 4 and 5, and the length 6 to 9.
  oversized[6] = 0xFF;  // first record claims 255 bytes
  std::vector<uint8_t> negativeLength = good;
  oversized[9] = 0x00;
  negativeLength[9] = 0x80;  // length 0x80000010
  std::vector<uint8_t> negativeCount = good;
  negativeCount[1] = 0x80;
  const Case cases[] = {
      {"well formed", good, status::kOk, 2},
      {"empty block", {}, status::kOk, 0},
      {"one byte", {1}, status::kBadFormat, 0},
      {"last record truncated", truncated, status::kBadFormat, 1},
      {"oversized record", oversized, status::kBadFormat, 0},
      {"negative length", negativeLength, status::kBadFormat, 0},
      {"negative count", negativeCount, status::kBadFormat, 0},
      {"count beyond records", {3, 0}, status::kBadFormat, 0},
  };
  for (const Case& c : cases) {
    int visited = 0;
    EXPECT_EQ(ForEachPackedRecord(c.packed, [&](const PackedShapeRecord&) { ++visited; }), c.status) << c.name;
    EXPECT_EQ(visited, c.visited) << c.name;
  }
}

// The pairs sit on either side of the smallest size for a kind. An arc needs its rectangle and two
// points, 16 + 8 + 8 = 32. A text needs the 54 bytes before it and at least its terminator. The
// data is all zero, so kind and size alone decide. Kinds -7 and 0 are refused at any rate with 16
// bytes, and kCreateUnresolved does not excuse a short embedded record.
TEST(CreateShapeObject, RefusesDataTooShortForItsKind) {
  struct Case {
    int16_t kind;
    std::size_t size;
    bool created;
  };
  const Case cases[] = {
      {kShapeLine, 16, true},    {kShapeLine, 15, false},   {kShapeArc, 32, true},       {kShapeArc, 16, false},
      {kShapeText, 55, true},    {kShapeText, 54, false},   {kShapePolyOpen, 20, true},  {kShapePolyOpen, 19, false},
      {kShapeBlock, 20, true},   {kShapeBlock, 12, false},  {-7, 16, false},             {0, 16, false},
      {kShapeEmbedded, 67, false},
  };
  for (const Case& c : cases) {
    ShapeObjectList list;
    std::vector<uint8_t> data(c.size, 0);
    EXPECT_EQ(CreateShapeObject(list, data, {0, 0}, c.kind, 0, kCreateUnresolved) != nullptr, c.created)
        << "kind " << c.kind << " size " << c.size;
  }
}

// The block is 20 + 2 x 8 + 8 = 44 bytes. After the 20 bytes in front of the points 24 remain, so
// the claimed 100 is cut down to 3. The offset of 4, 4 is added to the rectangle and to the points
// alike, which takes point 1 from 8, 8 to 12, 12.
TEST(CreateShapeObject, PolygonWithMorePointsThanItsBlockReadsOnlyWhatIsThere) {
  std::vector<uint8_t> poly = PolyData({{0, 0}, {8, 8}}, {0, 0, 8, 8});
  poly[0] = 100;  // claims 100 points
  ShapeObjectList list;
  ShapeObject* object = CreateShapeObject(list, poly, {4, 4}, kShapePolyClosed, 0, 0);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(PolyPointCount(object->data), 3);  // 16 point bytes plus the 8 spare
  EXPECT_EQ(object->rect, (ShapeRect{4, 4, 12, 12}));
  EXPECT_EQ(PolyPoint(object->data, 1), (ShapePoint{12, 12}));
}

TEST(CreateShapeObject, OptionMarkedAddsFlag2AndKeepsTheGivenFlags) {
  ShapeObjectList list;
  ShapeObject* object = CreateShapeObject(list, RectData({0, 0, 4, 4}), {0, 0}, kShapeRectangle, kShapeFilled,
                                          kCreateMarked);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->flags, kShapeFilled | kShapeCreatedMarked);
  EXPECT_EQ(object->word, 1);
}

TEST(ShapeObjectDataSize, FollowsTheKind) {
  std::vector<uint8_t> poly = PolyData({{0, 0}, {1, 1}, {2, 0}}, {0, 0, 2, 1});
  int counter = 0;
  EXPECT_EQ(ShapeObjectDataSize(kShapeLine, nullptr, {}), 16);
  EXPECT_EQ(ShapeObjectDataSize(-8, nullptr, {}), 16);
  EXPECT_EQ(ShapeObjectDataSize(-11, nullptr, {}), 32);
  EXPECT_EQ(ShapeObjectDataSize(kShapeArc, nullptr, {}), 32);
  // A polygon's record is its whole block: 20 + 3 x 8 points + 8 spare.
  EXPECT_EQ(ShapeObjectDataSize(kShapePolyOpen, nullptr, poly), 52);
  // With a counter the size grows by 8, as much as a packed record's header takes, and the counter
  // goes up by one. An unknown kind such as -9 gives 0 and leaves the counter alone, so count and
  // total size stay in step.
  EXPECT_EQ(ShapeObjectDataSize(kShapePolyOpen, &counter, poly), 60);
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(ShapeObjectDataSize(-9, &counter, poly), 0);
  EXPECT_EQ(counter, 1);
}

// Lines may run in either direction, so the corners are put in order first: 10 to 0 becomes 0 to
// 10. A line without width is then widened by 2 on both sides, from x = 5 to 3..7, because an
// empty rectangle could hardly be hit. A flat rectangle keeps its size, so the kind matters and
// not just the shape of the box.
TEST(ShapeObjectHitRect, ThinObjectsAreWidened) {
  ShapeObjectList list;
  ShapeObject* vertical = CreateShapeObject(list, RectData({5, 10, 5, 0}), {0, 0}, kShapeLine, 0, 0);
  ShapeObject* horizontal = CreateShapeObject(list, RectData({10, 3, 0, 3}), {0, 0}, kShapeCurrent, 0, 0);
  ShapeObject* flatBox = CreateShapeObject(list, RectData({0, 3, 10, 3}), {0, 0}, kShapeRectangle, 0, 0);
  EXPECT_EQ(GetShapeObjectHitRect(*vertical), (ShapeRect{3, 0, 7, 10}));
  EXPECT_EQ(GetShapeObjectHitRect(*horizontal), (ShapeRect{0, 1, 10, 5}));
  EXPECT_EQ(GetShapeObjectHitRect(*flatBox), (ShapeRect{0, 3, 10, 3}));
}

TEST(ShapeObjectsBounds, CountsByMaskAndInflatesTheSelection) {
  ShapeObjectList list;
  CreateShapeObject(list, RectData({0, 0, 10, 10}), {0, 0}, kShapeRectangle, kShapeSelected, 0);
  CreateShapeObject(list, RectData({20, 20, 30, 40}), {0, 0}, kShapeEllipse, kShapeSelected, 0);
  CreateShapeObject(list, RectData({-50, -50, -40, -40}), {0, 0}, kShapeDiamond, 0, 0);
  ShapeRect bounds;
  EXPECT_EQ(GetShapeObjectsBounds(list, &bounds, kShapeSelected), 2);
  // The two selected objects span 0, 0 to 30, 40. The selection grows by 3 at the left and top and
  // by 4 at the right and bottom.
  EXPECT_EQ(bounds, (ShapeRect{-3, -3, 34, 44}));
  // Mask 0 picks the object that is not selected, not all three, and its bounds are not inflated.
  EXPECT_EQ(GetShapeObjectsBounds(list, &bounds, 0), 1);
  EXPECT_EQ(bounds, (ShapeRect{-50, -50, -40, -40}));
  EXPECT_EQ(GetShapeObjectsBounds(list, &bounds, kShapeFilled), 0);
  // Without a match the bounds hold 1000 in each field and not an empty rectangle, so a caller
  // must look at the count before using them.
  EXPECT_EQ(bounds, (ShapeRect{1000, 1000, 1000, 1000}));
}

TEST(CopyShapeObjects, CopiesTheSelectionWithinOneListAndMoves) {
  ShapeObjectList list;
  CreateShapeObject(list, RectData({0, 0, 10, 10}), {0, 0}, kShapeRectangle, kShapeSelected, 0);
  CreateShapeObject(list, RectData({0, 0, 5, 5}), {0, 0}, kShapeEllipse, 0, 0);
  // Source and target are the same list. The copy goes to its end and is itself selected, so the
  // walk must not take it for another original, or it would never finish. The selection moves on
  // to the copy, which makes it the object the next call picks up.
  CopyShapeObjects(list, list, {8, 8}, 0);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list.front().flags, 0);  // the original lost its selection
  EXPECT_EQ(list.back().flags, kShapeSelected);
  EXPECT_EQ(list.back().rect, (ShapeRect{8, 8, 18, 18}));

  ShapeObjectList other;
  CopyShapeObjects(other, list, {1, 0}, kCopyMove);
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other.front().rect, (ShapeRect{9, 8, 19, 18}));
  EXPECT_EQ(list.size(), 2u);
}

// The position is held twice, in rect and in the kind data, and both must move together. The start
// point goes from 20, 5 to 23, 3, and the end point from 0, 5 to 3, 3.
TEST(OffsetShapeObject, MovesTheKindDataWithTheRectangle) {
  ShapeObjectList list;
  ShapeObject* arc = CreateShapeObject(list, ArcData({0, 0, 20, 10}, {20, 5}, {0, 5}), {0, 0}, kShapeArc, 0, 0);
  OffsetShapeObject(*arc, 3, -2);
  EXPECT_EQ(arc->rect, (ShapeRect{3, -2, 23, 8}));
  EXPECT_EQ(GetRect(arc->data, 0), (ShapeRect{3, -2, 23, 8}));
  EXPECT_EQ(GetPoint(arc->data, kArcStartOffset), (ShapePoint{23, 3}));
  EXPECT_EQ(GetPoint(arc->data, kArcEndOffset), (ShapePoint{3, 3}));
}

TEST(SetShapeObjectRect, ScalesAPolygonIntoTheNewRectangle) {
  ShapeObjectList list;
  ShapeObject* poly =
      CreateShapeObject(list, PolyData({{0, 0}, {10, 10}, {5, 0}}, {0, 0, 10, 10}), {0, 0}, kShapePolyOpen, 0, 0);
  // Points are scaled from the old rectangle to the new one: x doubles and y halves, so 10, 10
  // becomes 20, 5 and 5, 0 becomes 10, 0.
  SetShapeObjectRect({0, 0, 20, 5}, *poly);
  EXPECT_EQ(PolyPoint(poly->data, 1), (ShapePoint{20, 5}));
  EXPECT_EQ(PolyPoint(poly->data, 2), (ShapePoint{10, 0}));
  EXPECT_EQ(PolyRect(poly->data), (ShapeRect{0, 0, 20, 5}));
  // A rectangle without height is refused; the points stay.
  SetShapeObjectRect({0, 0, 20, 0}, *poly);
  EXPECT_EQ(PolyPoint(poly->data, 1), (ShapePoint{20, 5}));
}

// A count of -1 derives the pins per side from the longer edge: 64 / 16 = 4, so 8 in all. The rows
// lie one step of 16 outside the box, at y = -16 and y = 48. Pins are stored side by side, top row
// first, so bottom pin j is entry 4 + j. The extent reaches x = 64 although the last pin sits at
// 48, because it takes in the box as well.
TEST(MakeBlockData, WideBlockHasItsPinRowsAboveAndBelow) {
  std::optional<std::vector<uint8_t>> block = MakeBlockData({0, 0, 64, 32}, {}, 16, -1);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->size(), 4u * 24 + 32);
  EXPECT_EQ(GetInt16(*block, 0), 8);
  ASSERT_EQ(BlockSideCount(*block), 4);
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(BlockPinPoint(*block, j), (ShapePoint{16 * j, -16})) << "top pin " << j;
    EXPECT_EQ(BlockPinPoint(*block, 4 + j), (ShapePoint{16 * j, 48})) << "bottom pin " << j;
    EXPECT_EQ(BlockPinType(*block, j), kPinLineLine);
  }
  EXPECT_EQ(BlockPinExtent(*block), (ShapeRect{0, -16, 64, 48}));
}

TEST(MakeBlockData, TallBlockHasItsPinRowsLeftAndRightAndKeepsOldTypes) {
  // An explicit count of 2 per side puts the second side at entries 2 and 3, so entry 3 below is
  // its second pin. In the new block with 64 / 16 = 4 per side that pin is entry 4 + 1 = 5. Types
  // are carried over by side and place, not by their index in the block.
  std::optional<std::vector<uint8_t>> old = MakeBlockData({0, 0, 32, 64}, {}, 16, 2);
  ASSERT_TRUE(old);
  PutInt16(*old, kBlockHeaderSize, kPinLineClock);                        // first side, entry 0
  PutInt16(*old, kBlockHeaderSize + 3 * kBlockEntrySize, kPinLineInv);  // second side, entry 1
  std::optional<std::vector<uint8_t>> block = MakeBlockData({0, 0, 32, 64}, *old, 16, -1);
  ASSERT_TRUE(block);
  ASSERT_EQ(BlockSideCount(*block), 4);
  EXPECT_EQ(BlockPinPoint(*block, 0), (ShapePoint{-16, 0}));
  EXPECT_EQ(BlockPinPoint(*block, 7), (ShapePoint{48, 48}));
  EXPECT_EQ(BlockPinType(*block, 0), kPinLineClock);
  EXPECT_EQ(BlockPinType(*block, 5), kPinLineInv);
  EXPECT_EQ(BlockPinType(*block, 1), kPinLineLine);
  // No pins per side and a step of 0 both give no block, so the result has to be tested before it
  // is used.
  EXPECT_FALSE(MakeBlockData({0, 0, 32, 64}, {}, 16, 0));
  EXPECT_FALSE(MakeBlockData({0, 0, 32, 64}, {}, 0, -1));
}

// A shape that embeds another; the handle in the packed record links them.
std::vector<uint8_t> EmbeddedRecordData(const Shape& target, int32_t x, int32_t y, int16_t orientation) {
  std::vector<uint8_t> data = NewEmbeddedShapeData(target.name.View());
  PutInt32(data, 0, x);
  PutInt32(data, 4, y);
  PutInt16(data, 8, orientation);
  PutInt32(data, kEmbeddedHandleOffset, static_cast<int32_t>(target.Handle()));
  return data;
}

// The target is 40 wide and 16 high. Turned by a quarter it covers 16 by 40, and its top left
// stays at 100, 50, which gives 116, 90 for the other corner. The unpacked rectangle inside turns
// along with it.
TEST(EmbeddedShape, QuarterTurnKeepsTheTopLeftThroughSaveAndReload) {
  Shape target;
  AssignHeapString(target.name, "Box");
  target.bounds = {0, 0, 40, 16};
  target.data = Packed({{kShapeRectangle, 0, RectData({0, 0, 40, 16})}});
  ShapeObjectList list;
  ShapeObject* object = CreateShapeObject(list, EmbeddedRecordData(target, 100, 50, 1), {0, 0}, kShapeEmbedded, 0, 0);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->rect, (ShapeRect{100, 50, 116, 90}));
  ASSERT_EQ(object->embedded->objects.size(), 1u);
  EXPECT_EQ(object->embedded->objects.front().rect, (ShapeRect{100, 50, 116, 90}));
  std::string text;
  GetShapeObjectText(kShapeEmbedded, text, *object);
  EXPECT_EQ(text, "Box");

  // The saved record must hold the turned position together with the orientation. If either were
  // stored differently, the object would shift or turn again with each save and reload.
  std::vector<uint8_t> saved = ShapeObjectData(*object);
  ShapeObjectList reloaded;
  ShapeObject* again = CreateShapeObject(reloaded, saved, {0, 0}, kShapeEmbedded, 0, 0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->rect, object->rect);
  EXPECT_EQ(again->embedded->orientation, 1);
}

// Without kCreateUnresolved a record that has no target creates nothing. With it the object keeps
// the name from the record, so the reference is not lost, while the text shown is the name of the
// built-in shape and not "Missing".
TEST(EmbeddedShape, UnresolvedIsCreatedOnlyWhenAsked) {
  std::vector<uint8_t> data = NewEmbeddedShapeData("Missing");
  ShapeObjectList list;
  EXPECT_EQ(CreateShapeObject(list, data, {0, 0}, kShapeEmbedded, 0, 0), nullptr);
  ShapeObject* object = CreateShapeObject(list, data, {0, 0}, kShapeEmbedded, 0, kCreateUnresolved);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->embedded->name, "Missing");
  std::string text = "unchanged";
  GetShapeObjectText(kShapeEmbedded, text, *object);
  EXPECT_EQ(text, "Shape not Found");
}

// The record outlives the shape it points to. A handle is looked up instead of followed like a
// pointer, so one whose shape has been destroyed counts as unresolved.
TEST(EmbeddedShape, StaleHandleIsUnresolved) {
  std::vector<uint8_t> data;
  {
    Shape gone;
    AssignHeapString(gone.name, "Gone");
    data = EmbeddedRecordData(gone, 0, 0, 0);
  }
  ShapeObjectList list;
  EXPECT_EQ(CreateShapeObject(list, data, {0, 0}, kShapeEmbedded, 0, 0), nullptr);
}

TEST(EmbeddedShape, CyclesAreCutAndCountAsUnresolved) {
  Shape a, b;
  AssignHeapString(a.name, "A");
  AssignHeapString(b.name, "B");
  a.bounds = b.bounds = {0, 0, 8, 8};
  // A holds a line and B; B holds A: unpacking A must end.
  a.data = Packed({{kShapeLine, 0, RectData({0, 0, 8, 0})}, {kShapeEmbedded, 0, EmbeddedRecordData(b, 0, 0, 0)}});
  b.data = Packed({{kShapeEmbedded, 0, EmbeddedRecordData(a, 0, 0, 0)}});
  ShapeObjectList list;
  UnpackShapeObjects(list, &a, {0, 0}, 0);
  ASSERT_EQ(list.size(), 2u);
  // This reference ends with the next unpacking into the same list, since UnpackShapeObjects
  // empties the list before it fills it.
  const ShapeObject& inB = list.back();
  ASSERT_TRUE(inB.embedded);
  EXPECT_EQ(inB.embedded->shape, &b);
  EXPECT_TRUE(inB.embedded->objects.empty());  // B's link back to A is not followed

  // Asked to keep unresolved ones, the link back is there but empty.
  UnpackShapeObjects(list, &a, {0, 0}, kCreateUnresolved);
  // The path is A, then B, then the link back to A. A is already being unpacked at that point, so
  // the link gets no shape and no objects and keeps just its name.
  const EmbeddedShape& back = *list.back().embedded->objects.front().embedded;
  EXPECT_EQ(back.shape, nullptr);
  EXPECT_TRUE(back.objects.empty());
  EXPECT_EQ(back.name, "A");

  // A shape that embeds itself.
  Shape self;
  AssignHeapString(self.name, "Self");
  self.data = Packed({{kShapeEmbedded, 0, EmbeddedRecordData(self, 0, 0, 0)}});
  // The list still holds the objects of A here, so finding it empty afterwards shows two things:
  // the link to itself created nothing, and the old content was cleared.
  UnpackShapeObjects(list, &self, {0, 0}, 0);
  EXPECT_TRUE(list.empty());
}

// The handle is valid and kCreateUnresolved is not given, yet the object is created without a
// shape. With kShapeFilled set the target is not looked up, so code that uses embedded->shape must
// expect null even for a record with a live handle.
TEST(EmbeddedShape, FilledFlagLeavesTheRecordEmpty) {
  Shape target;
  AssignHeapString(target.name, "T");
  target.bounds = {0, 0, 8, 8};
  target.data = Packed({{kShapeRectangle, 0, RectData({0, 0, 8, 8})}});
  ShapeObjectList list;
  ShapeObject* object =
      CreateShapeObject(list, EmbeddedRecordData(target, 0, 0, 0), {0, 0}, kShapeEmbedded, kShapeFilled, 0);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->embedded->shape, nullptr);
  EXPECT_TRUE(object->embedded->objects.empty());
}

TEST(ShapeObjectHandleCount, ByKind) {
  ShapeObjectList list;
  ShapeObject* poly = CreateShapeObject(list, PolyData({{0, 0}, {1, 1}, {2, 0}}, {0, 0, 2, 1}), {0, 0},
                                        kShapePolyClosed, 0, 0);
  std::optional<std::vector<uint8_t>> block = MakeBlockData({0, 0, 64, 32}, {}, 16, -1);
  ShapeObject* blockObject = CreateShapeObject(list, *block, {0, 0}, kShapeBlock, 0, 0);
  ShapeObject* arc = CreateShapeObject(list, ArcData({0, 0, 8, 8}, {8, 4}, {0, 4}), {0, 0}, kShapeArc, 0, 0);
  ShapeObject* line = CreateShapeObject(list, RectData({0, 0, 8, 8}), {0, 0}, kShapeLine, 0, 0);
  EXPECT_EQ(ShapeObjectHandleCount(kShapePolyClosed, *poly), 3);
  EXPECT_EQ(ShapeObjectHandleCount(kShapeBlock, *blockObject), 8);
  EXPECT_EQ(ShapeObjectHandleCount(kShapeArc, *arc), 4);
  EXPECT_EQ(ShapeObjectHandleCount(kShapeLine, *line), 2);
  // The rectangle of a block object is the extent of its pins, not the 64 by 32 box it was made
  // from.
  EXPECT_EQ(blockObject->rect, (ShapeRect{0, -16, 64, 48}));
}

}  // namespace
