/*
 * Checks the text conversions for expressions and the move of tolerance and temperature
 * coefficients from a passive part's value into a model line. The expression functions change the
 * string they are given, and several also return a flag, so the tables compare both.
 * ConvertQv4PassiveValue changes the part's value and model, appends to the circuit's text area
 * and advances a counter that the caller owns and passes from part to part.
 */
#include <gtest/gtest.h>

#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "circuit/qv4_expressions.h"
#include "circuit/qv4_passive_value.h"
#include "fake_component.h"

namespace {

using namespace circuit_test;

// A row shared by three tests whose functions mean different things by their result, so read the
// flag with the function under test.
struct TextCase {
  const char* name;
  const char* input;
  const char* expected;
  bool result;
};

// The result tells whether the text changed. A caret in first position has no left operand and
// stays, so "^a" alone gives false.
TEST(Qv4Expressions, CaretBecomesDoubleStarExceptAtTheStart) {
  const TextCase cases[] = {
      {"inside", "a^b", "a**b", true},
      {"twice", "a^2^3", "a**2**3", true},
      {"leading caret stays", "^a^b", "^a**b", true},
      {"only a leading caret", "^a", "^a", false},
      {"none", "a*b", "a*b", false},
      {"empty", "", "", false},
  };
  for (const TextCase& row : cases) {
    std::string text = row.input;
    EXPECT_EQ(CaretToDoubleStar(text), row.result) << row.name;
    EXPECT_EQ(text, row.expected) << row.name;
  }
}

// Only D or d as a whole name before a bracket is replaced, and its case is kept. The result does
// not report a change: in these rows it is true when the text ends in a letter or digit, as "D+d"
// does, and false after a closing bracket.
TEST(Qv4Expressions, DerivativeBecomesDel) {
  const TextCase cases[] = {
      {"upper case", "D(x)", "Del(x)", false},
      {"lower case after an operator", "2*d(v(1))", "2*del(v(1))", false},
      {"blanks before the bracket", "D  (x)", "Del  (x)", false},
      {"twice", "D(D(x))", "Del(Del(x))", false},
      {"part of a name", "ID(x)+AD (y)", "ID(x)+AD (y)", false},
      {"not a call", "D+d", "D+d", true},
      {"ends in a name", "D(x)*abc", "Del(x)*abc", true},
      {"ends in a digit", "d(x)+1", "del(x)+1", true},
      {"empty", "", "", false},
  };
  for (const TextCase& row : cases) {
    std::string text = row.input;
    EXPECT_EQ(InsertDelInExpression(text), row.result) << row.name;
    EXPECT_EQ(text, row.expected) << row.name;
  }
}

TEST(Qv4Expressions, VoltageTermsSplitAtTheCharacter) {
  std::string text = "v(1+2)";
  SplitVoltageTerms(text, '+');
  EXPECT_EQ(text, "v(1)+v(2)");
  text = "v(1-2+3)";
  // Each call splits at one character only. The plus first gives v(1-2)+v(3), and the minus then
  // gives v(1)-v(2)+v(3).
  SplitVoltageTerms(text, '+');
  SplitVoltageTerms(text, '-');
  EXPECT_EQ(text, "v(1)-v(2)+v(3)");
}

TEST(Qv4Expressions, CurveTextsAsRead) {
  std::string expression = "D(x)@^2";
  // The flag chooses whether carets are converted: true for the expression here, false for the
  // range below. The at sign and the derivative are handled in both cases.
  ConvertQv4CurveText(expression, true);
  EXPECT_EQ(expression, "Del(x) **2") << "at sign to blank, caret, derivative";
  std::string range = "d(1)^2@";
  ConvertQv4CurveText(range, false);
  EXPECT_EQ(range, "del(1)^2 ") << "ranges keep their caret";
}

// The text is converted only if all of it is made of node numbers; otherwise it stays as it was
// and the result is false. A plain difference becomes two voltages, v(1)-v(2), but inside db it
// becomes the pair v(1,2).
TEST(Qv4Expressions, NodeFormsBecomeVoltages) {
  const TextCase cases[] = {
      {"node sum", "1+2", "v(1)+v(2)", true},
      {"one node", "5", "v(5)", true},
      {"difference with blanks", "1 - 12", "v(1)-v(12)", true},
      {"three terms", "1+2-3", "v(1)+v(2)-v(3)", true},
      {"decibel of a difference", "db(1-2)", "db(v(1,2))", true},
      {"decibel of one node, case kept", "DB( 3 )", "DB(v(3))", true},
      {"expression left alone", "v(1)*2", "v(1)*2", false},
      {"name left alone", "T", "T", false},
      {"number with a unit left alone", "1k", "1k", false},
      {"leading sign left alone", "-1", "-1", false},
      {"decibel of an expression left alone", "db(v(1))", "db(v(1))", false},
  };
  for (const TextCase& row : cases) {
    std::string text = row.input;
    EXPECT_EQ(ConvertQv4NodeExpression(text), row.result) << row.name;
    EXPECT_EQ(text, row.expected) << row.name;
  }
}

FakeComponent& Inductor() {
  // Static, because rows keep a reference to the component beyond this call.
  static FakeComponent component("Inductor", 3, {{{0, 0}}, {{2, 0}}});
  return component;
}

struct PassiveCase {
  const char* name;
  const ComponentEntry& component;
  const char* value;
  const char* expectedValue;
  const char* expectedModel;
  const char* expectedTextArea;
};

// LOT and TC are taken out of the value, with one exception: a resistor with TC alone keeps its
// whole value text. Two numbers after TC become TC1 and TC2. A capacitor's POLY list is reduced to
// its first number and makes no model.
TEST(Qv4PassiveValue, CoefficientsMoveIntoModels) {
  const PassiveCase cases[] = {
      {"resistor lot", Resistor(), "1k LOT 5%", "1k", "RES1", "\r\n.MODEL RES1 RES (R=1.0 LOT=5%)"},
      {"resistor lot with equals", Resistor(), "2.2k LOT=10%", "2.2k", "RES1",
       "\r\n.MODEL RES1 RES (R=1.0 LOT=10%)"},
      {"resistor tc keeps its value text", Resistor(), "1k TC=0.01,-0.002", "1k TC=0.01,-0.002", "RES1",
       "\r\n.MODEL RES1 RES (TC1=0.01 TC2=-0.002)"},
      {"resistor tc and lot", Resistor(), "1k TC 0.01 LOT 1%", "1k", "RES1",
       "\r\n.MODEL RES1 RES (TC1=0.01 R=1.0 LOT=1%)"},
      {"plain resistor", Resistor(), "1k", "1k", "", ""},
      {"inductor tc", Inductor(), "10u tc=0.001", "10u", "IND1", "\r\n.MODEL IND1 IND (TC1=0.001)"},
      {"capacitor lot", Capacitor(), "1u LOT 2%", "1u", "CAP1", "\r\n.MODEL CAP1 CAP (C=1.0 LOT=2%)"},
      {"capacitor poly", Capacitor(), "POLY 1u 2u", "1u", "", ""},
      {"ground untouched", Ground(), "1k LOT 5%", "1k LOT 5%", "OLD", ""},
  };
  for (const PassiveCase& row : cases) {
    CircuitDocument circuit;
    CircuitObject& part = AddPart(circuit, row.component, 10, 10, "R1");
    SetPartAttribute(&circuit, part, kAttrValue, row.value);
    // A model set beforehand shows what happens to it: it is replaced, or emptied when no model is
    // made, and only the ground keeps it.
    SetPartAttribute(&circuit, part, kAttrModel, "OLD");
    int counter = 0;
    ConvertQv4PassiveValue(circuit, part, counter);
    EXPECT_EQ(GetPartAttribute(&part, kAttrValue), row.expectedValue) << row.name;
    EXPECT_EQ(GetPartAttribute(&part, kAttrModel), row.expectedModel) << row.name;
    EXPECT_EQ(circuit.textArea, row.expectedTextArea) << row.name;
    // The document counts as modified exactly when a model line was added. The POLY row changes
    // its value and still leaves the mark unset.
    EXPECT_EQ(circuit.modified, *row.expectedTextArea != '\0') << row.name;
  }
}

TEST(Qv4PassiveValue, ModelsAreNumberedThroughTheConversion) {
  CircuitDocument circuit;
  circuit.textArea = "* notes";
  CircuitObject& first = AddPart(circuit, Resistor(), 10, 10, "R1");
  CircuitObject& second = AddPart(circuit, Capacitor(), 20, 10, "C1");
  SetPartAttribute(&circuit, first, kAttrValue, "1k LOT 5%");
  SetPartAttribute(&circuit, second, kAttrValue, "1n LOT 1%");
  int counter = 0;
  ConvertQv4PassiveValue(circuit, first, counter);
  ConvertQv4PassiveValue(circuit, second, counter);
  // One counter serves all kinds, so the capacitor after RES1 gets CAP2 and not CAP1.
  EXPECT_EQ(GetPartAttribute(&second, kAttrModel), "CAP2");
  EXPECT_EQ(circuit.textArea,
            "* notes\r\n.MODEL RES1 RES (R=1.0 LOT=5%)\r\n.MODEL CAP2 CAP (C=1.0 LOT=1%)");
  EXPECT_EQ(counter, 2);
}

// A text area with bare line feeds gets a bare line feed before the model line; with CR LF, or
// with no break at all, CR LF is used. The break is added even after a text that already ends in
// one, which leaves an empty line.
TEST(Qv4PassiveValue, ModelLinesTakeTheTextAreasLineBreak) {
  const struct {
    const char* textArea;
    const char* expected;
  } cases[] = {
      {"* a\n* b", "* a\n* b\n.MODEL RES1 RES (R=1.0 LOT=5%)"},
      {"* a\r\n", "* a\r\n\r\n.MODEL RES1 RES (R=1.0 LOT=5%)"},
      {"* a", "* a\r\n.MODEL RES1 RES (R=1.0 LOT=5%)"},
  };
  for (const auto& row : cases) {
    CircuitDocument circuit;
    circuit.textArea = row.textArea;
    CircuitObject& part = AddPart(circuit, Resistor(), 10, 10, "R1");
    SetPartAttribute(&circuit, part, kAttrValue, "1k LOT 5%");
    int counter = 0;
    ConvertQv4PassiveValue(circuit, part, counter);
    EXPECT_EQ(circuit.textArea, row.expected) << row.textArea;
  }
}

}  // namespace
