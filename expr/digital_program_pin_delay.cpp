/*
 * Runs a pin delay program in postfix order on a stack of integers, for one output transition and
 * the recorded input changes of a device. The old and new state words are first reduced to a pair
 * of levels, which the transition steps test. Conditions then decide which three delay values are
 * copied out, and a chosen delay ends the program early. A program that runs to its end yields its
 * top entry as the value instead.
 */
#include "core/status_codes.h"
#include "expr/digital_program.h"
#include "expr/digital_program_stack.h"
#include "expr/digital_state_word.h"
#include "expr/digital_tables.h"
#include "expr/opcodes.h"

namespace {

// The symbol travels with the value so that a CHANGED step can find the pin's change record;
// computed results carry -1 and are refused there.
struct Entry {
  int32_t value = 0;
  int32_t symbol = -1;  // the local symbol that pushed the entry, or -1
};
using PinDelayStack = DigitalProgramStack<Entry>;

// Classes of the TRN_xx opcodes: 256 + 16 * from-class + to-class.
constexpr int kClassLow = 1;
constexpr int kClassHigh = 2;
constexpr int kClassZ = 4;
constexpr int kClassAny = 8;

struct Transition {
  int from = 0;
  int to = 0;
};

// For the tristate kind, zero strength means Z whatever the index says: word 3 gives level 5,
// while word 11 (index 3, strength bit 8) gives level 3.
int LevelOf(int stateWord, int digitalKind) {
  if (digitalKind == kTristateDigitalKind && (stateWord & kStrengthMask) == 0) return digital_state::kHighImpedance;
  return DigitalLevelIndex(stateWord);
}

// A change from or to X counts as the full swing it takes part in.
Transition TransitionOf(int newState, int oldState, int digitalKind) {
  using namespace digital_state;
  Transition t{LevelOf(oldState, digitalKind), LevelOf(newState, digitalKind)};
  // At most one end is rewritten: X to 1 becomes 0 to 1, and 0 to X also becomes 0 to 1. X to X
  // and changes between X and Z stay as they are.
  if (t.from == kUnknown && t.to == kLow) t.from = kHigh;
  else if (t.from == kUnknown && t.to == kHigh) t.from = kLow;
  else if (t.to == kUnknown && t.from == kLow) t.to = kHigh;
  else if (t.to == kUnknown && t.from == kHigh) t.to = kLow;
  return t;
}

bool LevelInClass(int level, int levelClass) {
  switch (levelClass) {
    case kClassAny:
      return true;
    case kClassLow:
      return level == digital_state::kLow;
    case kClassHigh:
      return level == digital_state::kHigh;
    case kClassZ:
      return level == digital_state::kHighImpedance;
    default:
      return false;
  }
}

bool TransitionMatches(int code, const Transition& t) {
  // The high digit is the from-class and the low digit the to-class: an offset of 0x12 asks for
  // low to high.
  const int classes = code - opcode::kFirstTransition;
  return LevelInClass(t.from, classes >> 4) && LevelInClass(t.to, classes & 0xf);
}

// Wanting kNone means any change at all, so a pin whose recorded kind is kNone does not match in
// either case.
bool KindMatches(int32_t kind, int32_t wanted) {
  return wanted == change_kind::kNone ? kind != change_kind::kNone : kind == wanted;
}

// CHANGED with t 0 tests the present change; otherwise the previous change
// must lie within t ticks of the present one.
bool ChangedWithin(const DigitalPinChanges& pin, int32_t ticks, int32_t wanted) {
  if (ticks == 0) return KindMatches(pin.present.kind, wanted);
  // Unsigned subtraction keeps the distance well defined even if the tick counter has wrapped. The
  // limit is exclusive: with t 5, a distance of 4 matches and 5 does not.
  const uint32_t elapsed = static_cast<uint32_t>(pin.present.tick) - static_cast<uint32_t>(pin.previous.tick);
  return elapsed < static_cast<uint32_t>(ticks) && KindMatches(pin.previous.kind, wanted);
}

// The state of one evaluation, fed step by step. It keeps a reference to the device view, which
// must outlive it, and a delay pointer that may be null.
class PinDelayRun {
 public:
  PinDelayRun(const DigitalDeviceView& device, Transition transition, DelayTicks* delay)
      : device_(device), transition_(transition), delay_(delay) {}

  enum class Outcome { kContinue, kDelayChosen, kFailed };
  Outcome Step(const DigitalProgramStep& step);
  uint8_t FinalValue() const { return static_cast<uint8_t>(stack_.Top().value); }
  bool Malformed() const { return stack_.Broken(); }

 private:
  void PushValue(int32_t value) { stack_.Push({value, -1}); }
  void Binary(int code);
  void CopyDelay();
  Outcome Changed(int32_t wanted);
  Outcome IfThen();

