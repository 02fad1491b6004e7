// The Component Import wizard: the suffix rewrite (checked against ngspice),
// the preview and the import on a copy of the program folder.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "circuit/component_pins.h"
#include "circuit/shape.h"
#include "libedit/import_wizard.h"
#include "tests/devices/ngspice_oracle.h"
#include "tests/libedit/editor_fixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs, so texts compare byte for byte. A file that is not there
// reads as an empty string.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The folder is created first, because opening the stream would fail without an error if it were
// missing.
void Write(const std::string& path, std::string_view text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Holds the cases that matter to the rewrite: a subcircuit calling itself, a nested one called in
// other letter case across a continuation line, a call to a name not defined here, and .ENDS with
// and without a name.
const std::string kLibrary =
    "* amplifiers\r\n"
    ".SUBCKT UA709 1 2 3\r\n"
    "X1 4 5 6 UA709 PARAMS: GAIN=2\r\n"
    ".subckt inner a b\r\n"
    ".ends inner\r\n"
    "XN 1 2\r\n"
    "+ INNER ; nested: keeps its name\r\n"
    "XF 1 2 FOREIGN\r\n"
    "\r\n"
    ".ENDS UA709\r\n"
    "   \r\n"
    ".SUBCKT BUF in out\r\n"
    "* comment\r\n"
    "E1 out 0 in 0 1\r\n"
    ".ENDS\r\n";

// Four lines differ from the input: both top-level headers, the call of UA709 and its named .ENDS.
// The bare .ENDS of BUF stays bare, and the line ends are kept.
const std::string kRewritten =
    "* amplifiers\r\n"
    ".SUBCKT UA709_A 1 2 3\r\n"
    "X1 4 5 6 UA709_A PARAMS: GAIN=2\r\n"
    ".subckt inner a b\r\n"
    ".ends inner\r\n"
    "XN 1 2\r\n"
    "+ INNER ; nested: keeps its name\r\n"
    "XF 1 2 FOREIGN\r\n"
    "\r\n"
    ".ENDS UA709_A\r\n"
    "   \r\n"
    ".SUBCKT BUF_A in out\r\n"
    "* comment\r\n"
    "E1 out 0 in 0 1\r\n"
    ".ENDS\r\n";

TEST(ImportSuffix, OnlyTopLevelNamesAndTheirCallsChange) {
  std::vector<std::string> status;
  const std::string once = AppendSuffixToText(kLibrary, "_A", "amp.lib", status);
  EXPECT_EQ(once, kRewritten);
  // The nested "inner" is not counted, which leaves UA709 and BUF.
  EXPECT_EQ(status, (std::vector<std::string>{"Library amp.lib contains 2 Subckts.", "2 suffixes appended."}));
  status.clear();
  // The suffix is given in lower case here while the names end in "_A"; the match ignores case, so
  // a second run changes nothing.
  EXPECT_EQ(AppendSuffixToText(once, "_a", "amp.lib", status), once) << "names ending with the suffix stay";
  EXPECT_EQ(status.back(), "0 suffixes appended.");
  status.clear();
  // A subcircuit that is never closed.
  AppendSuffixToText(".SUBCKT OPEN 1 2\nR1 1 2 1k\n", "_A", "open.lib", status);
  EXPECT_EQ(status.front(), "Missing .End.");
  status.clear();
  // An .ENDS before any .SUBCKT is reported even though a well-formed subcircuit follows.
  AppendSuffixToText(".ENDS\n.SUBCKT S 1\n.ENDS\n", "_A", "x.lib", status);
  EXPECT_EQ(status.front(), "Error .Ends statement Found outside of a .Subckt. '.ENDS'.");
}

// A plain-SPICE library: AMP holds a nested STAGE and calls the top-level BUF.
TEST(ImportSuffix, TheRewrittenLibrarySimulatesAsTheOriginal) {
  const std::string library =
      ".SUBCKT BUF in out\n"
      "E1 out 0 in 0 2\n"
      "Rout out 0 10k\n"
      ".ENDS BUF\n"
      ".SUBCKT AMP in out\n"
      ".SUBCKT STAGE a b\n"
      "R1 a b 3k\n"
      "R2 b 0 1k\n"
      ".ENDS STAGE\n"
      "XS in mid STAGE\n"
      "XB mid\n"
      "+ out BUF\n"
      ".ENDS AMP\n";
  std::vector<std::string> status;
  const std::string rewritten = AppendSuffixToText(library, "_A", "amp.lib", status);
  auto run = [](const std::string& lib, const std::string& name) {
    // STAGE divides the 1.7 V by 3k and 1k, so mid is 1.7 / 4 = 0.425 V, and BUF doubles it to
    // 0.85 V at out. A call that the rewrite missed would leave the deck without a matching
    // subcircuit.
    return RunNgspiceDeck(lib + "V1 in 0 DC 1.7\nX1 in out " + name + "\nRL out 0 4.7k\n.op\n", "v(out) v(x1.mid)");
  };
  const NgspiceRows original = run(library, "AMP");
  const NgspiceRows renamed = run(rewritten, "AMP_A");
  ASSERT_FALSE(original.empty());
  ASSERT_FALSE(renamed.empty());
  ASSERT_EQ(original[0].size(), renamed[0].size());
  for (std::size_t i = 1; i < original[0].size(); ++i)
    EXPECT_NEAR(renamed[0][i], original[0][i], 1e-9 * std::fabs(original[0][i])) << i;
}

class ImportTest : public EditorTest {
 protected:
  void SetUp() override {
    // The base class comes first: it creates the program folder copy and makes it the current one
    // before the folder paths are reset.
    EditorTest::SetUp();
    ResetFolderPaths();
  }
  std::string Library() const { return Program() + "/library"; }
  // Puts a subcircuit straight into the first library without going through the editor, with its
  // pins taken from the header. The tests use such entries as the models a new part can be built
  // from.
  ComponentEntry& Subckt(std::string_view header, std::string_view memo, Shape* shape) {
    ComponentEntry* entry = ComponentFiles.front().entries.AddNew(kComponentEntryListId);
    InitComponentEntry(*entry);
    entry->kind = 49;
    ParseMacroHeader(*entry, header);
    SetComponentMemo(*entry, memo);
    entry->shape = shape;
    return *entry;
  }
  // Counts through the shapes of all files as one sequence; null when the index is past the last
  // one.
  Shape* ShapeAt(int index) {
    int i = 0;
    for (ShapeFile& file : ShapeFiles)
      for (Shape& shape : file.shapes)
        if (i++ == index) return &shape;
    return nullptr;
  }
};

TEST_F(ImportTest, TheSuffixStepKeepsTheOriginalAsBak) {
  Write(Library() + "/amp.lib", kLibrary);
  ImportWizard wizard;
  ASSERT_EQ(wizard.FileNext("amp.lib"), 0);
  // A suffix of blanks is refused and the file left as it was; the .bak compared below still holds
  // the untouched text.
  EXPECT_EQ(wizard.AppendSuffixToLibrary("  "), std::vector<std::string>{"Missing Suffix."});
  const std::vector<std::string> status = wizard.AppendSuffixToLibrary("_A");
  EXPECT_EQ(status.back(), "2 suffixes appended.");
  EXPECT_EQ(Read(Library() + "/amp.lib"), kRewritten);
  EXPECT_EQ(Read(Library() + "/amp.bak"), kLibrary);
  // Neither an empty name nor a file that does not exist lets the wizard leave its first page.
  EXPECT_EQ(wizard.FileNext(""), ImportWizard::kStay);
  EXPECT_EQ(dialog.Last().code, 13025);
  EXPECT_EQ(wizard.FileNext("none.lib"), ImportWizard::kStay);
}

TEST_F(ImportTest, PreviewListsWhatFinishAdds) {
  // NEWAMP and NEWAMP2 have the same pin names in different order, ODD has a pin set that no model
  // offers, HELPER is called by ODD, and RESISTOR differs from an existing component only in case.
  Write(Library() + "/parts.lib",
        ".SUBCKT NEWAMP in+ in- out\n.ENDS\n"
        ".SUBCKT NEWAMP2 out in- in+\n.ENDS\n"
        ".SUBCKT ODD p q r s t\nX1 p q HELPER\n.ENDS\n"
        ".SUBCKT HELPER a b\n.ENDS\n"
        ".SUBCKT RESISTOR a b\n.ENDS\n");
  ComponentEditor& editor = Open();
  ComponentEntry& resistor = Entry("Resistor");
  // The selection decides where the import goes: the new parts end up in the Resistor's group, as
  // checked further down.
  editor.SelectEntry(&resistor);
  ComponentEntry& one = Subckt(".SUBCKT AMPONE in+ in- out", "an amp", ShapeAt(1));
  Subckt(".SUBCKT AMPTWO out in+ in-", "another", ShapeAt(2));
  int asked = 0;
  ImportWizard wizard;
  ASSERT_EQ(wizard.FileNext("parts.lib"), 0);
  // Stands in for the user's choice. The rows are "Unknown" plus the two three-pin models, and
  // returning AMPONE settles both new amplifiers.
  const std::vector<std::string> lines = wizard.Preview(editor, [&](const std::vector<ListViewRow>& rows, const ComponentEntry&) {
    ++asked;
    EXPECT_EQ(rows.front().columns.front(), "Unknown");
    EXPECT_EQ(rows.size(), 3u);
    return &one;
  });
  EXPECT_EQ(asked, 1) << "two subcircuits with the same pin names ask once";
  // The file has five subcircuits, but HELPER is left out because another one calls it. The
  // remaining 4 are 3 added, 1 already present and 0 skipped.
  const std::vector<std::string> expected = {" Added NEWAMP using AMPONE",
                                             " Added NEWAMP2 using AMPONE",
                                             " Added ODD using Generic Component [Needs Work]",
                                             "",
                                             "Library parts.lib contains 4 Subckt(s).",
                                             "3 component(s) have been added to " +
                                                 fs::path(ComponentFiles.front().path).filename().string() + ".",
                                             "1 part is already in the library.",
                                             "0 component(s) have been skipped."};
  EXPECT_EQ(lines, expected);
  // Taken before the import, to measure below how much it appends.
  const std::string nomLib = Read(Library() + "/NOM.LIB");
  EXPECT_EQ(wizard.Import(editor, true), 3);
  EXPECT_EQ(asked, 1) << "Finish asks nothing again";
  ComponentEntry* odd = FindComponent("ODD", nullptr, false);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->shape, &BuiltinShape);
  ASSERT_EQ(PinCount(*odd), 5);
  // The generic part has its pins two units apart, at y = 0, 2, 4, 6 and 8.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(odd->pins[static_cast<std::size_t>(i)].y, 2 * i);
  ComponentEntry* amp = FindComponent("NEWAMP2", nullptr, false);
  ASSERT_NE(amp, nullptr);
  EXPECT_EQ(amp->shape, one.shape);
  EXPECT_EQ(amp->group, resistor.group);
  // The shape comes from the chosen model, but its memo "an amp" does not.
  EXPECT_EQ(amp->memo.View(), "");
  EXPECT_EQ(amp->wizardMark, 0);
  EXPECT_EQ(FindComponent("HELPER", nullptr, false), nullptr);
  EXPECT_TRUE(Read(Library() + "/NOM.LIB").ends_with(".lib \"parts.lib\"\n"));
  // The added line .lib "parts.lib" is 16 characters, and its line feed makes 17.
  EXPECT_EQ(Read(Library() + "/NOM.LIB").size(), nomLib.size() + 17);
}

