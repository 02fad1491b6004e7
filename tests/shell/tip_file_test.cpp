/*
 * Checks reading and writing of tip files. The images come from the TipFile helper, are written
 * into a temporary folder and are read back with LoadTip; the shell's own writer, TipFileBytes,
 * must give the same bytes. A damaged file yields an empty text, while a missing one yields an
 * error text.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "shell/tip_file.h"
#include "tests/circuit/temp_folder.h"
#include "tests/shell/tip_file_bytes.h"

TEST(TipFile, IndexesWrapAround) {
  TempFolder folder;
  WriteFileBytes(folder.Path("tip.qv7"), TipFile({"T0\nzero", "T1\none", "T2\ntwo", "T3\nthree"}));
  // With four tips, 7 wraps to 3 and -1 wraps to the last one, so a caller may count on without
  // knowing the number of tips.
  EXPECT_EQ(LoadTip(folder.Path("tip.qv7"), 7), "T3\nthree");
  EXPECT_EQ(LoadTip(folder.Path("tip.qv7"), -1), "T3\nthree");
  EXPECT_EQ(LoadTip(folder.Path("tip.qv7"), 1), "T1\none");
}

TEST(TipFile, DamagedFilesGiveNoTip) {
  TempFolder folder;
  std::vector<uint8_t> good = TipFile({"Title\nbody"});
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = [&] {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> c;
    std::vector<uint8_t> bytes = good;
    PutInt32(bytes, 0, 1000000);
    c.push_back({"count beyond the file", bytes});
    // Each case starts again from the good image, so it carries a single fault.
    bytes = good;
    PutInt32(bytes, 4, 1 << 30);
    c.push_back({"offset beyond the file", bytes});
    bytes = good;
    // With one tip the index ends at 4 + 8 = 12, where the length of its text stands.
    PutInt32(bytes, 12, 1 << 30);
    c.push_back({"length beyond the file", bytes});
    bytes = good;
    PutInt32(bytes, 0, 0);
    c.push_back({"no tips", bytes});
    // Two bytes are too few even for the count.
    c.push_back({"cut header", {1, 0}});
    bytes = good;
    bytes.resize(bytes.size() - 1);
    c.push_back({"cut text", bytes});
    return c;
  }();
  for (const auto& [name, bytes] : cases) {
    WriteFileBytes(folder.Path("tip.qv7"), bytes);
    EXPECT_EQ(LoadTip(folder.Path("tip.qv7"), 0), "") << name;
  }
}

TEST(TipFile, AMissingFileShowsItsMessage) {
  TempFolder folder;
  const std::string text = LoadTip(folder.Path("tip.qv7"), 0);
  // The first line serves as the title, as in a real tip, and the rest names the file.
  EXPECT_TRUE(text.starts_with("Error\n")) << text;
  EXPECT_NE(text.find("tip.qv7"), std::string::npos) << text;
}

TEST(TipFile, WrittenTipsHaveTheFileLayoutAndReadBack) {
  // The empty tip keeps its index entry with length 0, so the third tip is still number 2.
  const std::vector<std::string> tips = {"T0\nzero", "", "T2\ntwo words"};
  const std::string written = TipFileBytes(tips);
  const std::vector<uint8_t> expected = TipFile(tips);
  EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), expected);
  TempFolder folder;
  WriteFileBytes(folder.Path("tip.qv7"), expected);
  EXPECT_EQ(LoadTip(folder.Path("tip.qv7"), 2), "T2\ntwo words");
}
