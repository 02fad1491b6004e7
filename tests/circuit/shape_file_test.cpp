/*
 * Builds shape library files byte by byte, puts them in a temporary folder and checks what
 * reading, converting, listing and writing them give. The builders at the top do not use the
 * writer under test, so a change of layout in that writer shows up as a byte difference. Tests
 * that touch the disk run in a fixture that captures message boxes and lets a test choose the
 * answer. They share the global list ShapeFiles, which several of them clear before adding their
 * own files. The last tests cover companion file names, shapes still listed at program exit and
 * the bounds of a circuit part.
 */
#include "circuit/shape_file.h"

#include <gtest/gtest.h>

#include <string>

#include "circuit/circuit_object.h"
#include "circuit/component_entry.h"
#include "circuit/library_file_dialogs.h"
#include "circuit/shape_kind_data.h"
#include "circuit/shape_object.h"
#include "core/face_names.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/status_codes.h"
#include "shape_test_support.h"
#include "temp_folder.h"

namespace {

using namespace shape_test;

void AppendText(std::vector<uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// Version 11 form of a name: a 16-bit length, then the characters without a terminator. "Pair"
// takes 2 + 4 = 6 bytes.
void AppendCounted(std::vector<uint8_t>& out, std::string_view text) {
  AppendInt16(out, static_cast<int16_t>(text.size()));
  AppendText(out, text);
}

// Name form of versions 7 to 10: 16 bytes padded with zeros. A name of exactly 16 characters
// leaves no room for a terminator, and a longer one must not be passed, since the copy would run
// past the field.
void AppendFixedName(std::vector<uint8_t>& out, std::string_view name) {
  std::vector<uint8_t> field(16, 0);
  std::copy(name.begin(), name.end(), field.begin());
  out.insert(out.end(), field.begin(), field.end());
}

// The 24 bytes before the shape count: the tag in bytes 0 to 3, the version at 4 with its low byte
// first, and the program name at 8, padded with zeros to the end. Tests that damage a file rely on
// the count starting at 24.
std::vector<uint8_t> Header(std::string_view tag, int32_t version) {
  std::vector<uint8_t> out(24, 0);
  std::copy(tag.begin(), tag.end(), out.begin());
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(version >> (8 * i));
  std::string_view program = "Quarvel";
  std::copy(program.begin(), program.end(), out.begin() + 8);
  return out;
}

struct ShapeSpec {
  std::string name;
  ShapeRect bounds;
  std::vector<uint8_t> packed;
};

// The part of a shape record that both file layouts share: four 32-bit bounds, a 32-bit data
// length and the packed objects. A shape without objects ends in a length of 0 with nothing after
// it, which is not the same as an object block that counts 0 objects.
void AppendShapeTail(std::vector<uint8_t>& out, const ShapeSpec& s) {
  for (int32_t v : {s.bounds.left, s.bounds.top, s.bounds.right, s.bounds.bottom}) AppendInt32(out, v);
  AppendInt32(out, static_cast<int32_t>(s.packed.size()));
  out.insert(out.end(), s.packed.begin(), s.packed.end());
}

// An SHP file of version 9, 10 or 11.
std::vector<uint8_t> ShpFile(int32_t version, const std::vector<ShapeSpec>& shapes) {
  std::vector<uint8_t> out = Header("SHP", version);
  AppendInt32(out, static_cast<int32_t>(shapes.size()));
  for (const ShapeSpec& s : shapes) {
    if (version >= 11) AppendCounted(out, s.name);
    else AppendFixedName(out, s.name);
    AppendShapeTail(out, s);
  }
  return out;
}

// TEXT data of the current layout: face name at 22, text at 54.
std::vector<uint8_t> TextData(std::string_view face, std::string_view text) {
  // The rectangle fills bytes 0 to 15, so the height lands at 16, the face index at 18, style and
  // colour at 20 and 21, and the face name at 22. Its 32 bytes put the text at 54. Adding or
  // reordering a field here moves each offset behind it.
  std::vector<uint8_t> d = RectData({0, 0, 0, 0});
  AppendInt16(d, 12);  // height
  AppendInt16(d, 0);   // face index
  d.push_back(0);      // style
  d.push_back(0);      // colour
  std::vector<uint8_t> faceField(32, 0);
  std::copy(face.begin(), face.end(), faceField.begin());
  d.insert(d.end(), faceField.begin(), faceField.end());
  AppendText(d, text);
  d.push_back(0);
  return d;
}

// Sets just the position and leaves the handle as NewEmbeddedShapeData made it, so the record
// names its target but is not linked to a Shape. Linking is left to the code that reads the file.
std::vector<uint8_t> EmbeddedData(std::string_view name, int32_t x, int32_t y) {
  std::vector<uint8_t> d = NewEmbeddedShapeData(name);
  PutInt32(d, 0, x);
  PutInt32(d, 4, y);
  return d;
}

class ShapeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDialog_ = SetMessageDialog(&dialog_);
    InitBuiltinShape();
  }
  // Runs after the test body, when dialog objects local to a test are already destroyed. The
  // pointer to them is therefore dropped before the libraries are freed, and the previous message
  // dialog comes back before dialog_ itself goes away.
  void TearDown() override {
    SetMessageDialog(previousDialog_);
    SetLibraryFileDialogs(nullptr);
    FreeShapeLibraries();
  }

