#include "engine/device_passes.h"

#include <iterator>

#include "core/analysis_kinds.h"
#include "core/status_codes.h"
#include "engine/engine_state.h"
#include "expr/math_errors.h"
#include "engine/linear_devices.h"
#include "engine/matrix_reservation.h"
#include "engine/transient_device_hooks.h"

namespace {

struct FamilyHooks {
  FamilySetup setup = nullptr;
  FamilyLoad load = nullptr;
};

constexpr int kSlotCount = static_cast<int>(FamilySlot::Count);
FamilyHooks hooks[kSlotCount];
void (*mosfetHistoryShift)() = nullptr;

void DeriveLoadFlags() {
  EngineState& e = Engine;
  e.UseNodeVoltages = !((e.LoadMode == LoadDc && e.InitState == InitJunction) ||
                        (e.UseInitialConditions && e.InitState == InitTransient));
  e.TransientOrAc = e.LoadMode == LoadTransient || e.LoadMode == LoadAc;
  e.TransientOpWithUic = e.DcKind == DcTransientOp && e.UseInitialConditions;
  e.TransientOpOrSmallSignal =
      e.LoadMode == LoadTransient || e.DcKind == DcTransientOp || e.InitState == InitSmallSignal;
  e.InitTransientWithUic = e.InitState == InitTransient && e.UseInitialConditions;
  e.InitTransientOrPredict = e.InitState == InitTransient || e.InitState == InitPredict;
  e.ComputeCharges = e.TransientOrAc || e.TransientOpWithUic || e.InitState == InitSmallSignal;
}

// When the load pass runs a family's load.
enum class LoadRule {
  kAlways,
  // Only when its device list holds devices.
  kIfListHolds,
  // The MOSFET levels share one list, and each level's load walks all of it
  // for its own devices. Every MOSFET reserves elements, so a level whose
  // set-up reserved none has no device, and its walk is spared.
  kIfReserved,
  // When its list holds devices, but not in the pass right after the set-up:
  // its reservations are then stepped over, so that the families after it
  // stay aligned.
  kNotAfterSetup,
  kOperatingPointOnly,
};

// What a failing load does.
enum class OnFailure {
  kGoOn,  // the pass goes on (the family reports its own faults)
  kStop,  // the pass ends with the status
  // The pass goes on to the end of this family and ends when a load of the
  // pass so far raised the load error flag.
  kStopOnLoadError,
};

// A load that cannot fail, as a row's load.
int Loaded(void (*load)()) {
  load();
  return 0;
}

// One row per family, in the order of both passes: the load stamps the
// reservations of the set-up by position, so both walk this one list. A row
// with a slot takes its functions from the hooks the device library installed.
struct FamilyRow {
  FamilySlot slot = FamilySlot::Count;
  FamilySetup setup = nullptr;
  FamilyLoad load = nullptr;
  LoadRule rule = LoadRule::kAlways;
  OnFailure onFailure = OnFailure::kGoOn;
  const DeviceList* list = nullptr;
};

using S = FamilySlot;
const FamilyRow kFamilyRows[] = {
    {S::Diodes},
    {S::LossyLines, nullptr, nullptr, LoadRule::kIfListHolds, OnFailure::kStop, &Devices.LtraList},
    {S::Count, SetupControlledSources, [] { return Loaded(LoadControlledSources); }},
    {S::PolySources},
    {S::LaplaceSources, nullptr, nullptr, LoadRule::kNotAfterSetup, OnFailure::kStop, &Devices.LaplaceSourceList},
    {S::LaplaceTableSources, nullptr, nullptr, LoadRule::kNotAfterSetup, OnFailure::kStop,
     &Devices.LaplaceTableList},
    {S::FunctionSources, nullptr, nullptr, LoadRule::kIfListHolds, OnFailure::kStop, &Devices.FunctionSourceList},
    {S::SampleHolds, nullptr, nullptr, LoadRule::kAlways, OnFailure::kStop},
    {S::TableSources},
    {S::Bjts, nullptr, nullptr, LoadRule::kAlways, OnFailure::kStopOnLoadError},
    {S::Count, SetupOpamps, [] { return Loaded(LoadOpamps); }},
    {S::MosfetLevels1To3},
    {S::MosfetLevels4And5, nullptr, nullptr, LoadRule::kIfReserved},
    {S::MosfetLevel8, nullptr, nullptr, LoadRule::kIfReserved},
    {S::Jfets},
    {S::GaAsFets},
    {S::Tlines},
    {S::IndependentSources},
    {S::DtoaResistances},
    {S::Count, SetupResistors, LoadResistors, LoadRule::kAlways, OnFailure::kStop},
    {S::Count, SetupVoltageSwitches, [] { return Loaded(LoadVoltageSwitches); }},
    {S::Count, SetupCurrentSwitches, [] { return Loaded(LoadCurrentSwitches); }},
    {S::Count, SetupSwitches, [] { return Loaded(LoadSwitches); }},
    {S::Inductors, nullptr, nullptr, LoadRule::kAlways, OnFailure::kStop},
    {S::Count, SetupCapacitors, LoadCapacitors, LoadRule::kAlways, OnFailure::kStop},
    {S::AtodCrossings, nullptr, nullptr, LoadRule::kAlways, OnFailure::kStop},
    {S::AdcConversions, nullptr, nullptr, LoadRule::kOperatingPointOnly, OnFailure::kStop},
    {S::Count, SetupInitialConditions, [] { return Loaded(LoadInitialConditions); }},
};
constexpr int kRowCount = static_cast<int>(std::size(kFamilyRows));

// Reservations each row made in the last set-up pass, so that a load that is
// skipped still steps the cursor over them.
int reservedByRow[kRowCount];

FamilySetup SetupOf(const FamilyRow& row) {
  return row.slot == S::Count ? row.setup : hooks[static_cast<int>(row.slot)].setup;
}

FamilyLoad LoadOf(const FamilyRow& row) {
  return row.slot == S::Count ? row.load : hooks[static_cast<int>(row.slot)].load;
}

int ReservationCount() { return ActiveMatrix() ? static_cast<int>(Engine.ActivePair->Reservations.size()) : 0; }

bool LoadRuns(const FamilyRow& row, int reserved, bool afterSetup) {
  switch (row.rule) {
    case LoadRule::kAlways: return true;
    case LoadRule::kIfListHolds: return !row.list->Empty();
    case LoadRule::kIfReserved: return reserved != 0;
    case LoadRule::kNotAfterSetup: return !afterSetup && !row.list->Empty();
    case LoadRule::kOperatingPointOnly: return Engine.OperatingPointPass;
  }
  return true;
}

int LoadFamilies(bool afterSetup) {
  for (int index = 0; index < kRowCount; ++index) {
    const FamilyRow& row = kFamilyRows[index];
    if (!LoadRuns(row, reservedByRow[index], afterSetup)) {
      if (row.rule == LoadRule::kNotAfterSetup && afterSetup) SkipReservations(reservedByRow[index]);
      continue;
    }
    const FamilyLoad load = LoadOf(row);
    const int status = load ? load() : 0;
    if (row.onFailure == OnFailure::kStop && status) return status;
    if (row.onFailure == OnFailure::kStopOnLoadError && Engine.LoadErrorFlag) return status::kAlreadyReported;
  }
  return 0;
}

bool InitialConditionsEnabled() {
  const EngineState& e = Engine;
  if (e.LoadMode != LoadDc) return false;
  if (e.HasInitialConditions && !e.UseInitialConditions) return true;
  const bool nodesetPhase = e.CurrentAnalysisKind == kDcAnalysis || e.TotalIterations == 0;
  return e.HasNodesets && nodesetPhase && (e.InitState == InitJunction || e.InitState == InitFix);
}

}  // namespace

