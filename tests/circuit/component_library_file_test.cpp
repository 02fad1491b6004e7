/*
 * Checks reading and writing of component library files against bytes built by the Bytes helper.
 * CmpFile puts together the header, the group tree and the entries; Read stores such bytes in a
 * temporary folder, lists the file in ComponentFiles and hands it to ReadComponentLibrary. Shapes
 * are linked by name while reading, so the fixture sets up a small shape library first, and it
 * captures the messages meant for the user. Further tests cover damaged input, an older layout,
 * the choice of folders and the library lists kept in the preferences.
 */
#include "circuit/component_library_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "circuit/component_pins.h"
#include "circuit/library_file_dialogs.h"
#include "circuit/shape.h"
#include "circuit/shape_file.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "shape_test_support.h"
#include "temp_folder.h"

namespace {

using namespace shape_test;

// Builds library bytes field by field.
class Bytes {
 public:
  Bytes& I16(int16_t v) {
    AppendInt16(bytes_, v);
    return *this;
  }
  Bytes& I32(int32_t v) {
    AppendInt32(bytes_, v);
    return *this;
  }
  // Shifting the bits out from the low end gives little-endian bytes on any host: 0.25 is
  // 0x3FD0000000000000 and is stored as six zero bytes, then D0 3F.
  Bytes& F64(double v) {
    uint64_t bits = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return *this;
  }
  // A text is a length word and its bytes without a terminator, so a zero byte inside it is kept.
  // "Box" takes five bytes.
  Bytes& Text(std::string_view text) {
    I16(static_cast<int16_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  Bytes& Raw(std::vector<uint8_t> raw) {
    bytes_.insert(bytes_.end(), raw.begin(), raw.end());
    return *this;
  }
  // The header is 24 bytes: the tag at 0, the version at 4 with its low byte first, a name at 8
  // and zeros elsewhere. Version 0x70000 becomes 00 00 07 00. The tag must fit in the first four
  // bytes.
  Bytes& Header(std::string_view tag, int32_t version) {
    std::vector<uint8_t> header(24, 0);
    std::memcpy(header.data(), tag.data(), tag.size());
    for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<uint8_t>(version >> (8 * i));
    std::memcpy(header.data() + 8, "Quarvel", 7);
    return Raw(header);
  }
  const std::vector<uint8_t>& Get() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

struct PinSpec {
  int16_t x, y, dx, dy;
  std::string text;  // only for the kinds that store pin texts
};

struct EntrySpec {
  std::string shape;
  int16_t kind, mask, group, data1, data2;
  std::string memo;
  int16_t label[4];
  std::string name;
  std::vector<PinSpec> pins;
  // AppendEntry writes no flag for this: whether pin texts follow depends on the kind, so the two
  // must agree. In the samples kind 22 stores them and kind 6 does not.
  bool storesTexts;
  std::vector<int32_t> autoRect;
  double power, cost;
};

// Writes the fields in file order, with the pin count before the name and the pin arrays after it.
// Versions from 0x70000 add two doubles and versions from 0x7000A one more word; version 15 has
// neither.
void AppendEntry(Bytes& b, const EntrySpec& e, int32_t version) {
  b.Text(e.shape).I16(e.kind).I16(e.mask).I16(e.group).I16(e.data1).I16(e.data2).Text(e.memo);
  for (int16_t v : e.label) b.I16(v);
  b.I16(static_cast<int16_t>(e.pins.size())).Text(e.name);
  for (const PinSpec& p : e.pins) b.I16(p.x).I16(p.y);
  // All positions come before all label offsets, so the pins need a separate pass for each.
  for (const PinSpec& p : e.pins) b.I16(p.dx).I16(p.dy);
  if (e.storesTexts)
    for (const PinSpec& p : e.pins) b.Text(p.text);
  for (int32_t v : e.autoRect) b.I32(v);
  if (version > 0x6FFFF) b.F64(e.power).F64(e.cost);
  if (version > 0x70009) b.I16(0x5A5A);
}

// The entries differ in what the reader has to handle: an AutoMacro box, a pin text with two
// names, and no pin texts at all. The text "AVDD", zero byte, "VCC" is a type letter and the names
// VDD and VCC; it needs its explicit length of 8, since a plain literal would end at the zero
// byte.
std::vector<EntrySpec> SampleEntries() {
  return {
      {"AutoMacro", 22, 0x0100, 1, 0, 0, "", {1, 2, 3, 4}, "AUTO1",
       {{0, 1, 1, 0, "aIN"}, {5, 1, -1, 0, "aOUT"}}, true, {-3, -3, 3, 3}, 0.25, 1.5},
      {"Box", 22, 0, 1, 0, 0, "hidden supply", {0, 0, 0, 0}, "HID",
       {{0, 0, 0, 0, "aA"}, {2, 0, 0, 0, std::string("AVDD\0VCC", 8)}}, true, {}, 0, 0},
      {"NPN", 6, 0x4040, 0, 0, 0, "general purpose", {-2, 1, 2, 1}, "Q2N2222",
       {{0, 0, 0, 0, ""}, {0, 2, 0, 0, ""}, {2, 4, 0, 0, ""}}, false, {}, 0.5, 0.03},
  };
}

std::vector<uint8_t> CmpFile(int32_t version, const std::vector<EntrySpec>& entries) {
  Bytes b;
  b.Header("CMP", version);
  // Groups are written parent first, each with its id and child count: the root has id -1 and two
  // children, which have none of their own.
  b.Text("Component").I16(-1).I16(2);
  b.Text("Analog").I16(0).I16(0);
  b.Text("Macros").I16(1).I16(0);
  b.I32(static_cast<int32_t>(entries.size()));
  for (const EntrySpec& e : entries) AppendEntry(b, e, version);
  return b.Get();
}

class ComponentLibraryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDialog_ = SetMessageDialog(&dialog_);
    InitBuiltinShape();
    InitNullComponent();
    FreeComponentFiles();
    FreeShapeLibraries();
    ShapeFile& shapes = ShapeFiles[AddShapeFile(folder_.Path("lib.shp"))];
    for (const char* name : {"Box", "NPN"}) AssignHeapString(shapes.shapes.emplace_back().name, name);
  }
  void TearDown() override {
    SetMessageDialog(previousDialog_);
    SetLibraryFileDialogs(nullptr);
    SetPaletteNameSink(nullptr);
    FreeComponentFiles();
    FreeShapeLibraries();
  }

  // Reads the bytes as a library file of that name into a new listed record.
  int Read(const std::string& name, const std::vector<uint8_t>& bytes, ComponentFile*& record,
           ShapeFile* shapeFile = nullptr) {
    std::string path = folder_.Path(name);
    WriteFileBytes(path, bytes);
    // The pointer goes into ComponentFiles, whose records may move when another file is added, so
    // a test uses it only until its next Read.
    record = &ComponentFiles[AddComponentFile(path)];
    return ReadComponentLibrary(*record, path, record->root, true, shapeFile, true);
  }

  TempFolder folder_;
  // Yes is the standing answer, so a write that asks for confirmation goes ahead unless a test
  // sets another answer.
  CapturingMessageDialog dialog_{kButtonYes};
  MessageDialog* previousDialog_ = nullptr;
};

TEST_F(ComponentLibraryFileTest, CurrentVersionBeginsWithItsHeaderAndRoundTrips) {
  const std::vector<uint8_t> bytes = CmpFile(0x70000, SampleEntries());
  // The header is spelled out in literal bytes, since a mistake in the Bytes helper could
  // otherwise go unnoticed in a comparison with its own output.
  const std::vector<uint8_t> head = {0x43, 0x4D, 0x50, 0x00, 0x00, 0x00, 0x07, 0x00, 'Q', 'u', 'a', 'r',
                                     'v',  'e',  'l',  0,    0,    0,    0,    0,    0,   0,   0,   0};
  ASSERT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));
  ComponentFile* record = nullptr;
  ASSERT_EQ(Read("lib.cmp", bytes, record), status::kOk);
  EXPECT_EQ(record->version, 0x70000);
  ASSERT_EQ(record->entries.Count(), 3);
  std::string copy = folder_.Path("copy.CMP");
  record->path = copy;
  ASSERT_EQ(WriteComponentLibrary(*record, kComponentLibraryVersion), status::kOk);
  EXPECT_EQ(ReadFileBytes(copy), bytes);
  EXPECT_TRUE(dialog_.Messages().empty());
}