  TempFolder folder_;
  CapturingMessageDialog dialog_{kButtonYes};
  MessageDialog* previousDialog_ = nullptr;
};

// Three shapes chosen for their edge cases. The first holds plain objects of different kinds,
// among them a polygon. "Pair" embeds the first shape twice, once with the name in lower case, and
// also names "Elsewhere", which is not in this file. "Empty" has no object data at all. Several
// tests depend on this order and on the 13 letters of "Resistor Body".
std::vector<ShapeSpec> SampleShapes() {
  return {
      {"Resistor Body", {0, 0, 32, 16},
       Packed({{kShapeRectangle, 0, RectData({0, 0, 32, 16})},
               {kShapeText, 0, TextData("Arial", "R")},
               {kShapePolyOpen, 0, PolyData({{0, 8}, {4, 4}, {8, 12}}, {0, 4, 8, 12})}})},
      {"Pair", {0, 0, 64, 16},
       Packed({{kShapeEmbedded, 0, EmbeddedData("Resistor Body", 0, 0)},
               {kShapeEmbedded, kShapeSelected, EmbeddedData("resistor body", 32, 0)},
               {kShapeEmbedded, 0, EmbeddedData("Elsewhere", 0, 40)}})},
      {"Empty", {0, 0, 0, 0}, {}},
  };
}

TEST_F(ShapeFileTest, Version11RoundTripsByteForByte) {
  const std::vector<uint8_t> bytes = ShpFile(11, SampleShapes());
  std::string source = folder_.Path("lib.shp");
  WriteFileBytes(source, bytes);
  ShapeFile record;
  ASSERT_EQ(ReadShapeFile(record, source, true), status::kOk);
  EXPECT_EQ(record.version, 11);
  ASSERT_EQ(record.shapes.size(), 3u);
  record.path = folder_.Path("copy.SHP");
  ASSERT_EQ(WriteShapeFile(record), status::kOk);
  // Equality covers more than the layout: the lower-case "resistor body", the unresolved
  // "Elsewhere", the selected flag and the handle fields of the embedded records must all come out
  // as they went in.
  EXPECT_EQ(ReadFileBytes(record.path), bytes);
  EXPECT_TRUE(dialog_.Messages().empty());
}

TEST_F(ShapeFileTest, WrittenFileBeginsWithTheHeader) {
  ShapeFile record;
  record.path = folder_.Path("empty.shp");
  ASSERT_EQ(WriteShapeFile(record), status::kOk);
  // A library without shapes is 28 bytes long: the 24-byte header, with version 11 stored low byte
  // first, and a 32-bit count of 0.
  const std::vector<uint8_t> expected = {'S', 'H', 'P', 0, 11, 0, 0, 0, 'Q', 'u', 'a', 'r', 'v', 'e',
                                         'l', 0,   0,   0, 0,  0, 0, 0, 0,   0,   0,   0,   0,   0};
  EXPECT_EQ(ReadFileBytes(record.path), expected);
}

TEST_F(ShapeFileTest, EmbeddedShapesResolveWithinTheirOwnFileOnly) {
  std::string other = folder_.Path("other.shp");
  WriteFileBytes(other, ShpFile(11, {{"Elsewhere", {0, 0, 8, 8}, Packed({{kShapeLine, 0, RectData({0, 0, 8, 8})}})}}));
  std::string main = folder_.Path("main.shp");
  WriteFileBytes(main, ShpFile(11, SampleShapes()));
  ShapeFiles.clear();
  ASSERT_EQ(ReadShapeFile(ShapeFiles.emplace_back(), other, true), status::kOk);
  // Nothing is added to ShapeFiles after this reference is taken, so it stays valid for the rest
  // of the test.
  ShapeFile& record = ShapeFiles.emplace_back();
  ASSERT_EQ(ReadShapeFile(record, main, true), status::kOk);

  Shape& pair = *std::next(record.shapes.begin());
  ShapeObjectList objects;
  // With kCreateUnresolved the "Elsewhere" record still yields an object, which gives three.
  // Without that option an embedded record that cannot be resolved creates none, and the list
  // would be shorter.
  UnpackShapeObjects(objects, &pair, {0, 0}, kCreateUnresolved);
  ASSERT_EQ(objects.size(), 3u);
  auto it = objects.begin();
  EXPECT_EQ(it->embedded->shape, &record.shapes.front());
  EXPECT_EQ((++it)->embedded->shape, &record.shapes.front());  // the name is found in any case
  EXPECT_EQ((++it)->embedded->shape, nullptr);                 // "Elsewhere" lives in another file
  // FindShape searches across the listed files and does find the shape. The null above therefore
  // comes from the limit to the record's own file, not from a library that failed to load.
  EXPECT_NE(FindShape("Elsewhere"), nullptr);
}

