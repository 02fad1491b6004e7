// Registering a library in nom.lib, copying it into the library folder, and
// the .SUBCKT line of a named subcircuit, on a copy of the program folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/document_registry.h"
#include "core/file_paths.h"
#include "core/text_search.h"
#include "libedit/library_registration.h"
#include "tests/libedit/editor_fixture.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that line breaks are compared byte for byte. A file that cannot be opened
// gives an empty string, not a failure.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Makes the parent folders first, since an output stream does not create them. An existing file is
// replaced, and the temporary stream closes at the end of the statement, so a Read straight after
// sees the text.
void Write(const std::string& path, std::string_view text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The search moves on by one character after a hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Plays an open nom.lib window. It compares the file name alone, without its folder and without
// regard to case, and keeps the lines it is given, so a test can tell a line sent to the window
// from a line written to the file.
class NomLibWindow : public DocumentRegistry {
 public:
  OpenDocumentText* FindOpenDocument(std::string_view) override { return nullptr; }
  void ReloadOpenDocument(std::string_view) override {}
  bool AppendLineToOpenDocument(std::string_view name, std::string_view line) override {
    if (!EqualsNoCase(fs::path(std::string(name)).filename().string(), "NOM.LIB")) return false;
    lines.emplace_back(line);
    return true;
  }
  std::vector<std::string> lines;
};

class RegistrationTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ResetFolderPaths();
  }
  std::string Library() const { return Program() + "/library"; }
  std::string NomLib() const { return Library() + "/NOM.LIB"; }
  // A user's folder apart from the library folder, so a file from here is registered by its full
  // path or copied first.
  std::string Home() const { return folder.Path("home/lib"); }
  const std::string rsub = ".SUBCKT RSUB2K A B\nR1 A B 2k\n.ENDS\n";
};

TEST_F(RegistrationTest, AddsALibraryOnceAndNeverNomLibItself) {
  Write(Library() + "/x.lib", rsub);
  const std::string before = Read(NomLib());
  EXPECT_EQ(AddLibraryToNomLib("x.lib"), 0);
  // The second call succeeds as well, but the comparison below finds a single new line.
  EXPECT_EQ(AddLibraryToNomLib("x.lib"), 0);
  EXPECT_EQ(Read(NomLib()), before + ".lib \"x.lib\"\n");
  // Nom.lib must not include itself. Its name is recognised in either case and inside quotes, and
  // the request counts as success without a change to the file.
  for (const char* self : {"nom.lib", "NOM.LIB", "\"Nom.Lib\""}) {
    EXPECT_EQ(AddLibraryToNomLib(self), 0);
    EXPECT_EQ(Read(NomLib()), before + ".lib \"x.lib\"\n") << self;
  }
  // Where file names differ by case, opening the name as typed would create a second file.
  EXPECT_FALSE(fs::exists(Library() + "/nom.lib")) << "no second nom.lib beside NOM.LIB";
}

TEST_F(RegistrationTest, GivesNomLibAFinalLineBreakFirst) {
  // The last line has no line break. Appending to it directly would run both entries together as
  // .LIB "DIODE.LIB".lib "x.lib".
  Write(NomLib(), ".LIB \"DIODE.LIB\"");
  Write(Library() + "/x.lib", rsub);
  AddLibraryToNomLib("x.lib");
  EXPECT_EQ(Read(NomLib()), ".LIB \"DIODE.LIB\"\n.lib \"x.lib\"\n");
}

