#pragma once
// What the transient loop asks of the device families that keep their own
// state through a run (delay lines, frequency-domain sources, held values):
// the device layer installs one record of hooks; a hook left null does
// nothing.

struct TransientDeviceHooks {
  // A transient run starts (before its first case) and ends (after its
  // last, also on failure).
  void (*RunStarted)() = nullptr;
  void (*RunEnded)() = nullptr;
  // At every entry of the time loop (the operating point and the march of
  // every case, a restarted case too): the time histories an earlier attempt
  // left are dropped.
  void (*TimeLoopEntered)() = nullptr;
  // Before the march through time: the families may lower the maximum step
  // and record their first history. 0 or a failure that ends the case.
  int (*BeforeTimeLoop)(double& maxStep) = nullptr;
  // Before each attempt of a time point, and after the attempt was rejected.
  void (*BeforeStep)() = nullptr;
  void (*StepRejected)() = nullptr;
  // After each accepted analog time point (not at a digital event time
  // between two of them). 0 or a failure that ends the run.
  int (*PointAccepted)() = nullptr;
  // With the run's breakpoints, at the start of every case. 0 or a failure.
  int (*ScheduleBreakpoints)() = nullptr;
  // After the truncation-error check: may lower the proposed next step.
  void (*LimitNextStep)(double& step) = nullptr;
};

void SetTransientDeviceHooks(const TransientDeviceHooks& hooks);
const TransientDeviceHooks& TransientHooks();
