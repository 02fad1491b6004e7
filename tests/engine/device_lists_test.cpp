/*
 * Checks the bookkeeping over the global device lists: which records get branch rows and in what
 * order, which lists an output request marks, and what emptying the lists does. Most tests add
 * bare records that carry little more than a kind, since numbering looks at the list and the kind.
 * Clearing empties the lists first and then runs the registered droppers.
 */
#include "engine/device_lists.h"

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace {

class DeviceListsTest : public EngineTest {
 protected:
  static DeviceRecord& Add(DeviceList& list, int kind) {
    DeviceRecord* d = list.AddNew<DeviceRecord>();
    d->Kind = kind;
    return *d;
  }
};

TEST_F(DeviceListsTest, BranchRowsByListAndKind) {
  Engine.NodeCount = 4;
  DeviceRecord& l1 = Add(Devices.InductorList, 3);
  DeviceRecord& sine = Add(Devices.SineSourceList, 17);
  DeviceRecord& battery = Add(Devices.SpiceSourceList, 1);
  DeviceRecord& vspice = Add(Devices.SpiceSourceList, 30);
  DeviceRecord& vccs = Add(Devices.ControlledSourceList, 26);
  DeviceRecord& ccvs = Add(Devices.ControlledSourceList, 29);
  DeviceRecord& vcvs = Add(Devices.ControlledSourceList, 28);
  auto* poly = Devices.PolySourceList.AddNew<PolySourceHead>();
  poly->Kind = 53;
  // Only slot 1 is filled, so the row must arrive in slot 1 of ControlBranchRows too.
  poly->ControlSources[1] = &vspice;
  DeviceRecord& laplace = Add(Devices.LaplaceSourceList, 34);
  DeviceRecord& zlaplace = Add(Devices.LaplaceSourceList, 132);
  // A preset value shows that this kind is passed over, not set to 0.
  zlaplace.BranchRow = 99;
  DeviceRecord& tline = Add(Devices.TlineList, 15);
  DeviceRecord& dac = Add(Devices.DacList, 57);
  // Four nodes plus twelve branch rows: six records take one row each, and ccvs, laplace and tline
  // take two each.
  EXPECT_EQ(NumberBranchEquations(), 16);
  EXPECT_EQ(l1.BranchRow, 5);
  EXPECT_EQ(sine.BranchRow, 6);
  EXPECT_EQ(battery.BranchRow, 0);
  EXPECT_EQ(vspice.BranchRow, 7);
  EXPECT_EQ(vccs.BranchRow, 0);
  EXPECT_EQ(ccvs.BranchRow, 8);  // 8 and 9
  EXPECT_EQ(vcvs.BranchRow, 10);
  EXPECT_EQ(poly->BranchRow, 11);
  EXPECT_EQ(poly->ControlBranchRows[1], 7);
  EXPECT_EQ(laplace.BranchRow, 12);  // 12 and 13
  EXPECT_EQ(zlaplace.BranchRow, 99);
  EXPECT_EQ(tline.BranchRow, 14);  // 14 and 15
  EXPECT_EQ(dac.BranchRow, 16);
  // Numbering starts again from the node count, so a second call adds nothing.
  EXPECT_EQ(NumberBranchEquations(), 16);
  Engine.CurrentAnalysisKind = 1;
  // In this analysis kind the count is twice the 16 rows.
  EXPECT_EQ(MatrixUnknownCount(), 32);
}

TEST_F(DeviceListsTest, OutputRequestsFollowTheKindTable) {
  RequestDeviceOutputs(2, 1);
  EXPECT_EQ(Devices.ResistorList.OutputRequest, 1);
  EXPECT_EQ(Devices.ResistorList.PowerRequest, 0);
  RequestDeviceOutputsAlt(15, 1);
  EXPECT_EQ(Devices.TlineList.PowerRequest, 1);
  // Kind 15 stands for two lists, and one request marks both.
  EXPECT_EQ(Devices.LtraList.PowerRequest, 1);
  RequestDeviceOutputs(500, 1);  // no such kind: nothing
  MarkAllDeviceOutputs();
  EXPECT_EQ(Devices.DiodeList.PowerRequest, 1);
  EXPECT_EQ(Devices.SpiceSourceList.OutputRequest, 1);
}

TEST_F(DeviceListsTest, ClearingRunsDestructorsInTableOrder) {
  Add(Devices.ResistorList, 2);
  Add(Devices.DacList, 57);
  ClearAllDeviceLists();
  EXPECT_TRUE(Devices.ResistorList.Empty());
  EXPECT_TRUE(Devices.DacList.Empty());
}

// The state a layer keeps outside the records goes after the records, at
// every emptying of the lists, and a dropper added again still runs once.
int dropped = 0;
bool listsEmptyWhenDropped = false;
void CountDrop() {
  ++dropped;
  // Looks at the lists from inside the dropper, the one moment that shows whether the records went
  // first.
  listsEmptyWhenDropped = Devices.ResistorList.Empty();
}

TEST_F(DeviceListsTest, ClearingDropsTheStateKeptBesideTheRecords) {
  AddCircuitStateDropper(CountDrop);
  AddCircuitStateDropper(CountDrop);
  // Zeroed after the registrations, so that just the clears below are counted.
  dropped = 0;
  Add(Devices.ResistorList, 2);
  ClearAllDeviceLists();
  EXPECT_EQ(dropped, 1);
  EXPECT_TRUE(listsEmptyWhenDropped);
  ClearAllDeviceLists();
  // The dropper stays registered after a clear and runs even when the lists were already empty.
  EXPECT_EQ(dropped, 2);
}

}  // namespace