TEST_F(RegistrationTest, RegistersByPathOrByCopy) {
  const std::string own = Home() + "/rsub.lib";
  Write(own, rsub);
  const std::string before = Read(NomLib());
  // Without the copy, the entry holds the full path and the library folder stays as it was.
  RegisterLibraryFile(own, false, kLibraryFolders);
  EXPECT_EQ(Read(NomLib()), before + ".lib \"" + own + "\"\n");
  EXPECT_FALSE(fs::exists(Library() + "/rsub.lib"));

  // Puts the old text back, so the entry of the first half does not count in the second.
  Write(NomLib(), before);
  RegisterLibraryFile(own, true, kLibraryFolders);
  EXPECT_EQ(Read(NomLib()), before + ".lib \"rsub.lib\"\n");
  EXPECT_EQ(Read(Library() + "/rsub.lib"), rsub) << "a byte copy";
  EXPECT_TRUE(dialog.Messages().empty()) << "nothing asked";

  // Copied again: the library folder's file is the same, registered silently.
  RegisterLibraryFile(own, true, kLibraryFolders);
  // A repeated bare name or an entry with the full path would both contain "rsub.lib", so a count
  // of 1 rules out either.
  EXPECT_EQ(Count(Read(NomLib()), "rsub.lib"), 1);
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(RegistrationTest, AnotherFileOfThatNameAsks) {
  const std::string own = Home() + "/rsub.lib";
  Write(own, rsub);
  const std::string other = ".SUBCKT OTHER A B\n.ENDS\n";
  const std::string before = Read(NomLib());
  struct Case {
    int answer;
    std::string library;  // the library folder's file afterwards
    std::string line;     // what nom.lib gets
  };
  // Cancel changes nothing. No keeps the library folder's file and registers the user's file by
  // its path. Yes overwrites the folder's file and registers the bare name.
  for (const Case& c : {Case{kButtonCancel, other, ""}, Case{kButtonNo, other, ".lib \"" + own + "\"\n"},
                        Case{kButtonYes, rsub, ".lib \"rsub.lib\"\n"}}) {
    // Both files are restored for each answer, because Yes overwrites the one and No and Yes
    // append to the other.
    Write(NomLib(), before);
    Write(Library() + "/rsub.lib", other);
    dialog.Queue({c.answer});
    // Messages pile up over the loop, so the check is for one more than before.
    const std::size_t asked = dialog.Messages().size();
    RegisterLibraryFile(own, true, kLibraryFolders);
    EXPECT_EQ(dialog.Messages().size(), asked + 1) << c.answer;
    EXPECT_EQ(Read(Library() + "/rsub.lib"), c.library) << c.answer;
    EXPECT_EQ(Read(NomLib()), before + c.line) << c.answer;
  }
}

TEST_F(RegistrationTest, AnOpenNomLibWindowGetsTheLine) {
  NomLibWindow window;
  SetDocumentRegistry(&window);
  Write(Library() + "/x.lib", rsub);
  const std::string before = Read(NomLib());
  AddLibraryToNomLib("x.lib");
  // The window is a local variable, so the registry has to let go of it before the test returns.
  SetDocumentRegistry(nullptr);
  EXPECT_EQ(window.lines, std::vector<std::string>{".lib \"x.lib\""});
  EXPECT_EQ(Read(NomLib()), before) << "the file waits for the window's save";
}

TEST_F(RegistrationTest, ANomLibThatCannotBeReadIsReported) {
  fs::remove(NomLib());
  // A folder with something in it takes the place of the file, so opening it for reading fails.
  fs::create_directories(NomLib() + "/inside");
  Write(Library() + "/x.lib", rsub);
  EXPECT_NE(AddLibraryToNomLib("x.lib"), 0);
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_NE(MessageAndRows(dialog.Last()).find("NOM.LIB"), std::string::npos) << MessageAndRows(dialog.Last());
}

TEST_F(RegistrationTest, ReadsTheSubcktLineOfANamedSubcircuit) {
  const std::string file = Home() + "/amp.lib";
  Write(file, "* amplifiers\n.subckt first a b\n.ends\n.SUBCKT opa1 in+ in-\n+ out\n+ OPTIONAL: dpwr=$G_DPWR\nX1 a b c\n.ENDS\n");
  // Starts at a value other than 0, so the 0 expected below must have been set by the call.
  int error = -1;
  // The name matches without regard to case, the "+" lines are joined to the header with single
  // blanks, and the result is in upper case. Reading stops at the X1 line, which is no
  // continuation.
  EXPECT_EQ(ReadSubcktHeaderLine(file, "Opa1", error), ".SUBCKT OPA1 IN+ IN- OUT OPTIONAL: DPWR=$G_DPWR");
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ReadSubcktHeaderLine(file, "none", error), std::nullopt);
  EXPECT_EQ(error, 0) << "a subcircuit not found is no error";
  EXPECT_EQ(ReadSubcktHeaderLine("", "opa1", error), std::nullopt);
  // A missing file gives no line, just like an unknown name. The error value is what tells the two
  // apart.
  EXPECT_EQ(ReadSubcktHeaderLine(Home() + "/missing.lib", "opa1", error), std::nullopt);
  EXPECT_NE(error, 0);
}

}  // namespace
