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
  SetFamilyHooks(FamilySlot::Diodes, SetupDiodes, LoadDiodes);
  SetFamilyHooks(FamilySlot::Bjts, SetupBjts, LoadBjts);
  SetFamilyHooks(FamilySlot::MosfetLevels1To3, SetupMosfetLevels1To3, LoadMosfetLevels1To3);
  SetFamilyHooks(FamilySlot::MosfetLevels4And5, SetupMosfetLevels4And5, LoadMosfetLevels4And5);
  SetFamilyHooks(FamilySlot::MosfetLevel8, SetupMosfetLevel8, LoadMosfetLevel8);
  SetFamilyHooks(FamilySlot::Jfets, SetupJfets, LoadJfets);
  SetFamilyHooks(FamilySlot::GaAsFets, SetupGaAsFets, LoadGaAsFets);
  SetFamilyHooks(FamilySlot::Tlines, SetupTlines, LoadTlines);
  SetFamilyHooks(FamilySlot::IndependentSources, SetupIndependentSources, LoadIndependentSources);
  SetFamilyHooks(FamilySlot::Inductors, SetupInductors, LoadInductors);
  SetFamilyHooks(FamilySlot::LossyLines, SetupLtras, LoadLtras);
  SetFamilyHooks(FamilySlot::PolySources, SetupPolySources, LoadPolySources);
  SetFamilyHooks(FamilySlot::LaplaceSources, SetupLaplaceSources, LoadLaplaceSources);
  SetFamilyHooks(FamilySlot::LaplaceTableSources, SetupLaplaceTableSources, LoadLaplaceTableSources);
  SetFamilyHooks(FamilySlot::FunctionSources, SetupFunctionSources, LoadFunctionSources);
  SetFamilyHooks(FamilySlot::SampleHolds, SetupSampleHolds, LoadSampleHolds);
  SetFamilyHooks(FamilySlot::TableSources, SetupTableSources, LoadTableSources);
  // The interface loads run in every pass, also without interfaces: the
  // crossing check is what lifts the digital step bound again after the pass
  // set it to 1.
  SetFamilyHooks(FamilySlot::DtoaResistances, nullptr, [] {
    LoadDtoaResistances();
    return 0;
  });
  SetFamilyHooks(FamilySlot::AtodCrossings, nullptr, CheckAtodCrossings);
  SetFamilyHooks(FamilySlot::AdcConversions, nullptr, RunAdcConversions);
}
