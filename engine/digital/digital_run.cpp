/*
 * Runs the digital side of a simulation: it prepares the start state, works through pending events
 * and ties each digital time point to the analog Newton loop. Starting a case or a sweep installs
 * two hooks, one that settles the gates inside an operating point and one that processes a tick.
 * What a time point changes stays in a journal until the point is accepted, which forgets it, or
 * rejected, which undoes it. The same journal feeds the output of digital changes, so output has
 * to come before the forgetting. Engine.DigitalPhase carries the coupling state between these
 * steps.
 */
#include "engine/digital/digital_run.h"

#include <vector>

#include "engine/digital/analog_digital.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/digital_setup.h"
#include "engine/digital/digital_texts.h"
#include "engine/digital/event_list.h"
#include "engine/digital/flip_flops.h"
#include "engine/digital/stimulus.h"
#include "engine/engine_state.h"
#include "engine/newton_solve.h"

namespace {

// Set by the settling that moved a DtoA: the next load is the first with the
// new resistances.
bool dtoaMoved = false;

}  // namespace

int StartDigitalRun(double tmin, double tmax) {
  dtoaMoved = false;
  // The time base comes first because the delay conversion that follows counts in ticks of the
  // length set here.
  SetDigitalTimeBase(tmin, tmax);
  ConvertDigitalDelays();
  ForgetDigitalJournal();
  SetInitialNodeStates(true);
  InitFlipFlopStates(true);
  ResetTextDeviceChecks();
  Digital.AcceptedPointCount = 0;
  ResetAdcs();
  ResetDacs(true);
  if (const int status = ResetAtods(true)) return status;
  if (const int status = ResetDtoas(true)) return status;
  if (const int status = RunStimuli()) return status;
  ApplyStartEvents();
  ForgetDigitalJournal();
  return 0;
}

// The first digital entry met is the earliest one as long as the list is in tick order. On false,
// tick keeps its old value.
bool NextDigitalTick(uint32_t& tick) {
  for (EventEntry* e = Events.Head(); e; e = e->next) {
    if (!e->IsDigital) continue;
    tick = e->Tick;
    return true;
  }
  return false;
}

int AdvanceDigitalTo(uint32_t lastTick) {
  const int savedMode = Engine.LoadMode;
  Engine.LoadMode = LoadTransient;
  int status = 0;
  while (EventEntry* head = Events.Head()) {
    if (head->Tick > lastTick) break;
    Engine.CurrentTick = head->Tick;
    Engine.CurrentTime = TickToTime(head->Tick) + TimeBase.TickOrigin;
    if (!head->IsDigital) {
      // Without an analog side nothing uses these entries, so they are dropped to let the loop
      // reach the next digital one.
      Events.PopEvent();
      continue;
    }
    status = ProcessDigitalTimePoint(head->Tick);
    if (status) break;
    AcceptDigitalPoint();
  }
  Engine.LoadMode = savedMode;
  return status;
}

int DigitalNewtonStep(bool& analogAgain) {
  // Cleared before the time point, so that a flag found set afterwards can only come from this
  // step.
  Engine.AdcConvertPending = Engine.DacInputChanged = Engine.AtodCrossing = Engine.DtoaStateChanged = 0;
  analogAgain = false;
  if (const int status = ProcessDigitalTimePoint(static_cast<uint32_t>(Engine.CurrentTick))) return status;
  analogAgain = Engine.AdcConvertPending || Engine.DacInputChanged || Engine.AtodCrossing || Engine.DtoaStateChanged;
  if (analogAgain) Engine.DigitalPhase = 2;
  return 0;
}

void AcceptDigitalPoint() {
  ForgetDigitalJournal();
  CommitTextDeviceChanges();
  ++Digital.AcceptedPointCount;
  if (Engine.DigitalPhase == 2) Engine.DigitalPhase = 0;
}

void RejectDigitalPoint(double rejectedTime) {
  UndoDigitalStep();
  RestoreDacsAt(rejectedTime);
}

