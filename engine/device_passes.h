#pragma once
// The set-up pass and the load pass over all device families, in one fixed
// family order. The families that live in devices/ (and the digital interface
// loads) plug in here; the engine's own linear families are wired directly.

// Families and load steps that other libraries provide. A slot without a hook
// is skipped (a family with no devices reserves nothing).
enum class FamilySlot : int {
  Diodes,
  LossyLines,
  PolySources,
  LaplaceSources,
  LaplaceTableSources,
  FunctionSources,
  SampleHolds,
  TableSources,
  Bjts,
  MosfetLevels1To3,
  MosfetLevels4And5,
  MosfetLevel8,
  Jfets,
  GaAsFets,
  Tlines,
  IndependentSources,
  Inductors,
  DtoaResistances,  // load only: sets the resistances the resistor load stamps
  AtodCrossings,    // load only
  AdcConversions,   // load only, during operating points
  Count,
};

using FamilySetup = int (*)();
using FamilyLoad = int (*)();  // families whose load cannot fail return 0

void SetFamilyHooks(FamilySlot slot, FamilySetup setup, FamilyLoad load);
void ClearFamilyHooks();

// At an accepted transient point or DC sweep point the MOSFETs keep their
// voltages and charge terms, from which the next point's prediction starts.
// The MOSFET families install the shift; none installed: nothing happens.
void SetMosfetHistoryShift(void (*shift)());
void ShiftMosfetHistory();


int SetupAllDevices();
int LoadAllDevices();

int SetupInitialConditions();
void LoadInitialConditions();
