/*
 * Checks the info text built for a subcircuit in a library file, for a whole library and for a
 * single part. The files are written first, as the info functions read them by path.
 */
#include <gtest/gtest.h>

#include "circuit/circuit_file.h"
#include "circuit/circuit_view_state.h"
#include "libedit/component_info.h"
#include "tests/libedit/editor_fixture.h"

namespace {

// The number makes each line different, so a piece of shown text can be found at just one place in
// the file.
std::string Lines(int count, int from = 0) {
  std::string text;
  for (int i = from; i < from + count; ++i) text += "* comment line " + std::to_string(i) + " of a library\n";
  return text;
}

TEST_F(EditorTest, ASubcircuitIsShownWithItsLineSelected) {
  struct Case {
    int linesBefore;
    bool fromFirstLine;
  };
  // Three lines are about 90 bytes, so the shown text starts at the top of the file. Four hundred
  // are about 12,700, so it has to start further down.
  for (Case c : {Case{3, true}, Case{400, false}}) {
    SCOPED_TRACE(c.linesBefore);
    std::string before = Lines(c.linesBefore);
    std::string text = before + ".SUBCKT AMP 1 2 3\nR1 1 2 1k\n.ENDS\n" + Lines(400, 1000);
    std::string path = folder.Write("lib.lib", text);
    InfoText info = SubcircuitInfo(path, static_cast<long>(before.size()));
    EXPECT_EQ(info.caption, "Info: " + path);
    ASSERT_GE(info.selectFrom, 0);
    EXPECT_EQ(info.text.substr(static_cast<std::size_t>(info.selectFrom),
                               static_cast<std::size_t>(info.selectTo - info.selectFrom)),
              ".SUBCKT AMP 1 2 3");
    std::size_t shownFrom = text.find(info.text.substr(0, 40));
    if (c.fromFirstLine) EXPECT_EQ(shownFrom, 0u);
    else EXPECT_LE(before.size() - shownFrom, 2500u);
    // The shown part starts at the beginning of a line, never in the middle of one.
    EXPECT_TRUE(shownFrom == 0 || text[shownFrom - 1] == '\n');
    EXPECT_LE(info.text.size(), 5000u);
  }
}

TEST_F(EditorTest, InfoOfALibraryAndOfPartsWithoutADefinition) {
  Open();
  EXPECT_EQ(LibraryFileInfo(ComponentFiles[0]).text,
            "File: " + ComponentFiles[0].path + " \r\nComponent count:116");
  ComponentEntry& resistor = Entry("Resistor");
  // With bit 0x80 cleared the resistor has no info, the same as a null entry.
  resistor.mask &= static_cast<uint16_t>(~0x80);
  EXPECT_EQ(ComponentInfo(&resistor).text, "");
  EXPECT_EQ(ComponentInfo(nullptr).text, "");
}

TEST_F(EditorTest, AMacroWithoutParametersListsItsNamesAsPossiblePins) {
  CircuitDocument macro;
  for (std::string_view name : {"IN", "OUT"}) {
    GridText& text = circuit_test::AddText(macro, name, 0, 0);
    // Only texts with this flag are listed as possible pins; "a note" is left out.
    text.textFlags = kGridTextNodeLabel;
  }
  circuit_test::AddText(macro, "a note", 5, 5);
  CircuitViewState view;
  std::string path = folder.Path("mymac.cir");
  ASSERT_EQ(SaveCircuitFile(macro, view, path), 0);
  Open();
  ComponentEntry& part = Entry("Resistor");
  part.kind = 22;
  // For this kind the part's name is the path of the macro file.
  SetComponentName(part, path);
  InfoText info = ComponentInfo(&part);
  EXPECT_EQ(info.text, "File: " + path + "\r\n\r\nPossible Pins (Grid text):\r\n  IN\r\n  OUT\r\n");
}

}  // namespace
