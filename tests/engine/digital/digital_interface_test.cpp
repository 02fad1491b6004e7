/*
 * Exercises the border between the digital engine and the analog solution: ADC and DAC codes,
 * output resistances that move between states, and the decision whether an analog solve is needed.
 * Tests write voltages, times and flags straight into the shared Engine state, call the step
 * functions in sequence and read the results from Interfaces and the event list. A circuit has to
 * be built first, because that creates the interface records.
 */
#include <gtest/gtest.h>

#include "engine/digital/analog_digital.h"
#include "tests/engine/digital/digital_fixture.h"

namespace {

using namespace digital_kind;
using namespace digital_state;

class Interfaces_ : public DigitalTest {};

// ADC pins: input 1, reference 2, ground 0; convert 3, status 4, over-range
// 5; data bits 6..13 with the last pin the least significant.
DigitalPartSpec Adc() {
  DigitalPartSpec adc;
  adc.kind = kAdc;
  adc.pins = {1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  adc.firstCount = 8;
  adc.timing = {1e-9, 1e-9, 1e-9, 0, 0, 0, 1e-9, 1e-9, 1e-9};
  return adc;
}

TEST_F(Interfaces_, EightBitAdcConvertsHalfTheReferenceTo128) {
  ASSERT_EQ(Build(13, {Adc()}), 0);
  // Solution is indexed by node number, so its vectors must cover all 13 nodes before the voltages
  // are written.
  AllocateEngineVectors(13);
  Engine.Solution[1] = 2.5;
  Engine.Solution[2] = 5.0;
  // In this pass the conversion happens although the test sets no convertFlag. The code is 2.5 /
  // 5.0 * 256 = 128.
  Engine.OperatingPointPass = 1;
  ASSERT_EQ(RunAdcConversions(), 0);
  EXPECT_EQ(Interfaces.adcs[0].code, 128);
  Engine.OperatingPointPass = 0;
  // 6 V lies above the 5 V reference, so the code stops at 255 and over-range goes high. The last
  // data bit rises too, since 128 ends in 0 and 255 in 1.
  Engine.Solution[1] = 6.0;
  Interfaces.adcs[0].convertFlag = 1;
  ASSERT_EQ(RunAdcConversions(), 0);
  EXPECT_EQ(Interfaces.adcs[0].code, 255);
  EXPECT_EQ(PendingOf(5), (std::vector<std::pair<uint32_t, int>>{{NsTick(1), kHigh}}));
  EXPECT_EQ(PendingOf(13), (std::vector<std::pair<uint32_t, int>>{{NsTick(1), kHigh}}));
}

TEST_F(Interfaces_, DtoaResistancesMoveOverTheSwitchingTime) {
  DigitalPartSpec dtoa;
  dtoa.kind = kDtoa;
  dtoa.pins = {2, 3, 4, 1};
  // Each state gives its letter, switching time, rlo and rhi.
  dtoa.dtoaStates = {{'0', 3.5e-9, 7.13, 389}, {'1', 3.5e-9, 467, 200}, {'X', 3.5e-9, 42.9, 116}};
  ASSERT_EQ(Build(4, {Stim({1}, "0 0 10ns 1", "1"), dtoa}), 0);
  ASSERT_EQ(AdvanceDigitalTo(NsTick(5)), 0);
  Engine.CurrentTime = 5e-9;
  ASSERT_EQ(StartDtoaTransitions(), 0);
  LoadDtoaResistances();
  EXPECT_DOUBLE_EQ(Interfaces.dtoas[0].rlo, 7.13);
  ASSERT_EQ(AdvanceDigitalTo(NsTick(10)), 0);
  EXPECT_EQ(Engine.DtoaStateChanged, 1);
  Engine.CurrentTime = 10e-9;
  ASSERT_EQ(StartDtoaTransitions(), 0);
  // The change starts at 10 ns and takes 3.5 ns, so 11.75 ns is its midpoint and both resistances
  // are the mean of old and new. The step limit holds during the move and is gone at 14 ns, after
  // the end at 13.5 ns.
  Engine.CurrentTime = 11.75e-9;
  ASSERT_EQ(StartDtoaTransitions(), 0);
  LoadDtoaResistances();
  EXPECT_NEAR(Interfaces.dtoas[0].rlo, (7.13 + 467) / 2, 1e-9);
  EXPECT_NEAR(Interfaces.dtoas[0].rhi, (389 + 200) / 2.0, 1e-9);
  EXPECT_EQ(Interfaces.dtoaStepLimited, 1);
  EXPECT_NEAR(Interfaces.dtoaStepLimit, 0.05 * 3.5e-9, 1e-20);
  Engine.CurrentTime = 14e-9;
  ASSERT_EQ(StartDtoaTransitions(), 0);
  LoadDtoaResistances();
  EXPECT_DOUBLE_EQ(Interfaces.dtoas[0].rlo, 467);
  EXPECT_EQ(Interfaces.dtoaStepLimited, 0);
}

TEST_F(Interfaces_, ClockDrivingOnlyGatesAsksForNoAnalogSolve) {
  ASSERT_EQ(Build(3, {Stim({1}, "0 0 REPEAT 5 TIMES +5ns 1 +5ns 0 ENDREPEAT", "1"),
                      Device(kInv, {1, 2}, GateTiming(1, 1)), Device(kAnd, {1, 2, 3}, GateTiming(1, 1))}),
            0);
  uint32_t tick = 0;
  int solves = 0;
  while (NextDigitalTick(tick)) {
    Engine.CurrentTick = tick;
    // It starts as true, so the step itself has to clear it; otherwise the tick counts as a solve.
    bool analogAgain = true;
    ASSERT_EQ(DigitalNewtonStep(analogAgain), 0);
    solves += analogAgain;
    AcceptDigitalPoint();
  }
  EXPECT_EQ(solves, 0);
  EXPECT_EQ(Engine.DigitalPhase, 0);
}

TEST_F(Interfaces_, DacBitAtXAddsHalfItsWeight) {
  DigitalPartSpec dac;
  dac.kind = kDac;
  dac.pins = {0, 0, 0, 1, 2};
  dac.firstCount = 2;
  ASSERT_EQ(Build(2, {dac}), 0);
  // States are set directly, without events. In half-LSB units bit 1 high adds 4 and bit 0 would
  // add 2, so X adds 1 and the code is 5.
  Digital.NodeState[1] = MakeState(kHigh, 63);
  Digital.NodeState[2] = MakeState(kUnknown, 63);
  ReadDacInputCodes();
  EXPECT_EQ(Interfaces.dacs[0].inputCode, 4 + 1);  // half-LSB units: bit 1 high, bit 0 X
}

TEST_F(Interfaces_, PartsWithoutAnEvaluatorAreWarned) {
  DigitalPartSpec rom = Device(kRom, {1, 2});
  rom.part = Part("U_ROM");
  // The build still succeeds; the part only causes a warning in the log.
  ASSERT_EQ(Build(2, {rom}), 0);
  EXPECT_NE(log_.Text().find("no model for this part"), std::string::npos) << log_.Text();
}

}  // namespace