TEST_F(ComponentLibraryFileTest, EntriesCarryEveryField) {
  ComponentFile* record = nullptr;
  ASSERT_EQ(Read("lib.cmp", CmpFile(0x70000, SampleEntries()), record), status::kOk);
  const ComponentEntry& automacro = *record->entries.Head();
  EXPECT_EQ(automacro.shape, AutoMacroShape);
  EXPECT_EQ(automacro.autoRect[0], -3);
  EXPECT_EQ(automacro.autoRect[3], 3);
  EXPECT_EQ(automacro.mask, 0x0100);
  EXPECT_EQ(automacro.labelOffset[2], 3);
  EXPECT_EQ(automacro.power, 0.25);
  EXPECT_EQ(automacro.cost, 1.5);
  EXPECT_EQ(GetPinName(automacro, 1), "OUT");
  EXPECT_EQ(automacro.pins[1].x, 5);
  EXPECT_EQ(automacro.pins[1].labelDx, -1);

  const ComponentEntry& hidden = *automacro.next;
  EXPECT_EQ(hidden.shape, FindShape("Box"));
  EXPECT_TRUE(IsNamedPinType(hidden, 1));
  EXPECT_EQ(GetPinName(hidden, 1), "VDD");
  EXPECT_EQ(SecondPinName(hidden, 1), "VCC");

  const ComponentEntry& npn = *hidden.next;
  EXPECT_EQ(npn.name.View(), "Q2N2222");
  EXPECT_EQ(npn.memo.View(), "general purpose");
  // No texts are stored for this entry, so the name comes from its kind.
  EXPECT_EQ(GetPinName(npn, 0), "Collector");
  EXPECT_EQ(record->root.name.View(), "Component");
  ASSERT_EQ(record->root.ChildCount(), 2);
  EXPECT_EQ(record->root.children[1].name.View(), "Macros");
  EXPECT_EQ(record->root.children[1].parent, &record->root);
  EXPECT_EQ(record->root.children[1].type, kComponentGroupType);
}

