// Applying the optimizer's values to a drawn circuit in analysis mode: part
// values, model copies named _OPT1, _OPT2 ... with the parts switched to
// them, and .define statements in place of the old definitions.

#include "analysis/optimizer_apply.h"

#include <gtest/gtest.h>

#include "../netlist/drawn_kind_parts.h"
#include "analysis/curve_rows.h"
#include "circuit/part_attributes.h"
#include "text_circuit_fixture.h"

namespace {

constexpr int kBattery = 1, kResistor = 2, kDiode = 5, kGround = 18;

// Each test calls Enter first, which draws the circuit and takes it into analysis mode, then fills
// findText in settings() and calls Apply. Results are read back from three places: part
// attributes, the circuit's text area and the findText rows themselves.
class OptimizerApplyTest : public TextCircuitAnalysis {
 protected:
  // A battery over R1 and a diode, its model in the circuit's text.
  void Enter(std::string textArea = ".MODEL DMOD D (RS=1 N=1.5)\n") {
    // The circuit is built from placed parts here, so the text pointer is cleared and the model
    // statement goes into the document's text area instead.
    circuit.text = nullptr;
    circuit.title = "drawn.cir";
    circuit.document.textArea = std::move(textArea);
    mode.buildSettings.windowType = 1;
    parts.Add(circuit.document, kBattery, "V1", {1, 0}, "10");
    r1 = &parts.Add(circuit.document, kResistor, "R1", {1, 2}, "1k TC=0.01");
    d1 = &parts.Add(circuit.document, kDiode, "D1", {2, 0});
    SetPartAttribute(&circuit.document, *d1, kAttrModel, "DMOD");
    parts.Add(circuit.document, kGround, "GND", {0});
    InitNewDocumentCurveRows(analysis());
    mode.RunAnalysis(kTransientAnalysis, false);
    // A fatal assertion in a helper leaves just Enter, so a test still goes on after this failure
    // and reports further errors that follow from it.
    ASSERT_EQ(CurrentAnalysisKind, kTransientAnalysis) << MessageText();
  }
  int Apply(std::array<std::string, kOptimizerParameterCount> values) {
    // values[i] belongs to findText[i]. A short brace list such as {"5"} leaves the other strings
    // empty, and an empty value changes nothing, so tests name just the rows they use.
    return ApplyOptimizedValues(circuit, mode, settings(), values, host);
  }
  OptimizerSettings& settings() { return analysis().optimizer[0]; }
  std::string Model(const CircuitObject* part) const { return std::string(GetPartAttribute(part, kAttrModel)); }

