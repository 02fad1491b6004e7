// An option changed by a run written back into the circuit's .OPTIONS
// statements, or added as one.

#include "netlist/options_statements.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "netlist/circuit_text_area.h"
#include "spice_test_circuit.h"

namespace {

// The options under test live in the global Options, and each test changes them before writing.
// The constructor's copy is put back by the destructor, so a failed expectation cannot leave a
// changed tolerance behind for later tests.
class WriteOptionsTest : public ::testing::Test, public SpiceReaderFixture {
 protected:
  WriteOptionsTest() : saved(Options) {}
  ~WriteOptionsTest() override { Options = saved; }
  SimulatorOptions saved;
};

TEST_F(WriteOptionsTest, TheNamedValueIsReplacedInPlace) {
  StringTextArea text(
      "amplifier\n"
      ".options reltol=1e-3 itl4=40\n"
      "+ abstol = 1p\n"
      "R1 1 0 1k\n"
      ".end\n",
      true);
  Options.RELTOL = 1e-4;
  WriteOptionsStatement(circuit, text, &Options.RELTOL);
  Options.ABSTOL = 1e-9;
  WriteOptionsStatement(circuit, text, &Options.ABSTOL);
  // Only the value text is replaced: the lower-case names and the blanks around the second equals
  // sign stay. Rewriting ABSTOL also joins its continuation line to the statement, so the leading
  // plus sign is gone.
  EXPECT_EQ(text.Text(),
            "amplifier\n"
            ".options reltol=0.0001 itl4=40 abstol = 1e-09\n"
            "R1 1 0 1k\n"
            ".end\n");
  EXPECT_TRUE(text.Modified());
}

TEST_F(WriteOptionsTest, AnOptionNamedNowhereGetsAStatementBeforeTheEnd) {
  StringTextArea text("divider\n.OPTIONS ITL1=200\nR1 1 0 1k\n.END\n", true);
  Options.GMIN = 1e-10;
  WriteOptionsStatement(circuit, text, &Options.GMIN);
  // An existing .OPTIONS line that lacks the option is left as it was. The new statement goes
  // directly before .END.
  EXPECT_EQ(text.Text(), "divider\n.OPTIONS ITL1=200\nR1 1 0 1k\n.OPTIONS GMIN=1e-10\n.END\n");
}

TEST_F(WriteOptionsTest, PlacedStatementsOfASchematicAreRewritten) {
  circuit.text = nullptr;
  GridText& placed = *circuit.document.NewTextObject();
  placed.text = ".OPTIONS ITL1=100 RELTOL=.001";
  StringTextArea area;
  Options.ITL1 = 500;
  WriteOptionsStatement(circuit, area, &Options.ITL1);
  EXPECT_EQ(placed.text, ".OPTIONS ITL1=500 RELTOL=.001");
  EXPECT_EQ(area.Text(), "") << "the statement on the schematic held it";
  int unknown = 0;
  // An option is identified by the address of its field in Options, so the address of a local
  // variable matches none and nothing is written.
  WriteOptionsStatement(circuit, area, &unknown);
  EXPECT_EQ(area.Text(), "") << "no option lives there";
}

}  // namespace
