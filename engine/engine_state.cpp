#include "engine/engine_state.h"

#include "engine/ac_analysis.h"
#include "engine/device_lists.h"
#include "engine/digital/digital_setup.h"
#include "engine/matrix_reservation.h"

namespace {
SimulationResetHooks resetHooks;

void FreeVector(std::vector<double>& v) { std::vector<double>().swap(v); }
}  // namespace

void ResetEngineState() { Engine = EngineState(); }

SparseMatrix* ActiveMatrix() { return Engine.ActivePair ? Engine.ActivePair->Matrix.get() : nullptr; }

void AllocateEngineVectors(int unknownCount) {
  Engine.UnknownCount = unknownCount;
  const std::size_t size = static_cast<std::size_t>(unknownCount) + 3;
  for (std::vector<double>* v : {&Engine.Solution, &Engine.PreviousIterate, &Engine.RightHandSide,
                                 &Engine.AcceptedSolution, &Engine.OlderAcceptedSolution})
    v->assign(size, 0.0);
  Engine.AcSolution.assign(2 * size, 0.0);
  // Gear orders above 3 and their truncation estimates read past the last
  // state's four slots; the padding keeps those reads inside the arrays.
  constexpr std::size_t kPadding = 8;
  const std::size_t slots = 4 * static_cast<std::size_t>(Engine.StateGroupCount) + kPadding;
  Engine.ChargeStates.assign(slots, 0.0);
  Engine.CurrentStates.assign(slots, 0.0);
}

void SetSimulationResetHooks(const SimulationResetHooks& hooks) { resetHooks = hooks; }

void ResetSimulationData() {
  if (resetHooks.ClearModelLists) resetHooks.ClearModelLists();
  ClearAllDeviceLists();
  FreeStoredMatrices();
  Engine.ActivePair = nullptr;
  Engine.ElementCursor = nullptr;
  if (resetHooks.KeepFinalNodeValues)
    resetHooks.KeepFinalNodeValues(Engine.Solution.empty() ? nullptr : &Engine.Solution);
  for (std::vector<double>* v : {&Engine.Solution, &Engine.PreviousIterate, &Engine.RightHandSide,
                                 &Engine.AcceptedSolution, &Engine.OlderAcceptedSolution, &Engine.AcSolution,
                                 &Engine.ChargeStates, &Engine.CurrentStates})
    FreeVector(*v);
  Engine.UnknownCount = 0;
  Engine.AcOperatingPointValid = 0;
  // The expressions that read the records' AC currents go with the records.
  AcRun.AcDeviceCurrentsNeeded = 0;
  // The digital arrays, interfaces, stimuli and pending events go with the
  // analog run data, so no later run reads a digital part of this netlist.
  FreeDigitalSimulation();
}
