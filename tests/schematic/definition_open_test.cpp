// Info mode in a text: the statement under a double click, with its "+"
// lines and without its comment, opens the file it names.

#include <string>
#include <vector>

#include "analysis/analysis_kind.h"
#include "core/file_names.h"
#include "schematic/definition_open.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "tests/circuit/temp_folder.h"
#include "tests/schematic/recording_text_edit_host.h"
#include "tests/schematic/text_window_fixture.h"

namespace {

// Takes the place of the text document opener: the registered handler notes the bare file name and
// returns nullptr, so no view is made.
class DefinitionOpen : public TextWindowTest {
 protected:
  void SetUp() override {
    TextWindowTest::SetUp();
    RegisterDocumentKind(kFileTypeText, [this](const std::string& path) -> DocumentView* {
      opened.push_back(GetFileNameAndExt(path));
      return nullptr;
    });
  }
  void TearDown() override {
    // The handler captured this, so it has to go before the fixture is destroyed.
    // CurrentAnalysisKind is global as well, and a test changes it.
    RegisterDocumentKind(kFileTypeText, nullptr);
    CurrentAnalysisKind = kNoAnalysis;
    TextWindowTest::TearDown();
  }
  std::vector<std::string> opened;
};

TEST_F(DefinitionOpen, TheStatementUnderTheLineNamesTheFile) {
  const struct {
    const char* text;
    int line;
    const char* file;  // empty: nothing opens
  } cases[] = {
      {"* t\r\n.inc \"parts.lib\" ; diodes", 1, "parts.lib"},
      {"* t\r\n.INCLUDE\r\n+ more.inc", 2, "more.inc"},
      {"* t\r\n.LIB", 1, "NOM.LIB"},
      {"* t\r\n.LIBRARY other.lib", 1, "other.lib"},
      {"* t\r\n.INCX parts.lib", 1, ""},
      {"* t\r\nR1 1 0 1k", 1, ""},
  };
  for (const auto& c : cases) {
    opened.clear();
    Edit().SetText(c.text);
    OpenDefinitionAtLine(view, c.line);
    const std::vector<std::string> expected = *c.file ? std::vector<std::string>{c.file} : std::vector<std::string>{};
    EXPECT_EQ(opened, expected) << c.text;
  }
  // 0 counts as an active analysis, unlike kNoAnalysis. The last case left opened empty, so an
  // entry found here would come from this call.
  CurrentAnalysisKind = 0;
  OpenDefinitionOfLine(".INC parts.lib");
  EXPECT_TRUE(opened.empty()) << "not while an analysis is active";
}

// The subcircuit's name is the last word before PARAMS: or the comment, matched without regard to
// case. The first case joins to "X1 1 2 3 AMP PARAMS: G=2", entered from its last "+" line. NONE
// has no .SUBCKT in the library, so nothing opens.
TEST_F(DefinitionOpen, AnXLineOpensTheLibraryOfItsSubcircuit) {
  TempFolder folder;
  const std::string library = folder.Write("sub.lib", "* amplifiers\n.SUBCKT AMP 1 2 3\nR1 1 2 1k\n.ENDS\n");
  // Quoted, so that a blank in the temporary folder's path does not end the name.
  const std::string lib = ".LIB \"" + library + "\"";
  const struct {
    std::string text;
    int line;
    std::vector<std::string> opened;
  } cases[] = {
      {"* t\r\n" + lib + "\r\nX1 1 2\r\n+ 3 AMP PARAMS:\r\n+ G=2\r\n", 4, {"sub.lib"}},
      {"* t\r\n" + lib + "\r\nx2 1 2 3\tamp ; the amplifier\r\n", 2, {"sub.lib"}},
      {"* t\r\n" + lib + "\r\nX3 1 2 3 NONE\r\n", 2, {}},
  };
  for (const auto& c : cases) {
    opened.clear();
    Edit().SetText(c.text);
    OpenDefinitionAtLine(view, c.line);
    EXPECT_EQ(opened, c.opened) << c.text;
  }
}

// The library opens in a text window at the subcircuit's statement, whatever
// line breaks its file has.
TEST_F(DefinitionOpen, AnXLineShowsTheSubcircuitsStatementInTheLibrary) {
  TempFolder folder;
  RecordingTextEditHost libraryHost;
  CTxtDraw libraryView;
  libraryView.TextArea().AttachWindow(&libraryHost);
  libraryView.TextArea().OnSize(800, 400);
  // Replaces the fixture's recorder with a handler that reads the file into a view. It refers to a
  // local of this test, and TearDown unregisters it.
  RegisterDocumentKind(kFileTypeText, [&libraryView](const std::string& path) -> DocumentView* {
    libraryView.SetDocumentPath(path);
    return libraryView.ReadTextFile() == 0 ? &libraryView : nullptr;
  });
  for (const std::string_view lineBreak : {"\n", "\r\n", "\r"}) {
    std::string text = "* amplifiers\n* of two kinds\n.SUBCKT AMP 1 2 3\nR1 1 2 1k\n.ENDS\n";
    // The search goes on behind the inserted break: "\r\n" itself holds a '\n', and starting at at
    // + 1 would find that one again without end.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + lineBreak.size()))
      text.replace(at, 1, lineBreak);
    const std::string library = folder.Write("sub.lib", text);
    Edit().SetText("* t\r\n.LIB \"" + library + "\"\r\nX1 1 2 3 AMP\r\n");
    OpenDefinitionAtLine(view, 2);
    // The selection covers the statement without its line break, although two comment lines come
    // before it in the file.
    EXPECT_EQ(libraryView.TextArea().CopySelectedText(), ".SUBCKT AMP 1 2 3") << "break " << lineBreak.size();
  }
}

}  // namespace
