#pragma once
// The event engine of the digital simulator: node resolution from the
// drivers' strengths, device evaluation after input changes, output
// scheduling with inertial delays, one digital time point with zero-delay
// settling, the undo of everything committed since the last accepted analog
// point, and the initial state of operating points.
//
// Entry points for the transient loop: ProcessDigitalTimePoint at a point
// with digital events due (engine DigitalPhase 1), ForgetDigitalJournal when a
// point is accepted, UndoDigitalStep when an analog step is rejected.

#include <cstdint>

// "0RF1XZ?" by level code.
inline constexpr char DigitalStateLetters[] = "0RF1XZ?";

// The level a transition starts from: R counts as low, F as high.
int DigitalLevelBefore(int state);
// Inversion of a level code: 0<->1, R<->F, X, Z and ? to X, code 7 to low.
int LevelComplement(int level);
inline int LevelOf(int state) { return state & 7; }
inline int StrengthOf(int state) { return (state >> 3) & 63; }
inline int MakeState(int level, int strength) { return (strength << 3) | level; }

int ProcessDigitalTimePoint(uint32_t tick);
int EvaluateChangedNodes(uint32_t tick);
void CommitPriorStates();
int EvaluateDevice(int node, int device, uint32_t tick);
int ScheduleOutput(uint32_t tick, int driveLow, int driveHigh, int node, int device, int state);
int ResolveNode(int driveLow, int driveHigh, int node, int device, int& state, uint32_t tick);
int DriverStrength(int entry, int node, int level, int device);
int MarkNodeChanged(int node);
int JournalNodeChange(int node, int device, uint32_t tick, int state);
// Empties the changed-node list.
void ClearChangedNodes();

void UndoDigitalStep();
void ForgetDigitalJournal();

int ComputeDigitalInitialState();
int InitialStatePass();
void SetInitialNodeStates(bool all);
void ApplyStartEvents();

// Output slots by (device, node); -1 when the node is none of the device's
// outputs (the getters then give 0 and the setters do nothing).
int FindOutputSlot(int device, int node);
int GetOutputDriveValue(int device, int node);
int GetOutputProjectedValue(int device, int node);
int GetOutputEventTick(int device, int node);
void SetOutputDriveValue(int device, int node, int value);
void SetOutputProjectedValue(int device, int node, int value);
void SetOutputEventTick(int device, int node, int tick);
// The tick of the first pending event of the node and device, 0 when none.
uint32_t PendingEventTick(int node, int device);

// Withdrawal of pending events of one output (inertial delay).
void CancelPendingToX(int node, int device);
void WithdrawLatestEvent(int node, int device);
void WithdrawPendingEvents(int node, int device);
// Pending events of the output become inert (node 0) and the projection
// returns to the present state.
void DropPendingEvents(int node, int device);
