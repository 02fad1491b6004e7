/*
 * Checks the rules the device families share: where their state blocks start, which voltages a
 * load pass reads, how the predictor extrapolates, and how first-point states, power and limited
 * junctions are recorded. The tests write directly into the global Devices lists and the global
 * Engine and then call the helpers on them, without solving a circuit. Because those globals
 * outlive a test, the fixture resets them before and after each one.
 */
#include "devices/device_conventions.h"

#include <gtest/gtest.h>

namespace {

class DeviceConventions : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ClearAllDeviceLists();
    Devices.DiodeList.PowerRequest = 0;
    ResetEngineState();
  }
  static void Add(DeviceList& list, int count) {
    for (int i = 0; i < count; ++i) list.AddNew<DeviceRecord>();
  }
};

// A group is four slots, and a device takes one group as a capacitor, inductor or diode, two as a
// JFET, three as a GaAsFET, five as a BJT and seven as a MOSFET. Two capacitors thus end at slot
// 8, and the two GaAsFETs fill 32 to 55.
TEST_F(DeviceConventions, StateBlocksFollowTheFamilyOrder) {
  Add(Devices.CapacitorList, 2);
  Add(Devices.InductorList, 1);
  Add(Devices.DiodeList, 3);
  Add(Devices.JfetList, 1);
  Add(Devices.GaAsFetList, 2);
  Add(Devices.BjtList, 1);
  Add(Devices.MosfetList, 1);
  EXPECT_EQ(FirstStateSlot(StateFamily::Capacitors), 0);
  EXPECT_EQ(FirstStateSlot(StateFamily::Inductors), 8);
  EXPECT_EQ(FirstStateSlot(StateFamily::Diodes), 12);
  EXPECT_EQ(FirstStateSlot(StateFamily::Jfets), 24);
  EXPECT_EQ(FirstStateSlot(StateFamily::GaAsFets), 32);
  EXPECT_EQ(FirstStateSlot(StateFamily::Bjts), 56);
  EXPECT_EQ(FirstStateSlot(StateFamily::Mosfets), 76);
  EXPECT_EQ(CountStateGroups(), 2 + 1 + 3 + 2 + 6 + 5 + 7);
}

// The off flag changes the choice in InitFix, where an off device is held at zero, and is ignored
// in InitFloat.
TEST_F(DeviceConventions, VoltageSourceByInitState) {
  struct Case {
    int initState;
    bool off;
    VoltageSource source;
  };
  const Case cases[] = {
      {InitFloat, false, VoltageSource::Solution},      {InitFloat, true, VoltageSource::Solution},
      {InitJunction, true, VoltageSource::StartValues}, {InitFix, true, VoltageSource::Zero},
      {InitFix, false, VoltageSource::Solution},        {InitSmallSignal, false, VoltageSource::Stored},
      {InitTransient, false, VoltageSource::Stored},    {InitPredict, false, VoltageSource::Predicted},
  };
  for (const Case& c : cases) {
    Engine.InitState = c.initState;
    EXPECT_EQ(JunctionVoltageSource(c.off), c.source) << c.initState << " off " << c.off;
  }
}

TEST_F(DeviceConventions, PredictorExtrapolatesTheLastTwoPoints) {
  AllocateEngineVectors(2);
  Engine.AcceptedSolution[1] = 2.0;
  Engine.AcceptedSolution[2] = 0.5;
  Engine.OlderAcceptedSolution[1] = 1.0;
  Engine.StepRatio = 0.5;
  Engine.StepRatioPlusOne = 1.5;
  // Each node is extrapolated as 1.5 times the accepted value minus 0.5 times the older one: 1.5 *
  // (2 - 0.5) - 0.5 * (1 - 0) = 1.75.
  EXPECT_DOUBLE_EQ(PredictedVoltage(1, 2), 1.5 * 1.5 - 0.5 * 1.0);
  EXPECT_DOUBLE_EQ(AcceptedVoltage(1, 0), 2.0);
}

TEST_F(DeviceConventions, FirstPointCopiesAndPower) {
  Engine.StateGroupCount = 2;
  AllocateEngineVectors(1);
  Engine.ChargeStates[0] = 3;
  Engine.ChargeStates[4] = 5;
  Engine.CurrentStates[4] = 7;
  // Copies the first slot of each four-slot group into the second, so 0 goes to 1 and 4 goes to 5.
  CopyFirstPointCharges(0, 2);
  CopyFirstPointCurrents(0, 2);
  EXPECT_EQ(Engine.ChargeStates[1], 3);
  EXPECT_EQ(Engine.ChargeStates[5], 5);
  EXPECT_EQ(Engine.CurrentStates[5], 7);

  DevicePower kept;
  int state = kConducting;
  AccountDevicePower(Devices.DiodeList, {0.2, 0.01}, kept, state);
  EXPECT_EQ(state, kConducting);  // no power asked for
  EXPECT_EQ(Engine.DissipatedPower, 0);
  Devices.DiodeList.PowerRequest = 1;
  AccountDevicePower(Devices.DiodeList, {0.2, 0.01}, kept, state);
  EXPECT_EQ(state, kDissipating);
  EXPECT_EQ(kept.Dissipated, 0.2);
  EXPECT_EQ(Engine.StoredPower, 0.01);
}

TEST_F(DeviceConventions, LimitedJunctionIsRecorded) {
  DeviceRecord device;
  NoteLimitedJunction(device, 14);
  EXPECT_EQ(Engine.NonConvergenceCount, 1);
  EXPECT_EQ(Engine.NonConvergenceRecordCount, 1);
}

}  // namespace