TEST_F(ShapeFileTest, Version10NamesFillTheirFieldAndConvertToVersion11) {
  // Sixteen characters fill the fixed field to its last byte, so a reader that waits for a
  // terminating zero would run on into the bounds that follow.
  const std::string sixteen = "ABCDEFGHIJKLMNOP";
  std::string source = folder_.Path("old.shp");
  WriteFileBytes(source, ShpFile(10, {{sixteen, {0, 0, 20, 20}, Packed({{kShapeText, 0, TextData("Courier New", "x")}})}}));

  // Stands in for the save dialog: it records the name offered and returns the path the test has
  // chosen. The open dialog returns an empty string, which means that nothing was picked.
  struct SaveAs : LibraryFileDialogs {
    std::string chosen;
    std::string offered;
    std::string OpenFileDialog(std::string_view, int, std::string_view) override { return {}; }
    std::string SaveFileDialog(std::string_view, std::string_view name, int filter) override {
      offered = name;
      EXPECT_EQ(filter, 10130);
      return chosen;
    }
  } dialogs;
  dialogs.chosen = folder_.Path("new.shp");
  SetLibraryFileDialogs(&dialogs);
  dialog_.SetAnswer(kButtonOk);

  ShapeFiles.clear();
  AddShapeFile(source);
  ASSERT_EQ(LoadShapeFile(0), status::kOk);
  ShapeFile& record = ShapeFiles[0];
  // The record keeps the version it was read with even after the conversion, while its path moves
  // on to the new file. To see version 11 the new file has to be read again, as done below.
  EXPECT_EQ(record.version, 10);
  ASSERT_EQ(record.shapes.size(), 1u);
  EXPECT_EQ(record.shapes.front().name.View(), sixteen);
  EXPECT_EQ(dialogs.offered, "old.SHP");
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(dialog_.Last().code, 13629);
  EXPECT_EQ(record.path, dialogs.chosen);

  // The converted file: version 11 with a counted name; the face index of the
  // text was set from its face name when read.
  ShapeFile reread;
  ASSERT_EQ(ReadShapeFile(reread, dialogs.chosen, true), status::kOk);
  EXPECT_EQ(reread.version, 11);
  EXPECT_EQ(reread.shapes.front().name.View(), sixteen);
  ForEachPackedRecord(reread.shapes.front().data, [&](const PackedShapeRecord& r) {
    EXPECT_EQ(GetInt16(r.data, kTextFaceIndexOffset), FindOrAddFaceName("Courier New"));
  });
}

// What goes away is the entry in ShapeFiles. A library of an older version that the user will not
// convert does not stay listed, and the status tells the caller that no further message is due.
TEST_F(ShapeFileTest, RefusedConversionRemovesTheFile) {
  std::string source = folder_.Path("old.shp");
  WriteFileBytes(source, ShpFile(10, {{"A", {0, 0, 8, 8}, {}}}));
  dialog_.SetAnswer(kButtonCancel);
  ShapeFiles.clear();
  AddShapeFile(source);
  EXPECT_EQ(LoadShapeFile(0), status::kAlreadyReported);
  EXPECT_TRUE(ShapeFiles.empty());
}

