#include "netlist/initial_conditions.h"

#include <gtest/gtest.h>

#include "core/status_codes.h"
#include "spice_test_circuit.h"

namespace {

class InitialConditionsTest : public ::testing::Test, public SpiceReaderFixture {
 protected:
  InitialConditionsTest() { ClearInitialConditions(); }
  ~InitialConditionsTest() override { ClearInitialConditions(); }

  int Build(std::string_view statements) {
    const std::string deck = "T\nR1 1 0 1K\nL1 1 2 1U\nR2 2 0 1\n" + std::string(statements) + "\n";
    if (const int code = ReadText(deck)) return code;
    return BuildInitialConditionTable(circuit);
  }
  const std::vector<InitialConditionItem>& Entries() { return InitialConditions().entries; }
};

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
    ClearInitialConditions();
    ClearNodeTable();
    BeginSpiceReading();
    circuit.document.objects.Clear();
    EXPECT_EQ(Build(c.statement), status::kAlreadyReported);
    EXPECT_EQ(FirstMessageLine(), c.message);
    const_cast<std::vector<ComposedMessage>&>(dialog.Messages()).clear();
  }
}

}  // namespace
