// The attribute dialog's rules on a working copy of a part: committing
// names and values, the value choices, the first selection and help, the
// source fields, Change, New, the model-name check and the arrows.

#include <gtest/gtest.h>

#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "netlist/model_statement.h"
#include "shell/text_entry_request.h"
#include "attribute_dialog_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Each value is cleaned by the rule of its own attribute when the box is left. A model name loses
// its space and its period, so "MY MODEL.2" becomes "MYMODEL2", and a gate letter is made upper
// case. The results stay in the working copy until Ok writes them to the part.
TEST_F(AttributeDialogTest, CommittedTextsAreCleaned) {
  CircuitObject& d1 = Add(5, "Diode", 0, 0, {{"PART", "D1"}, {"MODEL", ""}, {"GATE", "A"}});
  Open(d1);
  Commit("MODEL", "MY MODEL.2");
  Commit("GATE", "b");
  EXPECT_EQ(GetPartAttribute(&dialog->WorkingCopy(), kAttrModel), "MYMODEL2");
  EXPECT_EQ(GetPartAttribute(&dialog->WorkingCopy(), kAttrGate), "B");
  // A gate given as a number becomes its letter, 1 giving A.
  Commit("GATE", "1");
  EXPECT_EQ(GetPartAttribute(&dialog->WorkingCopy(), kAttrGate), "A");
  EXPECT_EQ(GetPartAttribute(&d1, kAttrModel), "") << "the part waits for OK";
  ASSERT_TRUE(dialog->Ok());
  EXPECT_EQ(GetPartAttribute(&d1, kAttrModel), "MYMODEL2");
}

// A name passes two stages. EditName corrects the characters at once, turning a space into an
// underscore and dropping "=" and ",", while a clash with another attribute is settled only by
// LeaveName.
TEST_F(AttributeDialogTest, RenamedAttributesKeepUniqueNames) {
  CircuitObject& r1 = Add(2, "Resistor", 0, 0, {{"PART", "R1"}, {"VALUE", "1k"}});
  Open(r1);
  EXPECT_TRUE(dialog->NameReadOnly()) << "VALUE is a slot of the resistor";
  dialog->AddAttribute();
  EXPECT_EQ(dialog->AttributeLines().back(), "USER1=");
  EXPECT_EQ(window.focus, attribute_control::kName);
  EXPECT_FALSE(dialog->NameReadOnly());
  dialog->EditName("R A");
  EXPECT_EQ(dialog->AttributeLines().back(), "R_A=");
  dialog->EditName("X=1,2");
  EXPECT_EQ(dialog->AttributeLines().back(), "X12=");
  // The part already has a VALUE, and the box accepts the second one for now. Leaving the box adds
  // the number that makes it unique, VALUE1.
  dialog->EditName("VALUE");
  EXPECT_EQ(dialog->WorkingCopy().attributes.Tail()->kind, kAttrValue) << "a table name becomes its kind";
  dialog->LeaveName();
  EXPECT_EQ((Lines{"PART=R1", "VALUE=1k", "VALUE1="}), dialog->AttributeLines());
  dialog->DeleteAttribute();
  EXPECT_EQ((Lines{"PART=R1", "VALUE=1k"}), dialog->AttributeLines());
}

// The choices are gathered from the circuit's other parts of the same type. "1k" and "1K" count as
// one value, shown in the first spelling, and the capacitor's "1n" stays out.
TEST_F(AttributeDialogTest, ValueChoicesComeFromTheKind) {
  CircuitObject& r1 = Add(2, "Resistor", 0, 0, {{"PART", "R1"}, {"VALUE", "1k"}});
  Add(2, "Resistor", 4, 0, {{"PART", "R2"}, {"VALUE", "1K"}});
  Add(2, "Resistor", 8, 0, {{"PART", "R3"}, {"VALUE", "2k"}});
  Add(4, "Capacitor", 12, 0, {{"PART", "C1"}, {"VALUE", "1n"}});
  Open(r1);
  Select("VALUE");
  EXPECT_EQ((Lines{"1k", "2k"}), dialog->ValueChoices());
  Select("PART");
  EXPECT_TRUE(dialog->ValueChoices().empty());
}

