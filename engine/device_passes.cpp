#include "engine/device_passes.h"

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
// Reservations each slot made in the last set-up pass, so that a load that is
// skipped still steps the cursor over them.
int reservedBySlot[kSlotCount];
void (*mosfetHistoryShift)() = nullptr;

const FamilyHooks& Hooks(FamilySlot slot) { return hooks[static_cast<int>(slot)]; }

int SetupSlot(FamilySlot slot) {
  const int before = ActiveMatrix() ? static_cast<int>(Engine.ActivePair->Reservations.size()) : 0;
  const int status = Hooks(slot).setup ? Hooks(slot).setup() : 0;
  const int after = ActiveMatrix() ? static_cast<int>(Engine.ActivePair->Reservations.size()) : 0;
  reservedBySlot[static_cast<int>(slot)] = after - before;
  return status;
}

int LoadSlot(FamilySlot slot) { return Hooks(slot).load ? Hooks(slot).load() : 0; }

void SkipSlot(FamilySlot slot) { SkipReservations(reservedBySlot[static_cast<int>(slot)]); }

// Loads a family whose load runs only when its list holds devices.
int LoadIfAny(FamilySlot slot, const DeviceList& list) { return list.Empty() ? 0 : LoadSlot(slot); }

// The MOSFET levels share one list, and each level's load walks all of it
// for its own devices. Every MOSFET reserves elements, so a level whose
// set-up reserved none has no device, and its walk is spared.
int LoadIfReserved(FamilySlot slot) { return reservedBySlot[static_cast<int>(slot)] == 0 ? 0 : LoadSlot(slot); }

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

int LoadFamilies(bool afterSetup) {
  using S = FamilySlot;
  LoadSlot(S::Diodes);
  if (const int s = LoadIfAny(S::LossyLines, Devices.LtraList)) return s;
  LoadControlledSources();
  LoadSlot(S::PolySources);
  if (afterSetup) {
    // The structure pass does not load these two; their reservations are
    // stepped over so that the families after them stay aligned.
    SkipSlot(S::LaplaceSources);
    SkipSlot(S::LaplaceTableSources);
  } else {
    if (const int s = LoadIfAny(S::LaplaceSources, Devices.LaplaceSourceList)) return s;
    if (const int s = LoadIfAny(S::LaplaceTableSources, Devices.LaplaceTableList)) return s;
  }
  if (const int s = LoadIfAny(S::FunctionSources, Devices.FunctionSourceList)) return s;
  if (const int s = LoadSlot(S::SampleHolds)) return s;
  LoadSlot(S::TableSources);
  LoadSlot(S::Bjts);
  if (Engine.LoadErrorFlag) return status::kAlreadyReported;
  LoadOpamps();
  LoadSlot(S::MosfetLevels1To3);
  LoadIfReserved(S::MosfetLevels4And5);
  LoadIfReserved(S::MosfetLevel8);
  LoadSlot(S::Jfets);
  LoadSlot(S::GaAsFets);
  LoadSlot(S::Tlines);
  LoadSlot(S::IndependentSources);
  LoadSlot(S::DtoaResistances);
  if (const int s = LoadResistors()) return s;
  LoadVoltageSwitches();
  LoadCurrentSwitches();
  LoadSwitches();
  if (const int s = LoadSlot(S::Inductors)) return s;
  if (const int s = LoadCapacitors()) return s;
  if (const int s = LoadSlot(S::AtodCrossings)) return s;
  if (Engine.OperatingPointPass)
    if (const int s = LoadSlot(S::AdcConversions)) return s;
  LoadInitialConditions();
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
  using S = FamilySlot;
  // A set-up pass on a matrix that was set up before starts a new list from
  // zeroed values, so the references are never doubled.
  if (Engine.ActivePair) Engine.ActivePair->Reservations.clear();
  ClearMatrixForLoad(0);
  for (FamilySlot slot : {S::Diodes, S::LossyLines})
    if (const int s = SetupSlot(slot)) return s;
  if (const int s = SetupControlledSources()) return s;
  for (FamilySlot slot : {S::PolySources, S::LaplaceSources, S::LaplaceTableSources, S::FunctionSources,
                          S::SampleHolds, S::TableSources, S::Bjts})
    if (const int s = SetupSlot(slot)) return s;
  if (const int s = SetupOpamps()) return s;
  for (FamilySlot slot : {S::MosfetLevels1To3, S::MosfetLevels4And5, S::MosfetLevel8, S::Jfets, S::GaAsFets,
                          S::Tlines, S::IndependentSources})
    if (const int s = SetupSlot(slot)) return s;
  for (int (*setup)() : {SetupResistors, SetupVoltageSwitches, SetupCurrentSwitches, SetupSwitches})
    if (const int s = setup()) return s;
  if (const int s = SetupSlot(S::Inductors)) return s;
  if (const int s = SetupCapacitors()) return s;
  return SetupInitialConditions();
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
      StampConductance(enabled ? kPull : 1e-20);
      if (!enabled) continue;
      rhs[entry.Node1] += kPull * entry.Value;
      rhs[entry.Node2] -= kPull * entry.Value;
    } else if (entry.Kind == 'I' && enabled) {
      rhs[entry.Node1] -= entry.Value;
      rhs[entry.Node2] += entry.Value;
    }
  }
}
