/*
 * Follows stage macros from source text to circuit: text is parsed into a StageMacroFile, encoded
 * and written, read back and decoded, and at the end loaded as a CircuitDocument. The file tests
 * share a fixture with a capturing message dialog and a temporary folder, so they can tell a
 * refusal that shows a message from one that only returns a status. Damaged input is made by
 * changing the bytes of a good encoding. The circuit test needs the standard libraries, which its
 * own fixture loads once for the suite.
 */
#include "filter/stage_macros.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "core/binary_stream.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/status_codes.h"
#include "filter/filter_design.h"
#include "filter/stage_macro_source.h"
#include "tests/circuit/standard_libraries.h"
#include "tests/core/temp_folder.h"

namespace filter {
namespace {

using device_kind::kCapacitor;
using device_kind::kGround;
using device_kind::kInductor;
using device_kind::kOpamp;
using device_kind::kResistor;

const std::string kShippedFile = std::string(QUARVEL_PROGRAM_DIR) + "/FILTER.BIN";

// A file that can't be opened yields an empty vector, not an error, so the shipped-file test
// asserts the size before it slices the bytes.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// EXPECT is used because ASSERT returns without a value and can't stand in a function that returns
// one. After a parse error the test goes on with whatever the file holds.
StageMacroFile Parsed(const std::string& source) {
  StageMacroFile file;
  std::string error;
  EXPECT_EQ(ParseStageMacroSource(source, file, error), 0) << error;
  return file;
}

// LS has six records, so records[1] is the wire and records[3] the opamp. The opamp's numbers are
// x 14, y 11 and orientation 4, then the offsets of its name (16, -32) and of its value (16, 24).
// EMPTY covers a macro that has no records.
const char* const kSmall =
    "macro LS\n"
    "  text In 0 10\n"
    "  wire 0 10 2 10\n"
    "  resistor R1 2 10 0\n"
    "  opamp X1 14 11 4 16 -32 16 24\n"
    "  ground 12 14 0\n"
    "  text Out 24 11\n"
    "end\n"
    "macro EMPTY\n"
    "end\n";

class StageFile : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = SetMessageDialog(&dialog_); }
  // The previous dialog goes back before dialog_ is destroyed with the fixture, so no pointer to a
  // dead object stays registered.
  void TearDown() override { SetMessageDialog(previous_); }
  // The file's bytes with the body changed.
  std::string WriteWithBody(const std::vector<std::uint8_t>& body) {
    const std::string path = folder_.File("FILTER.BIN");
    // An empty macro file is written just for its header: the bytes are cut to kHeaderSize and the
    // given body is put after them, so a refusal by the reader comes from the body.
    EXPECT_EQ(WriteStageMacroFile(path, StageMacroFile{}), 0);
    std::vector<std::uint8_t> bytes = FileBytes(path);
    bytes.resize(BinaryStream::kHeaderSize);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return folder_.Write("FILTER.BIN", std::string(bytes.begin(), bytes.end()));
  }

  CapturingMessageDialog dialog_;
  MessageDialog* previous_ = nullptr;
  TempFolder folder_;
};

TEST_F(StageFile, WrittenFileReadsBackRecordForRecord) {
  const StageMacroFile source = Parsed(kSmall);
  const std::string path = folder_.File("FILTER.BIN");
  ASSERT_EQ(WriteStageMacroFile(path, source), 0);
  // Each macro costs 16 bytes: an 8-byte name, a 4-byte count and a 4-byte index of its first
  // record.
  EXPECT_EQ(FileBytes(path).size(), kStageFileFixedSize + 16 * 2 + kStageRecordSize * 6);
  StageMacroFile read;
  ASSERT_EQ(ReadStageMacroFile(path, read), 0);
  ASSERT_EQ(read.macros.size(), 2u);
  EXPECT_EQ(read.macros[1].name, "EMPTY");
  EXPECT_EQ(read.macros[1].count, 0);
  ASSERT_EQ(read.records.size(), 6u);
  const StageMacroRecord& opamp = read.records[3];
  EXPECT_EQ(opamp.kind, kOpamp);
  EXPECT_EQ(opamp.text, "X1");
  EXPECT_EQ(opamp.orientation, 4);
  EXPECT_EQ(opamp.partY, -32);
  EXPECT_EQ(opamp.valueY, 24);
  EXPECT_EQ(read.records[1].endX, 2);
  // Comparing the encodings covers the fields not checked one by one above.
  EXPECT_EQ(EncodeStageMacroFile(read), EncodeStageMacroFile(source));
  EXPECT_TRUE(dialog_.Messages().empty());
}

