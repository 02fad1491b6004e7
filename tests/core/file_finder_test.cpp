/*
 * Checks that FileFinder walks the names matching a pattern in sorted order and reports the end
 * with an empty name.
 */
#include "core/file_finder.h"

#include <gtest/gtest.h>

#include "tests/core/temp_folder.h"

TEST(FileFinder, ListsMatchingNamesInOrderIgnoringCase) {
  TempFolder temp;
  temp.Write("b.CIR");
  temp.Write("a.cir");
  temp.Write("c.txt");
  FileFinder finder;
  finder.Init();
  EXPECT_EQ(finder.First(temp.File("*.cir")), "a.cir");
  EXPECT_EQ(finder.Next(), "b.CIR");
  EXPECT_EQ(finder.Next(), "");
}

// "*.*" matches names without a point too, as on Windows, and the pattern may use a backslash.
TEST(FileFinder, StarDotStarMatchesNamesWithoutExtension) {
  TempFolder temp;
  temp.Write("README");
  FileFinder finder;
  EXPECT_EQ(finder.First(temp.Path().string() + "\\*.*"), "README");
  EXPECT_EQ(finder.First(temp.File("*.lib")), "");
}
