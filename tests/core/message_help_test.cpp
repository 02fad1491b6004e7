#include "core/message_help.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/program_folders.h"
#include "tests/core/temp_folder.h"

namespace {

void PutWord(std::string& bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A help file with the entries in order; the texts follow the entry table.
std::string HelpFile(const std::vector<std::pair<int, std::string>>& entries) {
  std::string bytes;
  PutWord(bytes, static_cast<std::uint32_t>(entries.size()));
  std::uint32_t offset = 4 + 8 * static_cast<std::uint32_t>(entries.size());
  for (const auto& [code, text] : entries) {
    PutWord(bytes, offset);
    PutWord(bytes, static_cast<std::uint32_t>(code));
    offset += 4 + static_cast<std::uint32_t>(text.size());
  }
  for (const auto& entry : entries) {
    PutWord(bytes, static_cast<std::uint32_t>(entry.second.size()));
    bytes += entry.second;
  }
  return bytes;
}

}  // namespace

TEST(MessageHelp, FirstEntryOfTheCodeGivesTheText) {
  TempFolder temp;
  const std::string file = temp.Write("help.qv7", HelpFile({{15022, "Check the folder."}, {15002, "Close windows."},
                                                               {15022, "second"}}));
  EXPECT_EQ(LoadMessageHelpFile(file, 15022), "Check the folder.");
  EXPECT_EQ(LoadMessageHelpFile(file, 15002), "Close windows.");
  EXPECT_EQ(LoadMessageHelpFile(file, 5355), std::nullopt);
  bool exists = false;
  EXPECT_EQ(LoadMessageHelpFile(file, 15002, &exists), std::nullopt);
  EXPECT_TRUE(exists);
  LoadMessageHelpFile(file, 5355, &exists);
  EXPECT_FALSE(exists);
}

TEST(MessageHelp, ReadsHelpQv7InTheProgramFolder) {
  TempFolder temp;
  temp.Write("help.qv7", HelpFile({{13510, "Choose another name."}}));
  std::string commandLine;
  InitProgramFolders(commandLine, temp.File("quarvel"));
  EXPECT_EQ(LoadMessageHelp(13510), "Choose another name.");
  FreeProgramFolders();
}

TEST(MessageHelp, DamagedFilesGiveNoHelp) {
  const std::string good = HelpFile({{15002, "Close windows."}});
  std::string hugeCount = good;
  hugeCount[3] = '\x7f';
  std::string offsetBeyond = good;
  offsetBeyond[4] = '\x60';
  std::string offsetNearTheTop = good;
  offsetNearTheTop.replace(4, 4, "\xfe\xff\xff\xff");
  std::string lengthBeyond = good;
  lengthBeyond[12] = '\x0f';
  std::string hugeLength = good;
  hugeLength.replace(12, 4, "\xff\xff\xff\xff");
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"short header", "\x01\x00"},
      {"entry count beyond the file", hugeCount},
      {"entry table cut", good.substr(0, 9)},
      {"text offset beyond the file", offsetBeyond},
      {"text offset near 4 GB", offsetNearTheTop},
      {"text length beyond the file", lengthBeyond},
      {"text length near 4 GB", hugeLength},
      {"text cut", good.substr(0, good.size() - 1)},
  };
  TempFolder temp;
  for (const auto& [name, bytes] : cases) {
    const std::string file = temp.Write("help.qv7", bytes);
    EXPECT_EQ(LoadMessageHelpFile(file, 15002), std::nullopt) << name;
  }
  EXPECT_EQ(LoadMessageHelpFile(temp.File("missing.qv7"), 15002), std::nullopt);
  EXPECT_EQ(LoadMessageHelpFile(temp.Write("help.qv7", good), 15002), "Close windows.");
}