TEST_F(StageFile, NamesAreFoundWithoutRegardToCase) {
  const StageMacroFile file = Parsed(kSmall);
  ASSERT_NE(file.Find("ls"), nullptr);
  EXPECT_EQ(file.Find("ls")->name, "LS");
  EXPECT_EQ(file.Find("LSE"), nullptr);
}

TEST_F(StageFile, MissingFileIsReportedOnce) {
  StageMacroFile file = Parsed(kSmall);
  const std::string path = folder_.File("FILTER.BIN");
  EXPECT_EQ(ReadStageMacroFile(path, file), status::kAlreadyReported);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(dialog_.Last().code, 13651);
  EXPECT_EQ(dialog_.Last().workText,
            "The file " + path + " is missing.\nPlease restore it before using the filter routines.");
  EXPECT_EQ(file.macros.size(), 2u) << "the last contents stay";
}

TEST_F(StageFile, ForeignHeaderIsNotRecognised) {
  const std::string path = folder_.Write("FILTER.BIN", std::string(200, 'x'));
  StageMacroFile file;
  EXPECT_EQ(ReadStageMacroFile(path, file), status::kNotRecognizedFormat);
  EXPECT_TRUE(dialog_.Messages().empty());
}

// Each field out of range is refused whole.
TEST_F(StageFile, DamagedFieldsAreRefused) {
  const std::vector<std::uint8_t> good = EncodeStageMacroFile(Parsed(kSmall));
  // Body offsets, valid for two macros only: two 4-byte totals, then the names from 8, the counts
  // from 24, the first indices from 32 and the records from 40.
  const std::size_t names = 8, counts = 8 + 16, firsts = 8 + 24, records = 8 + 32;
  // Stores v low byte first. The cast to unsigned makes the shifts plain bit shifts, so -1 becomes
  // four FF bytes.
  auto int32 = [](std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
  };
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  // Each case spoils one thing in an otherwise good body. A record total of 7 asks for one more
  // than the six present; a first index of 7 for EMPTY lies past the records even though its count
  // is 0; the orientation is byte 32 of the third 40-byte record, the resistor.
  const Case cases[] = {
      {"62 macros", [&](auto& b) { int32(b, 0, 62); }},
      {"negative macro count", [&](auto& b) { int32(b, 0, -1); }},
      {"negative record count", [&](auto& b) { int32(b, 4, -1); }},
      {"more records than bytes", [&](auto& b) { int32(b, 4, 7); }},
      {"negative count", [&](auto& b) { int32(b, counts, -1); }},
      {"negative first", [&](auto& b) { int32(b, firsts, -1); }},
      {"first + count past the records", [&](auto& b) { int32(b, firsts + 4, 7); }},
      {"name without NUL", [&](auto& b) { std::memset(&b[names], 'A', 8); }},
      {"text without NUL", [&](auto& b) { std::memset(&b[records + 2], 'A', 6); }},
      {"unknown kind", [&](auto& b) { b[records] = 5; }},
      {"orientation 8", [&](auto& b) { b[records + 40 * 2 + 32] = 8; }},
      {"cut record block", [&](auto& b) { b.pop_back(); }},
  };
  for (const Case& c : cases) {
    // Damage goes into a fresh copy so that cases don't add up, and the target starts with two
    // macros so that a failed read that cleared it would show.
    std::vector<std::uint8_t> body = good;
    c.damage(body);
    StageMacroFile file = Parsed(kSmall);
    EXPECT_EQ(ReadStageMacroFile(WriteWithBody(body), file), status::kNotRecognizedFormat) << c.what;
    EXPECT_EQ(file.macros.size(), 2u) << c.what;
  }
  EXPECT_TRUE(dialog_.Messages().empty());
}

// Cut within its header the file is read as foreign; cut anywhere after it,
// its body is refused whole.
TEST_F(StageFile, ShippedFileCutAtEveryByteIsRefused) {
  const std::vector<std::uint8_t> bytes = FileBytes(kShippedFile);
  ASSERT_GT(bytes.size(), kStageFileFixedSize);
  for (std::size_t n = 0; n <= kStageFileFixedSize; ++n) {
    const std::string path = folder_.Write("FILTER.BIN", std::string(bytes.begin(), bytes.begin() + n));
    StageMacroFile file;
    EXPECT_EQ(ReadStageMacroFile(path, file), status::kNotRecognizedFormat) << n;
  }
  const std::span<const std::uint8_t> body(bytes.data() + BinaryStream::kHeaderSize,
                                           bytes.size() - BinaryStream::kHeaderSize);
  // Decoding from memory saves writing a file for each length. n stops one byte short of the full
  // body, which must decode.
  for (std::size_t n = 0; n < body.size(); ++n) {
    StageMacroFile file;
    ASSERT_EQ(DecodeStageMacroFile(body.first(n), file), status::kNotRecognizedFormat) << n;
    ASSERT_TRUE(file.macros.empty());
  }
  StageMacroFile whole;
  EXPECT_EQ(DecodeStageMacroFile(body, whole), 0);
  EXPECT_TRUE(dialog_.Messages().empty());
}