void SetFamilyHooks(FamilySlot slot, FamilySetup setup, FamilyLoad load) {
  hooks[static_cast<int>(slot)] = {setup, load};
}

void ClearFamilyHooks() {
  for (FamilyHooks& h : hooks) h = {};
  SetTransientDeviceHooks({});
  SetMosfetHistoryShift(nullptr);
}

void SetMosfetHistoryShift(void (*shift)()) { mosfetHistoryShift = shift; }

void ShiftMosfetHistory() {
  if (mosfetHistoryShift) mosfetHistoryShift();
}



int SetupAllDevices() {
  // A set-up pass on a matrix that was set up before starts a new list from
  // zeroed values, so the references are never doubled.
  if (Engine.ActivePair) Engine.ActivePair->Reservations.clear();
  ClearMatrixForLoad(0);
  for (int index = 0; index < kRowCount; ++index) {
    const int before = ReservationCount();
    const FamilySetup setup = SetupOf(kFamilyRows[index]);
    const int status = setup ? setup() : 0;
    reservedByRow[index] = ReservationCount() - before;
    if (status) return status;
  }
  return 0;
}

int LoadAllDevices() {
  // Parts that all lie between ground and ground leave no unknown and no
  // matrix: there is nothing to stamp.
  if (Engine.UnknownCount == 0) return 0;
  // Only a fault raised by this pass may fail it: flags left by earlier work
  // (parsing, set-up arithmetic) are dropped before the devices load.
  ClearMathError();
  Engine.GeneratedPower = Engine.DissipatedPower = Engine.StoredPower = 0;
  Engine.LoadErrorFlag = 0;
  DeriveLoadFlags();
  Engine.CoreStepFactor = Engine.DigitalStepFactor = 1.0;
  const bool afterSetup = Engine.SetupDone == 0;
  if (afterSetup)
    if (const int s = SetupAllDevices()) return s;
  ClearMatrixForLoad(afterSetup ? 1 : 0);
  if (const int s = LoadFamilies(afterSetup)) return s;
  // A floating-point fault inside an expression of this pass is reported once, here.
  return TakeMathError();
}

int SetupInitialConditions() {
  for (const InitialConditionEntry& entry : Engine.InitialConditionTable) {
    if (entry.Kind != 'V') continue;
    if (const int s = ReserveConductanceElements(entry.Node1, entry.Node2)) return s;
  }
  return 0;
}

void LoadInitialConditions() {
  constexpr double kPull = 1e6;
  const bool enabled = InitialConditionsEnabled();
  std::vector<double>& rhs = Engine.RightHandSide;
  for (const InitialConditionEntry& entry : Engine.InitialConditionTable) {
    if (entry.Kind == 'V') {
      StampConductance(entry.Node1, entry.Node2, enabled ? kPull : 1e-20);
      if (!enabled) continue;
      rhs[entry.Node1] += kPull * entry.Value;
      rhs[entry.Node2] -= kPull * entry.Value;
    } else if (entry.Kind == 'I' && enabled) {
      rhs[entry.Node1] -= entry.Value;
      rhs[entry.Node2] += entry.Value;
    }
  }
}
