// The step bounds a load pass leaves for the transient loop: with the families
// installed, a circuit without cores or interfaces bounds nothing, so the time
// step is free to grow.

#include "tests/devices/device_fixture.h"

namespace {

using StepBounds = DeviceTest;

TEST_F(StepBounds, LoadPassWithoutCoresOrInterfacesLeavesTheStepUnbounded) {
  AddSource(1, 0, 1.0);
  AddResistor(1, 2, 1e3);
  AddResistor(2, 0, 1e3);
  ASSERT_EQ(PrepareDevices(2), 0);
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_EQ(Engine.CoreStepFactor, 1e30);
  EXPECT_EQ(Engine.DigitalStepFactor, 1e30);
}

}  // namespace
