#include <gtest/gtest.h>

#include <cfenv>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/sparse_matrix.h"
#include "tests/engine/engine_fixture.h"

namespace {

using Position = std::pair<int, int>;

const double kOpampLevel1[10] = {1, 1, 3e-11, 2e5, 75, 125, 1e-3, 1e-9, 5e5, 5e5};
const double kOpampLevel2[10] = {2, 1, 3e-11, 2e5, 75, 125, 1e-3, 1e-9, 5e5, 5e5};
const double kSwitchModel[4] = {1, 1e6, 1, 0};

class DevicePasses : public EngineTest {
 protected:
  static ControlledSourceRecord& AddControlled(int kind, int cp, int cm, int op, int om, double gain) {
    auto* s = Devices.ControlledSourceList.AddNew<ControlledSourceRecord>();
    s->Kind = s->SourceKind = kind;
    s->ControlPlus = cp;
    s->ControlMinus = cm;
    s->OutputPlus = op;
    s->OutputMinus = om;
    s->Gain = gain;
    return *s;
  }

  // R, C, E, F, G, H, op-amps of levels 1 and 2 and the three switch kinds on
  // six nodes.
  static void BuildLinearFixture() {
    AddControlled(28, 1, 2, 3, 0, 2.0);                            // E, branch 7
    ControlledSourceRecord& f = AddControlled(27, 4, 0, 5, 6, 3);  // F, branch 8
    AddControlled(26, 1, 0, 2, 3, 1e-3);                           // G
    AddControlled(29, 5, 6, 4, 0, 50);                             // H, branches 9 and 10
    auto* o1 = Devices.OpampList.AddNew<OpampRecord>();
    o1->ModelValues = kOpampLevel1;
    o1->InPlus = 1, o1->InMinus = 2, o1->Output = 3, o1->StageGain = 1e-3;
    auto* o2 = Devices.OpampList.AddNew<OpampRecord>();
    o2->ModelValues = kOpampLevel2;
    o2->InPlus = 1, o2->InMinus = 2, o2->StageNode1 = 4, o2->StageNode2 = 5, o2->Output = 6, o2->StageGain = 1e-3;
    AddResistor(1, 2, 1e3);
    auto* vs = Devices.VoltageSwitchList.AddNew<VoltageSwitchRecord>();
    vs->ModelValues = kSwitchModel;
    vs->OutputPlus = 3, vs->OutputMinus = 4, vs->ControlPlus = 1, vs->ControlMinus = 2;
    auto* is = Devices.CurrentSwitchList.AddNew<CurrentSwitchRecord>();
    is->ModelValues = kSwitchModel;
    is->OutputPlus = 5, is->OutputMinus = 0, is->ControlSource = &f;
    auto* rs = Devices.SwitchList.AddNew<RangeSwitchRecord>();
    rs->OutputPlus = 6, rs->OutputMinus = 1, rs->ControlKind = 1, rs->Threshold1 = 1, rs->Threshold2 = 2;
    rs->OnConductance = 1, rs->OffConductance = 1e-9;
    AddCapacitor(2, 0, 1e-6);
  }
};

TEST_F(DevicePasses, GoldenReservationsOfTheLinearFamilies) {
  BuildLinearFixture();
  ASSERT_EQ(Prepare(6), 0);
  const std::vector<Position> golden = {
      // E: VCVS on branch 7
      {7, 1}, {7, 2}, {7, 3}, {7, 0}, {3, 7}, {0, 7},
      // F: CCCS sensing on branch 8
      {8, 4}, {8, 0}, {4, 8}, {0, 8}, {5, 8}, {6, 8},
      // G: VCCS
      {2, 1}, {2, 0}, {3, 1}, {3, 0},
      // H: CCVS on branches 9 and 10
      {9, 5}, {9, 6}, {5, 9}, {6, 9}, {10, 4}, {10, 0}, {4, 10}, {0, 10}, {10, 9},
      // op-amp level 1
      {3, 1}, {3, 2}, {0, 1}, {0, 2},
      // op-amp level 2: three stages
      {4, 1}, {4, 2}, {0, 1}, {0, 2}, {5, 4}, {5, 0}, {0, 4}, {0, 0}, {6, 5}, {6, 0}, {0, 5}, {0, 0},
      // resistor, voltage switch, current switch, range switch
      {1, 2}, {2, 1}, {1, 1}, {2, 2}, {3, 4}, {4, 3}, {3, 3}, {4, 4},
      {5, 0}, {0, 5}, {5, 5}, {0, 0}, {6, 1}, {1, 6}, {6, 6}, {1, 1},
      // capacitor
      {2, 0}, {0, 2}, {2, 2}, {0, 0},
  };
  const ReservationList& list = Engine.DcPair.Reservations;
  ASSERT_EQ(list.size(), golden.size());
  // A stamp on ground goes to a ground sink, never into a stored element.
  std::set<const double*> stored;
  for (const auto& [row, col] : golden)
    if (row != 0 && col != 0) stored.insert(GetMatrixElement(ActiveMatrix(), row, col));
  for (std::size_t i = 0; i < golden.size(); ++i) {
    const auto [row, col] = golden[i];
    if (row == 0 || col == 0)
      EXPECT_EQ(stored.count(list[i].Value), 0u) << "reservation " << i << " (" << row << "," << col << ")";
    else
      EXPECT_EQ(list[i].Value, GetMatrixElement(ActiveMatrix(), row, col))
          << "reservation " << i << " (" << row << "," << col << ")";
  }
  EXPECT_EQ(ReservationsConsumed(), static_cast<int>(golden.size()));
  EXPECT_EQ(LoadAllDevices(), 0);
  EXPECT_EQ(ReservationsConsumed(), static_cast<int>(golden.size()));
  // Another initialisation reserves afresh instead of doubling the list.
  ASSERT_EQ(InitAnalogEngine(1, Engine.DcPair), 0);
  EXPECT_EQ(Engine.DcPair.Reservations.size(), golden.size());
}

int laplaceLoads = 0;
int SetupTwoElements() {
  if (const int s = ReserveMatrixElement(1, 1)) return s;
  return ReserveMatrixElement(2, 2);
}
int LoadTwoElements() {
  ++laplaceLoads;
  StampNext(0);
  StampNext(0);
  return 0;
}

TEST_F(DevicePasses, StructurePassStepsOverSkippedFamilies) {
  laplaceLoads = 0;
  SetFamilyHooks(FamilySlot::LaplaceSources, SetupTwoElements, LoadTwoElements);
  Devices.LaplaceSourceList.AddNew<DeviceRecord>()->Kind = 31;
  AddResistor(1, 2, 1e3);
  AddResistor(2, 0, 1e3);
  ASSERT_EQ(Prepare(2), 0);
  EXPECT_EQ(laplaceLoads, 0);
  EXPECT_EQ(ReservationsConsumed(), 10);
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_EQ(laplaceLoads, 1);
  EXPECT_EQ(ReservationsConsumed(), 10);
}

TEST_F(DevicePasses, GroundElementsGoToTheSink) {
  AddSource(1, 0, 1.0);
  AddResistor(1, 0, 100);
  ASSERT_EQ(Prepare(1), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_DOUBLE_EQ(Engine.Solution[1], 1.0);
  EXPECT_DOUBLE_EQ(Engine.Solution[2], -0.01);
}

TEST_F(DevicePasses, InitialConditionPullOnlyWithoutUic) {
  AddSource(1, 0, 1.0);
  AddResistor(1, 2, 1e3);
  AddResistor(2, 0, 1e3);
  Engine.InitialConditionTable.push_back({'V', 0.2, 0, 2, 0});
  Engine.InitialConditionTable.push_back({'I', 1.0, 0, 2, 0});
  Engine.HasInitialConditions = 1;
  ASSERT_EQ(Prepare(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  // The 1e6 S pull holds node 2 at 0.2 V (within the pull's weakness); the
  // 'I' entry draws 1 A out of node 2 and is carried by the pull as well.
  EXPECT_NEAR(Engine.Solution[2], 0.2 - 1.0 / 1e6, 1e-5);
  Engine.UseInitialConditions = 1;
  Engine.DcKind = DcSweepPoint;
  Engine.InitState = InitJunction;
  ASSERT_EQ(NewtonSolve(nullptr, 100, 0), 0);
  EXPECT_NEAR(Engine.Solution[2], 0.5, 1e-9);
}

TEST_F(DevicePasses, FloatingPointFlagsRaisedBeforeALoadDoNotFailIt) {
  AddSource(1, 0, 1.0);
  AddResistor(1, 0, 1e3);
  ASSERT_EQ(Prepare(1), 0);
  std::feraiseexcept(FE_DIVBYZERO | FE_UNDERFLOW);
  EXPECT_EQ(LoadAllDevices(), 0);
  std::feraiseexcept(FE_OVERFLOW);
  EXPECT_EQ(OperatingPoint(), 0);
  EXPECT_NEAR(Engine.Solution[1], 1.0, 1e-12);
}

// A model's own arithmetic may raise flags (an exponential that underflows, a
// comparison with a solution that overflowed): they are left to the time
// loop's re-ordering retry and never fail the pass as an expression's error.
TEST_F(DevicePasses, FloatingPointFlagsRaisedByAFamilyLoadDoNotFailIt) {
  AddSource(1, 0, 1.0);
  AddResistor(1, 0, 1e3);
  SetFamilyHooks(FamilySlot::Diodes, nullptr, [] {
    std::feraiseexcept(FE_INVALID | FE_UNDERFLOW);
    return 0;
  });
  ASSERT_EQ(Prepare(1), 0);
  EXPECT_EQ(LoadAllDevices(), 0);
  EXPECT_EQ(OperatingPoint(), 0);
  EXPECT_NEAR(Engine.Solution[1], 1.0, 1e-12);
  ClearFamilyHooks();
}

TEST_F(DevicePasses, VcvsGainIsExactAfterOneSolve) {
  AddSource(1, 0, 0.3);
  auto* e = Devices.ControlledSourceList.AddNew<ControlledSourceRecord>();
  e->Kind = e->SourceKind = 28;
  e->ControlPlus = 1, e->OutputPlus = 2, e->Gain = 10;
  AddResistor(2, 0, 1e3);
  ASSERT_EQ(Prepare(2), 0);
  ASSERT_EQ(OperatingPoint(), 0);
  EXPECT_EQ(Engine.Solution[2] - Engine.Solution[0], 10 * Engine.Solution[1]);
}

}  // namespace

namespace {

int setupDoneSeen = -1;
int NoteSetupDone() {
  setupDoneSeen = Engine.SetupDone;
  return 0;
}

TEST_F(DevicePasses, StructurePassLoadsSeeSetupNotDone) {
  SetFamilyHooks(FamilySlot::MosfetLevels1To3, nullptr, NoteSetupDone);
  AddResistor(1, 0, 1e3);
  ASSERT_EQ(Prepare(1), 0);
  EXPECT_EQ(setupDoneSeen, 0);
  EXPECT_EQ(Engine.SetupDone, 1);
  ASSERT_EQ(LoadAllDevices(), 0);
  EXPECT_EQ(setupDoneSeen, 1);
}

}  // namespace
