// The stimulus interpreter: plays every stimulus record of the run and turns
// each output change into an event.

#include <algorithm>
#include <cmath>

#include "core/analysis_kinds.h"
#include "core/message_reporter.h"
#include "core/random_numbers.h"
#include "core/status_codes.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/digital_setup.h"
#include "engine/digital/event_list.h"
#include "engine/digital/stimulus.h"
#include "engine/engine_state.h"
#include "engine/run_helpers.h"
#include "engine/run_keys.h"

namespace {

namespace sf = stimulus_flag;

DigitalCircuit& D = Digital;

constexpr int kNotAscending = 13194;
// Commands run in a row without time moving forward before the loop counts
// as one that never ends.
constexpr long long kStalledCommandLimit = 1000000;
constexpr int kPollEvery = 64;

double Tmin() { return TimeBase.TickOrigin; }

bool Transient() { return Engine.CurrentAnalysisKind == kTransientAnalysis || Engine.CurrentAnalysisKind == kNoAnalysis; }

int SchedulePulls(int device) {
  if (Engine.OperatingPointPass) return 0;
  const bool up = D.DeviceKindOf[device] == digital_kind::kPullup;
  const int state = up ? MakeState(digital_state::kHigh, D.DriveHigh[device])
                       : MakeState(digital_state::kLow, D.DriveLow[device]);
  // Pulls take effect one nanosecond after the start of the run.
  const uint32_t tick = TimeToTick(Tmin() + 1e-9);
  for (int i = 1; i <= D.Outputs(device); ++i) {
    const int node = D.OutputNode(device, i);
    if (node <= 0) continue;
    if (const int status =
            Events.ScheduleEvent(tick, D.DriveLow[device], D.DriveHigh[device], 1, node, device, state))
      return status;
  }
  return 0;
}

// One record being played.
class StimulusPlayer {
 public:
  StimulusPlayer(StimulusRecord& record, int device) : record_(record), device_(device) {}

  int Play() {
    // Counters live in the table and keep their values from an earlier run, so they are set again
    // here.
    for (StimulusCommand& c : record_.commands) c.counter = c.count;
    // -1 marks a pin that has sent nothing yet, so its first valid state goes out whatever it is.
    last_.assign(record_.pinMap.size(), -1);
    if (D.DeviceKindOf[device_] == digital_kind::kDigitalSwitch) {
      const DigitalPartSpec* spec = DevicePartSpec(device_);
      const char value = spec && spec->switchOn ? '1' : '0';
      // For a switch the written values only give the times and the width; its setting replaces
      // their bits.
      for (StimulusCommand& c : record_.commands)
        if (!c.value.empty()) c.value.assign(c.value.size(), value);
    }
    t_ = Tmin();
    const int n = static_cast<int>(record_.commands.size());
    for (int index = 0; index < n;) {
      int next = index + 1;
      bool stop = false;
      if (const int status = Step(index, next, stop)) return status;
      if (stop) break;
      index = next;
    }
    return 0;
  }

 private:
  // A change of the base for absolute times is noted here and applied by the next MoveTime:
  // kRestart puts the base at the current time, kReset at 0.
  enum class Base { kKeep, kRestart, kReset };

  int Step(int index, int& next, bool& stop) {
    StimulusCommand& c = record_.commands[index];
    if (c.flags & sf::kRepeat) return Repeat(index, next);
    if (c.flags & sf::kEndRepeat) {
      next = c.target;
      return Stalled();
    }
    // A counted GOTO has a time of its own, so time moves before the jump is decided; it leaves on
    // the next line without sending outputs.
    MoveTime(c);
    if ((c.flags & sf::kGoto) && !(c.flags & sf::kUntil)) return CountedGoto(c, next);
    const long long tick = static_cast<long long>(TimeToTick(t_));
    // Going back in time is an error, but the same tick is one only for an absolute time, so +0 is
    // allowed.
    if (lastTick_ >= 0 && (tick < lastTick_ || (tick == lastTick_ && (c.flags & sf::kAbsolute)))) {
      ReportMessage("NE", D.DevicePart[device_], kNotAscending);
      return status::kAlreadyReported;
    }
    ApplyValue(c);
    bool jumped = false;
    if (c.flags & sf::kUntil) jumped = UntilJumps(c);
    if (const int status = SendOutputs(static_cast<uint32_t>(tick))) return status;
    // After a jump a timed target runs at this same tick. lastTick_ stays as it was, or an
    // absolute target would fail the order check above.
    if (jumped) {
      Jump(c.target, next);
    } else {
      lastTick_ = tick;
    }
    // Outside a transient the first value command that reaches the start time ends the play, so
    // later values are not sent.
    stop = Transient() ? t_ > Engine.Tmax : t_ >= Tmin();
    return Stalled();
  }

