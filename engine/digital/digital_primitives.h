#pragma once
// The built-in digital primitives: gate, pull, delay-line and PLA levels, the
// edge flip-flops and gated latches, and their output schedulers.

#include <cstdint>
#include <functional>

// The new state of output `outputIndex` of the device; `outputNode` and the
// drive bytes receive what to schedule with.
int EvaluateGate(int modelType, uint32_t tick, int device, int kind, int outputIndex, int outputCount,
                 int& outputNode, int& driveLow, int& driveHigh);
int ScheduleGateOutput(uint32_t tick, int driveLow, int driveHigh, int node, int device, int state);
// Worst-case timing: the first event (an edge, or X when the node moves the
// other way) at the minimum delay (column 0), the final level at the maximum
// (column 2); the delays by the node's present level and the level scheduled.
using WorstCaseDelay = std::function<int(int present, int level, int column)>;
int ScheduleWorstCase(uint32_t tick, int driveLow, int driveHigh, int node, int device, int state,
                      const WorstCaseDelay& delayOf);

// Q for output 1 (computing both outputs and the path code), the remembered
// QB for output 2. Path code -1: the outputs do not change.
int EvaluateFlipFlop(uint32_t tick, int device, int kind, int outputIndex, int& pathCode, int& driveLow,
                     int& driveHigh);
int ScheduleFlipFlopOutput(uint32_t tick, int driveLow, int driveHigh, int node, int device, int state,
                           int pathCode);

// The delay in ticks for a change from oldState to newLevel (column 0 min,
// 1 typ, 2 max) from the device's delay record.
int SelectDelay(int device, int oldState, int newLevel, int driveLow, int driveHigh, int column);

// The gate kinds whose output is the complement of their function.
bool IsInvertingKind(int kind);

// The first index of a gate's delay triple (TPLH, TPHL, TPLZ, ...) for a
// change between the two levels; -1 when the change takes no delay.
int DelayTripleStart(int oldLevel, int newLevel);

// The JK next-state table over codes 0, 1, 2 (undetermined) of J, K and Q.
void BuildJkTable();
int JkNextState(int j, int k, int q);