// The row selected on opening depends on the part: VALUE for the resistor although it has a MODEL
// too, MODEL for the diode although an empty VALUE stands before it, and COMMAND for the stimulus.
// Row searches the dialog opened last, so it has to be called after Open.
TEST_F(AttributeDialogTest, FirstSelectionAndPartHelp) {
  CircuitObject& r1 = Add(2, "Resistor", 0, 0, {{"PART", "R1"}, {"VALUE", "1k"}, {"MODEL", "RM"}});
  CircuitObject& d1 = Add(5, "Diode", 0, 0, {{"PART", "D1"}, {"VALUE", ""}, {"MODEL", "D1N4148"}});
  CircuitObject& stim = Add(117, "Stim1", 0, 0, {{"PART", "U1"}, {"FORMAT", "1"}, {"COMMAND", "CLK"}}, 1);
  Open(r1);
  EXPECT_EQ(dialog->SelectedRow(), 1);
  EXPECT_EQ(dialog->AttributeHelp(0),
            "Description: This is the part name. For SPICE compatibility start name with 'R'\nSyntax: <name>\nExample: R1");
  EXPECT_EQ(dialog->Caption(), "Resistor");
  Open(d1);
  EXPECT_EQ(dialog->SelectedRow(), Row("MODEL"));
  Open(stim);
  EXPECT_EQ(dialog->SelectedRow(), Row("COMMAND"));
}

TEST_F(AttributeDialogTest, HelpBarTexts) {
  CircuitObject& x1 = Add(49, "Sub", 0, 0, {{"PART", "X1"}, {"NAME", "AMP"}});
  Open(x1);
  EXPECT_EQ(dialog->ControlHelp(3013, -1, -1), "Displays the prior part of the current electrical type.");
  EXPECT_EQ(dialog->ControlHelp(attribute_control::kTextPane, -1, -1),
            "This is the subckt text. Editing makes the subckt text local to this circuit and saves it in the text "
            "area.");
  EXPECT_EQ(dialog->ControlHelp(1000, 0, -1), "") << "the parameter names say nothing";
  // The last argument is a row of the attribute list, and the help bar then shows the same text as
  // AttributeHelp gives for that row.
  EXPECT_EQ(dialog->ControlHelp(attribute_control::kAttributeList, -1, 0), dialog->AttributeHelp(0));
  EXPECT_EQ(dialog->HelpContext(), 6049);
}

// The value's text and the source fields follow each other in both directions: committing a text
// parses it into the fields, and choosing a format writes the text again from them.
TEST_F(AttributeDialogTest, SourceFieldsFollowTheValue) {
  CircuitObject& v1 = Add(30, "VSpice", 0, 0, {{"PART", "V1"}, {"VALUE", ""}});
  Open(v1);
  // Opening alone fills the empty VALUE with a pulse, and does so in the working copy.
  EXPECT_EQ(GetPartAttribute(&dialog->WorkingCopy(), kAttrValue), "PULSE 0 0");
  EXPECT_EQ(dialog->Source().format, kFormatPulse);
  EXPECT_EQ(dialog->SourceLabel(0), "V1");

  Commit("VALUE", "DC 5 SIN 0 1 1K");
  EXPECT_EQ(dialog->Source().dc, "5");
  EXPECT_EQ(dialog->Source().format, kFormatSin);
  // Only the keyword changes. The DC part and the parameters 0 1 1K keep their places, now read as
  // those of a pulse.
  dialog->ChooseSourceFormat(1);
  EXPECT_EQ(GetPartAttribute(&dialog->WorkingCopy(), kAttrValue), "DC 5 PULSE 0 1 1K");
  EXPECT_GT(window.replots, 0);

  // None drops the pulse with its parameters and leaves "DC 5 " with the trailing space. The 7 put
  // into the field afterwards does not reach the text.
  dialog->ChooseSourceFormat(0);
  dialog->EditSource().dc = "7";
  dialog->LeaveSourceField();
  EXPECT_EQ(GetPartAttribute(&dialog->WorkingCopy(), kAttrValue), "DC 5 ") << "under None leaving a field writes nothing";

  // An expression in braces is not taken apart: the fields are emptied, the 7 included, and the
  // text stays as typed.
  Commit("VALUE", "{VAMP}");
  EXPECT_EQ(dialog->Source().format, kFormatNone);
  EXPECT_TRUE(dialog->Source().dc.empty());
  EXPECT_EQ(GetPartAttribute(&dialog->WorkingCopy(), kAttrValue), "{VAMP}");
}

