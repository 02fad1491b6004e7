#include "devices/device_families.h"

#include "devices/bjt.h"
#include "devices/diode.h"
#include "devices/function_sources.h"
#include "devices/gaasfet.h"
#include "devices/independent_sources.h"
#include "devices/inductors.h"
#include "devices/jfet.h"
#include "devices/laplace_sources.h"
#include "devices/lossless_lines.h"
#include "devices/lossy_lines.h"
#include "devices/magnetic_cores.h"
#include "devices/mosfet_level1_3.h"
#include "devices/mosfet_level4_5.h"
#include "devices/mosfet_level8.h"
#include "devices/opamp_parameters.h"
#include "devices/poly_sources.h"
#include "devices/sample_holds.h"
#include "devices/table_sources.h"
#include "engine/device_lists.h"
#include "engine/device_passes.h"
#include "engine/digital/analog_digital.h"
#include "engine/transient_device_hooks.h"
#include "engine/transient_run.h"
#include "engine/opamp_macro_values.h"

namespace {

// A transient run starts its cores, sample-and-holds and frequency-domain
// sources afresh (the state-variables options Read and Leave keep the latter's
// operating point).
void StartTransientRun() {
  SaveRestoreCoreStates(0);
  InitSampleHoldPeriods();
  FreeFrequencySourceBuffers();
  ResetFrequencySourceHistories(TransientRun.StateVariablesMode);
}

int AcceptTransientPoint() {
  SaveTableSourceStates();
  ShiftMosfetHistory();
  SaveRestoreCoreStates(1);
  if (const int st = PruneTlineHistories()) return st;
  return AcceptLtraStep();
}

void EndTransientRun() {
  FreeFrequencySourceBuffers();
  ClearTlineHistories();
  FreeLtraModelTables();
}

// Every entry of the time loop starts the lines' histories afresh: a case
// restarted after a too small step must not read the points of the attempt
// before it.
void EnterTimeLoop() {
  ClearTlineHistories();
  FreeLtraModelTables();
}

void RejectTransientStep() {
  RestoreSampleHoldStates();
  SaveRestoreCoreStates(2);
}

// The lossy lines' bound on the next step; the status is not used.
void LimitNextStep(double& step) { CheckLtraTimeStep(step); }

// The element values of the level-3 op-amp macro model that the SPICE export
// writes, at 27 degrees.
int ComputeOpampMacroValues(const std::vector<double>& modelValues, std::array<double, 25>& out) {
  OpampRecord record;
  record.ModelValues = modelValues.data();
  std::string detail;
  return ComputeOpampParameters(record, out, 27.0, detail);
}

int LoadDtoaResistancesPass() {
  LoadDtoaResistances();
  return 0;
}

// The set-up and load of every family of this library, one row each; the
// engine's pass table puts them in their place among its own families.
struct FamilyHookRow {
  FamilySlot slot;
  FamilySetup setup;
  FamilyLoad load;
};
constexpr FamilyHookRow kFamilyHooks[] = {
    {FamilySlot::Diodes, SetupDiodes, LoadDiodes},
    {FamilySlot::Bjts, SetupBjts, LoadBjts},
    {FamilySlot::MosfetLevels1To3, SetupMosfetLevels1To3, LoadMosfetLevels1To3},
    {FamilySlot::MosfetLevels4And5, SetupMosfetLevels4And5, LoadMosfetLevels4And5},
    {FamilySlot::MosfetLevel8, SetupMosfetLevel8, LoadMosfetLevel8},
    {FamilySlot::Jfets, SetupJfets, LoadJfets},
    {FamilySlot::GaAsFets, SetupGaAsFets, LoadGaAsFets},
    {FamilySlot::Tlines, SetupTlines, LoadTlines},
    {FamilySlot::IndependentSources, SetupIndependentSources, LoadIndependentSources},
    {FamilySlot::Inductors, SetupInductors, LoadInductors},
    {FamilySlot::LossyLines, SetupLtras, LoadLtras},
    {FamilySlot::PolySources, SetupPolySources, LoadPolySources},
    {FamilySlot::LaplaceSources, SetupLaplaceSources, LoadLaplaceSources},
    {FamilySlot::LaplaceTableSources, SetupLaplaceTableSources, LoadLaplaceTableSources},
    {FamilySlot::FunctionSources, SetupFunctionSources, LoadFunctionSources},
    {FamilySlot::SampleHolds, SetupSampleHolds, LoadSampleHolds},
    {FamilySlot::TableSources, SetupTableSources, LoadTableSources},
    // The interface loads run in every pass, also without interfaces: the
    // crossing check is what lifts the digital step bound again after the pass
    // set it to 1.
    {FamilySlot::DtoaResistances, nullptr, LoadDtoaResistancesPass},
    {FamilySlot::AtodCrossings, nullptr, CheckAtodCrossings},
    {FamilySlot::AdcConversions, nullptr, RunAdcConversions},
};

}  // namespace

void InstallDeviceFamilies() {
  TransientDeviceHooks transient;
  transient.RunStarted = StartTransientRun;
  transient.RunEnded = EndTransientRun;
  transient.TimeLoopEntered = EnterTimeLoop;
  transient.BeforeTimeLoop = LimitStepByTlineDelays;
  transient.LimitNextStep = LimitNextStep;
  transient.ScheduleBreakpoints = ScheduleSampleHoldEvents;
  transient.BeforeStep = SaveSampleHoldStates;
  transient.StepRejected = RejectTransientStep;
  transient.PointAccepted = AcceptTransientPoint;
  SetTransientDeviceHooks(transient);
  SetMosfetHistoryShift(AcceptMosfetPoint);
  SetOpampMacroComputer(ComputeOpampMacroValues);
  for (const FamilyHookRow& row : kFamilyHooks) SetFamilyHooks(row.slot, row.setup, row.load);
  AddCircuitStateDropper(ForgetCoreStates);
  AddCircuitStateDropper(ForgetLtraModels);
}
