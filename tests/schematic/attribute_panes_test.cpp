// The attribute dialog's text pane for subcircuit and STIM parts and the
// "Param:" attributes of macro parts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "attribute_dialog_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class AttributePanesTest : public AttributeDialogTest {
 protected:
  // The first character of a pin text is not part of the name shown: "aIN" and "aOUT" give IN and
  // OUT in the .SUBCKT line. Component returns the same entry on a later call, so the pins are
  // simply set again.
  CircuitObject& Subckt(std::string_view name) {
    ComponentEntry& entry = parts.Component(49, "Sub", 2);
    entry.pins[0].text = "aIN";
    entry.pins[1].text = "aOUT";
    return parts.Add(document, entry, 0, 0, {{"PART", "X1"}, {"NAME", name}});
  }
  std::string folder = std::filesystem::temp_directory_path().string() + "/x35panes";
};

TEST_F(AttributePanesTest, SubcircuitSkeletonFollowsTheName) {
  Open(Subckt(""));
  ASSERT_TRUE(dialog->TextPaneShown());
  // With an empty NAME the word Name stands in both lines, and a blank follows the last pin.
  // Committing FOO then rewrites both lines.
  EXPECT_EQ(dialog->PaneText(), ".SUBCKT Name IN OUT \r\n.ENDS Name");
  Commit("NAME", "FOO");
  EXPECT_EQ(dialog->PaneText(), ".SUBCKT FOO IN OUT \r\n.ENDS FOO");
  EXPECT_EQ(dialog->SourceLine(), "Source:Local text area of divider.cir");
}

TEST_F(AttributePanesTest, EditedSubcircuitTextGoesIntoTheTextArea) {
  view.area = StringTextArea("* header\n.SUBCKT FOO IN OUT\nR1 IN OUT 1k\n.ENDS FOO\n");
  CircuitObject& x1 = Subckt("FOO");
  Open(x1);
  EXPECT_EQ(dialog->PaneText(), ".SUBCKT FOO IN OUT\r\nR1 IN OUT 1k\r\n.ENDS FOO") << "the circuit's definition";
  // The pane breaks lines with CR LF and the text area with LF. Ok replaces only the definition's
  // own lines, so the header above it stays.
  dialog->EditPane(".SUBCKT FOO IN OUT\r\nR1 IN OUT 2k\r\n.ENDS FOO");
  ASSERT_TRUE(dialog->Ok());
  EXPECT_EQ(view.area.Text(), "* header\n.SUBCKT FOO IN OUT\nR1 IN OUT 2k\n.ENDS FOO\n");
}

TEST_F(AttributePanesTest, StimulusNameIsCleanedAndDefined) {
  CircuitObject& u1 = Add(117, "Stim1", 0, 0, {{"PART", "U1"}, {"COMMAND", "CLK"}}, 1);
  Open(u1);
  EXPECT_EQ(dialog->PaneText(), ".define CLK");
  // The blank is dropped, letters go to upper case, and a leading digit gets an underscore: "1
  // clk" becomes _1CLK.
  Commit("COMMAND", "1 clk");
  EXPECT_EQ(GetPartAttribute(&dialog->WorkingCopy(), kAttrCommand), "_1CLK");
  EXPECT_EQ(dialog->PaneText(), ".define _1CLK");
  // The edit is made before the pane is hidden by selecting PART, and Ok must still write it, with
  // LF breaks and a final one.
  dialog->EditPane(".define _1CLK\r\n+ 0 0 1u 1");
  Select("PART");
  EXPECT_FALSE(dialog->TextPaneShown()) << "STIM shows its pane with COMMAND only";
  ASSERT_TRUE(dialog->Ok());
  EXPECT_EQ(view.area.Text(), ".define _1CLK\n+ 0 0 1u 1\n");
}

TEST_F(AttributePanesTest, MacroParametersFollowTheFile) {
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/AMP.MAC";
  // Len counts the line break too: 18 characters and one LF make 19. Binary mode keeps that LF a
  // single byte.
  std::ofstream(path, std::ios::binary) << "[Main]\nFileType=CIR\nVersion=7.00\n[Text Area]\nLen=19\n"
                                           ".PARAMETERS(A=1,B)\n";
  // The file declares A and B. A keeps the part's 5 over the file's default 1, B is added without
  // a value, and C goes because the file does not declare it.
  CircuitObject& x1 = Add(22, "AMP", 0, 0, {{"PART", "X1"}, {"FILE", path}, {"Param:A", "5"}, {"Param:C", "3"}});
  Open(x1);
  EXPECT_EQ((Lines{"PART=X1", "FILE=" + path, "Param:A=5", "Param:B="}), dialog->AttributeLines());
  EXPECT_EQ(dialog->SourceLine(), "Source:Global library located at " + path);

  CircuitObject& x2 = Add(22, "AMP", 0, 0, {{"PART", "X2"}, {"FILE", folder + "/NONE.MAC"}, {"Param:C", "3"}});
  Open(x2);
  EXPECT_EQ((Lines{"PART=X2", "FILE=" + folder + "/NONE.MAC", "Param:C=3"}), dialog->AttributeLines())
      << "a missing file keeps the values";
  EXPECT_EQ(dialog->SourceLine(), "Source:Global library located at File not found.");
  std::filesystem::remove_all(folder);
}

}  // namespace
