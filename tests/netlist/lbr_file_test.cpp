/*
 * Checks reading and writing of model library files, the conversion of two older formats, and the
 * helpers that sort, find and name models. Current files are written by WriteLbrFile, read back
 * and compared, or altered as bytes in between. Old files are assembled byte by byte with
 * OldLibraryBytes, since the writer makes only the current format. Reading an old file with the
 * last argument true also rewrites it in place and leaves a backup beside it, so those tests check
 * the folder as well as the models.
 */
#include "netlist/lbr_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/status_codes.h"
#include "circuit/model_type.h"
#include "tests/core/temp_folder.h"

namespace {

// Little-endian bytes of an old library.
class OldLibraryBytes {
 public:
  // The low byte comes first whatever the machine's own order, so 0x0102 gives 02 01.
  OldLibraryBytes& U16(int v) {
    bytes_ += static_cast<char>(v & 0xff);
    bytes_ += static_cast<char>((v >> 8) & 0xff);
    return *this;
  }
  // Short text is filled up with zero bytes and longer text is cut. Text of exactly the field's
  // width has no zero byte after it.
  OldLibraryBytes& Field(std::string_view text, std::size_t width) {
    std::string field(text);
    field.resize(width, '\0');
    bytes_ += field;
    return *this;
  }
  OldLibraryBytes& Float(float f) { return Bits(std::bit_cast<std::uint32_t>(f)); }
  // Takes a bit pattern as it is, for values that a float literal cannot spell; Float goes through
  // here as well.
  OldLibraryBytes& Bits(std::uint32_t bits) {
    for (int b = 0; b < 4; ++b) bytes_ += static_cast<char>(bits >> (8 * b) & 0xff);
    return *this;
  }
  // A version-5 record: value bytes, name, type, memo.
  OldLibraryBytes& Record5(int valueCount, std::string_view name, int type, std::string_view memo) {
    // The length counts four bytes for each value. The values themselves are not added, so exactly
    // valueCount calls of Float or Bits have to follow, or the next record starts in the wrong
    // place.
    return U16(valueCount * 4).Field(name, 24).U16(type).Field(memo, 42);
  }
  // The same layout as version 5 except for a name field of 10 bytes instead of 24.
  OldLibraryBytes& Record4(int valueCount, std::string_view name, int type, std::string_view memo) {
    return U16(valueCount * 4).Field(name, 10).U16(type).Field(memo, 42);
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class LbrFileTest : public ::testing::Test {
 protected:
  void SetUp() override { SetMessageDialog(&dialog); }
  // The dialog is a member and is gone after the test, so the global pointer must not keep it.
  void TearDown() override { SetMessageDialog(nullptr); }

  // Finds a value by its parameter name, so a test need not know its position in the type's table.
  static double Value(const LbrModel& model, std::string_view name) {
    return model.values[ModelParamIndex(model.modelType, name)].number;
  }

  TempFolder folder;
  CapturingMessageDialog dialog;
};

// The values are ones a careless conversion would change: a full-precision number, negative zero,
// the marker for a value not given and the smallest subnormal double. The models are added with
// the NPN first, so the order of the blocks in the file has to come from the type and not from the
// list.
TEST_F(LbrFileTest, WrittenLibraryReadsBackBitForBit) {
  LbrModelList models;
  NewLbrModel(models, model_type::kNpn);
  models[0].name = "Q2N2222";
  models[0].memo = "general purpose";
  models[0].values[1].number = 1.23456789012345e-15;
  models[0].values[2].number = -0.0;
  models[0].values[3].number = NotGivenValue;
  models[0].values[4].number = 4.9e-324;
  NewLbrModel(models, model_type::kDiode);
  models[1].name = "DX";
  NewLbrModel(models, model_type::kNmosLevel8);
  models[2].name = "N8";
  models[2].memo = std::string(41, 'm');
  const std::string path = folder.File("lib.lbr");
  ASSERT_EQ(WriteLbrFile(models, path), status::kOk);

  const std::string bytes = TempFolder::Read(path);
  // The length is passed because the text holds zero bytes; without it the string would end after
  // LBR.
  EXPECT_EQ(bytes.substr(0, 8), std::string("LBR\0\x0b\x00\x06\x00", 8));
  EXPECT_EQ(bytes.substr(24, 256), std::string(256, '\0'));
  EXPECT_EQ(bytes.substr(280, 4), std::string("\x03\x00\x00\x00", 4)) << "three types occur";
  EXPECT_EQ(bytes.substr(284, 4), std::string("\x01\x00\x00\x00", 4)) << "blocks in type order";

  LbrModelList read;
  ASSERT_EQ(ReadLbrFile(read, path, true), status::kOk);
  ASSERT_EQ(read.size(), models.size());
  for (std::size_t m = 0; m < models.size(); ++m) {
    EXPECT_EQ(read[m].name, models[m].name);
    EXPECT_EQ(read[m].memo, models[m].memo);
    EXPECT_EQ(read[m].modelType, models[m].modelType);
    ASSERT_EQ(read[m].values.size(), models[m].values.size());
    for (std::size_t i = 0; i < models[m].values.size(); ++i) {
      // The bits are compared because == takes -0.0 and 0.0 as equal.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(read[m].values[i].number),
                std::bit_cast<std::uint64_t>(models[m].values[i].number))
          << m << " " << i;
    }
  }
  EXPECT_EQ(TempFolder::Read(path), bytes) << "a current library is only read";
}

// Values are matched by the parameter names stored in the file and not by position. Once IS is
// renamed in the file, its 5e-9 has no target and IS keeps the default 1e-14, while N still gets
// its 1.7.
TEST_F(LbrFileTest, StoredParameterNamesMapOntoTodaysTable) {
  LbrModelList models;
  NewLbrModel(models, model_type::kDiode);
  models[0].name = "D1";
  models[0].values[1].number = 5e-9;  // IS
  models[0].values[2].number = 1.7;   // N
  const std::string path = folder.File("names.lbr");
  ASSERT_EQ(WriteLbrFile(models, path), status::kOk);
  std::string bytes = TempFolder::Read(path);
  // A stored name is a 16-bit length followed by its letters. Searching with the length avoids a
  // chance match on the letters alone, and is + 2 is the first letter.
  const std::size_t is = bytes.find(std::string("\x02\x00IS", 4));
  ASSERT_NE(is, std::string::npos);
  bytes[is + 2] = 'X';  // a parameter the type no longer has
  folder.Write("names.lbr", bytes);

  LbrModelList read;
  ASSERT_EQ(ReadLbrFile(read, path, false), status::kOk);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(Value(read[0], "IS"), 1e-14) << "a value the file does not name starts from the default";
  EXPECT_EQ(Value(read[0], "N"), 1.7);
}

// The header holds the version, the number of records and a zero. Reading converts the file in
// place: the old bytes move to a backup with a letter as its extension, and the path then holds
// the current format.
TEST_F(LbrFileTest, Version5IsConvertedBesideABackup) {
  OldLibraryBytes old;
  old.U16(5).U16(2).U16(0);
  // The bit pattern in third place is read as a value not given, so N ends as NotGivenValue and
  // not as its default.
  old.Record5(3, "d 1", model_type::kDiode, "first").Float(1.0f).Float(1e-14f).Bits(0x5d88d14b);
  old.Record5(8, "R1", model_type::kResistor, "").Float(2).Float(0).Float(0).Float(0).Float(7e-3f).Float(0).Float(0)
      .Float(0);
  const std::string path = folder.Write("old.lbr", old.Bytes());
  // Occupies the first backup name, so the backup has to go to old.B.
  folder.Write("old.A", "taken");

  LbrModelList read;
  ASSERT_EQ(ReadLbrFile(read, path, true), status::kOk);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].name, "d_1");
  EXPECT_EQ(read[0].memo, "first");
  // The float nearest to 1e-14 differs from the double 1e-14 after about seven digits, so plain
  // widening would fail here.
  EXPECT_DOUBLE_EQ(Value(read[0], "IS"), 1e-14) << "the decimal value the float was written as";
  EXPECT_EQ(Value(read[0], "N"), NotGivenValue);
  EXPECT_EQ(Value(read[0], "IBV"), 1e-10) << "parameters the old file lacks take their defaults";
  // The fifth value in the file, index 4, arrives at index 5, so resistor values are not simply
  // copied in place.
  EXPECT_EQ(read[1].values[5].number, 7e-3) << "the stored RES order";