  int Repeat(int index, int& next) {
    StimulusCommand& c = record_.commands[index];
    if (c.counter != 0) {
      if (c.counter != -1) --c.counter;
      if (entered_.size() <= static_cast<size_t>(index)) entered_.resize(index + 1, false);
      // The first pass keeps the base and later passes restart it. With 2 TIMES, base 0 and the
      // absolute times 1u and 2u in the body, the first pass plays at 1u and 2u, the second at 3u
      // and 4u.
      if (entered_[index]) base_ = Base::kRestart;
      entered_[index] = true;
      return Stalled();
    }
    // Set up again for the case that an outer loop comes back to this REPEAT.
    c.counter = c.count;
    if (entered_.size() > static_cast<size_t>(index)) entered_[index] = false;
    base_ = Base::kReset;
    next = c.target + 1;
    return Stalled();
  }

  int CountedGoto(StimulusCommand& c, int& next) {
    if (c.counter != 0) {
      // 3 TIMES means three jumps, so the commands from the label run four times.
      if (c.counter != -1) --c.counter;
      Jump(c.target, next);
      return Stalled();
    }
    c.counter = c.count;
    base_ = Base::kReset;
    return Stalled();
  }

  void Jump(int target, int& next) {
    next = target;
    // MoveTime uses this to run the target at the time of the jump without adding the target's own
    // time.
    jumpTarget_ = target;
    b_ = t_ - record_.commands[target].lastTime;
  }

  void MoveTime(StimulusCommand& c) {
    if (base_ == Base::kRestart) b_ = t_;
    if (base_ == Base::kReset) b_ = 0;
    base_ = Base::kKeep;
    const bool jumpedHere = jumpTarget_ == &c - record_.commands.data();
    jumpTarget_ = -1;
    if (!jumpedHere) t_ = (c.flags & sf::kRelative) ? t_ + c.time : b_ + c.time;
    c.lastTime = t_;
  }

  void ApplyValue(const StimulusCommand& c) {
    const bool step = c.flags & (sf::kIncrement | sf::kDecrement);
    if (!step) {
      // With UNTIL the value is the bound of the comparison, not something to send.
      if (!(c.flags & sf::kUntil)) present_ = c.value;
      return;
    }
    if (!IsBinaryStimulusValue(present_) || !IsBinaryStimulusValue(c.value)) return;
    const long long a = StimulusValueToInt(present_);
    const long long by = StimulusValueToInt(c.value);
    // Steps wrap around at the width: with 4 bits, 15 + 1 gives 0000 and 0 - 1 gives 1111.
    const long long mask = record_.width >= 63 ? -1 : (1ll << record_.width) - 1;
    present_ = IntToStimulusBits(((c.flags & sf::kIncrement) ? a + by : a - by) & mask, record_.width);
  }

  // True while the condition is still unmet: UNTIL GE 5 jumps as long as the present value is
  // below 5.
  bool UntilJumps(const StimulusCommand& c) const {
    const long long present = StimulusValueToInt(present_);
    const long long bound = StimulusValueToInt(c.value);
    if (c.flags & sf::kUntilGt) return present <= bound;
    if (c.flags & sf::kUntilGe) return present < bound;
    if (c.flags & sf::kUntilLt) return present >= bound;
    return present > bound;
  }

  // A value's '?' bits are drawn anew at each use.
  char BitOf(size_t position) const {
    // present_ is empty until a command sets a value, and the pins show 'X' until then.
    if (position >= present_.size()) return 'X';
    const char c = present_[position];
    if (c != '?') return c;
    return RandomNumber() % 2 ? '1' : '0';
  }