TEST_F(ComponentLibraryFileTest, Version15HasNoPowerAndCost) {
  ComponentFile* record = nullptr;
  ASSERT_EQ(Read("lib.cmp", CmpFile(0x70000, SampleEntries()), record), status::kOk);
  record->path = folder_.Path("qv6.cmp");
  record->fileTime = 1;  // a version-15 write asks nothing and records no time
  ASSERT_EQ(WriteComponentLibrary(*record, kComponentLibraryVersionQv6), status::kOk);
  std::vector<EntrySpec> entries = SampleEntries();
  // Without the two doubles each entry is 16 bytes shorter, 48 for the three.
  EXPECT_EQ(ReadFileBytes(record->path), CmpFile(15, entries));
  EXPECT_EQ(record->fileTime, 1);
  EXPECT_TRUE(dialog_.Messages().empty());
}

TEST_F(ComponentLibraryFileTest, SpareWordIsReadAndNotWrittenBack) {
  ComponentFile* record = nullptr;
  // Entries of 0x7000A end in the extra word. If the reader did not take it, the next entry would
  // begin two bytes early.
  ASSERT_EQ(Read("lib.cmp", CmpFile(0x7000A, SampleEntries()), record), status::kOk);
  EXPECT_EQ(record->entries.Count(), 3);
  record->path = folder_.Path("new.cmp");
  ASSERT_EQ(WriteComponentLibrary(*record, kComponentLibraryVersion), status::kOk);
  EXPECT_EQ(ReadFileBytes(record->path), CmpFile(0x70000, SampleEntries()));
}