// The old record is 16 + 6 + 6 = 28 bytes: rectangle, FontSpec, and "Hello" with its zero. Reading
// inserts a 32-byte face name at 22, which moves the text to 54 and makes the record 60 bytes
// long. The length in the record header must grow with it, or the walk over the records below
// would fail.
TEST_F(ShapeFileTest, Version9TextGrowsBy32BytesWithTheDefaultFace) {
  // A version 9 TEXT record: rectangle, FontSpec, then the text at 22.
  std::vector<uint8_t> oldText = RectData({1, 2, 3, 4});
  AppendInt16(oldText, 10);
  AppendInt16(oldText, 3);
  oldText.push_back(1);
  oldText.push_back(2);
  AppendText(oldText, "Hello");
  oldText.push_back(0);
  std::vector<uint8_t> packed = Packed({{kShapeText, 0, oldText}});
  std::string source = folder_.Path("v9.shp");
  WriteFileBytes(source, ShpFile(9, {{"T", {0, 0, 8, 8}, packed}}));
  ShapeFile record;
  ASSERT_EQ(ReadShapeFile(record, source, true), status::kOk);
  const Shape& shape = record.shapes.front();
  EXPECT_EQ(shape.data.size(), packed.size() + 32);
  // Counted outside the callback because the checks inside it prove nothing if no record is
  // visited, and an ASSERT in there leaves just the lambda, not the test.
  int records = 0;
  ForEachPackedRecord(shape.data, [&](const PackedShapeRecord& r) {
    ++records;
    ASSERT_EQ(r.data.size(), oldText.size() + 32);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data.data() + kTextFaceNameOffset)), "Arial");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data.data() + kTextOffset)), "Hello");
    EXPECT_EQ(GetInt16(r.data, kTextFaceIndexOffset), 3);  // the FontSpec stays as it was
    EXPECT_EQ(GetRect(r.data, 0), (ShapeRect{1, 2, 3, 4}));
  });
  EXPECT_EQ(records, 1);
}

// The old record holds the position at 0 and 4, a 16-bit value at 8 and the name at 10. The target
// is found by that name: the record carries kind 5, although the file has just two shapes, and it
// comes back as kShapeEmbedded with a handle that leads to "Target".
TEST_F(ShapeFileTest, Version9EmbeddedRecordsOf32BytesTakeTheirNameFromOffset10) {
  std::vector<uint8_t> old(32, 0);
  PutInt32(old, 0, 16);
  PutInt32(old, 4, 24);
  PutInt16(old, 8, 2);
  std::string_view name = "Target";
  std::copy(name.begin(), name.end(), old.begin() + 10);
  std::string source = folder_.Path("v9e.shp");
  WriteFileBytes(source, ShpFile(9, {{"Target", {0, 0, 8, 8}, Packed({{kShapeRectangle, 0, RectData({0, 0, 8, 8})}})},
                                     {"Outer", {0, 0, 8, 8}, Packed({{5, 0, old}})}}));
  ShapeFile record;
  ASSERT_EQ(ReadShapeFile(record, source, true), status::kOk);
  const Shape& outer = record.shapes.back();
  ForEachPackedRecord(outer.data, [&](const PackedShapeRecord& r) {
    EXPECT_EQ(r.kind, kShapeEmbedded);
    ASSERT_EQ(r.data.size(), kEmbeddedDataSize);
    EXPECT_EQ(GetInt32(r.data, 0), 16);
    EXPECT_EQ(GetInt32(r.data, 4), 24);
    EXPECT_EQ(GetInt16(r.data, 8), 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data.data() + kEmbeddedNameOffset)), "Target");
    EXPECT_EQ(ShapeFromHandle(static_cast<uint32_t>(GetInt32(r.data, kEmbeddedHandleOffset))), &record.shapes.front());
  });
  // The object count takes 2 bytes and the record header 8: kind and flags with 2 bytes each and a
  // length of 4. The block has to be resized as a whole when its one record changes size.
  EXPECT_EQ(outer.data.size(), 2u + 8 + kEmbeddedDataSize);
}

// The layout of versions 7 and 8: no header, shapes numbered.
std::vector<uint8_t> OldLayoutFile(int16_t version, int16_t tableSize,
                                   const std::vector<std::pair<int16_t, ShapeSpec>>& shapes) {
  // The file starts directly with the 16-bit version, so there is no tag to recognise it by. The
  // shape count and the size of the number table follow as 16-bit values, then each shape with its
  // number in front of a fixed name.
  std::vector<uint8_t> out;
  AppendInt16(out, version);
  AppendInt16(out, static_cast<int16_t>(shapes.size()));
  AppendInt16(out, tableSize);
  for (const auto& [number, s] : shapes) {
    AppendInt16(out, number);
    AppendFixedName(out, s.name);
    AppendShapeTail(out, s);
  }
  return out;
}

