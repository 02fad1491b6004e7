/*
 * Checks how text is told apart as UTF-8 or Windows-1251 and converted between the two. Single
 * lines may contain 0xFE as a stored line break, whereas whole files treat that byte as a letter,
 * so the two paths must not be mixed.
 */
#include "core/legacy_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LegacyTextTest, Windows1251LinesBecomeUtf8) {
  struct Case {
    std::string bytes, expected;
  };
  // Valid UTF-8 passes unchanged and other bytes are decoded one by one. 0xC0 0xAF has the shape
  // of a two-byte sequence but is over-long, so it becomes two letters.
  const Case cases[] = {
      {"plain", "plain"},
      {"\xD0\x9F\xD1\x80\xD0\xB8", "\xD0\x9F\xD1\x80\xD0\xB8"},            // UTF-8 stays
      {"\xCF\xF0\xE8\xE2\xE5\xF2", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},  // file bytes: cp1251 "Привет"
      {"\xA8\xB8\xB9\x88\x96", "\xD0\x81\xD1\x91\xE2\x84\x96\xE2\x82\xAC\xE2\x80\x93"},  // file bytes: cp1251 Ё ё № € –
      {"\xFF\xC0", "\xD1\x8F\xD0\x90"},                                      // file bytes: cp1251 я А
      {"\xCF\xFE\xF0", "\xD0\x9F\xFE\xD1\x80"},                              // stored break kept
      {"\xD0\x9F\xFE\xD1\x80", "\xD0\x9F\xFE\xD1\x80"},                      // UTF-8 with a break
      {"\xC0\xAF", "\xD0\x90\xD0\x87"},                                      // over-long form is not UTF-8
  };
  for (const Case& c : cases) {
    std::string text = c.bytes;
    DecodeLegacyText(text);
    EXPECT_EQ(text, c.expected) << c.bytes;
  }
}

TEST(LegacyTextTest, IncompleteTailOfACutLine) {
  EXPECT_EQ(IncompleteUtf8Tail("ab"), 0u);
  EXPECT_EQ(IncompleteUtf8Tail("a\xD0"), 1u);
  // 0xE2 opens a sequence of three bytes and two are present, so both belong to the cut tail.
  EXPECT_EQ(IncompleteUtf8Tail("a\xE2\x82"), 2u);
  EXPECT_EQ(IncompleteUtf8Tail("a\xE2\x82\xAC"), 0u);
  EXPECT_EQ(IncompleteUtf8Tail("a\xF0\x9F\x98"), 3u);
  EXPECT_EQ(IncompleteUtf8Tail("\xCF\xF0x"), 0u);  // Windows-1251 bytes
}

}  // namespace

TEST(LegacyTextTest, WholeFilesOfWindows1251RoundTrip) {
  std::string every;
  // The counter is an int because a char could never reach 256.
  for (int byte = 0; byte < 256; ++byte) every.push_back(static_cast<char>(byte));
  EXPECT_FALSE(IsStrictUtf8Text(every));
  EXPECT_FALSE(IsStrictUtf8Text("a\xFE"));
  EXPECT_TRUE(IsStrictUtf8Text("a\xD1\x8E"));
  const std::string decoded = DecodeWindows1251(every);
  EXPECT_TRUE(IsStrictUtf8Text(decoded));
  EXPECT_EQ(DecodeWindows1251("\xFE"), "\xD1\x8E") << "254 is a letter here";
  std::string encoded;
  ASSERT_TRUE(EncodeWindows1251(decoded, encoded));
  // Getting every byte back proves that no two decode to the same text.
  EXPECT_EQ(encoded, every);
  EXPECT_FALSE(EncodeWindows1251("\xE2\x86\x92", encoded)) << "an arrow has no Windows-1251 form";
}
