/*
 * Checks how node names become numbered records in the shared run node table, how those records
 * are looked up again, and how a parsed circuit gets its analog and digital node numbers. The name
 * tests register names directly against a small circuit whose scopes supply the prefixes, and the
 * lookup tests reuse that setup with a few records already in place. The circuit tests go the
 * other way: they read a netlist text, run the node-building pass once, then inspect parts, pins
 * and labels. Because the table outlives a single test, the name fixture clears it both before and
 * after each one.
 */
#include "netlist/node_table.h"
#include "netlist/node_table_lookups.h"

#include <gtest/gtest.h>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/status_codes.h"
#include "expr/define_circuit.h"

namespace {

// Scope 2 is instance X1, scope 3 instance X2.
class ScopedCircuit : public DefineCircuit {
 public:
  // Every other level, including the top level 1, has no scope, so a name registered there gets no
  // prefix: "IN" stays "IN", while "MID" in scope 2 becomes "X1.MID".
  std::optional<DefineScope> Scope(int level) const override {
    if (level < 2 || level > 3) return std::nullopt;
    DefineScope scope;
    scope.kind = kSubcircuitScopeKind;
    scope.name = level == 2 ? "X1" : "X2";
    return scope;
  }
};

class NodeTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearNodeTable();
    previous_ = SetActiveDefineCircuit(&circuit_);
    SetMessageDialog(&dialog_);
  }
  // The dialog and circuit are members of the fixture, so both are detached here, before they are
  // destroyed.
  void TearDown() override {
    SetMessageDialog(nullptr);
    SetActiveDefineCircuit(previous_);
    ClearNodeTable();
  }

  // The default number -1 asks for a number of the table's own choosing; any other value binds the
  // name to that existing number. The name is taken by value because registration may rewrite it.
  // EXPECT is used since ASSERT cannot appear in a function that returns a value.
  int Register(std::string name, int scope, int number = -1) {
    int index = -1;
    EXPECT_EQ(RegisterNodeName(name, index, scope, number, false, false), status::kOk) << name;
    return index;
  }
  // The index must be that of an existing record: a -1 from a failed registration would turn into
  // a huge subscript.
  std::int32_t Number(int index) const { return RunNodeTable().records[static_cast<std::size_t>(index)].number; }
  const std::string& Name(int index) const { return RunNodeTable().records[static_cast<std::size_t>(index)].name; }

  ScopedCircuit circuit_;
  DefineCircuit* previous_ = nullptr;
  CapturingMessageDialog dialog_;
};

TEST_F(NodeTableTest, GroundIsRecordZeroAndTheFirstNameRecordOne) {
  EXPECT_EQ(Register("IN", 1), 1);
  EXPECT_EQ(Name(0), "0");
  EXPECT_EQ(Register("0", 1), 0);
  EXPECT_EQ(Register("0", 2), 0) << "ground in any scope";
  EXPECT_EQ(Number(0), 0);
  EXPECT_EQ(Number(1), 1);
  EXPECT_TRUE(RunNodeTable().groundReferenced);
  EXPECT_EQ(Register("IN", 1), 1) << "the same name is the same record";
}

TEST_F(NodeTableTest, ScopesGlobalsAndUnconnected) {
  const int local1 = Register("MID", 2);
  const int local2 = Register("MID", 3);
  EXPECT_NE(Number(local1), Number(local2));
  EXPECT_EQ(Name(local1), "X1.MID");
  const int global1 = Register("$G_VDD", 2);
  const int global2 = Register("$G_VDD", 3);
  EXPECT_EQ(global1, global2);
  EXPECT_EQ(Name(global1), "$G_VDD");
  EXPECT_EQ(Register("$D_HI", 2), Register("$D_HI", 3));
  // Two mentions in the same scope still differ, so this name never joins the pins that use it.
  EXPECT_NE(Number(Register("$D_NC", 1)), Number(Register("$D_NC", 1)));
}

TEST_F(NodeTableTest, BoundNamesShareTheOuterNumber) {
  const int outer = Register("HALF", 1);
  // Record and number are separate identities: "TOP" gets its own record but carries the number of
  // "HALF", which makes both names one node.
  const int pin = Register("TOP", 2, Number(outer));
  EXPECT_NE(pin, outer);
  EXPECT_EQ(Number(pin), Number(outer));
  EXPECT_EQ(Register("TOP", 2), pin) << "later mentions find the bound name";
}