TEST_F(ImportTest, CancelInTheChooserSkipsAndFaultsImportNothing) {
  ComponentEditor& editor = Open();
  editor.SelectEntry(&Entry("Resistor"));
  Subckt(".SUBCKT AMPONE in+ in- out", "an amp", ShapeAt(1));
  Subckt(".SUBCKT AMPTWO out in+ in-", "another", ShapeAt(2));
  Write(Library() + "/one.lib", ".SUBCKT NEWAMP in+ in- out\n.ENDS\n");
  ImportWizard wizard;
  wizard.FileNext("one.lib");
  // A null result from the chooser means cancel, which skips the part.
  auto cancel = [](const std::vector<ListViewRow>&, const ComponentEntry&) -> ComponentEntry* { return nullptr; };
  std::vector<std::string> lines = wizard.Preview(editor, cancel);
  EXPECT_EQ(lines.front(), " Skipped add for NEWAMP.");
  EXPECT_EQ(lines.back(), "1 component(s) have been skipped.");
  EXPECT_EQ(wizard.Import(editor, false), 0);
  EXPECT_EQ(FindComponent("NEWAMP", nullptr, false), nullptr);

  // Read after the first import, so the comparisons in the loop concern the faulty files alone.
  const std::string nomLib = Read(Library() + "/NOM.LIB");
  // One file never closes its subcircuit; the other starts with a stray .ENDS. LATE in the second
  // is complete in itself, yet it is not imported either: a fault rejects the whole file.
  for (const char* faulty : {".SUBCKT OPEN a b\nR1 a b 1\n", ".ENDS\n.SUBCKT LATE a b\n.ENDS\n"}) {
    Write(Library() + "/bad.lib", faulty);
    ImportWizard bad;
    bad.FileNext("bad.lib");
    lines = bad.Preview(editor, cancel);
    EXPECT_EQ(bad.Import(editor, true), 0) << faulty;
    EXPECT_EQ(Read(Library() + "/bad.lib"), faulty);
    EXPECT_EQ(Read(Library() + "/NOM.LIB"), nomLib);
    EXPECT_EQ(FindComponent("LATE", nullptr, false), nullptr);
    EXPECT_EQ(FindComponent("OPEN", nullptr, false), nullptr);
  }
  // The loop overwrites lines on each pass, so they now belong to the second file. The error may
  // stand anywhere among them.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Error .Ends statement Found outside of a .Subckt. '.ENDS'."),
            lines.end());
}

}  // namespace
