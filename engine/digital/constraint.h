#pragma once
// CONSTRAINT devices: checks of their inputs written as sections of BOOLEAN
// assignments and WIDTH, FREQ and GENERAL checks with WHEN conditions,
// messages and error limits. They drive nothing; a private output node makes
// them evaluate like every device.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/digital/logic_expression.h"
#include "expr/digital_program.h"

namespace check_type {
constexpr int kBoolean = 1, kSetupHold = 2, kWidth = 3, kFreq = 4, kGeneral = 5;
}

// The SETUP_HOLD times, in their keyword order.
namespace setup_hold_time {
constexpr int kSetup = 0, kSetupHigh = 1, kSetupLow = 2, kHold = 3, kHoldHigh = 4, kHoldLow = 5, kRelease = 6,
              kReleaseLh = 7, kReleaseHl = 8, kCount = 9;
}

// A DATA node of a SETUP_HOLD check and its last changes.
struct SetupHoldData {
  int variable = -1;
  int lastLevel = -1;  // the raw level code, R and F included
  uint32_t lastTick = 0, previousTick = 0;
};

struct CheckRecord {
  int type = 0;
  DigitalProgram condition;  // WHEN, or the BOOLEAN expression
  bool hasCondition = false;
  int target = -1;  // BOOLEAN target, WIDTH and FREQ node (variable index)
  // WIDTH: MIN_HI and MIN_LO; FREQ: the minimum period 1/MAXFREQ and the
  // maximum period 1/MINFREQ (seconds, then ticks).
  double first = 0, second = 0;
  int32_t firstTicks = 0, secondTicks = 0;
  bool secondGiven = false;
  uint32_t lastRise = 0, lastFall = 0;  // WIDTH; FREQ: the two period ticks
  bool maxFlag = true, minFlag = true;  // FREQ: armed for a report
  // SETUP_HOLD: the active clock edge, its node and its last change; the
  // DATA nodes; the times in seconds and ticks. The release times are read
  // but no check uses them.
  bool clockRising = true;
  int clock = -1;
  int clockLevel = -1;
  uint32_t clockTick = 0;
  std::vector<SetupHoldData> data;
  double times[setup_hold_time::kCount] = {};
  int32_t timeTicks[setup_hold_time::kCount] = {};
  std::string message;
  int errorLimit = 0;  // 0: no limit
  int violations = 0;
};

struct ConstraintRecord : DigitalAux {
  int device = 0;
  VariableTable variables;
  std::vector<DigitalPinChanges> changes;  // one per variable
  std::vector<CheckRecord> checks;

  int Evaluate(int device, int outputIndex, int& node, int& driveLow, int& driveHigh) override;
};

// The change code from one state to another: 4 same level; 1 to R or 1; 2 to
// 0 or F; to X 1 from 0, R or F, else 2; 3 to Z, ? or code 7.
int TransitionCode(int oldState, int newState);

int ParseConstraint(const CircuitObject* part, std::string_view text, int device,
                    const std::vector<std::string>& pinNames);
// Run start, time base and time points (the text devices' registry).
void ResetConstraintChecks();
void CommitConstraintChanges();
void ConvertConstraintTimes();
void FreeConstraints();