  int SendOutputs(uint32_t tick) {
    const uint32_t startTick = Engine.TickLength == 0 ? 0 : TimeToTick(Tmin());
    for (size_t k = 0; k < record_.pinMap.size(); ++k) {
      const int s = DigitalStateIndex(BitOf(static_cast<size_t>(record_.pinMap[k])));
      if (s < 0 || s == last_[k]) continue;
      const bool first = last_[k] < 0;
      last_[k] = s;
      const int node = D.Pin(device_, static_cast<int>(k));
      if (node <= 0) continue;
      const bool z = s == digital_state::kHighImpedance;
      // High impedance has no strength in either direction.
      const int low = z ? 0 : D.DriveLow[device_];
      const int high = z ? 0 : D.DriveHigh[device_];
      const int state = MakeState(s, DigitalLevelIndex(s) != digital_state::kLow ? high : low);
      uint32_t at = tick;
      if (first || tick == startTick) {
        // A pin's first state is placed at the start of the run without delay, even when its
        // command comes later. Tick 0 is moved on by one nanosecond outside the operating point
        // pass.
        at = tick == 0 && !Engine.OperatingPointPass ? TimeToTick(Tmin() + 1e-9) : TimeToTick(Tmin());
      } else {
        // Slots count down as pins count up: with 4 outputs, pin 0 asks for slot 4 and pin 3 for
        // slot 1.
        const int slot = D.OutputSlot(device_, D.Outputs(device_) - static_cast<int>(k));
        at += DigitalLevelIndex(s) != digital_state::kLow ? D.RiseDelayAdjust[slot] : D.FallDelayAdjust[slot];
        if (at > TimeBase.EndTick) return 0;
      }
      D.ProjectedState[node] = static_cast<int16_t>(state);
      // Outside a transient the state is also written to the node directly, besides being
      // scheduled.
      if (!Transient()) D.NodeState[node] = static_cast<int16_t>(state);
      if (const int status = Events.ScheduleEvent(at, low, high, 1, node, device_, state)) return status;
    }
    return 0;
  }

  // Loops that never move time forward are stopped; Esc stops the run.
  int Stalled() {
    if (PollRunKeys(nullptr, kPollEvery) == kEscapeKey) return status::kStoppedByUser;
    // furthest_ starts at -1e300, so the first command counts as progress. An endless REPEAT with
    // an empty body leaves t_ alone and is stopped once more than 1000000 further commands have
    // run.
    if (t_ > furthest_) {
      furthest_ = t_;
      stalled_ = 0;
      return 0;
    }
    if (++stalled_ <= kStalledCommandLimit) return 0;
    ReportMessage("NsF", D.DevicePart[device_], 'E', "Stimulus loop does not advance time.");
    return status::kAlreadyReported;
  }

  StimulusRecord& record_;
  int device_;
  std::string present_;
  std::vector<int> last_;
  std::vector<bool> entered_;
  double t_ = 0, b_ = 0;
  double furthest_ = -1e300;
  long long stalled_ = 0;
  long long lastTick_ = -1;
  int jumpTarget_ = -1;
  Base base_ = Base::kKeep;
};

}  // namespace

int RunStimuli() {
  // Devices and records are walked side by side, so the table must be in ascending device order.
  // The search for a missing record runs to the end of the table and leaves the later stimulus
  // devices without one.
  size_t record = 0;
  for (int device = 1; device <= D.DeviceCount; ++device) {
    const int kind = D.DeviceKindOf[device];
    if (kind == digital_kind::kPullup || kind == digital_kind::kPulldn) {
      if (const int status = SchedulePulls(device)) return status;
      continue;
    }
    if (!digital_kind::IsStimulus(kind)) continue;
    while (record < StimulusTable.size() && StimulusTable[record].device != device) ++record;
    if (record >= StimulusTable.size()) continue;
    StimulusPlayer player(StimulusTable[record], device);
    if (const int status = player.Play()) return status;
    ++record;
  }
  return 0;
}
