/*
 * Reads short SPICE decks and checks what their .IC and .NODESET statements leave in the initial
 * condition table. Most tests go through the fixture's Build, which wraps the statements in a
 * small fixed circuit, and then look at the table's entries or at the first reported message. The
 * last test runs the whole netlist build instead and looks at the engine's own table and device
 * records. Table, engine and devices are shared state outside the fixture, so they are cleared
 * around the tests.
 */
#include "netlist/initial_conditions.h"

#include <gtest/gtest.h>

#include "core/status_codes.h"
#include "engine/device_lists.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "expr/expression_engine.h"
#include "netlist/netlist_build.h"
#include "spice_test_circuit.h"

namespace {

class InitialConditionsTest : public ::testing::Test, public SpiceReaderFixture {
 protected:
  InitialConditionsTest() { ClearInitialConditions(); }
  ~InitialConditionsTest() override { ClearInitialConditions(); }

  // The fixed deck offers nodes 0, 1 and 2 and the single inductor L1; any other name in a
  // statement is undefined. A reading error returns before the table is built.
  int Build(std::string_view statements) {
    const std::string deck = "T\nR1 1 0 1K\nL1 1 2 1U\nR2 2 0 1\n" + std::string(statements) + "\n";
    if (const int code = ReadText(deck)) return code;
    return BuildInitialConditionTable(circuit);
  }
  const std::vector<InitialConditionItem>& Entries() { return InitialConditions().entries; }
};

// Four items give three entries: the .NODESET V(1)=1 meets the .IC value 2 for the same node and
// is dropped, while V(1,2) is a different pair and stays.
TEST_F(InitialConditionsTest, IcWinsOverNodeset) {
  ASSERT_EQ(Build(".IC V(1)=2 I(L1)=1M\n.NODESET V(1)=1 V(1,2) 0.5"), status::kOk) << FirstMessageLine();
  ASSERT_EQ(Entries().size(), 3u);
  EXPECT_EQ(Entries()[0].kind, 'V');
  EXPECT_EQ(Entries()[0].value, 2);
  EXPECT_EQ(Entries()[0].origin, kFromIc);
  EXPECT_EQ(Entries()[1].kind, 'I');
  EXPECT_EQ(Entries()[1].inductor, Part("L1"));
  EXPECT_DOUBLE_EQ(Entries()[1].value, 1e-3);
  EXPECT_EQ(Entries()[2].node2, NameHash("2"));
  EXPECT_TRUE(InitialConditions().hasInitialConditions);
  EXPECT_TRUE(InitialConditions().hasNodesets);
}

// The later .IC takes over the entry the .NODESET made, so V(1) holds 3 and no second entry
// appears.
TEST_F(InitialConditionsTest, IcReplacesAnEarlierNodeset) {
  ASSERT_EQ(Build(".NODESET V(1)=1\n.IC V(1)=3\n.IC D(2)='1'"), status::kOk) << FirstMessageLine();
  ASSERT_EQ(Entries().size(), 2u);
  EXPECT_EQ(Entries()[0].value, 3);
  EXPECT_EQ(Entries()[0].origin, kFromIc);
  EXPECT_EQ(Entries()[1].kind, 'D');
  EXPECT_EQ(Entries()[1].state, 3);
}

TEST_F(InitialConditionsTest, Errors) {
  struct Case {
    std::string_view statement;
    std::string_view message;
  };
  const Case cases[] = {
      {".IC V(9)=1", "Node not defined."},
      {".IC I(L7)=1", "Inductor not defined."},
      {".IC V(1)=", "Expecting a value but found 'nothing'."},
      {".IC V(1", "Expecting ')'."},
      {".IC D(1)=Q", "Expecting a digital state but found 'Q'."},
      {".IC V(1)=1 X", "Extra text 'X' found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    // Each case reads a fresh deck with the same part and node names, so the entries, nodes and
    // parts of the case before must go first.
    ClearInitialConditions();
    ClearNodeTable();
    BeginSpiceReading();
    circuit.document.objects.Clear();
    EXPECT_EQ(Build(c.statement), status::kAlreadyReported);
    EXPECT_EQ(FirstMessageLine(), c.message);
    // FirstMessageLine would otherwise still return the message of an earlier case.
    const_cast<std::vector<ComposedMessage>&>(dialog.Messages()).clear();
  }
}

// A built circuit: a capacitor's own IC= holds its two nodes in the engine's
// table; a .IC current becomes the inductor's initial current, while an
// inductor's own IC= stays its own.
TEST_F(InitialConditionsTest, DevicesWithAnIcGiveEntriesWhenBuilt) {
  InstallExpressionEngine();
  ResetSimulationData();
  ResetEngineState();
  circuit.deck.SetText(
      "T\nV1 1 0 5\nR1 1 2 1K\nC1 2 3 1U IC=2\nR2 3 0 1K\n"
      "L1 3 4 1U\nR3 4 0 1\nL2 4 0 1U IC=3M\n.IC I(L1)=1M I(L2)=7M\n.end\n");
  circuit.title = "deck.cir";
  ASSERT_EQ(BuildNetlist(circuit, NetlistBuildSettings()), status::kOk) << FirstMessageLine();
  // Only C1 adds a row; the inductor currents go to the device records checked below.
  ASSERT_EQ(Engine.InitialConditionTable.size(), 1u);
  const InitialConditionEntry& entry = Engine.InitialConditionTable[0];
  const CapacitorRecord& capacitor = *Devices.CapacitorList.As<CapacitorRecord>().begin();
  EXPECT_EQ(entry.Kind, 'V');
  EXPECT_EQ(entry.Value, 2);
  EXPECT_EQ(entry.Node1, capacitor.NodePlus);
  EXPECT_EQ(entry.Node2, capacitor.NodeMinus);
  EXPECT_NE(entry.Node2, 0);
  EXPECT_FALSE(entry.FromNodeset);
  EXPECT_EQ(Engine.HasInitialConditions, 1);
  std::vector<std::pair<double, int>> currents;
  for (const InductorRecord& inductor : Devices.InductorList.As<InductorRecord>())
    currents.emplace_back(inductor.IcCurrent, inductor.IcGiven);
  // L1 takes 1 mA from .IC; L2 keeps its own 3 mA over the 7 mA given there.
  EXPECT_EQ(currents, (std::vector<std::pair<double, int>>{{1e-3, 1}, {3e-3, 1}}));
  ResetSimulationData();
  ResetEngineState();
}

}  // namespace