// Plays the user of the text window. It keeps the text it was offered before overwriting it, and
// it writes the typed text back whatever the answer, so a cancelled run shows that the dialog goes
// by the return value.
class ScriptedTextEntry : public TextEntryRunner {
 public:
  int Run(TextEntryRequest& request) override {
    caption = request.caption;
    shown = request.text;
    request.text = typed;
    return answer;
  }
  std::string caption;
  std::string shown;
  std::string typed;
  int answer = 1;
};

TEST_F(AttributeDialogTest, LongValuesLoseTheirLineBreaks) {
  CircuitObject& v1 = Add(11, "ISpice", 0, 0, {{"PART", "I1"}, {"VALUE", "DC 1"}});
  ScriptedTextEntry entry;
  // The runner is set for the whole program and points to a local object, so it has to be taken
  // out again before the test ends.
  SetTextEntryRunner(&entry);
  Open(v1);
  Select("VALUE");
  entry.typed = "DC 1\r\nAC 2";
  dialog->EditLongValue();
  EXPECT_EQ(entry.caption, "VALUE");
  EXPECT_EQ(entry.shown, "DC 1");
  // The carriage return and the line feed each become a space, hence the two spaces.
  EXPECT_EQ(GetPartAttribute(&dialog->WorkingCopy(), kAttrValue), "DC 1  AC 2");
  EXPECT_EQ(dialog->Source().acMagnitude, "2");
  entry.answer = 2;
  entry.typed = "DC 9";
  dialog->EditLongValue();
  EXPECT_EQ(GetPartAttribute(&dialog->WorkingCopy(), kAttrValue), "DC 1  AC 2") << "Cancel keeps the value";
  SetTextEntryRunner(nullptr);
}

TEST_F(AttributeDialogTest, ChangeWritesTheValueToTheChosenParts) {
  CircuitObject& r1 = Add(2, "Resistor", 0, 0, {{"PART", "R1"}, {"VALUE", "10k"}});
  CircuitObject& r2 = Add(2, "Resistor", 4, 0, {{"PART", "R2"}, {"VALUE", "1k"}});
  CircuitObject& r3 = Add(2, "Resistor", 8, 0, {{"PART", "R3"}, {"VALUE", "2k"}});
  Open(r2);
  Commit("VALUE", "10k");
  // Position 2 of the list is R3, which therefore keeps its 2k.
  window.deselect = 2;
  dialog->ChangeForAll();
  EXPECT_EQ(window.caption, "Change VALUE Attribute To 10k for selected part names");
  EXPECT_EQ((Lines{"R1", "R2", "R3"}), window.listed);
  EXPECT_EQ(GetPartAttribute(&r1, kAttrValue), "10k");
  EXPECT_EQ(GetPartAttribute(&r2, kAttrValue), "10k");
  EXPECT_EQ(GetPartAttribute(&r3, kAttrValue), "2k");

  window.deselect = -1;
  window.answerOk = false;
  // A value that no part has yet, so a change made in spite of Cancel would show on R3.
  Commit("VALUE", "5k");
  dialog->ChangeForAll();
  EXPECT_EQ(GetPartAttribute(&r3, kAttrValue), "2k") << "Cancel changes nothing";
  Select("PART");
  // The names of the earlier calls are removed, so the list stays empty only if the window is not
  // asked again.
  window.listed.clear();
  dialog->ChangeForAll();
  EXPECT_TRUE(window.listed.empty()) << "PART is never changed for all";
  (void)r1;
}

