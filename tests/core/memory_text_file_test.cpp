#include "core/memory_text_file.h"

#include <gtest/gtest.h>

#include "core/status_codes.h"
#include "tests/core/temp_folder.h"

namespace {

TEST(MemoryTextFileTest, KeyValuesEndAtWhiteSpace) {
  TempFolder folder;
  const std::string name = folder.Write("limits.san", "; limits\r\n\r\n  bf = 100 max\r\nVTO=-2.5\nlast");
  MemoryTextFile file;
  ASSERT_EQ(file.Load(name), 0);
  std::string key, value;
  const std::pair<std::string, std::string> expected[] = {{"BF", "100"}, {"VTO", "-2.5"}, {"LAST", ""}, {"", ""}};
  for (const auto& [k, v] : expected) {
    EXPECT_EQ(file.ReadKeyValue(key, value), 0);
    EXPECT_EQ(key, k);
    EXPECT_EQ(value, v);
  }
  file.Free();
}

TEST(MemoryTextFileTest, LinesAndMissingFile) {
  TempFolder folder;
  MemoryTextFile file;
  ASSERT_EQ(file.Load(folder.Write("two.txt", "one  \r\ntwo")), 0);
  std::string line;
  EXPECT_EQ(file.ReadLine(line, 200), 0);
  EXPECT_EQ(line, "one");
  EXPECT_EQ(file.ReadLine(line, 200), 0);
  EXPECT_EQ(line, "two");
  EXPECT_EQ(file.ReadLine(line, 200), status::kEndOfFile);
  MemoryTextFile missing;
  EXPECT_EQ(missing.Load(folder.File("none.txt")), status::kErrnoBase + ENOENT);
}

}  // namespace