TEST_F(NodeTableTest, NamesAreMatchedExactly) {
  // Names that differ in any character, punctuation included, are two nodes.
  const int a = Register("N#1", 1);
  const int b = Register("N#2", 1);
  const int c = Register("N\xC3\xA9", 1);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_EQ(Register("N#1", 1), a);
  // Despite its name, the function returns a record index, or -1 when the name is absent.
  EXPECT_EQ(NameHash("N#1"), a);
  EXPECT_EQ(NameHash("N#3"), -1);
}

TEST_F(NodeTableTest, BracketedNames) {
  std::string name = "[OUT]";
  int index = -1;
  ASSERT_EQ(RegisterNodeName(name, index, 1, -1, false, false), status::kOk);
  EXPECT_EQ(name, "OUT");
  EXPECT_EQ(Name(index), "OUT");
  name = "[OUT";
  EXPECT_EQ(RegisterNodeName(name, index, 1, -1, false, false), status::kAlreadyReported);
  // Asserted first, because the next line indexes the message list.
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(dialog_.Messages()[0].text.substr(0, 14), "Expecting ']'.");
}

}  // namespace

#include "circuit/attribute_kind.h"
#include "circuit/component_pins.h"
#include "circuit/node_label.h"
#include "spice_test_circuit.h"

