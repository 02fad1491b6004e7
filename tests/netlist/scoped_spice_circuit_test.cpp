/*
 * Reads small SPICE decks, expands their subcircuit calls and checks the scopes, nodes, parameters
 * and messages that result. The top level is scope 1 and each expanded call takes the next number,
 * so a part is found by its name together with its scope. Connections are checked by comparing
 * node numbers, which are equal just when two pins share a node. The fixture makes its circuit the
 * active define circuit for the length of a test and then puts the previous one back.
 */
#include "netlist/scoped_spice_circuit.h"

#include <gtest/gtest.h>

#include <string>

#include "core/status_codes.h"
#include "netlist/include_stack.h"
#include "netlist/subcircuit_calls.h"
#include "core/program_folders.h"
#include "spice_test_circuit.h"
#include "tests/core/temp_folder.h"

namespace {

using TestScopedCircuit = TestTextCircuit<ScopedSpiceCircuit>;

class ScopedSpiceCircuitTest : public testing::Test, public SpiceReaderFixtureOf<TestScopedCircuit> {
 protected:
  void SetUp() override { previous_ = SetActiveDefineCircuit(&circuit); }
  void TearDown() override { SetActiveDefineCircuit(previous_); }

  // Reads the deck and expands its subcircuit calls.
  int ReadAndExpand(std::string text) {
    // A failed read returns at once, so expansion works only on a deck that was read in full, and
    // the caller gets the first failing status of either step.
    if (const int status = ReadText(std::move(text)); status != status::kOk) return status;
    return ExpandSubcircuitCalls(circuit);
  }
  int ReadAndExpandFile(const std::string& name) {
    if (const int status = ReadFile(name); status != status::kOk) return status;
    return ExpandSubcircuitCalls(circuit);
  }