  DrawnKindParts parts;
  // Both pointers refer to parts held by the circuit's document and stay null until Enter has
  // placed them.
  CircuitObject* r1 = nullptr;
  CircuitObject* d1 = nullptr;
  OptimizerApplyHost host;
};

TEST_F(OptimizerApplyTest, ApplyingTwiceNamesTheModelCopiesOpt1ThenOpt2) {
  Enter();
  settings().findText[0] = "D1(RS)";
  ASSERT_EQ(Apply({"5"}), 0) << MessageText();
  EXPECT_EQ(Model(d1), "DMOD_OPT1");
  EXPECT_NE(circuit.document.textArea.find(".MODEL DMOD_OPT1 D"), std::string::npos) << circuit.document.textArea;
  EXPECT_NE(circuit.document.textArea.find("RS=5"), std::string::npos) << circuit.document.textArea;
  EXPECT_NE(circuit.document.textArea.find("N=1.5"), std::string::npos) << "the copy keeps the model's other values";

  // D1 already uses DMOD_OPT1 at this point, so the suffix has to be recognised and its number
  // raised rather than a second suffix added.
  ASSERT_EQ(Apply({"6"}), 0) << MessageText();
  EXPECT_EQ(Model(d1), "DMOD_OPT2") << "counted on from the first name, never DMOD_OPT1_OPT1";
  EXPECT_NE(circuit.document.textArea.find(".MODEL DMOD_OPT2 D"), std::string::npos) << circuit.document.textArea;
}

TEST_F(OptimizerApplyTest, TwoRowsOfOneModelMakeOneCopy) {
  Enter();
  // The two rows write the same model differently, one with DEC and blanks around the parentheses.
  // They must still be matched to one model, so that RS and N end up in a single copy.
  settings().findText[0] = "DEC D DMOD ( RS )";
  settings().findText[1] = "D DMOD(N)";
  ASSERT_EQ(Apply({"5", "1.7"}), 0) << MessageText();
  EXPECT_EQ(Model(d1), "DMOD_OPT1");
  const std::string& text = circuit.document.textArea;
  EXPECT_EQ(text.find("_OPT2"), std::string::npos) << text;
  EXPECT_NE(text.find("RS=5"), std::string::npos) << text;
  EXPECT_NE(text.find("N=1.7"), std::string::npos) << text;
  EXPECT_EQ(settings().findText[0], "DEC D DMOD_OPT1(RS)") << "the words joined again, naming the copy";
  EXPECT_EQ(settings().findText[1], "D DMOD_OPT1(N)");
}

TEST_F(OptimizerApplyTest, APartValueKeepsWhatFollowsItsNumber) {
  Enter();
  settings().findText[0] = "R1";
  settings().findText[1] = "V1";
  // This row names R1 as well. If the star were ignored, its value 7 would replace the 2.2k that
  // row 0 has just written.
  settings().findText[2] = "*R1";
  // The blanks around 2.2k are dropped, and just the leading number of "1k TC=0.01" is exchanged,
  // which gives "2.2k TC=0.01".
  ASSERT_EQ(Apply({" 2.2k ", "12", "7"}), 0) << MessageText();
  EXPECT_EQ(GetPartAttribute(r1, kAttrPart), "R1");
  EXPECT_EQ(GetPartAttribute(r1, kAttrValue), "2.2k TC=0.01");
  EXPECT_EQ(settings().findText[2], "*R1") << "a row that is off is left alone";
  ASSERT_EQ(Apply({""}), 0);
  EXPECT_EQ(GetPartAttribute(r1, kAttrValue), "2.2k TC=0.01") << "an empty value changes nothing";
}

TEST_F(OptimizerApplyTest, ASymbolGetsANewDefineAndTheOldOneIsDisabled) {
  Enter(".MODEL DMOD D (RS=1)\n.define RV 1k\n");
  SetPartAttribute(&circuit.document, *r1, kAttrValue, "{RV}");
  // R1 had a plain number when Enter ran the analysis, so the run is prepared again after R1 is
  // made to refer to RV.
  ASSERT_EQ(mode.PrepareAnalysisRun(false), 0) << MessageText();
  settings().findText[0] = "PARAM RV";
  ASSERT_EQ(Apply({"2k"}), 0) << MessageText();
  const std::string& text = circuit.document.textArea;
  // The old statement stays in the text with its dot turned into a star, while the new value gets
  // a statement of its own.
  EXPECT_NE(text.find("*define RV 1k"), std::string::npos) << text;
  EXPECT_NE(text.find(".define RV 2k"), std::string::npos) << text;
}

struct SourceCase {
  const char* before;
  const char* after;
};

TEST_F(OptimizerApplyTest, ASourceValueKeepsItsDcWordAndTheRest) {
  Enter();
  // Enter places V1 before the other parts, so it is the head of the object list.
  CircuitObject* v1 = circuit.document.objects.Head();
  settings().findText[0] = "V1";
  const SourceCase cases[] = {
      {"DC 5 AC 1", "DC=12 AC 1"}, {"DC=5", "DC=12"}, {"5 AC 1", "12 AC 1"}, {"{2*X} AC 1", "12 AC 1"}};
  for (const SourceCase& c : cases) {
    // The value is set afresh for each case, since the Apply before it has rewritten it. "DC 5"
    // comes back as "DC=12", and an expression in braces is replaced as a whole.
    SetPartAttribute(&circuit.document, *v1, kAttrValue, c.before);
    Apply({"12"});
    EXPECT_EQ(GetPartAttribute(v1, kAttrValue), c.after) << c.before;
  }
}

}  // namespace