namespace {

class DigitalNodesTest : public ::testing::Test, public SpiceReaderFixture {
 protected:
  // The part must exist, as the result of the search is dereferenced unchecked.
  std::vector<std::int32_t> NodeNumbers(std::string_view name) { return Part(name)->nodes; }
};

TEST_F(DigitalNodesTest, DomainsAreNumberedApart) {
  ASSERT_EQ(ReadText("T\nR1 A 0 1K\nU1 INV P G IN OUT DLY IO\nU2 BUF P G $D_HI IN DLY IO\nR2 A B 1\n"), status::kOk)
      << FirstMessageLine();
  ASSERT_EQ(BuildDigitalNodes(circuit, false), status::kOk);
  // Each domain counts from 1 by itself: A and B are analog 1 and 2, while IN, OUT and $D_HI are
  // digital 1, 2 and 3. A number therefore identifies a node only together with its domain. P and
  // G appear neither in the gates' node lists nor in the counts.
  EXPECT_EQ(NodeNumbers("R1"), (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(NodeNumbers("R2"), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(NodeNumbers("U1"), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(NodeNumbers("U2"), (std::vector<std::int32_t>{3, 1}));
  EXPECT_EQ(circuit.document.analogNodeCount, 2);
  EXPECT_EQ(circuit.document.digitalNodeCount, 3);
  EXPECT_EQ(RunNodeTable().digitalHigh, 3);
  EXPECT_EQ(RunNodeTable().records[0].domain, 0) << "ground stays analog";
}

TEST_F(DigitalNodesTest, SubcircuitCallPinsTakeTheirNodesDomain) {
  ASSERT_EQ(ReadText("T\nR1 A 0 1K\nU1 BUF P G IN OUT DLY IO\nX1 A OUT FREE SUB\n"), status::kOk)
      << FirstMessageLine();
  // The reference is taken before the pass and read after it, so the new letters must show up in
  // this same entry.
  const ComponentEntry& pins = *Part("X1")->component;
  ASSERT_EQ(PinTypeLetter(pins, 0), '?');
  ASSERT_EQ(BuildDigitalNodes(circuit, false), status::kOk);
  EXPECT_EQ(PinTypeLetter(pins, 0), 'a');
  EXPECT_EQ(PinTypeLetter(pins, 1), 'd');
  EXPECT_EQ(PinTypeLetter(pins, 2), '?') << "a node no device decides";
  EXPECT_EQ(GetPinName(pins, 1), "OUT") << "the pin keeps its name";
  EXPECT_EQ(NodeNumbers("X1"), (std::vector<std::int32_t>{1, 2, 0})) << "each pin on the number of its domain";
}

TEST_F(DigitalNodesTest, NodeLabelsShowTheRunNodeOfTheirNumberAndClass) {
  ASSERT_EQ(ReadText("T\nR1 7 0 1K\nU1 BUF P G 8 9 DLY IO\nR2 7 3 1\n"), status::kOk) << FirstMessageLine();
  std::vector<NodeLabel>& labels = circuit.document.nodeLabels;
  labels.resize(6);
  const struct {
    std::int32_t node;
    // Nodes 7 and 3 become analog 1 and 2, nodes 8 and 9 digital 1 and 2. Node 8 with an analog
    // label matches nothing and gives -1.
    std::uint8_t labelClass;
    std::int32_t valueIndex;
  } cases[] = {{3, kAnalogLabel, 2}, {9, kDigitalLabel, 2}, {8, kDigitalLabel, 1}, {8, kAnalogLabel, -1}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    labels[i + 1].node = cases[i].node;
    labels[i + 1].labelClass = cases[i].labelClass;
    // A value no case expects, so a label the pass fails to write cannot match by chance.
    labels[i + 1].valueIndex = 99;
  }
  ASSERT_EQ(BuildDigitalNodes(circuit, false), status::kOk);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(labels[i + 1].valueIndex, cases[i].valueIndex) << "node " << cases[i].node << " class "
                                                             << int(cases[i].labelClass);
  }
  EXPECT_EQ(labels[5].valueIndex, -1) << "a free slot is left alone";
}

TEST_F(DigitalNodesTest, AllAnalogLeavesDigitalPinsUnconnected) {
  ASSERT_EQ(ReadText("T\nR1 A 0 1K\nU1 INV P G A OUT DLY IO\n"), status::kOk);
  ASSERT_EQ(BuildDigitalNodes(circuit, true, true), status::kOk);
  EXPECT_EQ(NodeNumbers("R1"), (std::vector<std::int32_t>{1, 0}));
  // Input A is analog node 1 for R1, yet the gate's pin on it still gets -1.
  EXPECT_EQ(NodeNumbers("U1"), (std::vector<std::int32_t>{-1, -1}));
  EXPECT_EQ(circuit.document.digitalNodeCount, 0);
}

}  // namespace

namespace {

// The lookups by name and by number over a table with a global node "IN", a
// node "N1" inside X1 bound to it, and a digital node "D" inside X1.
class NodeTableLookupTest : public NodeTableTest {
 protected:
  void SetUp() override {
    // Must come first: it empties the table and installs the circuit that supplies the "X1"
    // prefix.
    NodeTableTest::SetUp();
    in_ = Register("in", 1);
    inner_ = Register("N1", 2, Number(in_));
    digital_ = Register("D", 2);
    // Domains are set by hand because the node-building pass is not run here.
    RunNodeTable().records[static_cast<std::size_t>(digital_)].domain = 1;
    for (std::size_t i = 0; i < RunNodeTable().records.size(); ++i) {
      if (i != static_cast<std::size_t>(digital_)) RunNodeTable().records[i].domain = 0;
    }
  }
  int in_ = -1, inner_ = -1, digital_ = -1;
};

TEST_F(NodeTableLookupTest, NamesFindTheirRecordsByScopeAndDomain) {
  EXPECT_EQ(FindNodeIndex("X1.0", 2, 0), 0) << "ground in any form";
  EXPECT_EQ(FindNodeIndex("In", 1, 0), in_) << "upper-cased at the circuit's scope";
  // A domain of -1 accepts a node of either domain.
  EXPECT_EQ(FindNodeIndex("n1", 2, -1), inner_) << "qualified by its scope";
  EXPECT_EQ(FindNodeIndex("D", 2, 1), digital_);
  EXPECT_EQ(FindNodeIndex("D", 2, 0), -1) << "no analog node of that name";
  EXPECT_EQ(FindNodeIndex("OUT", 1, -1), -1);
  // The number is shared through the binding, so this matches the outer node although the record
  // found is the inner one.
  EXPECT_EQ(FindNodeNumber("N1", 2, 0), Number(in_));
  EXPECT_EQ(FindNodeNumber("OUT", 1, 0), -1);
}

TEST_F(NodeTableLookupTest, NumbersGiveTheNameOfTheWantedScope) {
  const std::int32_t node = Number(in_);
  EXPECT_EQ(NodeNameByNumber(node, 1, 0, false), "IN");
  EXPECT_EQ(NodeNameByNumber(node, 2, 0, true), "N1") << "the scope's own name, stripped";
  EXPECT_EQ(NodeNameByNumber(node, 3, 0, false), "N1") << "no record at that scope: the last of the number";
  EXPECT_EQ(NodeNameByNumber(Number(digital_), 2, 0, false), "") << "a digital node is not an analog one";
  EXPECT_EQ(NodeNameByNumberAt(node, 2, 0), "N1");
  // With no record at scope 3, this lookup falls back to the first record of the number, "IN",
  // whereas NodeNameByNumber above falls back to the last, "N1".
  EXPECT_EQ(NodeNameByNumberAt(node, 3, 0), "IN") << "the first of the number, whole";
  EXPECT_EQ(NodeNameByNumberAt(99, 1, -1), "");
}

}  // namespace