TEST_F(ComponentLibraryFileTest, MissingShapeTakesTheFirstLibraryShape) {
  std::vector<EntrySpec> entries = SampleEntries();
  entries[2].shape = "Nowhere";
  ComponentFile* record = nullptr;
  ASSERT_EQ(Read("lib.cmp", CmpFile(0x70000, entries), record), status::kOk);
  const ComponentEntry& npn = *record->entries.Tail();
  EXPECT_EQ(npn.shape, &ShapeFiles[0].shapes.front());
  // The entry takes the name of the replacement too, so "Nowhere" is lost after loading.
  EXPECT_EQ(npn.shapeName.View(), "Box");

  FreeShapeLibraries();
  FreeComponentFiles();
  ASSERT_EQ(Read("lib2.cmp", CmpFile(0x70000, entries), record), status::kOk);
  EXPECT_EQ(record->entries.Tail()->shape, &BuiltinShape);
  EXPECT_EQ(record->entries.Tail()->shapeName.View(), "Shape not Found");
  // AutoMacro entries keep their box whether or not a shape library is loaded.
  EXPECT_EQ(record->entries.Head()->shape, AutoMacroShape);
  EXPECT_EQ(record->entries.Head()->autoRect[2], 3);
}

TEST_F(ComponentLibraryFileTest, ShapeTagInALibraryIsNotRecognized) {
  std::vector<uint8_t> bytes = CmpFile(0x70000, SampleEntries());
  std::memcpy(bytes.data(), "SHP", 3);
  ComponentFile* record = nullptr;
  // kAlreadyReported tells the caller that the user has seen the message, so exactly one dialog is
  // expected.
  EXPECT_EQ(Read("lib.cmp", bytes, record), status::kAlreadyReported);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(dialog_.Last().code, 5355);
  ASSERT_EQ(dialog_.Last().rows.size(), 1u);
  EXPECT_EQ(dialog_.Last().rows[0].label, "File:");
}

TEST_F(ComponentLibraryFileTest, UnknownVersionIsRefused) {
  ComponentFile* record = nullptr;
  EXPECT_EQ(Read("lib.cmp", CmpFile(0x60000, SampleEntries()), record), status::kAlreadyReported);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(dialog_.Last().code, 14051);
  // The older layout starts with a plain version word instead of the header; 12 is refused, while
  // the old-layout test below reads 14.
  EXPECT_EQ(Read("comp.qv5", Bytes().I16(12).I16(9).Get(), record), status::kAlreadyReported);
  EXPECT_EQ(dialog_.Last().code, 14051);
}