  const DigitalDeviceView& device_;
  Transition transition_;
  DelayTicks* delay_;
  PinDelayStack stack_;
};

// Step sends just five operators here, so the default case is the bitwise OR.
void PinDelayRun::Binary(int code) {
  const int32_t x = stack_.Pop().value;
  const int32_t y = stack_.Pop().value;
  switch (code) {
    case opcode::kNotEqual:
      return PushValue(y != x ? 1 : 0);
    case opcode::kEqual:
      return PushValue(y == x ? 1 : 0);
    case opcode::kAmpersand:
      return PushValue(y & x);
    case opcode::kCaret:
      return PushValue(y ^ x);
    default:
      return PushValue(y | x);
  }
}

void PinDelayRun::CopyDelay() {
  // The values were pushed in member order, so the first lies deepest. Peek leaves them on the
  // stack.
  const DelayTicks ticks{stack_.Peek(2).value, stack_.Peek(1).value, stack_.Peek(0).value};
  // Tested after the peeks: a missing entry reads as 0 and marks the stack broken, and such ticks
  // must not reach the caller.
  if (delay_ != nullptr && !stack_.Broken()) CopyDelayTicks(*delay_, ticks);
}

PinDelayRun::Outcome PinDelayRun::Changed(int32_t wanted) {
  // The tick count was pushed after the pin, so it comes off first.
  const int32_t ticks = stack_.Pop().value;
  const Entry pin = stack_.Pop();
  if (pin.symbol < 0 || static_cast<std::size_t>(pin.symbol) >= device_.changes.size()) return Outcome::kFailed;
  PushValue(ChangedWithin(device_.changes[static_cast<std::size_t>(pin.symbol)], ticks, wanted) ? 1 : 0);
  return Outcome::kContinue;
}

PinDelayRun::Outcome PinDelayRun::IfThen() {
  // The condition lies below the three delay values, hence depth 3.
  if (stack_.Peek(3).value != 0) {
    CopyDelay();
    return Outcome::kDelayChosen;
  }
  // A false condition drops itself and its three delays, so the next condition starts from the
  // same depth.
  for (int i = 0; i < 4; ++i) stack_.Pop();
  return Outcome::kContinue;
}

PinDelayRun::Outcome PinDelayRun::Step(const DigitalProgramStep& step) {
  const int code = step.opcode;
  switch (code) {
    case opcode::kDigitalLiteral:
    case opcode::kDelayConstant:
    case kDigitalNumberStep:
      PushValue(step.operand);
      return Outcome::kContinue;
    case opcode::kLocalSymbol:
    case opcode::kTwoStateLocalSymbol: {
      const auto index = static_cast<std::size_t>(step.operand);
      if (step.operand < 0 || index >= device_.inputStates.size()) return Outcome::kFailed;
      stack_.Push({device_.inputStates[index], step.operand});
      return Outcome::kContinue;
    }
    case opcode::kNotEqual:
    case opcode::kEqual:
    case opcode::kAmpersand:
    case opcode::kCaret:
    case opcode::kBar:
      Binary(code);
      return Outcome::kContinue;
    case opcode::kTilde: {
      Entry& top = stack_.Peek();
      top = {~top.value, -1};
      return Outcome::kContinue;
    }
    case opcode::kTwoStateNot: {
      Entry& top = stack_.Peek();
      top = {DigitalNotTable[top.value & kStateMask], -1};
      return Outcome::kContinue;
    }
    case opcode::kDelay:
      // Does not end the program, so a later delay step can overwrite this one.
      CopyDelay();
      return Outcome::kContinue;
    case opcode::kChanged:
      return Changed(change_kind::kNone);
    case opcode::kChangedLowHigh:
      return Changed(change_kind::kToHigh);
    case opcode::kChangedHighLow:
      return Changed(change_kind::kToLow);
    case opcode::kIfThen:
      return IfThen();
    case opcode::kCaseDefault:
      CopyDelay();
      return Outcome::kDelayChosen;
    default:
      break;
  }
  // Transition codes form a range, so they are tested here rather than as cases.
  if (code >= opcode::kFirstTransition && code <= opcode::kLastTransition) {
    PushValue(TransitionMatches(code, transition_) ? 1 : 0);
    return Outcome::kContinue;
  }
  return Outcome::kFailed;
}

}  // namespace

int EvaluatePinDelayProgram(const DigitalDeviceView& device, int newState, int oldState, DelayTicks* delay,
                            uint8_t* value) {
  const DigitalProgram* program = device.program;
  if (program == nullptr || program->steps.empty()) {
    // Callers take the value as true; 1 is what every true condition gives.
    if (value != nullptr) *value = 1;
    return status::kOk;
  }
  PinDelayRun run(device, TransitionOf(newState, oldState, device.digitalKind), delay);
  for (const DigitalProgramStep& step : program->steps) {
    const PinDelayRun::Outcome outcome = run.Step(step);
    // The stack is tested before a chosen delay is accepted, because a step that lacks operands
    // can still report kDelayChosen.
    if (outcome == PinDelayRun::Outcome::kFailed || run.Malformed()) return status::kAlreadyReported;
    // The caller's value is left untouched on this path.
    if (outcome == PinDelayRun::Outcome::kDelayChosen) return status::kOk;
  }
  if (value != nullptr) *value = run.FinalValue();
  return status::kOk;
}

int ReadDigitalTimingValue(const DigitalDeviceView& device, uint8_t& value) {
  // Preset because the evaluator writes no value when it fails or a delay is chosen.
  uint8_t byte = 0;
  const int status = EvaluatePinDelayProgram(device, digital_state::kUnknown, digital_state::kUnknown, nullptr, &byte);
  value = byte;
  return status;
}
