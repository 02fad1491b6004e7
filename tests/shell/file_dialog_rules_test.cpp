/*
 * Checks how the file dialogs read filter strings, choose a starting folder, test or complete a
 * typed name and match type-ahead text. Most cases are tables of inputs and expected results. Only
 * the name validation tests work with real paths: they pass "work" as the dialog's current folder,
 * and the opening test also reaches files in "data" through the folder lists.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/message_table.h"
#include "core/program_folders.h"
#include "shell/file_dialog_rules.h"
#include "shell/file_types.h"
#include "tests/shell/shell_fixture.h"

namespace {

class FileDialogRulesTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    std::filesystem::create_directories(folder.Path("data"));
    std::filesystem::create_directories(folder.Path("library"));
    std::filesystem::create_directories(folder.Path("work"));
  }
};

}  // namespace

TEST_F(FileDialogRulesTest, TheOpenFilterListsEveryDocumentKindThenAllFiles) {
  // The order of the entries matters as well as their text, because the dialog refers to a filter
  // by its position.
  const std::vector<FilterEntry> entries = ParseFilter(OpenDialogFilter());
  ASSERT_EQ(entries.size(), 8u);
  EXPECT_EQ(entries[0].description, "Schematic (*.CIR)");
  EXPECT_EQ(entries[0].patterns, "*.CIR");
  EXPECT_EQ(entries[2].patterns, "*.CKT;*.STM");
  EXPECT_EQ(entries[6].patterns, "*.res;*.cap;*.ind");
  EXPECT_EQ(entries[7].description, "All Files (*.*)");
  EXPECT_EQ(ParseFilter(SaveAsFilter(kFileTypeModelLibrary)).front().patterns, "*.LBR");
  // Text without a bar separator gives no entries at all, not one entry without patterns.
  EXPECT_TRUE(ParseFilter("no bars").empty());
}

TEST_F(FileDialogRulesTest, DefaultFoldersFollowTheKindOfTheFiltersFirstExtension) {
  const std::string filter = OpenDialogFilter();
  // Filter positions count from 1, so 7 is the "*.res;*.cap;*.ind" entry at entries[6] and 8 is
  // All Files. Position 0 picks no entry and still gives the data folder.
  const std::pair<int, int> cases[] = {{1, kDataFolders},    {2, kLibraryFolders}, {3, kDataFolders},
                                       {4, kLibraryFolders}, {5, kLibraryFolders}, {6, kLibraryFolders},
                                       {7, kLibraryFolders}, {8, kDataFolders},    {0, kDataFolders}};
  for (const auto& [index, kind] : cases) EXPECT_EQ(DefaultFolderOfFilter(filter, index), GetFirstFolder(kind)) << index;
}

TEST_F(FileDialogRulesTest, PatternExtensionsAndTheirWarnings) {
  struct Case {
    int filterId;
    const char* name;
    const char* warning;
  };
  // An empty warning means the name passes. Case is ignored ("w.Cap" fits CAP), and a name with no
  // extension or with a wildcard is not held to the filter, so "w?.txt" passes where "w.txt"
  // fails.
  const Case cases[] = {
      {10141, "w.txt", "File name must have an 'USR' extension."},
      {10143, "w.txt", "File name must have an 'RES', 'CAP' or 'IND' extension."},
      {10143, "w.Cap", ""},
      {10141, "w", ""},
      {10141, "w?.txt", ""},
      {10125, "w.txt", ""},
      {10147, "w.cir", "File name must have an 'LIB' or 'CKT' extension."},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> extensions = FilterExtensions(LoadTextRaw(c.filterId));
    EXPECT_EQ(CheckPatternExtension(c.name, extensions), c.warning) << c.filterId << " " << c.name;
  }
  // Extensions differing only in case count once, and "*.*" contributes "*".
  EXPECT_EQ(FilterExtensions("A|*.a;*.A;*.bcd;*.*|"), (std::vector<std::string>{"a", "bcd", "*"}));
  const std::vector<std::string> one{"usr"};
  // An extension is swapped only when the filter allows exactly one. With RES, CAP and IND to
  // choose from, "x.txt" stays as it is.
  EXPECT_EQ(NameForFilter("/w/x.txt", one), "/w/x.usr");
  EXPECT_EQ(NameForFilter("/w/x", one), "/w/x");
  EXPECT_EQ(NameForFilter("/w/x.txt", FilterExtensions(LoadTextRaw(10143))), "/w/x.txt");
}

TEST_F(FileDialogRulesTest, SavingChecksTheExtensionTheTypeNeeds) {
  const std::string work = folder.Path("work");
  NameCheck check = ValidateDocumentName("x.txt", work, kSaveAsMode, kFileTypeCircuit);
  EXPECT_FALSE(check.accepted);
  EXPECT_EQ(check.warning, "File name must have an 'CIR' or 'MAC' extension.");
  // A bare name gets the type's extension and the folder in front; a wrong extension, as in
  // "lib7.txt" below, is warned about and not replaced.
  check = ValidateDocumentName("lib7", work, kSaveAsMode, kFileTypeModelLibrary);
  EXPECT_TRUE(check.accepted);
  EXPECT_EQ(check.name, work + "/lib7.LBR");
  EXPECT_EQ(check.key, kFileTypeModelLibrary);
  check = ValidateDocumentName("lib7.txt", work, kSaveAsMode, kFileTypeModelLibrary);
  EXPECT_EQ(check.warning, "File name must have an 'LBR' extension.");
  // A circuit may end in CIR or MAC, but a bare name takes CIR.
  check = ValidateDocumentName("amp", work, kSaveAsMode, kFileTypeCircuit);
  EXPECT_EQ(check.name, work + "/amp.CIR");
  check = ValidateDocumentName(" notes.txt ", work, kSaveAsMode, kFileTypeText);
  EXPECT_TRUE(check.accepted);
  EXPECT_EQ(check.name, work + "/notes.txt");
  // A wildcard is accepted as a pattern, so it comes back without the folder.
  check = ValidateDocumentName("*.cir", work, kSaveAsMode, kFileTypeCircuit);
  EXPECT_TRUE(check.accepted);
  EXPECT_EQ(check.name, "*.cir");
}

TEST_F(FileDialogRulesTest, OpeningFindsTheFolderFirstThenTheFolderLists) {
  // The files are empty, so the kind found can come only from the name.
  WriteText("data/AMP.CIR", "");
  WriteText("library/AMP.MAC", "");
  NameCheck check = ValidateDocumentName("amp", folder.Path("work"), kOpenMode, -2);
  EXPECT_EQ(check.key, kFileTypeCircuit);
  EXPECT_EQ(check.name, folder.Path("data/AMP.CIR"));
  // The current folder goes before the folder lists, so this text file now wins over data/AMP.CIR.
  WriteText("work/amp.ckt", "");
  check = ValidateDocumentName("amp", folder.Path("work"), kOpenMode, -2);
  EXPECT_EQ(check.name, folder.Path("work/amp.ckt"));
  EXPECT_EQ(check.key, kFileTypeText);
  check = ValidateDocumentName("gone.cir", folder.Path("work"), kOpenMode, -2);
  EXPECT_TRUE(check.accepted);  // the dialog reports the missing file
}

TEST_F(FileDialogRulesTest, TypeAheadShortensTheTextUntilAnEntryMatches) {
  // "abx" matches nothing, is cut to "ab" and finds ABC.cir at 2. "axy" is cut to "a" and takes
  // the first such entry in list order, alpha.cir at 1. "q" runs out of letters and gives -1.
  const std::vector<std::string> entries{"Zeta.cir", "alpha.cir", "ABC.cir", "beta.cir"};
  const std::pair<const char*, int> cases[] = {{"abc", 2}, {"ab", 2}, {"abx", 2}, {"al", 1},
                                               {"axy", 1}, {"q", -1}, {"", -1}, {"Z", 0}};
  for (const auto& [text, index] : cases) EXPECT_EQ(TypeAheadMatch(entries, text), index) << text;
}

TEST_F(FileDialogRulesTest, AttributeFilesByDeviceKind) {
  const std::array<std::pair<int, int>, 8> cases{{{16, 10141}, {22, 10120}, {49, 10147}, {101, 10149},
                                                  {112, 10149}, {124, 10122}, {136, 10148}, {1, 10125}}};
  for (const auto& [kind, filter] : cases) EXPECT_EQ(AttributeFileFilterOf(kind).filterId, filter) << kind;
  // The folder list is chosen along with the filter, so both must suit the device kind.
  EXPECT_EQ(AttributeFileFilterOf(22).folderKind, kLibraryFolders);
  EXPECT_EQ(AttributeFileFilterOf(1).folderKind, kDataFolders);
}