TEST_F(ComponentLibraryFileTest, DamagedFilesFailCleanly) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> good = CmpFile(0x70000, SampleEntries());
  // The first entry's PinCnt: after the header, the groups (15 + 12 + 12
  // bytes), the count, the shape name (11), five words, the memo (2) and the
  // label offset.
  const std::size_t groupBytes = 39;
  // This comes to byte 98. The other offsets are built from the same parts: 78 is the kind word,
  // and 24 + 11 + 2 = 37 the root's child count.
  const std::size_t pinCountAt = 24 + groupBytes + 4 + 11 + 10 + 2 + 8;
  std::vector<uint8_t> negative = good;
  PutInt16(negative, pinCountAt, -2);
  std::vector<uint8_t> huge = good;
  // 30000 pins would need 240000 bytes for positions and label offsets alone.
  PutInt16(huge, pinCountAt, 30000);
  std::vector<uint8_t> count = good;
  PutInt32(count, 24 + groupBytes, 1 << 28);
  std::vector<uint8_t> kind = good;
  PutInt16(kind, 24 + groupBytes + 4 + 11, 500);
  std::vector<uint8_t> groups = good;
  PutInt16(groups, 24 + 11 + 2, -1);
  // Thirteen nested groups: deeper than a library may go.
  Bytes deep;
  deep.Header("CMP", 0x70000);
  // Depths 0 to 13 are one root and thirteen levels below it. The shallow file stops at twelve,
  // the limit AddChild keeps, and must still load.
  for (int depth = 0; depth <= 13; ++depth) deep.Text("G").I16(static_cast<int16_t>(depth)).I16(depth < 13 ? 1 : 0);
  deep.I32(0);
  Bytes shallow;
  shallow.Header("CMP", 0x70000);
  for (int depth = 0; depth <= 12; ++depth) shallow.Text("G").I16(static_cast<int16_t>(depth)).I16(depth < 12 ? 1 : 0);
  shallow.I32(0);
  const Case cases[] = {
      {"negative PinCnt", negative},     {"PinCnt beyond the file", huge},   {"entry count beyond the file", count},
      {"kind outside the table", kind},  {"negative child count", groups},   {"groups nested too deep", deep.Get()},
  };
  for (const Case& c : cases) {
    ComponentFile* record = nullptr;
    EXPECT_EQ(Read("bad.cmp", c.bytes, record), status::kBadFormat) << c.name;
    // A refused file must leave no partly read entries behind in the record.
    EXPECT_EQ(record->entries.Count(), 0) << c.name;
  }
  ComponentFile* record = nullptr;
  EXPECT_EQ(Read("deep.cmp", shallow.Get(), record), status::kOk);
  // Cuts the good file at every length from the bare header to one byte short, so each field after
  // the header is cut somewhere.
  for (std::size_t cut = 24; cut < good.size(); ++cut) {
    EXPECT_NE(Read("cut.cmp", std::vector<uint8_t>(good.begin(), good.begin() + cut), record), status::kOk)
        << "cut at " << cut;
    EXPECT_EQ(record->entries.Count(), 0) << "cut at " << cut;
  }
}

TEST_F(ComponentLibraryFileTest, OldLayoutResolvesShapesByNumber) {
  ShapeFile old;
  old.version = 8;
  Shape& gate = old.shapes.emplace_back();
  AssignHeapString(gate.name, "GATE");
  // An old file names a shape by its position in this table, so number 2 is GATE. The table points
  // into old.shapes, which must not grow afterwards.
  old.oldNumbers = {nullptr, nullptr, &gate};
  // Static so that the lambda can reach it without a capture; cleared so that a repeated run
  // starts empty.
  static std::vector<std::pair<int, std::string>> palettes;
  palettes.clear();
  SetPaletteNameSink([](int palette, std::string_view name) { palettes.emplace_back(palette, name); });

  Bytes b;
  b.I16(14).I16(8);  // version, pin-text layout below 9
  b.Text("Component").I16(-1).I16(0);
  b.I16(3).Text("skipped").Text("Analog").Text("");  // palette names 0 to 2
  b.I16(2);
  // Shape number 2 and three pins: the twelve zeros below are a position and a label offset of two
  // words each per pin.
  b.I16(2).I16(60).I16(0).I16(-1).I16(2).I16(0).Text("").I16(0).I16(0).I16(0).I16(0).I16(3).Text("AND2");
  for (int i = 0; i < 12; ++i) b.I16(0);  // three positions and label offsets
  b.I16(7).I16(22).I16(0).I16(-1).I16(0).I16(0).Text("").I16(0).I16(0).I16(0).I16(0).I16(1).Text("M");
  b.I16(0).I16(0).I16(0).I16(0).Text("aP");
  ComponentFile* record = nullptr;
  ASSERT_EQ(Read("comp.qv5", b.Get(), record, &old), status::kOk);
  EXPECT_EQ(record->version, 14);
  ASSERT_EQ(record->entries.Count(), 2);
  EXPECT_EQ(record->entries.Head()->shape, &gate);
  EXPECT_EQ(record->entries.Tail()->shape, &ShapeFiles[0].shapes.front());  // number 7 is not in the table
  // A second word below 9 in the file marks entries that store pin texts; the first entry has none
  // and keeps mask 0.
  EXPECT_EQ(record->entries.Tail()->mask, kMaskOldPinTexts);
  EXPECT_EQ(record->entries.Head()->mask, 0);
  // Palette 0 is not passed on, nor is an empty name, which leaves only number 1.
  EXPECT_EQ(palettes, (std::vector<std::pair<int, std::string>>{{1, "Analog"}}));
}