// In this layout the kind of an embedded record is the number of the shape it refers to. A table
// size of 4 gives slots 0 to 3, so shape 0 and shape 4 are dropped while 2 and 3 stay. Both
// dropped shapes stand before "User" in the file, so the reader must still step over their bytes
// to reach it.
TEST_F(ShapeFileTest, Version8ShapesAreNumberedAndOldEmbeddedRecordsConvert) {
  std::vector<uint8_t> old12(12, 0);
  PutInt32(old12, 0, 8);
  std::string source = folder_.Path("shape1.qv5");
  WriteFileBytes(source, OldLayoutFile(8, 4,
                                       {{2, {"Gate", {0, 0, 8, 8}, Packed({{kShapeLine, 0, RectData({0, 0, 8, 8})}})}},
                                        {0, {"Dropped", {0, 0, 8, 8}, {}}},
                                        {4, {"Beyond", {0, 0, 8, 8}, {}}},
                                        {3, {"User", {0, 0, 8, 8}, Packed({{2, 0, old12}, {1, 0, old12}})}}}));
  ShapeFile record;
  ASSERT_EQ(ReadShapeFile(record, source, true), status::kOk);
  EXPECT_EQ(record.version, 8);
  ASSERT_EQ(record.oldNumbers.size(), 4u);
  ASSERT_EQ(record.shapes.size(), 2u);
  EXPECT_EQ(record.oldNumbers[2], &record.shapes.front());
  EXPECT_EQ(record.oldNumbers[3], &record.shapes.back());
  std::vector<std::string> names;
  ForEachPackedRecord(record.shapes.back().data, [&](const PackedShapeRecord& r) {
    EXPECT_EQ(r.kind, kShapeEmbedded);
    ASSERT_EQ(r.data.size(), kEmbeddedDataSize);
    EXPECT_EQ(GetInt32(r.data, 0), 8);
    names.emplace_back(reinterpret_cast<const char*>(r.data.data() + kEmbeddedNameOffset));
  });
  // Kind 2 leads through oldNumbers[2] to "Gate". Kind 1 meets an empty slot: its record is kept
  // with an empty name rather than removed, so the object count of the block still holds.
  EXPECT_EQ(names, (std::vector<std::string>{"Gate", ""}));  // number 1 has no shape
}

// A table size of 2 means slots 0 to 2 here, so number 2 is kept. In version 8 the same size would
// give slots 0 and 1 and the shape would be dropped.
TEST_F(ShapeFileTest, Version7TableHasOneMoreSlot) {
  std::string source = folder_.Path("shape.qv4");
  WriteFileBytes(source, OldLayoutFile(7, 2, {{2, {"Two", {0, 0, 8, 8}, {}}}}));
  ShapeFile record;
  ASSERT_EQ(ReadShapeFile(record, source, true), status::kOk);
  ASSERT_EQ(record.oldNumbers.size(), 3u);
  EXPECT_EQ(record.oldNumbers[2], &record.shapes.front());
}

TEST_F(ShapeFileTest, ComponentLibraryTagIsNotAShapeLibrary) {
  std::string source = folder_.Path("lib.shp");
  std::vector<uint8_t> bytes = ShpFile(11, SampleShapes());
  // Just the tag changes and the rest stays a valid version 11 file, so the refusal can come from
  // nothing but these three bytes.
  bytes[0] = 'C', bytes[1] = 'M', bytes[2] = 'P';
  WriteFileBytes(source, bytes);
  ShapeFile record;
  // The last argument decides whether a message is shown. The status is the same either way, so a
  // caller that asks for silence cannot tell from the status whether the user has seen anything.
  EXPECT_EQ(ReadShapeFile(record, source, false), status::kAlreadyReported);
  EXPECT_TRUE(dialog_.Messages().empty());
  EXPECT_EQ(ReadShapeFile(record, source, true), status::kAlreadyReported);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(dialog_.Last().code, 5355);
  EXPECT_NE(dialog_.Last().text.find("This File is not a recognizable format."), std::string::npos);
  ASSERT_EQ(dialog_.Last().rows.size(), 1u);
  EXPECT_EQ(dialog_.Last().rows[0].label, "File:");
  EXPECT_NE(dialog_.Last().rows[0].value.find("lib.shp"), std::string::npos);
  EXPECT_TRUE(record.shapes.empty());
}

// A version counts only together with its layout: 8 is readable without a header and 9 is readable
// with one, yet each is refused in the other's place.
TEST_F(ShapeFileTest, UnknownVersionsAreRefused) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"SHP version 12", "a.shp", ShpFile(12, {})},
      {"SHP version 8", "b.SHP", ShpFile(8, {})},
      {"old layout version 9", "shape.qv5", OldLayoutFile(9, 1, {})},
  };
  for (const Case& c : cases) {
    WriteFileBytes(folder_.Path(c.file), c.bytes);
    ShapeFile record;
    EXPECT_EQ(ReadShapeFile(record, folder_.Path(c.file), true), status::kAlreadyReported) << c.name;
    ASSERT_FALSE(dialog_.Messages().empty()) << c.name;
    EXPECT_EQ(dialog_.Last().code, 14051) << c.name;
    // Messages pile up over the cases, so the path in the text is what ties the last message to
    // the current file.
    EXPECT_NE(dialog_.Last().text.find("Can't read the version of " + folder_.Path(c.file) + "."), std::string::npos)
        << dialog_.Last().text;
  }
}

