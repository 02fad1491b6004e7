/*
 * Checks the byte layout and the error handling of BinaryStream on real files in a temporary
 * folder. Write tests compare the bytes that reach the disk, mostly through WriteWith; read tests
 * store chosen bytes first and then open them. A failure stays with the stream, so Error or Close
 * still reports it when the result of the failing call was ignored.
 */
#include "core/binary_stream.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "core/message_args.h"
#include "core/status_codes.h"
#include "tests/core/temp_folder.h"

namespace {

using namespace std::string_literals;

class BinaryStreamTest : public ::testing::Test {
 protected:
  // The file is read back only after Close, when buffered bytes have been written out. It stays in
  // the folder as data.bin, so a test can open it again for reading.
  std::string WriteWith(const std::function<void(BinaryStream&)>& write) {
    const std::string name = folder.File("data.bin");
    BinaryStream stream;
    EXPECT_EQ(stream.OpenWrite(name), 0);
    write(stream);
    EXPECT_EQ(stream.Close(), 0);
    return TempFolder::Read(name);
  }

  TempFolder folder;
};

TEST_F(BinaryStreamTest, HeaderIsTwentyFourFixedBytes) {
  const std::string bytes = WriteWith([](BinaryStream& s) { EXPECT_EQ(s.WriteHeader("SHP", 7 << 16), 0); });
  // The tag takes 4 bytes, the version 4 and the zero-padded program name 16. The version 7 << 16
  // is 0x00070000, stored as 00 00 07 00. The s suffix keeps the embedded zeros in the expected
  // text.
  EXPECT_EQ(bytes, "SHP\0\0\0\x07\0Quarvel\0\0\0\0\0\0\0\0\0"s);
  EXPECT_EQ(bytes.size(), BinaryStream::kHeaderSize);
}

TEST_F(BinaryStreamTest, HeaderIsCheckedByTagAndProgram) {
  struct Case {
    std::string bytes;
    std::string expectedTag;
    int expectedCode;
  };
  // The second row differs from the first only in the tag asked for, the third has one extra
  // letter in the program name, and the last stops after 16 of the 24 bytes.
  const Case cases[] = {
      {"SHP\0\x0B\0\0\0Quarvel\0\0\0\0\0\0\0\0\0"s, "SHP", 0},
      {"SHP\0\x0B\0\0\0Quarvel\0\0\0\0\0\0\0\0\0"s, "CMP", status::kNotRecognizedFormat},
      {"SHP\0\x0B\0\0\0Quarvels\0\0\0\0\0\0\0\0"s, "SHP", status::kNotRecognizedFormat},
      {"SHP\0\x0B\0\0\0Quarvel\0"s, "SHP", status::kEndOfFile},
  };
  for (const Case& c : cases) {
    const std::string name = folder.Write("h.bin", c.bytes);
    BinaryStream stream;
    ASSERT_EQ(stream.OpenRead(name), 0);
    std::int32_t version = -1;
    EXPECT_EQ(stream.ReadHeader(c.expectedTag, version), c.expectedCode) << c.expectedTag;
    // A wrong tag or program name still delivers the version that was read; only a header cut
    // short leaves it unchecked.
    if (c.expectedCode != status::kEndOfFile) {
      EXPECT_EQ(version, 11);
    }
    EXPECT_EQ(stream.Close(), c.expectedCode);
  }
}

TEST_F(BinaryStreamTest, ValuesAreLittleEndianAndReadBack) {
  const std::string text300(300, 'x');
  const std::string bytes = WriteWith([&](BinaryStream& s) {
    s.WriteInt32(-2);
    s.WriteUInt16(0x1234);
    s.WriteCountedText("");
    s.WriteCountedText(text300);
  });
  // -2 is FE FF FF FF, the empty text is just a zero count of two bytes, and the count 300 is
  // 0x012C, stored as 2C 01.
  EXPECT_EQ(bytes.substr(0, 10), "\xFE\xFF\xFF\xFF\x34\x12\0\0\x2C\x01"s);
  EXPECT_EQ(bytes.size(), 10 + 300u);

  BinaryStream stream;
  ASSERT_EQ(stream.OpenRead(folder.File("data.bin")), 0);
  EXPECT_EQ(stream.ReadInt32(), -2);
  EXPECT_EQ(stream.ReadUInt16(), 0x1234);
  // Starts with other content to show that reading an empty text clears the target.
  std::string empty = "was";
  EXPECT_EQ(stream.ReadCountedText(empty), 0);
  EXPECT_EQ(empty, "");
  HeapString long_text;
  EXPECT_EQ(stream.ReadCountedText(long_text), 0);
  EXPECT_EQ(long_text.View(), text300);
  EXPECT_EQ(stream.Close(), 0);
}

// A file that ends early is an error, never success with made-up values.
TEST_F(BinaryStreamTest, ShortReadsAreErrors) {
  struct Case {
    const char* what;
    std::string bytes;
    std::function<void(BinaryStream&)> read;
  };
  const Case cases[] = {
      {"int32", "\x01\x02"s, [](BinaryStream& s) { EXPECT_EQ(s.ReadInt32(), 0); }},
      {"uint16", "\x01"s, [](BinaryStream& s) { EXPECT_EQ(s.ReadUInt16(), 0); }},
      {"bytes", "abc"s,
       [](BinaryStream& s) {
         std::array<char, 8> data{};
         EXPECT_EQ(s.Read(data.data(), data.size()), status::kEndOfFile);
       }},
      {"counted text", "\x0A\0abc"s,
       [](BinaryStream& s) {
         std::string text;
         EXPECT_EQ(s.ReadCountedText(text), status::kEndOfFile);
         // The count promises 10 bytes and only 3 follow; the partial "abc" must not reach the
         // caller.
         EXPECT_EQ(text, "");
       }},
  };
  for (const Case& c : cases) {
    const std::string name = folder.Write("short.bin", c.bytes);
    BinaryStream stream;
    ASSERT_EQ(stream.OpenRead(name), 0);
    c.read(stream);
    EXPECT_EQ(stream.Error(), status::kEndOfFile) << c.what;
    // Once a read has failed, a further read gives 0 as well.
    EXPECT_EQ(stream.ReadInt32(), 0) << c.what;
  }
}

TEST_F(BinaryStreamTest, CountedTextLongerThanItsFieldIsAFormatError) {
  const std::string name = folder.Write("field.bin", "\x05\0hello\x04\0four"s);
  BinaryStream stream;
  ASSERT_EQ(stream.OpenRead(name), 0);
  // The field must also hold the final zero: "hello" needs 6 bytes and fails here, while "four"
  // needs exactly 5 and fits. The fill with 'x' shows that the failing call itself writes the
  // empty text.
  std::array<char, 5> field{'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(stream.ReadCountedTextInto(field), status::kNotRecognizedFormat);
  EXPECT_EQ(field[0], '\0');

  // Reads from the start with a new stream, because the first one is already in the error state.
  BinaryStream fits;
  ASSERT_EQ(fits.OpenRead(name), 0);
  std::array<char, 6> wide{};
  EXPECT_EQ(fits.ReadCountedTextInto(wide), 0);
  EXPECT_STREQ(wide.data(), "hello");
  EXPECT_EQ(fits.ReadCountedTextInto(field), 0);
  EXPECT_STREQ(field.data(), "four");
}

TEST_F(BinaryStreamTest, CountedTextIsLimitedToItsLength) {
  BinaryStream stream;
  ASSERT_EQ(stream.OpenWrite(folder.File("big.bin")), 0);
  EXPECT_EQ(stream.WriteCountedText(std::string(BinaryStream::kMaxCountedText, 'a')), 0);
  EXPECT_EQ(stream.WriteCountedText(std::string(BinaryStream::kMaxCountedText + 1, 'a')), status::kWriteFailed);
  EXPECT_EQ(stream.Close(), status::kWriteFailed);
}

TEST_F(BinaryStreamTest, OpenFailureGivesErrnoCodeWithTheFileName) {
  BinaryStream stream;
  const std::string name = folder.File("missing.shp");
  EXPECT_EQ(stream.OpenRead(name), status::kErrnoBase + ENOENT);
  EXPECT_EQ(PendingMessageArg(0), name);
}

// On Linux, /dev/full opens normally but refuses written data for lack of space. Buffering can
// hide that until the flush, so the result of Close is what counts.
TEST_F(BinaryStreamTest, WriteToAFullDeviceFails) {
  BinaryStream stream;
  ASSERT_EQ(stream.OpenWrite("/dev/full"), 0);
  stream.WriteHeader("CMP", 7 << 16);
  EXPECT_EQ(stream.Close(), status::kWriteFailed);
}

// The old content must survive a replacement whose Close reports an error; only a successful Close
// puts the new bytes under the name.
TEST_F(BinaryStreamTest, ReplacementKeepsTheOldFileOnError) {
  const std::string name = folder.Write("lib.cmp", "old");
  {
    BinaryStream stream;
    ASSERT_EQ(stream.OpenReplace(name), 0);
    stream.WriteHeader("CMP", 7 << 16);
    stream.WriteCountedText(std::string(BinaryStream::kMaxCountedText + 1, 'a'));
    EXPECT_EQ(stream.Close(), status::kWriteFailed);
  }
  EXPECT_EQ(TempFolder::Read(name), "old");
  BinaryStream stream;
  ASSERT_EQ(stream.OpenReplace(name), 0);
  stream.WriteInt32(1);
  EXPECT_EQ(stream.Close(), 0);
  EXPECT_EQ(TempFolder::Read(name), "\x01\0\0\0"s);
  // Neither the failed nor the successful replacement may leave a second file in the folder.
  EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST_F(BinaryStreamTest, TagsMoveFourBytes) {
  const std::string name = folder.Write("tag.bin", "DMO\0X"s);
  FilePtr file = OpenBinaryRead(name);
  ASSERT_TRUE(file);
  std::array<char, 4> tag{};
  EXPECT_EQ(ReadTag4(file.get(), tag), 0);
  EXPECT_EQ(std::string(tag.data(), 4), "DMO\0"s);
  // The first call took four of the five bytes, so only one is left and this call cannot fill the
  // tag.
  EXPECT_EQ(ReadTag4(file.get(), tag), status::kWriteFailed);
  EXPECT_EQ(FileLength(file.get()), 5);
}

}  // namespace
