/*
 * Checks the functions that take file paths apart and change their extensions, working on text
 * alone, with both slash and backslash as separators.
 */
#include "core/file_names.h"
#include "core/text_search.h"
#include "core/text_edits.h"

#include <gtest/gtest.h>

#include "core/text_edits.h"
#include "core/text_search.h"

// The extension starts at the last point after the last separator: "c.tar.gz" splits into "c.tar"
// and ".gz", while "C:\A.B\C" has none because its point is in a folder name. The folder part
// keeps its final separator.
TEST(FileNames, SplitsFolderNameAndExtension) {
  struct Case {
    const char* path;
    const char* folder;
    const char* title;
    const char* nameAndExt;
    const char* extension;
  } cases[] = {
      {"/work/amp.cir", "/work/", "amp", "amp.cir", ".cir"},
      {"C:\\A.B\\C", "C:\\A.B\\", "C", "C", ""},
      {"lib/a.b/c.tar.gz", "lib/a.b/", "c.tar", "c.tar.gz", ".gz"},
      {"plain", "", "plain", "plain", ""},
      {"dir\\sub/x.LIB", "dir\\sub/", "x", "x.LIB", ".LIB"},
      {"trailing.", "", "trailing", "trailing.", "."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetFolderOfPath(c.path), c.folder) << c.path;
    EXPECT_EQ(GetFileTitle(c.path), c.title) << c.path;
    EXPECT_EQ(GetFileNameAndExt(c.path), c.nameAndExt) << c.path;
    EXPECT_EQ(GetExtension(c.path), c.extension) << c.path;
  }
}

// The new extension is given without its point and is appended when the name has none.
TEST(FileNames, ReplaceExtensionIgnoresPointsInFolderNames) {
  struct Case {
    const char* path;
    const char* extension;
    const char* result;
  } cases[] = {
      {"C:\\A.B\\C", "TXT", "C:\\A.B\\C.TXT"},
      {"/data/run.out", "bak", "/data/run.bak"},
      {"/data.d/run", "0", "/data.d/run.0"},
  };
  for (const Case& c : cases) {
    std::string path = c.path;
    EXPECT_EQ(ReplaceExtension(path, c.extension), c.result) << c.path;
  }
}

TEST(FileNames, CutExtensionReturnsItWithoutThePoint) {
  std::string path = "/x/amp.cir";
  EXPECT_EQ(CutExtension(path), "cir");
  EXPECT_EQ(path, "/x/amp");
  // With nothing left to cut, the result is empty and the path stays as it is.
  EXPECT_EQ(CutExtension(path), "");
  EXPECT_EQ(path, "/x/amp");
}

// The return value tells whether ".MAC" was added.
TEST(FileNames, DefaultExtensionOnlyForNamesWithout) {
  std::string bare = "AMP";
  EXPECT_TRUE(AddDefaultExtension(bare));
  EXPECT_EQ(bare, "AMP.MAC");
  std::string withExtension = "amp.cir";
  EXPECT_FALSE(AddDefaultExtension(withExtension));
  EXPECT_EQ(withExtension, "amp.cir");
}

TEST(FileNames, StoredPathsNormalize) {
  std::string path = "  ..\\LIBRARY\\x.lib ";
  TrimSpaces(path);
  NormalizeSeparators(path);
  EXPECT_EQ(path, "../LIBRARY/x.lib");
  EXPECT_TRUE(HasFolder("a\\b"));
  EXPECT_TRUE(HasFolder("a/b"));
  EXPECT_FALSE(HasFolder("ab"));
}