  // The part named so at the scope; null when none.
  CircuitObject* Part(std::string_view name, int scope) {
    // The name alone is not enough: after two calls of one definition there is an R1 in scope 2
    // and another in scope 3.
    for (CircuitObject& part : circuit.document.objects) {
      if (part.scope == scope && GetPartAttribute(&part, kAttrPart) == name) return &part;
    }
    return nullptr;
  }
  std::int32_t NodeNumber(std::string_view part, int scope, int pin) {
    CircuitObject* found = Part(part, scope);
    if (found == nullptr) return -99;
    // A part's nodes are indexes into the run's node table; the number that tells nodes apart is
    // in the record. Pins count from 0, and a missing part gives -99, which is not ground's 0.
    return RunNodeTable().records[static_cast<std::size_t>(found->nodes[static_cast<std::size_t>(pin)])].number;
  }
  std::string DefineValue(const std::string& name, int level) {
    DefineEntry* entry = circuit.defines.Find(name, level);
    return entry != nullptr && entry->value ? *entry->value : std::string("<none>");
  }
 private:
  DefineCircuit* previous_ = nullptr;
};

TEST_F(ScopedSpiceCircuitTest, CallsExpandWithTheirParameters) {
  ASSERT_EQ(ReadAndExpandFile("subckt_params.cir"), 0);
  EXPECT_EQ(FirstMessageLine(), "(no message)");
  // The top level is 1, so two calls end at 3: X1 has scope 2 and X2 has scope 3, and RTOP has its
  // own value in each.
  ASSERT_EQ(circuit.scopes.Last(), 3);
  EXPECT_EQ(circuit.scopes.Entry(2).name, "X1");
  EXPECT_EQ(circuit.scopes.Entry(3).name, "X2");
  EXPECT_EQ(DefineValue("RTOP", 2), "2K") << "the call's PARAMS:";
  EXPECT_EQ(DefineValue("RTOP", 3), "1K") << "the header's default";
  // R1 of X1 joins X1's first pin ("in") to its third ("half"), which is the
  // first pin of X2.
  EXPECT_EQ(NodeNumber("R1", 2, 0), NodeNumber("X1", 1, 0));
  EXPECT_EQ(NodeNumber("R1", 2, 1), NodeNumber("X1", 1, 2));
  EXPECT_EQ(NodeNumber("R1", 3, 0), NodeNumber("X1", 1, 2));
  EXPECT_EQ(NodeNumber("R2", 3, 0), NodeNumber("X2", 1, 2));
  EXPECT_EQ(NodeNumber("R2", 2, 1), 0);
}

TEST_F(ScopedSpiceCircuitTest, NestedCallsExpandDepthFirst) {
  ASSERT_EQ(ReadAndExpandFile("subckt_nested.ckt"), 0);
  EXPECT_EQ(FirstMessageLine(), "(no message)");
  // The outer call and the two calls inside it take scopes 2 to 4. An inner scope's name is the
  // path of calls to it, joined with dots.
  ASSERT_EQ(circuit.scopes.Last(), 4);
  EXPECT_EQ(circuit.scopes.Entry(3).name, "XTOP.X1");
  EXPECT_EQ(circuit.scopes.Entry(4).name, "XTOP.X2");
  // The inner node M of OUTER joins the two INNER resistors, and is no node
  // of the top level.
  const std::int32_t m = NodeNumber("RIN", 3, 1);
  EXPECT_EQ(NodeNumber("RIN", 4, 0), m);
  EXPECT_NE(m, NodeNumber("XTOP", 1, 0));
  EXPECT_NE(m, 0);
  EXPECT_EQ(NodeNumber("RIN", 4, 1), 0) << "OUTER's B is ground at the call";
}

TEST_F(ScopedSpiceCircuitTest, LocalNodesOfTwoCallsAreTwoNodes) {
  ASSERT_EQ(ReadAndExpand("T\n.SUBCKT PAIR A B\nR1 A MID 1K\nR2 MID B 1K\nR3 MID $G_BIAS 1K\n.ENDS\n"
                          "X1 1 2 PAIR\nX2 1 2 PAIR\nRB $G_BIAS 0 1K\n.END\n"),
            0);
  // Pin 1 of R1 is MID, which no call passes in, so each expansion makes its own. Pin 0 is A, and
  // both calls pass node 1 for it.
  EXPECT_NE(NodeNumber("R1", 2, 1), NodeNumber("R1", 3, 1));
  EXPECT_EQ(NodeNumber("R1", 2, 0), NodeNumber("R1", 3, 0)) << "the same outer node";
  EXPECT_EQ(NodeNumber("R3", 2, 1), NodeNumber("R3", 3, 1)) << "a global node is one node in every call";
  EXPECT_EQ(NodeNumber("R3", 2, 1), NodeNumber("RB", 1, 0)) << "and at the top";
  EXPECT_NE(NodeNumber("R3", 2, 1), NodeNumber("R1", 2, 1));
}

TEST_F(ScopedSpiceCircuitTest, IncludeInADefinitionIsReadAtItsScope) {
  ASSERT_EQ(ReadAndExpandFile("subckt_include.ckt"), 0);
  EXPECT_EQ(FirstMessageLine(), "(no message)");
  ASSERT_NE(Part("RINC", 2), nullptr) << "found beside the deck, read at the call's scope";
  EXPECT_EQ(NodeNumber("RINC", 2, 0), NodeNumber("X1", 1, 0));
  EXPECT_EQ(Part("RNEVER", 2), nullptr) << "the include's .END ends it";
  EXPECT_NE(Part("RAFTER", 2), nullptr) << "the definition goes on after the include";
  // A depth of -1 means that no include is open, so the .END inside the included file closed its
  // stream too.
  EXPECT_EQ(SpiceIncludeStack().depth, -1) << "no stream left open";
}

TEST_F(ScopedSpiceCircuitTest, FaultsOfReadDecks) {
  const struct {
    const char* name;
    const char* text;
    const char* message;
  } cases[] = {
      {"too few nodes", "T\n.SUBCKT A 1 2 3\nR1 1 2 1\n.ENDS\nX1 1 2 A\n.END\n",
       "Too few nodes passed to subckt 'A'."},
      {"undeclared parameter", "T\n.SUBCKT A 1 2 PARAMS: R=1\nR1 1 2 {R}\n.ENDS\nX1 1 2 A PARAMS: Q=2\n.END\n",
       "Not a SUBCKT param Q."},
      {"recursive", "T\n.SUBCKT A 1 2\nX1 1 2 A\n.ENDS\nX1 1 2 A\n.END\n", "Recursive macro found 'A'."},
      {"ended by .END", "T\nX1 1 2 A\n.SUBCKT A 1 2\nR1 1 2 1\n.END\n.ENDS\n", "Missing .ENDS for .SUBCKT A."},
  };
  for (const auto& c : cases) {
    // The cases share one circuit and each defines a subcircuit A, so whatever the previous deck
    // left has to go, or its definition and parts would mix with the next.
    ClearNodeTable();
    circuit.document.objects.Clear();
    circuit.subcircuits.clear();
    circuit.scopes.Clear();
    circuit.defines.Clear();
    CapturingMessageDialog captured;
    SetMessageDialog(&captured);
    EXPECT_EQ(ReadAndExpand(c.text), status::kAlreadyReported) << c.name;
    // The capturing dialog lives for one pass of the loop, so the fixture's dialog goes back
    // before that ends and before the assertion below can leave the test.
    SetMessageDialog(&dialog);
    ASSERT_FALSE(captured.Messages().empty()) << c.name;
    EXPECT_EQ(captured.Messages().front().workText, c.message) << c.name;
  }
}

TEST_F(ScopedSpiceCircuitTest, OptionalPinLeftOpenNamesItsDefaultNode) {
  ASSERT_EQ(ReadAndExpand("optional pin\n"
                          "V1 in 0 1\n"
                          "X1 in out BUF\n"
                          "RL out 0 1k\n"
                          ".subckt BUF a y OPTIONAL: vcc=supply\n"
                          "R1 a vcc 1k\n"
                          "R2 vcc y 1k\n"
                          ".ends\n"
                          ".end\n"),
            0)
      << FirstMessageLine();
  const CircuitObject* r1 = Part("R1", 2);
  ASSERT_NE(r1, nullptr);
  // The call passes two nodes for a and y and leaves vcc open. The default node is local to the
  // call, so "supply" becomes X1.SUPPLY, in upper case and under the call's name.
  EXPECT_EQ(RunNodeTable().records[static_cast<std::size_t>(r1->nodes[1])].name, "X1.SUPPLY");
  EXPECT_EQ(NodeNumber("R1", 2, 1), NodeNumber("R2", 2, 0)) << "both ends on the default node";
  EXPECT_NE(NodeNumber("R1", 2, 1), NodeNumber("R1", 2, 0));
}

TEST_F(ScopedSpiceCircuitTest, SubcircuitFromANamedLibraryExpands) {
  TempFolder folder;
  folder.Write("filters.lib",
               "* filter blocks\n"
               ".SUBCKT LOWPASS in out PARAMS: R=1k C=1u\n"
               "R1 in out {R}\n"
               "C1 out 0 {C}\n"
               ".ENDS LOWPASS\n");
  folder.Write("NOM.LIB", "* standard models\n");
  // The deck names filters.lib without a folder, so the library folder list has to lead to the
  // temporary one.
  SetFolderList(kLibraryFolders, folder.Path().string() + "/");
  const int status = ReadAndExpand("library subcircuit\n"
                                   ".lib filters.lib\n"
                                   "V1 in 0 AC 1\n"
                                   "X1 in out LOWPASS PARAMS: R=2k\n"
                                   ".end\n");
  // Reset before the first assertion, since a failed one leaves the test and would keep the list
  // pointing at a folder that is deleted with it.
  ResetFolderPaths();
  ASSERT_EQ(status, 0) << FirstMessageLine();
  ASSERT_EQ(circuit.scopes.Last(), 2);
  EXPECT_NE(Part("R1", 2), nullptr);
  EXPECT_NE(Part("C1", 2), nullptr);
  EXPECT_EQ(NodeNumber("R1", 2, 0), NodeNumber("V1", 1, 0));
}

}  // namespace
