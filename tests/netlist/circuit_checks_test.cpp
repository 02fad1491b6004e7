// The connection check of a built circuit: strict counting of analog pins,
// and analog nodes that only O devices touch.

#include <gtest/gtest.h>

#include <string>

#include "core/option_bits.h"
#include "core/status_codes.h"
#include "engine/device_lists.h"
#include "engine/engine_state.h"
#include "expr/expression_engine.h"
#include "netlist/netlist_build.h"
#include "spice_test_circuit.h"

namespace {

class ConnectionCheck : public ::testing::Test, public SpiceReaderFixture {
 protected:
  ConnectionCheck() : previousBits_(OptionBits) { InstallExpressionEngine(); }
  ~ConnectionCheck() override {
    OptionBits = previousBits_;
    ResetSimulationData();
    ResetEngineState();
  }

  int Build(const std::string& deck, bool strict) {
    OptionBits = strict ? (previousBits_ | 0x10) : (previousBits_ & ~0x10);
    NetlistBuildSettings settings;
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

constexpr const char* kDanglingResistor = "V1 1 0 5\nR1 1 0 1k\nR2 1 2 1k\n";

TEST_F(ConnectionCheck, StrictCountingRefusesANodeWithOnePin) {
  EXPECT_EQ(Build(kDanglingResistor, true), status::kAlreadyReported);
  EXPECT_EQ(LastMessage(), "Less than two connections at analog node 2.");
}

TEST_F(ConnectionCheck, WithoutStrictCountingOnePinIsEnough) {
  EXPECT_EQ(Build(kDanglingResistor, false), status::kOk) << LastMessage();
}

TEST_F(ConnectionCheck, AnAnalogNodeOfAnODeviceAloneIsRefused) {
  EXPECT_EQ(Build("V1 1 0 5\nR1 1 0 1k\nO1 SENSE 0 DOUT DGTLNET=D IOM\n"
                  ".MODEL DOUT DOUTPUT ()\n.MODEL IOM UIO ()\n",
                  false),
            status::kAlreadyReported);
  EXPECT_EQ(LastMessage(), "No connections on O Device analog node 'SENSE'.");
}

TEST_F(ConnectionCheck, APartNamedLikeANodeIsWarnedAbout) {
  EXPECT_EQ(Build("V1 1 0 5\nR1 1 R2 1k\nR2 R2 0 1k\n", false), status::kOk);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(LastMessage(), "Part and node have the same name.");
}

}  // namespace
