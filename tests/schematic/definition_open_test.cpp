// Info mode in a text: the statement under a double click, with its "+"
// lines and without its comment, opens the file it names.

#include <string>
#include <vector>

#include "analysis/analysis_kind.h"
#include "core/file_names.h"
#include "schematic/definition_open.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "tests/schematic/text_window_fixture.h"

namespace {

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
  CurrentAnalysisKind = 0;
  OpenDefinitionOfLine(".INC parts.lib");
  EXPECT_TRUE(opened.empty()) << "not while an analysis is active";
}

}  // namespace