  EXPECT_EQ(TempFolder::Read(folder.File("old.A")), "taken") << "an existing backup is never overwritten";
  EXPECT_EQ(TempFolder::Read(folder.File("old.B")), old.Bytes());
  EXPECT_EQ(TempFolder::Read(path).substr(0, 4), std::string("LBR\0", 4));
  LbrModelList again;
  // The file is in the current format by now, so a second read converts nothing and makes no
  // further backup.
  ASSERT_EQ(ReadLbrFile(again, path, true), status::kOk);
  EXPECT_EQ(again.size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(folder.File("old.C")));
}

// In version 4 the memo decides the polarity: the first record is stored as NPN, but its memo
// begins with p and it becomes a PNP. Its name fills all 10 bytes with no zero at the end, so the
// reader must stop at the field's width.
TEST_F(LbrFileTest, Version4TypesPolarityAndNames) {
  OldLibraryBytes old;
  old.U16(4).U16(3).U16(0);
  old.Record4(1, "ABCDEFGHIJ", model_type::kNpn, "pnp small signal").Float(1);
  // The values of a dropped record still have to be skipped, or S1 after it would be read from the
  // wrong place.
  old.Record4(2, "LINE", 7, "").Float(1).Float(2);  // no type 7 in version 4: dropped
  old.Record4(2, "S1", model_type::kSine, "").Float(1).Float(2);
  const std::string path = folder.Write("v4.lbr", old.Bytes());
  LbrModelList read;
  ASSERT_EQ(ReadLbrFile(read, path, true), status::kOk);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].name, "ABCDEFGHIJ");
  EXPECT_EQ(read[0].modelType, model_type::kPnp) << "a memo beginning with P";
  EXPECT_EQ(read[1].name, "S1");
  EXPECT_EQ(read[1].modelType, model_type::kSine);
  EXPECT_EQ(read[1].values[1].number, 2.0);
  EXPECT_TRUE(std::filesystem::exists(folder.File("v4.A")));
}