TEST_F(ComponentLibraryFileTest, FailedWriteIsReportedAndTheOldFileStays) {
  ComponentFile* record = nullptr;
  ASSERT_EQ(Read("lib.cmp", CmpFile(0x70000, SampleEntries()), record), status::kOk);
  record->path = folder_.Path("missing-folder/lib.cmp");
  EXPECT_EQ(WriteComponentLibrary(*record, kComponentLibraryVersion), status::kAlreadyReported);
  EXPECT_EQ(dialog_.Messages().size(), 1u);

  record->path = folder_.Path("lib.cmp");
  record->fileTime -= 10;  // changed on disk since it was read
  // With the entries gone a real write would change the bytes, so the comparison below proves that
  // answering No stopped it. Declining is not an error and returns kOk.
  record->entries.Clear();
  dialog_.SetAnswer(kButtonNo);
  EXPECT_EQ(WriteComponentLibrary(*record, kComponentLibraryVersion), status::kOk);
  EXPECT_EQ(dialog_.Last().code, 13508);
  EXPECT_EQ(ReadFileBytes(record->path), CmpFile(0x70000, SampleEntries()));
}

TEST_F(ComponentLibraryFileTest, LoadingFallsBackToTheStandardLibrary) {
  std::string commandLine;
  InitProgramFolders(commandLine, folder_.Path("quarvel"));
  AddComponentFile(folder_.Path("broken.cmp"));
  // Three bytes cannot hold a header. The record is dropped from the list, and the standard
  // library is tried in its place.
  WriteFileBytes(folder_.Path("broken.cmp"), {1, 2, 3});
  EXPECT_EQ(LoadComponentLibraries(), status::kAlreadyReported);  // no Standard.cmp either
  EXPECT_TRUE(ComponentFiles.empty());

  WriteFileBytes(GetStandardCmpPath(), CmpFile(0x70000, SampleEntries()));
  EXPECT_EQ(LoadComponentLibraries(), status::kOk);
  ASSERT_EQ(ComponentFiles.size(), 1u);
  EXPECT_EQ(FindComponentIndexed("q2n2222"), ComponentFiles[0].entries.Tail());
  EXPECT_EQ(OpenComponentFileByName("Standard.cmp"), 0);
  EXPECT_EQ(OpenComponentFileByName("New.cmp"), 1);
  EXPECT_EQ(ComponentFiles[1].entries.Count(), 0);
}

