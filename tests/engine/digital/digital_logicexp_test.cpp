/*
 * Checks that logic expression text is parsed into assignments and evaluated as the inputs change.
 * Each test gives only the text; the shared two-bit stimulus steps A and B through 00, 10, 11 and
 * 01.
 */
#include <gtest/gtest.h>

#include "engine/digital/logic_expression.h"
#include "tests/engine/digital/digital_fixture.h"

namespace {

using namespace digital_state;

class Logicexp : public DigitalTest {
 protected:
  // Inputs A and B on nodes 1 and 2 (driven by a two-bit stimulus), output Y
  // on node 3.
  int BuildLogic(const std::string& text) {
    DigitalPartSpec logic = Device(digital_kind::kLogicexp, {1, 2, 3}, GateTiming(1, 1));
    logic.part = Part("U_LOGIC");
    logic.firstCount = 2;
    logic.secondCount = 1;
    logic.pinNames = {"A", "B", "Y"};
    logic.text = text;
    return Build(3, {Stim({1, 2}, "0 00 10ns 10 20ns 11 30ns 01", "11"), logic});
  }
  // Reading also advances the run, so a test asks for its times in rising order.
  int YAt(double ns) {
    EXPECT_EQ(AdvanceDigitalTo(NsTick(ns)), 0);
    return LevelOf(Digital.NodeState[3]);
  }
};

TEST_F(Logicexp, OneAssignmentComputesTheOutput) {
  ASSERT_EQ(BuildLogic("LOGIC: Y = {A & B}"), 0);
  // The stimulus is device 1 and the logic part device 2. The cast is unchecked, so the index must
  // match the order of the parts.
  const auto& record = static_cast<const LogicexpRecord&>(*Digital.DeviceAux[2]);
  EXPECT_EQ(record.assignments.size(), 1u);
  EXPECT_EQ(YAt(15), kLow);
  EXPECT_EQ(YAt(25), kHigh);
  EXPECT_EQ(YAt(35), kLow);
}

TEST_F(Logicexp, TemporariesRunInTextOrder) {
  ASSERT_EQ(BuildLogic("LOGIC: T = {A & B} Y = {~T}"), 0);
  EXPECT_EQ(YAt(15), kHigh);
  EXPECT_EQ(YAt(25), kLow);
}

TEST_F(Logicexp, Errors) {
  // Assigning to an input and leaving out the LOGIC: heading return the same status; only the log
  // tells them apart.
  EXPECT_EQ(BuildLogic("LOGIC: A = {B}"), 15055);
  EXPECT_TRUE(Reported(13222)) << log_.Text();
  EXPECT_EQ(BuildLogic("Y = {A}"), 15055);
  EXPECT_TRUE(Reported(13221)) << log_.Text();
}

}  // namespace
