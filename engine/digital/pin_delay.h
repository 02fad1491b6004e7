#pragma once
// PINDLY devices: each input k passes to output k after a delay that its
// PINDLY (or TRISTATE) expression computes from the transition and the
// inputs' changes; TRISTATE sections drive their outputs only while their
// enable pin is at its active level. Their other sections check timing like a
// CONSTRAINT.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/digital/constraint.h"

// One input-to-output path: the delay its expression wrote (ticks) and the
// output's pending state with its drive bytes.
struct PinDelayPath {
  DelayTicks delay;
  int pending = 0;
  int driveLow = 0, driveHigh = 0;
};

struct PindlyRecord : ConstraintRecord {
  int pathCount = 0;
  int inputSideCount = 0;  // paths, then the enable and reference pins
  std::vector<PinDelayPath> paths;
  bool delayFailureReported = false;  // once per run: the delay program could not run

  int Evaluate(int device, int outputIndex, int& node, int& driveLow, int& driveHigh) override;
  int OutputStrength(int node, int level) const override;
  // The path whose output pin is on the node, or null.
  const PinDelayPath* PathOfNode(int node) const;
};

// `pathCount` inputs mirrored to as many outputs; the pins between them are
// the enable pins (type letter 'e'), then the reference pins. Only an enable
// pin can enable a TRISTATE section. 0, or 15055 after reporting.
int ParsePindly(const CircuitObject* part, std::string_view text, int device, int pathCount,
                const std::vector<std::string>& pinNames, const std::vector<char>& pinTypes);
// Schedules the state on the node with the delay triple of its path, by the
// device's timing mode (1-3 min, typ, max; 4 worst case).
int SchedulePindlyOutput(uint32_t tick, int driveLow, int driveHigh, int node, int device, int state);

void ResetPindlyChecks();
void CommitPindlyChanges();
void ConvertPindlyTimes();
void FreePindlys();