TEST(StageMacroSource, ErrorsNameTheLine) {
  // The length limits follow the record layout: a name has 8 bytes and a text 6, each with its
  // closing NUL, which leaves 7 and 5 characters. Names are compared without regard to case, so
  // "macro a" after "macro A" is a duplicate, and an alias is held to the same rule.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"macro A\n  resistor R1 0 0 9\nend\n", "line 2: part: kind name x y orientation (0-7)"},
      {"macro A\n  diode D1 0 0 0\nend\n", "line 2: unknown record 'diode'"},
      {"  wire 0 0 1 0\n", "line 1: a record outside a macro"},
      {"macro A\nend\nmacro a\nend\n", "line 3: macro a twice"},
      {"macro LONGNAME\nend\n", "line 1: macro: a name of up to 7 characters, after the end of the one before"},
      {"macro A\n  text Output 0 0\nend\n", "line 2: text longer than 5 characters"},
      {"macro A\n", "line 1: macro without end"},
      {"macro A\nend\nalias B C\n", "line 3: alias of C, which is not drawn before"},
      {"macro A\n  alias B A\nend\n", "line 2: alias: a name of up to 7 characters and the drawing it names, outside a macro"},
      {"macro A\nend\nalias a A\n", "line 3: macro a twice"},
  };
  for (const auto& c : cases) {
    StageMacroFile file;
    std::string error;
    EXPECT_EQ(ParseStageMacroSource(c.text, file, error), status::kNotRecognizedFormat) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

// A second name shares the records of the drawing it names.
TEST(StageMacroSource, AliasSharesTheDrawing) {
  StageMacroFile file;
  std::string error;
  // A has record 0 and B record 1. C becomes a third macro entry with B's first index 1 and count
  // 1, while the record total stays 2.
  ASSERT_EQ(ParseStageMacroSource("macro A\n  wire 0 0 4 0\nend\nmacro B\n  text In 0 0\nend\nalias C B\n", file, error), 0)
      << error;
  ASSERT_EQ(file.macros.size(), 3u);
  EXPECT_EQ(file.macros[2].name, "C");
  EXPECT_EQ(file.macros[2].first, 1);
  EXPECT_EQ(file.macros[2].count, 1);
  EXPECT_EQ(file.records.size(), 2u);
}

class LoadedMacro : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(LoadStandardLibraries(), 0); }
  static void TearDownTestSuite() { FreeStandardLibraries(); }
};

TEST_F(LoadedMacro, PartsCarryTheirNamesAndOffsets) {
  FilterDesign design;
  design.stageMacros = Parsed(kSmall);
  const std::unique_ptr<CircuitDocument> circuit = design.LoadStageMacro("ls");
  ASSERT_NE(circuit, nullptr);
  std::vector<const CircuitObject*> parts;
  int wires = 0;
  for (const CircuitObject& object : circuit->objects) {
    if (object.IsPart()) parts.push_back(&object);
    wires += object.IsWire();
  }
  EXPECT_EQ(wires, 1);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0]->DeviceKindNumber(), kResistor);
  EXPECT_EQ(GetPartAttribute(parts[0], kAttrPart), "R1");
  const Attribute* name = FindPartAttribute(parts[1], kAttrPart);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->flags, kAttrShowValue);
  EXPECT_EQ(name->offsetX, 16);
  EXPECT_EQ(name->offsetY, -32);
  EXPECT_EQ(parts[1]->orientation, 4);
  EXPECT_EQ(parts[1]->x1, 14);
  EXPECT_EQ(parts[2]->DeviceKindNumber(), kGround);
  // The ground line in the source gives no name, so the part gets no name attribute.
  EXPECT_EQ(FindPartAttribute(parts[2], kAttrPart), nullptr);
  std::vector<std::string> texts;
  for (const GridText& text : circuit->gridTexts) texts.push_back(text.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"In", "Out"}));
  EXPECT_TRUE(circuit->gridTexts.Head()->IsNodeLabel());

  // A known macro without records gives an empty circuit, an unknown name gives null; callers can
  // tell the two apart.
  const std::unique_ptr<CircuitDocument> empty = design.LoadStageMacro("EMPTY");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->objects.Head(), nullptr);
  EXPECT_EQ(design.LoadStageMacro("LSE"), nullptr);
}

}  // namespace
}  // namespace filter