TEST_F(ShapeFileTest, DamagedFilesFailCleanly) {
  const std::vector<uint8_t> good = ShpFile(11, SampleShapes());
  std::vector<uint8_t> hugeCount = good;
  PutInt32(hugeCount, 24, 0x7FFFFFFF);
  std::vector<uint8_t> negativeCount = good;
  PutInt32(negativeCount, 24, -1);
  // The first shape's data length sits after the count, the counted name and
  // the rectangle.
  const std::size_t firstLength = 24 + 4 + 2 + 13 + 16;
  std::vector<uint8_t> oversized = good;
  PutInt32(oversized, firstLength, 1 << 30);
  std::vector<uint8_t> negativeLength = good;
  PutInt32(negativeLength, firstLength, -5);
  std::vector<uint8_t> badFraming = good;
  PutInt16(badFraming, firstLength + 4, 40);  // object count beyond the records
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int status;
  };
  const Case cases[] = {
      {"huge shape count", hugeCount, status::kBadFormat},
      {"negative shape count", negativeCount, status::kBadFormat},
      {"oversized data length", oversized, status::kBadFormat},
      {"negative data length", negativeLength, status::kBadFormat},
      {"object count beyond the records", badFraming, status::kBadFormat},
      {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 10), status::kEndOfFile},
  };
  for (const Case& c : cases) {
    WriteFileBytes(folder_.Path("bad.shp"), c.bytes);
    ShapeFile record;
    EXPECT_EQ(ReadShapeFile(record, folder_.Path("bad.shp"), true), c.status) << c.name;
    EXPECT_TRUE(record.shapes.empty()) << c.name;
  }
  // Cut anywhere inside, the file fails and leaves no shapes.
  for (std::size_t cut = 24; cut < good.size(); ++cut) {
    WriteFileBytes(folder_.Path("cut.shp"), std::vector<uint8_t>(good.begin(), good.begin() + cut));
    ShapeFile record;
    EXPECT_NE(ReadShapeFile(record, folder_.Path("cut.shp"), false), status::kOk) << "cut at " << cut;
    EXPECT_TRUE(record.shapes.empty()) << "cut at " << cut;
  }
}

// An open failure comes back as errno added to kErrnoBase instead of kAlreadyReported, so telling
// the user is left to the caller even when messages are asked for.
TEST_F(ShapeFileTest, MissingFileGivesTheOpenError) {
  ShapeFile record;
  EXPECT_EQ(ReadShapeFile(record, folder_.Path("none.shp"), true), status::kErrnoBase + ENOENT);
}

TEST_F(ShapeFileTest, FailedWriteIsReportedAndLeavesNoFile) {
  ShapeFile record;
  record.path = folder_.Path("no-such-folder/lib.shp");
  EXPECT_EQ(WriteShapeFile(record), status::kAlreadyReported);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_TRUE(ReadFileBytes(record.path).empty());
}

TEST_F(ShapeFileTest, FileChangedOnDiskIsKeptWhenTheUserSaysNo) {
  std::string path = folder_.Path("lib.shp");
  WriteFileBytes(path, ShpFile(11, SampleShapes()));
  ShapeFile record;
  ASSERT_EQ(ReadShapeFile(record, path, true), status::kOk);
  record.path = path;
  // Makes the shapes in memory differ from the file, so that the bytes on disk show whether a
  // write took place.
  record.shapes.pop_back();
  record.fileTime -= 100;  // as if someone wrote the file after we read it
  dialog_.SetAnswer(kButtonNo);
  // Declining to overwrite is the user's choice and not an error, so the status is kOk. A caller
  // cannot conclude from kOk that the file now holds the shapes in memory.
  EXPECT_EQ(WriteShapeFile(record), status::kOk);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(dialog_.Last().code, 13508);
  EXPECT_EQ(ReadFileBytes(path), ShpFile(11, SampleShapes()));
  dialog_.SetAnswer(kButtonYes);
  EXPECT_EQ(WriteShapeFile(record), status::kOk);
  EXPECT_NE(ReadFileBytes(path), ShpFile(11, SampleShapes()));
}

