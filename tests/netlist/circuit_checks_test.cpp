// The connection check of a built circuit: strict counting of analog pins,
// and analog nodes that only O devices touch.

#include <gtest/gtest.h>

#include <string>

#include "core/option_bits.h"
#include "core/status_codes.h"
#include "engine/device_lists.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "expr/expression_engine.h"
#include "netlist/netlist_build.h"
#include "spice_test_circuit.h"

namespace {

class ConnectionCheck : public ::testing::Test, public SpiceReaderFixture {
 protected:
  ConnectionCheck() : previousBits_(OptionBits) { InstallExpressionEngine(); }
  ~ConnectionCheck() override {
    // OptionBits is global and outlives the test, so the value saved by the constructor goes back.
    OptionBits = previousBits_;
    ResetSimulationData();
    ResetEngineState();
  }

  int Build(const std::string& deck, bool strict) {
    // Bit 0x10 turns strict pin counting on. Both branches start from the saved bits, so the other
    // options stay as they were and an earlier Build has no effect.
    OptionBits = strict ? (previousBits_ | 0x10) : (previousBits_ & ~0x10);
    NetlistBuildSettings settings;
    // A SPICE deck's first line is its title, so this filler keeps the first element from being
    // taken as one. The deck must end in a newline, or .END would join its last line.
    circuit.deck.SetText("connections\n" + deck + ".END\n");
    circuit.title = "deck.cir";
    return BuildNetlist(circuit, settings);
  }

  std::string LastMessage() const {
    if (dialog.Messages().empty()) return "(no message)";
    const std::string& text = dialog.Messages().back().text;
    return text.substr(0, text.find('\n'));
  }

 private:
  int previousBits_;
};

// Node 1 has three pins, but node 2 has only the one from R2.
constexpr const char* kDanglingResistor = "V1 1 0 5\nR1 1 0 1k\nR2 1 2 1k\n";

TEST_F(ConnectionCheck, StrictCountingRefusesANodeWithOnePin) {
  EXPECT_EQ(Build(kDanglingResistor, true), status::kAlreadyReported);
  EXPECT_EQ(LastMessage(), "Less than two connections at analog node 2.");
}

TEST_F(ConnectionCheck, WithoutStrictCountingOnePinIsEnough) {
  EXPECT_EQ(Build(kDanglingResistor, false), status::kOk) << LastMessage();
}

TEST_F(ConnectionCheck, AnAnalogNodeOfAnODeviceAloneIsRefused) {
  // Only O1 touches SENSE. Strict counting is off, so the refusal does not depend on that bit.
  EXPECT_EQ(Build("V1 1 0 5\nR1 1 0 1k\nO1 SENSE 0 DOUT DGTLNET=D IOM\n"
                  ".MODEL DOUT DOUTPUT ()\n.MODEL IOM UIO ()\n",
                  false),
            status::kAlreadyReported);
  EXPECT_EQ(LastMessage(), "No connections on O Device analog node 'SENSE'.");
}

TEST_F(ConnectionCheck, APartNamedLikeANodeIsWarnedAbout) {
  // Node R2 joins two resistors and is well connected, which leaves the shared name as the one
  // thing to report.
  EXPECT_EQ(Build("V1 1 0 5\nR1 1 R2 1k\nR2 R2 0 1k\n", false), status::kOk);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(LastMessage(), "Part and node have the same name.");
}

TEST_F(ConnectionCheck, AWindingOnACoreNeedsOneTurnAtLeast) {
  // This string hides the fixture's circuit member inside the test; Build still fills the member.
  // K1 puts L1 on core KC, so 0.5 counts as turns and falls below 1.
  const std::string circuit = "I1 0 1 1m\nR1 1 0 1k\nK1 L1 1 KC\n.MODEL KC CORE ()\n";
  EXPECT_EQ(Build(circuit + "L1 1 0 0.5\n", false), status::kAlreadyReported);
  EXPECT_EQ(LastMessage(), "Number of turns must be >=1.0");
}

TEST_F(ConnectionCheck, AWindingKeepsItsValueAsItsTurns) {
  EXPECT_EQ(Build("I1 0 1 1m\nR1 1 0 1k\nK1 L1 1 KC\n.MODEL KC CORE ()\nL1 1 0 20\n", false), status::kOk)
      << LastMessage();
  // Stops the test on an empty list before Head() is dereferenced.
  ASSERT_EQ(Devices.InductorList.Count(), 1);
  EXPECT_EQ(static_cast<const InductorRecord&>(*Devices.InductorList.Records.Head()).Turns, 20.0);
}

}  // namespace
