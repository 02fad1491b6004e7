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
constexpr int kBoolean = 1, kSetupHold = 2, kWidth = 3, kFreq = 4, kGeneral = 5, kPindly = 6, kTristate = 7;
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
  DigitalProgram condition;  // WHEN, the BOOLEAN expression or the PINDLY delay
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
  // PINDLY and TRISTATE: the outputs the delay applies to (variable
  // indexes); TRISTATE: the enable pin and its polarity (1 HI, 2 LO).
  std::vector<int> outputs;
  int enable = -1;
  int enablePolarity = -1;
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

// The check sections of a CONSTRAINT text, or with `pinDelay` of a PINDLY
// text (PINDLY and TRISTATE sections too, whose enable pins are the
// variables from `enableFirst` to before `enableEnd`).
int ParseCheckSections(const CircuitObject* part, std::string_view text, ConstraintRecord& record, bool pinDelay,
                       int enableFirst = 0, int enableEnd = 0);
// The device's first `count` pins into their variables and change entries.
void ReadCheckInputs(ConstraintRecord& record, int count, uint32_t now);
// A BOOLEAN record always; SETUP_HOLD, WIDTH, FREQ and GENERAL when
// `checksEnabled`.
void RunCheckRecord(ConstraintRecord& record, CheckRecord& check, uint32_t now, bool checksEnabled);
// Whether the record has passed its ERRORLIMIT, which stops its device's walk.
bool PastErrorLimit(const CheckRecord& check);
// Outside operating points, while recording and under DIGERRLIMIT, with
// output messages on.
bool TimingChecksAllowed();
// The run's start tick: Tmin in ticks.
uint32_t RunStartTick();
// The run-start tracking state by the record's type (not its count).
void ResetCheck(CheckRecord& check);
// The record's times and programs into ticks of the run's time base.
void ConvertCheckTimes(ConstraintRecord& record);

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
