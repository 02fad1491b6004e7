#include "engine/digital/digital_run.h"

#include "engine/digital/analog_digital.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/digital_setup.h"
#include "engine/digital/digital_texts.h"
#include "engine/digital/event_list.h"
#include "engine/digital/flip_flops.h"
#include "engine/digital/stimulus.h"
#include "engine/engine_state.h"

int StartDigitalRun(double tmin, double tmax) {
  SetDigitalTimeBase(tmin, tmax);
  ConvertDigitalDelays();
  Events.Clear();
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