TEST_F(ShapeFileTest, SpecialShapesAreFoundOnlyWhileAFileIsListed) {
  ShapeFiles.clear();
  EXPECT_EQ(FindShape("AutoMacro"), nullptr);
  EXPECT_EQ(FindShape("shape not found"), nullptr);
  AddShapeFile(folder_.Path("x.shp"));
  // Paths are compared without regard to case. Adding a listed file again returns the index of its
  // entry, here 0, and creates no second one. Neither path exists on disk, since adding just lists
  // a file and reads nothing.
  EXPECT_EQ(AddShapeFile(folder_.Path("X.SHP")), 0);
  EXPECT_EQ(FindShape("automacro"), AutoMacroShape);
  EXPECT_EQ(FindShape("SHAPE NOT FOUND"), &BuiltinShape);
  EXPECT_EQ(FindShape(""), nullptr);
  EXPECT_FALSE(IsLoadedShape(&BuiltinShape));
}

TEST_F(ShapeFileTest, LoadingDropsFilesThatFailAndKeepsTheRest) {
  ShapeFiles.clear();
  WriteFileBytes(folder_.Path("good.shp"), ShpFile(11, SampleShapes()));
  // The failing file is listed first on purpose. Removing it moves good.shp from index 1 to index
  // 0 during the load, and a loop that stepped on regardless would skip it. The last check, that
  // "Pair" belongs to a loaded file, would catch that.
  AddShapeFile(folder_.Path("missing.shp"));
  AddShapeFile(folder_.Path("good.shp"));
  LoadShapeLibraries();
  ASSERT_EQ(ShapeFiles.size(), 1u);
  EXPECT_EQ(ShapeFiles[0].path, folder_.Path("good.shp"));
  EXPECT_EQ(dialog_.Messages().size(), 1u);  // the open error of the missing file
  EXPECT_TRUE(IsLoadedShape(FindShape("Pair")));
}

TEST_F(ShapeFileTest, ImportNamesAndMarks) {
  WriteFileBytes(folder_.Path("lib.shp"), ShpFile(11, SampleShapes()));
  ShapeFiles.clear();
  AddShapeFile(folder_.Path("lib.shp"));
  ASSERT_EQ(LoadShapeFile(0), status::kOk);
  Shape* pair = FindShape("pair");
  ASSERT_NE(pair, nullptr);
  AssignHeapString(pair->importName, "OldPair");
  EXPECT_EQ(FindShapeByImportName("oldpair"), pair);
  FreeShapeImportNames();
  EXPECT_EQ(FindShapeByImportName("oldpair"), nullptr);

  // The mark passes from "Pair" to the shape it embeds. The unresolved "Elsewhere" has no shape to
  // mark and must not stop the walk, and "Empty" stays at 0 because nothing in the tree refers to
  // it.
  MarkShapeTree(*pair);
  EXPECT_EQ(pair->mark, 1);
  EXPECT_EQ(FindShape("Resistor Body")->mark, 1);
  EXPECT_EQ(FindShape("Empty")->mark, 0);
  ClearShapeMarks(ShapeFiles[0]);
  EXPECT_EQ(pair->mark, 0);
}

// The shape a embeds b, and b embeds both a and itself. The links are handles written straight
// into the records, so neither a file nor a name is needed. The walk has to stop at a shape it has
// already marked, or it would go round without end.
TEST(MarkShapeTree, ShapesThatEmbedEachOtherEnd) {
  Shape a, b;
  std::vector<uint8_t> toB = NewEmbeddedShapeData("B");
  PutInt32(toB, kEmbeddedHandleOffset, static_cast<int32_t>(b.Handle()));
  std::vector<uint8_t> toA = NewEmbeddedShapeData("A");
  PutInt32(toA, kEmbeddedHandleOffset, static_cast<int32_t>(a.Handle()));
  a.data = Packed({{kShapeEmbedded, 0, toB}});
  b.data = Packed({{kShapeEmbedded, 0, toA}, {kShapeEmbedded, 0, toB}});
  MarkShapeTree(a);
  EXPECT_EQ(a.mark, 1);
  EXPECT_EQ(b.mark, 1);
}

// A .cmp name just changes its extension, in either case, to .shp. A .qv5 name must begin with
// "comp" in any case. Those four letters become SHAPE and the rest stays, so COMPONENTS turns into
// SHAPEONENTS. Any other .qv5 name fails and leaves the output empty. Folders are kept with both
// kinds of slash.
TEST(CompanionShapeFileName, FromTheComponentLibraryName) {
  struct Case {
    const char* cmp;
    int status;
    const char* shp;
  };
  const Case cases[] = {
      {"/lib/Standard.cmp", status::kOk, "/lib/Standard.shp"},
      {"/lib/OLD.CMP", status::kOk, "/lib/OLD.shp"},
      {"/lib/comp1.qv5", status::kOk, "/lib/SHAPE1.qv5"},
      {"C:\\qv\\COMPONENTS.QV5", status::kOk, "C:\\qv\\SHAPEONENTS.QV5"},
      {"/lib/parts.qv5", status::kAlreadyReported, ""},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(CompanionShapeFileName(out, c.cmp), c.status) << c.cmp;
    EXPECT_EQ(out, c.shp) << c.cmp;
  }
}

}  // namespace