TEST_F(ComponentLibraryFileTest, ANewLibraryOfAReadOnlyProgramFolderGoesToTheWritableFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "every folder is writable for root";
  const std::string program = folder_.Path("program");
  std::filesystem::create_directory(program);
  WriteFileBytes(program + "/Filter.cmp", CmpFile(0x70000, SampleEntries()));
  // The folder has to be read-only and XDG_DATA_HOME set while InitProgramFolders runs, since that
  // is when the writable folder is chosen. Both are undone before the lookups; the write
  // permission must also come back before anything in the folder can be deleted.
  std::filesystem::permissions(program, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  setenv("XDG_DATA_HOME", folder_.Path("share").c_str(), 1);
  std::string commandLine;
  InitProgramFolders(commandLine, program + "/quarvel");
  unsetenv("XDG_DATA_HOME");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  // No Macro.cmp exists yet, so its path goes to the writable folder, while Filter.cmp is present
  // in the program folder and is used there.
  const int macros = OpenComponentFileByName("Macro.cmp");
  EXPECT_EQ(ComponentFiles[static_cast<std::size_t>(macros)].path, WritableFolder() + "/Macro.cmp");
  const int filters = OpenComponentFileByName("Filter.cmp");
  EXPECT_EQ(ComponentFiles[static_cast<std::size_t>(filters)].path, program + "/Filter.cmp") << "one it holds stays";
}

// Folders in both slash styles and a drive prefix are cut off, and another extension is replaced
// by .cmp, while an existing .CMP keeps its case. A name with nothing left, such as "a/..", gives
// the empty string.
TEST(NormalizeCmpFileName, KeepsOnlyThePlainFileName) {
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"Standard.cmp", "Standard.cmp"}, {"C:\\QV\\lib.CMP", "lib.CMP"}, {"/etc/passwd", "passwd.cmp"},
      {"x.lib", "x.cmp"},               {"noext", "noext.cmp"},         {"../../x.cmp", "x.cmp"},
      {"..", ""},                       {"a/..", ""},                   {"D:", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeCmpFileName(c.name), c.expected) << c.name;
}

}  // namespace

namespace {

std::string ReadText(const std::string& path) {
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(LibrarySections, ListedFilesGoToThePreferencesAndComeBack) {
  TempFolder folder;
  std::string commandLine;
  InitProgramFolders(commandLine, folder.Path("quarvel"));
  FreeComponentFiles();
  FreeShapeLibraries();
  AddComponentFile(folder.Path("Standard.cmp"));
  AddComponentFile(folder.Path("mine.cmp"));
  AddShapeFile("/shapes/Standard.shp");
  // One table serves both directions: the section functions write the lists or fill them according
  // to how the SectionFile was opened.
  const SectionRow table[] = {{"Component Files", ComponentFilesSection}, {"Shape Files", ShapeFilesSection}};
  SectionFile out;
  ASSERT_EQ(out.OpenWrite(folder.Path("qvrl.dat")), 0);
  ASSERT_EQ(out.ProcessSections(table), 0);
  ASSERT_EQ(out.Close(), 0);
  EXPECT_EQ(ReadText(folder.Path("qvrl.dat")), "[Component Files]\nCOMPONENT_FILE=" + folder.Path("Standard.cmp") +
                                                   "\nCOMPONENT_FILE=" + folder.Path("mine.cmp") +
                                                   "\n\n[Shape Files]\nSHAPE_FILE=/shapes/Standard.shp\n");

  // Library files are always taken from the program folder.
  std::string text = "[Component Files]\ncomponent_file=C:\\OLD\\Parts.lib\nCOMPONENT_FILE=/elsewhere/mine.CMP\n"
                     "COMPONENT_FILE=..\n[Shape Files]\nshape_file=/shapes/Other.shp\n";
  WriteFileBytes(folder.Path("in.dat"), std::vector<uint8_t>(text.begin(), text.end()));
  // Empties the lists so that what follows comes from in.dat alone.
  FreeComponentFiles();
  FreeShapeLibraries();
  SectionFile in;
  ASSERT_EQ(in.OpenRead(folder.Path("in.dat")), 0);
  EXPECT_EQ(in.ProcessSections(table), 0);
  in.Close();
  // Three lines give two files, because ".." leaves no file name.
  ASSERT_EQ(ComponentFiles.size(), 2u);
  EXPECT_EQ(ComponentFiles[0].path, folder.Path("Parts.cmp"));
  EXPECT_EQ(ComponentFiles[1].path, folder.Path("mine.CMP"));
  ASSERT_EQ(ShapeFiles.size(), 1u);
  // Shape files, unlike component files, keep the path as written.
  EXPECT_EQ(ShapeFiles[0].path, "/shapes/Other.shp");
  FreeComponentFiles();
  FreeShapeLibraries();
}

}  // namespace