namespace {

// The load before the digital settling gave the DtoA resistors their old
// values: when the settling moves them, neither this iteration nor the next
// (whose solve is the first with the new values) may end the iteration.
int InitialStateHook() {
  const std::vector<double> before = DtoaTargets();
  if (const int status = ComputeDigitalInitialState()) return status;
  const bool moved = DtoaTargets() != before;
  if (moved || dtoaMoved) ++Engine.NonConvergenceCount;
  // Example: a DtoA moved in iteration 4 blocks the end of iterations 4 and 5; if nothing moves in
  // 5, iteration 6 may end the solve.
  dtoaMoved = moved;
  return 0;
}
int TimePointHook(long long tick) { return ProcessDigitalTimePoint(static_cast<uint32_t>(tick)); }

}  // namespace

bool DigitalRunActive() { return Digital.DeviceCount > 0; }

int StartDigitalCase(double tmin, double tmax) {
  // Set before the early return, so that a circuit without digital devices also clears a flag left
  // by an earlier case.
  Engine.DigitalOnly = DigitalRunActive() && Engine.NodeCount == 0 ? 1 : 0;
  if (!DigitalRunActive()) {
    SetDigitalNewtonHooks(nullptr, nullptr);
    return 0;
  }
  SetDigitalNewtonHooks(InitialStateHook, TimePointHook);
  return StartDigitalRun(tmin, tmax);
}

int StartDigitalSweep() {
  if (!DigitalRunActive()) {
    SetDigitalNewtonHooks(nullptr, nullptr);
    return 0;
  }
  SetDigitalNewtonHooks(InitialStateHook, TimePointHook);
  return StartDigitalRun(0, 1.0);
}

bool DigitalDueAtHead() {
  const EventEntry* head = Events.Head();
  // Several entries can share the head's tick, and a digital one may stand behind others, so the
  // whole tick is searched.
  for (const EventEntry* e = head; e && e->Tick == head->Tick; e = e->next)
    if (e->IsDigital) return true;
  return false;
}

namespace {
bool replaying = false;
}  // namespace

bool ReplayingDigitalChanges() { return replaying; }

int OutputDigitalChanges(int (*store)(void*), void* context) {
  DigitalCircuit& d = Digital;
  if (!DigitalRunActive() || d.NodeChangeJournal.empty()) return 0;
  const double time = Engine.CurrentTime;
  const int phase = Engine.DigitalPhase;
  Engine.DigitalPhase = 1;
  replaying = true;
  // Newest first, so that the oldest record of a node has the last word: after changes A to B and
  // B to C this writes B, then A.
  for (auto r = d.NodeChangeJournal.rbegin(); r != d.NodeChangeJournal.rend(); ++r) d.NodeState[r->node] = r->stateBefore;
  int status = 0;
  for (const NodeChangeRecord& r : d.NodeChangeJournal) {
    // The states are replayed to the end even after store fails, so that the nodes get back their
    // present values; only the calls to store stop.
    d.NodeState[r.node] = r.newState;
    Engine.CurrentTime = TickToTime(static_cast<uint32_t>(r.tick)) + TimeBase.TickOrigin;
    if (status == 0) status = store(context);
  }
  replaying = false;
  Engine.DigitalPhase = phase;
  Engine.CurrentTime = time;
  // After a failure the journal is kept.
  if (status == 0) ForgetDigitalJournal();
  return status;
}

int AcceptAnalogPointDigitally(int (*store)(void*), void* context) {
  if (!DigitalRunActive() || Engine.DigitalPhase == 1) return 0;
  if (const int status = UpdateAtods()) return status;
  if (Engine.DigitalPhase != 0)
    if (const int status = RunAdcConversions()) return status;
  if (const int status = UpdateDacs()) return status;
  if (!Digital.ChangedNodeList.empty()) {
    // The phase reads 1 only during store and is put back before the status is looked at, so a
    // failure leaves it unchanged too.
    const int phase = Engine.DigitalPhase;
    Engine.DigitalPhase = 1;
    const int status = store(context);
    Engine.DigitalPhase = phase;
    if (status) return status;
  }
  ForgetDigitalJournal();
  ++Digital.AcceptedPointCount;
  return 0;
}

int PrepareDigitalTimePoint(double& stepLimit) {
  stepLimit = 1e30;
  if (!DigitalRunActive()) return 0;
  if (const int status = StartDtoaTransitions()) return status;
  if (Interfaces.dtoaStepLimited) stepLimit = Interfaces.dtoaStepLimit;
  CommitTextDeviceChanges();
  return 0;
}
