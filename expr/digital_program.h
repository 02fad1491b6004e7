#pragma once
// Digital expression programs: the logic (LOGICEXP), pin-delay (PINDLY) and
// timing-check (CONSTRAINT) expressions of digital devices, compiled once with
// the device's pin names as local symbols and turned into a compact list of
// fixed-size steps. The event-driven simulator runs them on small integer
// stacks at every relevant input change: states are state indices and times
// are time-base ticks, never complex values.

#include <cstdint>
#include <span>
#include <vector>

#include "expr/compiled_expression.h"

// The compile context an expression was compiled for (its option word).
namespace digital_context {
constexpr int kConstraint = 0x20;
constexpr int kLogicExpression = 0x40;
constexpr int kPinDelay = 0x80;
}  // namespace digital_context

// The opcode of a number step; every other step keeps its token's opcode.
constexpr int32_t kDigitalNumberStep = 130;

struct DigitalProgramStep {
  int32_t opcode = 0;
  // The state index (opcode 1); the local symbol index (132, 133); the
  // integer value of a number (130); the time in ticks once the delays are
  // converted (8, and 130 in pin-delay programs).
  int32_t operand = 0;
  double value = 0;  // seconds (8, and 130 in pin-delay programs)
};
static_assert(sizeof(DigitalProgramStep) == 16);

// Owned by the device record of the simulator that holds it.
struct DigitalProgram {
  std::vector<DigitalProgramStep> steps;
  int32_t StepCount() const { return static_cast<int32_t>(steps.size()); }
};

// Three delays in ticks: minimum, typical, maximum.
struct DelayTicks {
  int32_t min = 0;
  int32_t typ = 0;
  int32_t max = 0;
};

void CopyDelayTicks(DelayTicks& to, const DelayTicks& from);

// One step per token of the compiled expression, in token order. Returns 0
// (15002 when the steps cannot be had, unreported; the caller reports).
int BuildDigitalProgram(DigitalProgram& program, const CompiledExpression& expression, int context);

// Converts the times of a pin-delay program from seconds to ticks in place:
// each DELAY's three constants together (ConvertDelayTriple), every number
// step alone. Reads the run's tick length.
void ConvertDelayTable(DigitalProgram& program);

// Three delays in seconds: minimum, typical, maximum.
struct DelaySeconds {
  double min = 0;
  double typ = 0;
  double max = 0;
};

// Completes a delay triple given in seconds (a negative value is not given)
// with the DIGMNTYSCALE and DIGTYMXSCALE options; none of the three is
// negative afterwards.
DelaySeconds CompleteDelayTriple(double min, double typ, double max);
// The same completion without the scale factors.
DelaySeconds CompleteDelayTriplePlain(double min, double typ, double max);
// The completed triple in ticks of the run's time base.
DelayTicks ConvertDelayTriple(double min, double typ, double max);
DelayTicks ConvertDelayTriplePlain(double min, double typ, double max);

// The simulator's change record of one input: its previous and its present
// change. Kinds: 1 to high, 2 to low, 3 to any other state, 4 no change.
struct DigitalChange {
  int32_t tick = 0;
  int32_t state = 0;  // a state word
  int32_t kind = 4;
};
struct DigitalPinChanges {
  DigitalChange previous;
  DigitalChange present;
};
namespace change_kind {
constexpr int32_t kToHigh = 1;
constexpr int32_t kToLow = 2;
constexpr int32_t kToOther = 3;
constexpr int32_t kNone = 4;
}  // namespace change_kind

// The digital kind whose outputs count as Z when a state word has no strength.
constexpr int kTristateDigitalKind = 7;

// What the evaluators read of a digital device. The simulator keeps these
// arrays in its device record and hands out a view of them; nothing is
// copied or allocated per evaluation.
struct DigitalDeviceView {
  int digitalKind = 0;
  const DigitalProgram* program = nullptr;
  std::span<const uint8_t> inputStates;           // a state index per local symbol index
  std::span<const DigitalPinChanges> changes;     // a change record per local symbol index
};

// The state index a LOGICEXP program gives for the input states (one per
// local symbol index). Unknown opcodes are skipped; a malformed program (a
// stack that would run over or under) gives X.
int EvaluateLogicProgram(std::span<const uint8_t> inputStates, const DigitalProgram& program);

// Runs a pin-delay (or timing-check) program for an output change from
// oldState to newState (state words). The chosen delay goes to `delay` and the
// low byte of the final value to `value`, each when given. An empty program
// gives the value 1 (true) and leaves the delay. Returns 0, or 15055
// (unreported) for an opcode it does not evaluate or a malformed program.
int EvaluatePinDelayProgram(const DigitalDeviceView& device, int newState, int oldState, DelayTicks* delay,
                            uint8_t* value);

// The condition of a timing check: the program run with both states X.
int ReadDigitalTimingValue(const DigitalDeviceView& device, uint8_t& value);