// A refused file keeps its content. A name of 24 characters is refused before the output file
// exists, so no partial library is left behind.
TEST_F(LbrFileTest, UnknownFilesAndOverLongNamesAreRefused) {
  const std::string path = folder.Write("text.lbr", "hello, world");
  LbrModelList read;
  EXPECT_FALSE(ReadLbrVersion(path));
  EXPECT_EQ(ReadLbrFile(read, path, true), status::kAlreadyReported);
  EXPECT_NE(dialog.Last().text.find("This File is not a recognizable format."), std::string::npos);
  EXPECT_EQ(TempFolder::Read(path), "hello, world");

  LbrModelList models;
  NewLbrModel(models, model_type::kDiode);
  models[0].name = std::string(24, 'D');
  EXPECT_EQ(WriteLbrFile(models, folder.File("long.lbr")), status::kAlreadyReported);
  EXPECT_FALSE(std::filesystem::exists(folder.File("long.lbr")));
  // Even an empty list is an error when its folder does not exist.
  EXPECT_NE(WriteLbrFile({}, folder.File("missing/x.lbr")), status::kOk);
}

// Sorting goes by type, then by name without regard to case and with digits compared as numbers,
// so q9 comes before Q10. It also drops the unnamed model and the second of two equal names: q9
// was added before Q9 and stays, with its memo.
TEST_F(LbrFileTest, SortingKeepsTheFirstOfEqualNamesInNumberedOrder) {
  LbrModelList models;
  for (const auto& [type, name] : std::initializer_list<std::pair<int, std::string_view>>{
           {model_type::kNpn, "Q10"}, {model_type::kNpn, "q9"}, {model_type::kDiode, "D1"},
           {model_type::kNpn, "Q9"}, {model_type::kNpn, ""}, {model_type::kDiode, "A2"}}) {
    models[NewLbrModel(models, type)].name = name;
  }
  models[1].memo = "first q9";
  SortLbrModels(models);
  std::vector<std::string> names;
  for (const LbrModel& model : models) names.push_back(model.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A2", "D1", "q9", "Q10"}));
  EXPECT_EQ(models[2].memo, "first q9");
  // The index counts within the type: Q10 is at 3 in the list but is the second NPN, so 1.
  EXPECT_EQ(FindLbrModelIndex(models, "Q10", model_type::kNpn), 1);
  EXPECT_EQ(CountLbrModelsOfType(models, model_type::kDiode), 2);
  EXPECT_EQ(NthLbrModelOfType(models, model_type::kNpn, 1)->name, "Q10");
  // Outer blanks are dropped; the inner blank, the hyphen and the dot each become an underscore.
  EXPECT_EQ(MakeIdentifierName("  my model-1.2 "), "my_model_1_2");
}

}  // namespace