namespace {

struct PickFile : LibraryFileDialogs {
  std::string picked;
  int opened = 0;
  std::string OpenFileDialog(std::string_view, int filter, std::string_view title) override {
    ++opened;
    EXPECT_EQ(filter, 10129);
    EXPECT_EQ(title, "Open Shape");
    return picked;
  }
  std::string SaveFileDialog(std::string_view, std::string_view, int) override { return {}; }
};

// The component libraries named here are never created, because just their names matter. Opening a
// companion fills the caller's record and leaves ShapeFiles alone, so an old version needs no
// conversion there. LoadCompanionShapeFile lists the file, which brings the conversion question
// and, once refused, -1.
TEST_F(ShapeFileTest, CompanionOfAnOldLibraryIsReadOrPicked) {
  PickFile dialogs;
  SetLibraryFileDialogs(&dialogs);
  WriteFileBytes(folder_.Path("SHAPE1.qv5"), OldLayoutFile(8, 2, {{1, {"One", {0, 0, 8, 8}, {}}}}));
  ShapeFile record;
  std::string name;
  ASSERT_EQ(OpenCompanionShapeFile(record, name, folder_.Path("comp1.qv5")), status::kOk);
  EXPECT_EQ(name, folder_.Path("SHAPE1.qv5"));
  EXPECT_EQ(record.oldNumbers.size(), 2u);
  EXPECT_EQ(dialogs.opened, 0);
  EXPECT_TRUE(ShapeFiles.empty());

  // No companion: the picked file is read; nothing picked fails.
  dialogs.picked = folder_.Path("SHAPE1.qv5");
  ASSERT_EQ(OpenCompanionShapeFile(record, name, folder_.Path("parts.qv5")), status::kOk);
  EXPECT_EQ(dialogs.opened, 1);
  // An empty path is how the dialog reports that the user picked nothing.
  dialogs.picked.clear();
  EXPECT_EQ(OpenCompanionShapeFile(record, name, folder_.Path("parts.qv5")), status::kAlreadyReported);

  // Listed: an old companion must be converted; refusing it leaves nothing listed.
  dialog_.SetAnswer(kButtonCancel);
  EXPECT_EQ(LoadCompanionShapeFile(folder_.Path("comp1.qv5")), -1);
  EXPECT_TRUE(ShapeFiles.empty());
}

}  // namespace

namespace {

// Shapes still listed when the program ends are destroyed after the handle
// registry would have been; the process must end cleanly.
TEST(ShapeRegistry, ShapesListedAtExitEndCleanly) {
  // The block runs in a child process, so the shape it lists does not reach the other tests.
  // std::exit runs the destructors of static objects, which is the moment this test is about. A
  // crash there would change the exit code from 0.
  EXPECT_EXIT(
      {
        AddShapeFile("/lib/exit.shp");
        AssignHeapString(ShapeFiles[0].shapes.emplace_back().name, "Left");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

// The result is empty while the part has no component, and when its component has no shape.
// AutoMacroShape stands for a box that differs from part to part, so its bounds come from the
// part's autoMacroPins and are missing until those exist.
TEST(GetPartShapeBounds, ShapeBoundsOrTheAutoMacroBox) {
  Shape shape;
  shape.bounds = {0, -8, 24, 8};
  ComponentEntry withShape;
  withShape.shape = &shape;
  ComponentEntry automacro;
  automacro.shape = AutoMacroShape;
  ComponentEntry without;
  CircuitObject part;
  EXPECT_FALSE(GetPartShapeBounds(part));
  part.component = &withShape;
  EXPECT_EQ(GetPartShapeBounds(part), (ShapeRect{0, -8, 24, 8}));
  part.component = &without;
  EXPECT_FALSE(GetPartShapeBounds(part));
  part.component = &automacro;
  EXPECT_FALSE(GetPartShapeBounds(part));
  part.autoMacroPins = std::make_unique<AutoMacroPins>();
  part.autoMacroPins->bounds = {-4, -4, 36, 20};
  EXPECT_EQ(GetPartShapeBounds(part), (ShapeRect{-4, -4, 36, 20}));
}

}  // namespace
