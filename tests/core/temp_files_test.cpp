/*
 * Checks two ways to get a free file name: TempFilePath makes a unique name below TMPDIR and
 * creates the file, MakeUnusedExtension puts the first number not yet taken in place of the
 * extension. The tests work in folders of their own, and the first points TMPDIR there while it
 * runs.
 */
#include "core/temp_files.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/file_paths.h"
#include "tests/core/temp_folder.h"

TEST(TempFiles, NamesAreUniqueAndLieInTmpdir) {
  TempFolder temp;
  const char* oldTmpdir = std::getenv("TMPDIR");
  // setenv may invalidate what getenv returned, so the value is copied first; afterwards the
  // pointer only tells whether the variable was set.
  const std::string saved = oldTmpdir ? oldTmpdir : "";
  ::setenv("TMPDIR", temp.Path().c_str(), 1);
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    std::string path;
    ASSERT_EQ(TempFilePath(path, "scratch.cir"), 0);
    EXPECT_EQ(path.rfind(temp.Path().string() + "/scratch-", 0), 0u) << path;
    EXPECT_TRUE(path.ends_with(".cir")) << path;
    EXPECT_EQ(CheckFileExists(path), 0) << "the name is reserved on disk";
    names.insert(path);
  }
  EXPECT_EQ(names.size(), 20u);
  if (oldTmpdir) ::setenv("TMPDIR", saved.c_str(), 1);
  else ::unsetenv("TMPDIR");
}

TEST(TempFiles, UnusedExtensionSkipsExistingNumbers) {
  struct Case {
    std::vector<const char*> existing;
    const char* result;
  } cases[] = {
      {{}, "OUT.0"},
      {{"OUT.0"}, "OUT.1"},
      {{"out.0", "Out.1"}, "OUT.2"},  // names that differ only in case count as taken
      {{"OUT.0", "OUT.2"}, "OUT.1"},
  };
  for (const Case& c : cases) {
    TempFolder temp;
    for (const char* name : c.existing) temp.Write(name);
    std::string path = temp.File("OUT.TXT");
    // The path is changed in place: with OUT.0 and OUT.2 present, OUT.TXT becomes OUT.1, the first
    // gap.
    EXPECT_EQ(MakeUnusedExtension(path), 0) << c.result;
    EXPECT_EQ(path, temp.File(c.result));
  }
}

TEST(TempFiles, UnusedExtensionGivesUpAfterTheBound) {
  TempFolder temp;
  for (int i = 0; i < kMaxUnusedExtensions; ++i) temp.Write("OUT." + std::to_string(i));
  std::string path = temp.File("OUT.TXT");
  // With all numbers below kMaxUnusedExtensions taken, the call fails and must leave the path as
  // it was.
  EXPECT_EQ(MakeUnusedExtension(path), 16017);
  EXPECT_EQ(path, temp.File("OUT.TXT"));
}
