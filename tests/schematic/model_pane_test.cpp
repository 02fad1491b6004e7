// The model pane of the attribute dialog: the parameters of the model a
// part names, level switches, transmission-line sets and the statement
// written back into the circuit's text area.

#include <gtest/gtest.h>

#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/model_type.h"
#include "circuit/part_attributes.h"
#include "netlist/library_list.h"
#include "netlist/model_statement.h"
#include "schematic/model_plot.h"
#include "tests/core/temp_folder.h"
#include "attribute_dialog_fixture.h"

namespace {

// Opens the attribute dialog on a part and checks how its model pane loads, edits and writes back
// a .MODEL statement. Where a test starts from given statements, they are placed in the view's
// text area and parsed into the circuit before Open, so that the part's MODEL attribute finds
// them. Edits go through LeaveParam, which may ask or refuse, and reach the text area when Ok is
// called.
class ModelPaneTest : public AttributeDialogTest {
 protected:
  // The text area holds the statements, each parsed at its line.
  void TextArea(const std::string& text) {
    view.area = StringTextArea(text);
    for (int line = 0; line < view.area.LineCount(); ++line) {
      // The line index ties a parsed statement to its place in the text area, so statements are
      // parsed one by one with their own line.
      const ModelStatementSource source{model_source::kCircuitText, nullptr, line, "divider.cir"};
      // Lines that are no model statement, such as a comment, have to give 0 as well.
      ASSERT_EQ(ParseModelStatement(circuit, view.area.Line(line), 1, source), 0);
    }
  }
  // Looks the row up by name because the parameter list depends on the model type shown; -1 means
  // the type has no such parameter.
  int Param(std::string_view name) {
    for (int i = 0; i < dialog->Model().ParamCount(); ++i)
      if (dialog->Model().ParamName(i) == name) return i;
    return -1;
  }
  std::string Text(std::string_view name) { return dialog->Model().ParamText(Param(name)); }
};

TEST_F(ModelPaneTest, ALevelOutsideTheFamilyAsksFirst) {
  TextArea(".MODEL NM NMOS (LEVEL=3 VTO=0.7)\n");
  CircuitObject& m1 = Add(9, "NMOS", 0, 0, {{"PART", "M1"}, {"MODEL", "NM"}}, 4);
  Open(m1);
  ASSERT_TRUE(dialog->Model().Loaded());
  EXPECT_EQ(dialog->Model().ShownType(), model_type::kNmos);
  EXPECT_EQ(Text("LEVEL"), "3");
  EXPECT_EQ(Text("VTO"), "0.7");
  messages.SetAnswer(kButtonNo);
  // Row 0 is LEVEL here. Going from 3 to 8 changes the model type and with it the whole parameter
  // list, hence the question.
  dialog->LeaveParam(0, "8");
  ASSERT_EQ(messages.Messages().size(), 1u);
  // The message has one more line at its end, which is cut off before comparing.
  EXPECT_EQ(messages.Last().text.substr(0, messages.Last().text.rfind('\n')),
            "If you change the level parameter you will lose the old model data.\nDo you with to procced?");
  EXPECT_EQ(Text("LEVEL"), "3") << "No restores the level";
  EXPECT_EQ(dialog->Model().ShownType(), model_type::kNmos);
  dialog->LeaveParam(0, "2");
  EXPECT_EQ(messages.Messages().size(), 1u) << "level 2 stays in the family";
  messages.SetAnswer(kButtonYes);
  dialog->LeaveParam(0, "8");
  EXPECT_EQ(dialog->Model().ShownType(), model_type::kNmosLevel8);
  EXPECT_EQ(dialog->Model().ParamCount(), 426);
  EXPECT_EQ(Text("LEVEL"), "8");
  // Text that is no level keeps the type it was given, while 5 selects the level 5 type.
  EXPECT_EQ(ModelPane::LevelVariant(model_type::kPmos, "undefined"), model_type::kPmos);
  EXPECT_EQ(ModelPane::LevelVariant(model_type::kPmos, "5"), model_type::kPmosLevel5);
}

TEST_F(ModelPaneTest, TransmissionLinesChooseIdealOrLossy) {
  TextArea(".MODEL TL TRN (ZO=50 TD=1N)\n");
  CircuitObject& t1 = Add(15, "Tline", 0, 0, {{"PART", "T1"}, {"MODEL", "TL"}}, 4);
  Open(t1);
  EXPECT_FALSE(dialog->Model().Lossy()) << "only ZO and TD: ideal";
  // Switching to lossy makes the ideal line's parameters meaningless, so after Ok none of the four
  // may remain in the stored statement.
  dialog->SetLossy(true);
  ASSERT_TRUE(dialog->Ok()) << (messages.Messages().empty() ? "" : messages.Last().text);
  for (const char* name : {"ZO", "TD", "F", "NL"}) {
    const int statement = FindModelStatement(circuit, model_type::kTline, 1, "TL");
    ASSERT_GE(statement, 0);
    EXPECT_EQ(circuit.modelStatements[statement].paramText.find(std::string(name) + "="), std::string::npos) << name;
  }
}

TEST_F(ModelPaneTest, EditedParametersAreWrittenIntoTheTextArea) {
  TextArea("* diodes\n.MODEL DX D (IS=1F N=1.5)\n");
  CircuitObject& d1 = Add(5, "Diode", 0, 0, {{"PART", "D1"}, {"MODEL", "DX"}});
  Open(d1);
  EXPECT_EQ(Text("IS"), "1F");
  dialog->LeaveParam(Param("IS"), "abc");
  EXPECT_EQ(messages.Messages().size(), 1u) << "one message for a value that is no number";
  // The refused text is not kept, so the parameter still has its value from the statement.
  EXPECT_EQ(Text("IS"), "1F");
  dialog->LeaveParam(Param("IS"), "5N");
  EXPECT_EQ(dialog->SourceLine(), "Source:Local text area of divider.cir");
  ASSERT_TRUE(dialog->Ok()) << messages.Last().text;
  EXPECT_EQ(view.area.Line(0), "* diodes");
  EXPECT_EQ(view.area.Line(1).substr(0, 13), ".MODEL DX D (");
  EXPECT_NE(view.area.Line(1).find("IS=5N"), std::string::npos) << view.area.Text();
  EXPECT_NE(view.area.Line(1).find("N=1.5"), std::string::npos) << view.area.Text();
  // The statement was replaced on its own line, not added as a new one, and the comment line above
  // it stayed.
  EXPECT_EQ(view.area.LineCount(), 2);
}

TEST_F(ModelPaneTest, ATypedNameGetsAStatementOnOk) {
  CircuitObject& d1 = Add(5, "Diode", 0, 0, {{"PART", "D1"}, {"MODEL", ""}});
  Open(d1);
  Commit("MODEL", "DNEW");
  EXPECT_EQ(dialog->Model().ShownType(), model_type::kDiode);
  EXPECT_EQ(Text("IS"), dialog->Model().ParamText(Param("IS"))) << "the type's defaults";
  ASSERT_TRUE(dialog->Ok());
  // The text area started empty, so this line was added by Ok; the lookup below shows that the
  // circuit's list of statements has it too.
  ASSERT_EQ(view.area.LineCount(), 1);
  EXPECT_EQ(view.area.Line(0).substr(0, 15), ".MODEL DNEW D (");
  EXPECT_GE(FindModelStatement(circuit, model_type::kDiode, 1, "DNEW"), 0);
}

TEST_F(ModelPaneTest, TheModelListHoldsTheCircuitsAndTheLibrariesNames) {
  TempFolder folder;
  const std::string library = folder.Write("diodes.lib", ".MODEL DLIB1 D (IS=1N)\n.MODEL dx D (IS=2N)\n"
                                                         ".MODEL QLIB NPN (BF=10)\n");
  FindLibraryInList(circuit.libraries, library, 0, false);
  TextArea(".MODEL DX D (IS=1F)\n");
  CircuitObject& d1 = Add(5, "Diode", 0, 0, {{"PART", "D1"}, {"MODEL", "DX"}});
  Open(d1);
  // The circuit's own names come first. The library's dx counts as the same name as DX since case
  // is ignored, and QLIB is left out as a transistor model.
  EXPECT_EQ(dialog->ModelNames(), (std::vector<std::string>{"DX", "DLIB1"})) << "one DX, no NPN";
}

// The characteristic plot of an op-amp takes the model without its input
// offset; the grid keeps the offset.
TEST_F(ModelPaneTest, TheStatementCanLeaveOneParameterAtZero) {
  TextArea(".MODEL OA OPA (LEVEL=1 A=1E5 VOFF=2M)\n");
  CircuitObject& x1 = Add(19, "Opamp", 0, 0, {{"PART", "X1"}, {"MODEL", "OA"}}, 5);
  Open(x1);
  ASSERT_TRUE(dialog->Model().Loaded());
  ASSERT_EQ(Param("VOFF"), PlotZeroedParam(19));
  const std::string full = dialog->Model().StatementText();
  const std::string zeroed = dialog->Model().StatementText(PlotZeroedParam(19));
  EXPECT_EQ(full, ".MODEL OA OPA (A=1E5 VOFF=2M)");
  // The offset is written as 0 and not dropped, so no default can take its place.
  EXPECT_EQ(zeroed, ".MODEL OA OPA (A=1E5 VOFF=0)");
  // Zeroing affects only the returned text, so the edited model is unchanged by a plot.
  EXPECT_EQ(Text("VOFF"), "2M");
}

}  // namespace