// The search for a free number ignores case: NEWMODEL1 blocks NewModel1 and NewModel2 is taken,
// which leaves NewModel3.
TEST_F(AttributeDialogTest, NewNamesTheFirstFreeModel) {
  for (const char* text : {".MODEL NEWMODEL1 D ()", ".MODEL NewModel2 D (IS=1f)"})
    ASSERT_EQ(ParseModelStatement(circuit, text, 1, ModelStatementSource{}), 0);
  CircuitObject& d1 = Add(5, "Diode", 0, 0, {{"PART", "D1"}, {"MODEL", "D1N4148"}});
  Open(d1);
  // No row is selected by hand here, as a diode opens on its MODEL row.
  EXPECT_TRUE(dialog->CanCreateModelName());
  dialog->NewModelName();
  EXPECT_EQ(dialog->ValueText(), "NewModel3");
  EXPECT_EQ(GetPartAttribute(&dialog->WorkingCopy(), kAttrModel), "NewModel3");
  Select("PART");
  EXPECT_FALSE(dialog->CanCreateModelName());
}

TEST_F(AttributeDialogTest, AnEmptyModelNameKeepsTheDialogOpenUnlessOptional) {
  CircuitObject& r1 = Add(2, "Resistor", 0, 0, {{"PART", "R1"}, {"VALUE", "1k"}, {"MODEL", ""}});
  CircuitObject& d1 = Add(5, "Diode", 4, 0, {{"PART", "D1"}, {"MODEL", ""}});
  Open(r1);
  EXPECT_TRUE(dialog->Ok());
  EXPECT_TRUE(messages.Messages().empty());
  Open(d1);
  EXPECT_FALSE(dialog->Ok());
  ASSERT_EQ(messages.Messages().size(), 1u);
  // Only the first line of the message is compared.
  EXPECT_EQ(messages.Last().text.substr(0, messages.Last().text.find('\n')), "No Model Name Given.");
  Commit("MODEL", "D1N4148");
  EXPECT_TRUE(dialog->Ok());
}

// An arrow first writes the edits to the part, as Ok does, and then moves on. Next stays with the
// resistors, passes over C1 and wraps from R2 back to R1, while Down goes to another type of
// component.
TEST_F(AttributeDialogTest, ArrowsApplyAndMoveOn) {
  CircuitObject& r1 = Add(2, "Resistor", 100, 50, {{"PART", "R1"}, {"VALUE", "1k"}});
  CircuitObject& c1 = Add(4, "Capacitor", 10, 10, {{"PART", "C1"}, {"VALUE", "1n"}});
  CircuitObject& r2 = Add(2, "Resistor", 20, 10, {{"PART", "R2"}, {"VALUE", "2k"}});
  Open(r1);
  Commit("VALUE", "3k");
  ASSERT_TRUE(dialog->Arrow(PartArrow::kNext));
  EXPECT_EQ(GetPartAttribute(&r1, kAttrValue), "3k");
  EXPECT_EQ(&dialog->Part(), &r2);
  EXPECT_EQ(dialog->ValueText(), "2k");
  ASSERT_TRUE(dialog->Arrow(PartArrow::kNext));
  EXPECT_EQ(&dialog->Part(), &r1);
  ASSERT_FALSE(view.scrolls.empty());
  // The dialog's rectangle starts at x 500, which leaves 500 by 600 pixels of the pane uncovered,
  // with the middle at (250, 300). Scrolling to (550, 100) brings the point (800, 400) there,
  // which is the part's (100, 50) at 8 pixels a unit.
  EXPECT_EQ(view.scrolls.back().x, 550);
  EXPECT_EQ(view.scrolls.back().y, 100);
  EXPECT_TRUE(r1.Selected());
  EXPECT_EQ(view.redraws.back(), 56) << "the whole view is painted again with the part selected";
  ASSERT_TRUE(dialog->Arrow(PartArrow::kDown));
  EXPECT_EQ(&dialog->Part(), &c1);
  EXPECT_EQ(dialog->Caption(), "Capacitor");
  dialog->Cancel();
  EXPECT_EQ(GetPartAttribute(&c1, kAttrValue), "1n");
}

}  // namespace
