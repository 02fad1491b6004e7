/*
 * Feeds single device lines and digital primitives through the deck reader and checks the parts
 * that come out: their kinds, node lists and attributes, or the message when a line is refused.
 * Each line is wrapped in a small deck with a title, read into the fixture's circuit, and the part
 * is then looked up by name. Since the circuit, the node table and the message list outlive a
 * single reading, the loops over cases clear what the next case must not inherit. The analog
 * devices come first, the gate arrays and other digital kinds after them.
 */
#include "netlist/device_line.h"

#include <gtest/gtest.h>

#include "circuit/component_entry.h"
#include "circuit/device_kind.h"
#include "core/status_codes.h"
#include "spice_test_circuit.h"

namespace {

using namespace device_kind;

// Helpers for reading one line and asking for the kind of the resulting part; nodes and attributes
// are fetched through the fixture base.
class DeviceLineTest : public ::testing::Test, public SpiceReaderFixture {
 protected:
  // The first line of a deck is its title, so one is put in front; without it the device line
  // itself would be swallowed.
  int Read(std::string_view line) { return ReadText("TITLE\n" + std::string(line) + "\n"); }
  // Gives -1 for a part that does not exist, so a missing part fails the comparison instead of
  // crashing the test.
  int Kind(std::string_view name) {
    CircuitObject* part = Part(name);
    return part ? part->DeviceKindNumber() : -1;
  }
};

// One device line: the part it makes, its kind, nodes and attributes.
struct LineCase {
  std::string_view line;
  std::string_view part;
  int kind;
  std::string_view nodes;
  // Just the attributes listed are compared; an empty text demands that the attribute is empty,
  // for instance no model on a resistor that has only a value.
  std::vector<std::pair<int, std::string_view>> attributes;
};

TEST_F(DeviceLineTest, LinesToPartsNodesAndAttributes) {
  // The form of a line picks the kind. E1 1 0 2 3 10 is a polynomial source whose control nodes
  // stay in the value, VALUE makes a function source, and LAPLACE, TABLE or FREQ with a plain
  // voltage turns its nodes into pins, so V(5) gives the nodes 5 and 0. Expressions come back in
  // braces with ^ written as **. A fourth node, bare or in square brackets, makes Q1 the four-pin
  // kind, and the last word before PARAMS: is the subcircuit name of an X line.
  const LineCase cases[] = {
      {"R1 1 2 RMOD 1K", "R1", kResistor, "1 2", {{kAttrModel, "RMOD"}, {kAttrValue, "1K"}}},
      {"R1 1 2 1K TC=0.01", "R1", kResistor, "1 2", {{kAttrModel, ""}, {kAttrValue, "1K TC=0.01"}}},
      {"R1 1 2 {RV*2}", "R1", kResistor, "1 2", {{kAttrModel, ""}, {kAttrValue, "{ RV*2 }"}}},
      {"C1 A B 1U IC=2", "C1", kCapacitor, "A B", {{kAttrValue, "1U IC=2"}}},
      {"L1 A 0 10MH", "L1", kInductor, "A 0", {{kAttrValue, "10MH"}}},
      {"D1 A K DMOD 2", "D1", kDiode, "A K", {{kAttrModel, "DMOD"}, {kAttrValue, "2"}}},
      {"B1 1 0 2 BMOD", "B1", kGaAsFet, "1 0 2", {{kAttrModel, "BMOD"}}},
      {"Z1 D G S ZMOD 1.5", "Z1", kGaAsFet, "D G S", {{kAttrModel, "ZMOD"}, {kAttrValue, "1.5"}}},
      {"B1 1 0 V=V(2)*2", "B1", kFunctionV, "1 0", {{kAttrValue, "{ V (2) *2 }"}}},
      {"B2 1 0 I=2^V(1)", "B2", kFunctionI, "1 0", {{kAttrValue, "{ 2 ** V (1) }"}}},
      {"E1 1 0 2 3 10", "E1", kPolyVofV, "1 0", {{kAttrValue, "2 3 10"}}},
      {"G1 1 0 POLY(1) 2 0 0 1M", "G1", kPolyIofV, "1 0", {{kAttrValue, "POLY (1) 2 0 0 1M"}}},
      {"E2 1 0 VALUE={V(3)^2} junk", "E2", kFunctionV, "1 0", {{kAttrValue, "{ V (3) ** 2 }"}}},
      {"E3 1 0 LAPLACE {V(3,4)} = {1/(1+S)}", "E3", kLaplaceVofV, "1 0 3 4",
       {{kAttrExpression, "V(3,4)"}, {kAttrLaplace, "{ 1/ (1+S) }"}}},
      {"G3 1 0 TABLE {V(5)} = (0,0) (1,1M)", "G3", kTableIofV, "1 0 5 0", {{kAttrExpression, "V(5)"}}},
      {"E4 1 0 FREQ {V(2)} = DB RAD (0,0,0)", "E4", kFreqVofV, "1 0 2 0", {{kAttrKeyword, "DB RAD "}}},
      {"F1 1 0 VSENSE 2", "F1", kPolyIofI, "1 0", {{kAttrValue, "VSENSE 2"}}},
      {"H1 1 0 VSENSE 1K", "H1", kPolyVofI, "1 0", {{kAttrValue, "VSENSE 1K"}}},
      {"V1 1 0 SIN(0 1 1K)", "V1", kSpiceVoltageSource, "1 0", {{kAttrValue, "SIN (0 1 1K)"}}},
      {"I1 0 1 DC 1M", "I1", kSpiceCurrentSource, "0 1", {{kAttrValue, "DC 1M"}}},
      {"J1 D G S JMOD", "J1", kNjfet, "D G S", {{kAttrModel, "JMOD"}}},
      {"M1 D G S B MMOD W=1U", "M1", kNmos, "D G S B", {{kAttrModel, "MMOD"}, {kAttrValue, "W=1U"}}},
      {"Q1 C B E QMOD", "Q1", kNpn, "C B E", {{kAttrModel, "QMOD"}}},
      {"Q1 C B E 4 QMOD", "Q1", kNpn4, "C B E 4", {{kAttrModel, "QMOD"}}},
      {"Q1 C B E [SUB] QMOD 2", "Q1", kNpn4, "C B E SUB", {{kAttrModel, "QMOD"}, {kAttrValue, "2"}}},
      {"T1 1 0 2 0 Z0=50 TD=1N", "T1", kTline, "1 0 2 0", {{kAttrModel, ""}, {kAttrValue, "Z0=50 TD=1N"}}},
      {"T1 1 0 2 0 TMOD", "T1", kTline, "1 0 2 0", {{kAttrModel, "TMOD"}}},
      {"S1 1 2 3 4 SMOD", "S1", kVoltageSwitch, "1 2 3 4", {{kAttrModel, "SMOD"}}},
      {"W1 1 2 VSENSE WMOD", "W1", kCurrentSwitch, "1 2", {{kAttrRef, "VSENSE"}, {kAttrModel, "WMOD"}}},
      {"K1 L1 L2 0.99 KMOD", "K1", kCoupling, "",
       {{kAttrInductors, "L1 L2"}, {kAttrCoupling, "0.99"}, {kAttrModel, "KMOD"}}},
      {"K2 L1 L2 {KC}", "K2", kCoupling, "", {{kAttrInductors, "L1 L2"}, {kAttrCoupling, "{ KC }"}}},
      {"X1 1 2", "X1", kSubckt, "1", {{kAttrName, "2"}}},
      {"N1 A LO HI DINREF DGTLNET=D1 IO_STD IS=1", "N1", kDigitalInput, "A LO HI D1",
       {{kAttrModel, "DINREF"}, {kAttrIoModel, "IO_STD"}, {kAttrIs, "1"}}},
      {"O1 A 0 DOUTREF DGTLNET = D2 IO_STD", "O1", kDigitalOutput, "A 0 D2",
       {{kAttrModel, "DOUTREF"}, {kAttrIoModel, "IO_STD"}}},
      {"X2 A B AMP PARAMS: GAIN=10 TEXT: NOTE=X", "X2", kSubckt, "A B",
       {{kAttrName, "AMP"}, {kAttrParams, "GAIN = 10"}, {kAttrTextColon, "NOTE = X"}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    // Several cases use the same part name, such as R1 or Q1, so the parts of the previous case
    // must go before the lookup by name.
    circuit.document.objects.Clear();
    circuit.libraries[0].clear();  // models that are not given are not looked for
    ClearNodeTable();
    ASSERT_EQ(Read(c.line), status::kOk) << FirstMessageLine();
    EXPECT_EQ(Kind(c.part), c.kind);
    EXPECT_EQ(Nodes(c.part), c.nodes);
    for (const auto& [kind, value] : c.attributes) EXPECT_EQ(Attribute(c.part, kind), value) << kind;
  }
  // Checked once after the loop: the messages are not cleared in between, so a warning from any
  // case would show here.
  EXPECT_EQ(FirstMessageLine(), "(no message)");
}

TEST_F(DeviceLineTest, LaplaceOfAnExpressionMakesAnAuxiliaryPart) {
  // The controlling input V(3)*2 is not a plain node voltage, so it cannot become a pair of pins.
  // The reader adds a function source that computes it and drives a new node, and E1 takes that
  // node and ground as its control pins. Compare V(3,4) in the table above, which needs no extra
  // part.
  ASSERT_EQ(Read("E1 1 0 LAPLACE {V(3)*2} = {1/S}"), status::kOk);
  CircuitObject* auxiliary = Part("E_$$E1$$");
  ASSERT_NE(auxiliary, nullptr);
  EXPECT_EQ(auxiliary->DeviceKindNumber(), kFunctionV);
  EXPECT_EQ(GetPartAttribute(auxiliary, kAttrValue), "V(3)*2");
  EXPECT_EQ(Nodes("E_$$E1$$"), "E1$ $ 0");
  // The name of the new node contains a blank: the list reads as the four nodes 1, 0, "E1$ $" and
  // 0.
  EXPECT_EQ(Nodes("E1"), "1 0 E1$ $ 0");
}

TEST_F(DeviceLineTest, LineErrors) {
  struct Case {
    std::string_view line;
    std::string_view message;
  };
  // Each line breaks one expectation of the reader: an unsupported form, a missing name or node,
  // an unclosed bracket, or a keyword or equals sign that is not where it must be. The message
  // quotes the word found instead, which helps to locate the fault.
  const Case cases[] = {
      {"E1 1 0 CHEBYSHEV {V(1)} = LP 1K 2K 1 40", "Quarvel does not support CHEBYSHEV."},
      {"G1 1 0 CHEBYSHEV {V(1)} = LP 1K 2K 1 40", "Quarvel does not support CHEBYSHEV."},
      {"X1", "Expecting 'subckt name'."},
      {"R1 1", "Missing nodes."},
      {"Q1 C [B E QMOD", "Expecting ']'."},
      {"E1 1 0 VALUE V(1)", "Expecting '{'."},
      {"E1 1 0 VALUE {V(1)", "Expecting '}'."},
      {"E1 1 0 LAPLACE {V(1)} {1/S}", "Expecting '=' but found '{'."},
      {"O1 A 0 DOUTREF D2 IO_STD", "Expecting 'DGTLNET' but found 'D2'."},
      {"N1 A LO HI DINREF DGTLNET=D1 IO_STD IS 1", "Expecting '=' to follow 'IS'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ClearNodeTable();
    EXPECT_EQ(Read(c.line), status::kAlreadyReported);
    EXPECT_EQ(FirstMessageLine(), c.message);
    // FirstMessageLine looks at the oldest message, so the list is emptied for the next case. The
    // accessor gives a const reference, hence the cast.
    const_cast<std::vector<ComposedMessage>&>(dialog.Messages()).clear();
  }
}

TEST_F(DeviceLineTest, SwitchWordsAfterTheModelAreReported) {
  // The extra word is reported, but the line is still accepted and the part keeps its model; the
  // reading returns kOk. The message is compared after the first line only, because it would still
  // be the oldest one after the second.
  ASSERT_EQ(Read("S1 1 2 3 4 SMOD ON"), status::kOk);
  EXPECT_EQ(Attribute("S1", kAttrModel), "SMOD");
  EXPECT_EQ(FirstMessageLine(), "Extra text 'ON' found.");
  ASSERT_EQ(Read("W1 1 2 VSENSE WMOD OFF"), status::kOk);
  EXPECT_EQ(Attribute("W1", kAttrRef), "VSENSE");
  EXPECT_EQ(Attribute("W1", kAttrModel), "WMOD");
}

TEST_F(DeviceLineTest, TemporaryComponentsAreNumbered) {
  ASSERT_EQ(ReadText("T\nR1 1 0 1K\nR2 1 0 2K\nC1 1 0 1U\n"), status::kOk);
  const ComponentEntry* resistor = Part("R1")->component;
  ASSERT_NE(resistor, nullptr);
  // Components get a running number that counts components, not parts. R1 makes R1$, R2 shares it
  // and uses up no number, and so the capacitor gets C2$.
  EXPECT_EQ(std::string(resistor->name), "R1$");
  EXPECT_EQ(Part("R2")->component, resistor) << "the second resistor reuses the component";
  EXPECT_EQ(std::string(Part("C1")->component->name), "C2$");
  EXPECT_EQ(resistor->mask & 0x10, 0x10);
  EXPECT_EQ(resistor->pins.size(), 2u);
}

TEST_F(DeviceLineTest, PnpModelInAnotherOrderResolvesPolarity) {
  // The model statements follow the devices, so the polarity is unknown when Q1 and J1 are read.
  // It has to be settled once the models are known; without a model, the table above expects the
  // NPN and N-channel kinds.
  ASSERT_EQ(ReadText("T\nQ1 C B E QP\nJ1 D G S JP\n.MODEL QP PNP\n.MODEL JP PJF\n"), status::kOk);
  EXPECT_EQ(Kind("Q1"), kPnp);
  EXPECT_EQ(Kind("J1"), kPjfet);
}

}  // namespace

namespace {

// Unlike the fixture above, Read here empties the node table and the parts itself, so each call
// starts with an empty circuit and PartCount covers that one line.
class DigitalPrimitiveTest : public ::testing::Test, public SpiceReaderFixture {
 protected:
  int Read(std::string_view line) {
    ClearNodeTable();
    circuit.document.objects.Clear();
    return ReadText("TITLE\n" + std::string(line) + "\n");
  }
  int PartCount() const { return circuit.document.objects.Count(); }
};

TEST_F(DigitalPrimitiveTest, GateArraysMakeOnePartPerGate) {
  // ANDA(2,4) means two inputs for each of four gates. After the power and ground nodes come eight
  // inputs gate by gate, then four outputs, so the last gate gets A3 B3 Y3. The first part keeps
  // the name U1 and the others add __1 to __3.
  ASSERT_EQ(Read("U1 ANDA(2,4) $G_DPWR $G_DGND A0 B0 A1 B1 A2 B2 A3 B3 Y0 Y1 Y2 Y3 DLY IO_STD IO_LEVEL=1"),
            status::kOk)
      << FirstMessageLine();
  ASSERT_EQ(PartCount(), 4);
  for (std::string_view name : {"U1", "U1__1", "U1__2", "U1__3"}) EXPECT_NE(Part(name), nullptr) << name;
  EXPECT_EQ(Part("U1")->DeviceKindNumber(), 60) << "the AND kind";
  EXPECT_EQ(Nodes("U1"), "A0 B0 Y0");
  EXPECT_EQ(Nodes("U1__3"), "A3 B3 Y3");
  EXPECT_EQ(Attribute("U1__2", kAttrTimingModel), "DLY");
  EXPECT_EQ(Attribute("U1__2", kAttrIoModel), "IO_STD");
  EXPECT_EQ(Attribute("U1__2", kAttrIoLevel), "1");
  // The supply nodes are kept as attributes and do not appear in the node lists above.
  EXPECT_EQ(Attribute("U1", kAttrPowerNode), "$G_DPWR");
}

TEST_F(DigitalPrimitiveTest, NodeCounts) {
  struct Case {
    std::string_view line;
    int parts;
    std::string_view firstNodes;
  };
  // The number in parentheses means inputs for AND but gates for JKFF, BUF3A and PULLUP. Nodes
  // common to the gates, such as PRE CLR CLK or EN, go to every part, while the others are dealt
  // out by position: J0 J1 K0 K1 gives the first flip-flop J0 and K0.
  const Case cases[] = {
      {"U1 AND(3) P G A B C Y M", 1, "A B C Y"},
      {"U2 JKFF(2) P G PRE CLR CLK J0 J1 K0 K1 Q0 Q1 QB0 QB1 M", 2, "PRE CLR CLK J0 K0 Q0 QB0"},
      {"U3 BUF3A(2) P G A0 A1 EN Y0 Y1 M", 2, "A0 EN Y0"},
      {"U4 INV P G A Y M", 1, "A Y"},
      {"U5 PULLUP(2) P G N1 N2 M", 2, "N1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(Read(c.line), status::kOk) << FirstMessageLine();
    EXPECT_EQ(PartCount(), c.parts);
    // The part name is the first two characters of the line, which holds as long as the names here
    // have two.
    EXPECT_EQ(Nodes(std::string(c.line.substr(0, 2))), c.firstNodes);
  }
  EXPECT_EQ(FirstMessageLine(), "(no message)");
}

// Kinds without a timing model may name their I/O model after the nodes, as
// PSpice and the SPICE export write them; the text that follows stays theirs.
TEST_F(DigitalPrimitiveTest, KindsWithoutATimingModelReadAnIoModelAfterTheNodes) {
  struct Case {
    std::string_view line;
    std::string_view ioModel;
    // Zero means that the row has no text attribute to compare.
    int textAttribute;
    std::string_view text;
  };
  // The rows come mostly in pairs, with and without an I/O model, because the word after the nodes
  // is ambiguous. A number, LABEL, REPEAT or a section word such as PINDLY: or WIDTH: starts the
  // kind's own text and must leave the model empty, or the first word of that text would be lost.
  // TIMESTEP= is stored apart from the command.
  const Case cases[] = {
      {"U1 STIM(1,1) P G CLK IO_STM 0 0 +10n 1", "IO_STM", kAttrCommand, "0 0 +10N 1"},
      {"U1 STIM(1,1) P G CLK 0 0 +10n 1", "", kAttrCommand, "0 0 +10N 1"},
      {"U1 STIM(1,1) P G CLK IO_STM TIMESTEP=10n 0 1", "IO_STM", kAttrTimestep, "10N"},
      {"U1 STIM(1,1) P G CLK LABEL L1 0 1", "", kAttrCommand, "LABEL L1 0 1"},
      {"U1 STIM(1,1) P G CLK REPEAT 2 TIMES +1n 1 ENDREPEAT", "", kAttrCommand, "REPEAT 2 TIMES +1N 1 ENDREPEAT"},
      {"U1 PULLUP(1) P G Y IOW", "IOW", kAttrIoLevel, ""},
      {"U1 PINDLY(1,0,0) P G A Y IO_STD PINDLY: Y = {DELAY(1n,2n,3n)}", "IO_STD", 0, ""},
      {"U1 PINDLY(1,0,0) P G A Y PINDLY: Y = {DELAY(1n,2n,3n)}", "", 0, ""},
      {"U1 CONSTRAINT(1) P G A IO_STD WIDTH: NODE = A MIN_HI = 5n", "IO_STD", 0, ""},
      {"U1 CONSTRAINT(1) P G A WIDTH: NODE = A MIN_HI = 5n", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(Read(c.line), status::kOk) << FirstMessageLine();
    EXPECT_EQ(Attribute("U1", kAttrIoModel), c.ioModel);
    if (c.textAttribute) {
      EXPECT_EQ(Attribute("U1", c.textAttribute), c.text);
    }
  }
  EXPECT_EQ(FirstMessageLine(), "(no message)");
}

TEST_F(DigitalPrimitiveTest, LogicexpNamesItsPins) {
  ASSERT_EQ(Read("U1 LOGICEXP(2,1) P G A B Y DLY IO_STD LOGIC: Y = {A & B}"), status::kOk) << FirstMessageLine();
  const ComponentEntry* definition = Part("U1")->component;
  // LOGICEXP(2,1) has two inputs and one output, so the component made for it has three pins. The
  // supply nodes P and G are not counted.
  ASSERT_EQ(definition->pins.size(), 3u);
  EXPECT_EQ(Attribute("U1", kAttrLogic), "LOGIC: Y={ A & B }");
}

TEST_F(DigitalPrimitiveTest, Errors) {
  struct Case {
    std::string_view line;
    std::string_view message;
  };
  // The faults lie in the count in parentheses, the kind's name or the node list. AND(2) needs two
  // inputs and an output, so A B is one node short, and ground may not serve as a pin of a
  // LOGICEXP.
  const Case cases[] = {
      {"U1 NOSUCH P G A Y", "Unknown component NOSUCH."},
      {"U1 DFF(0) P G PRE CLR CLK", "Illegal number of gates."},
      {"U1 AND(X) P G A Y", "Illegal number 'X'."},
      {"U1 AND 3 P G A Y", "Expecting '('."},
      {"U1 ANDA(2 4) P G A Y", "Expecting ','."},
      {"U1 AND(2) P G A B", "Missing nodes."},
      {"U1 LOGICEXP(1,1) P G 0 Y M", "Can't use 0 for a digital node name."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Read(c.line), status::kAlreadyReported);
    EXPECT_EQ(FirstMessageLine(), c.message);
    // The messages are emptied so that the next case finds its own one first.
    const_cast<std::vector<ComposedMessage>&>(dialog.Messages()).clear();
  }
}

}  // namespace
