#include "engine/digital/constraint.h"

#include <cctype>
#include <cstdlib>
#include <memory>

#include "core/message_reporter.h"
#include "core/parse_number.h"
#include "core/status_codes.h"
#include "engine/digital/digital_codes.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/digital_warnings.h"
#include "engine/digital/event_list.h"
#include "engine/engine_state.h"
#include "engine/digital/digital_text_parser.h"
#include "expr/digital_ticks.h"

namespace {

constexpr int kAssignToInput = 13222;
constexpr int kUnknownFormat = 13227;
constexpr int kMustSpecify = 13230;
constexpr int kMustBeInput = 13231;
constexpr int kIllegalNode = 13246;
constexpr int kIllegalBoolean = 13248;

std::vector<std::shared_ptr<ConstraintRecord>> constraints;

DigitalCircuit& D = Digital;

constexpr struct {
  const char* keyword;
  int type;
} kSections[] = {{"BOOLEAN:", check_type::kBoolean}, {"WIDTH:", check_type::kWidth}, {"FREQ:", check_type::kFreq},
                 {"GENERAL:", check_type::kGeneral}};

class ConstraintParser : DigitalTextParser {
 public:
  ConstraintParser(const CircuitObject* part, std::string_view text, ConstraintRecord& record)
      : DigitalTextParser(part, text, record.variables, digital_context::kConstraint), record_(record) {}

  int Parse() {
    const bool colon = text_.find(':') != std::string_view::npos;
    while (!AtEnd()) {
      const int type = colon ? Section() : 0;
      if (type) {
        CheckRecord check;
        check.type = type;
        check.errorLimit = DigitalSettings.DIGERRDEFAULT;
        record_.checks.push_back(std::move(check));
        continue;
      }
      if (record_.checks.empty()) return Report(kMustSpecify);
      if (const int status = Clause(record_.checks.back())) return status;
    }
    if (record_.checks.empty()) return Report(kMustSpecify);
    return 0;
  }

 private:
  int Section() {
    for (const auto& s : kSections) {
      const std::string_view keyword = s.keyword;
      if (UpperName(text_.substr(pos_, keyword.size())) != keyword) continue;
      pos_ += keyword.size();
      return s.type;
    }
    return 0;
  }

  int Value(const std::string& item, double& value) {
    if (const int status = Expect('=', item)) return status;
    value = ParseNumber(NextWord());
    return 0;
  }

  int Node(const std::string& item, int& target) {
    if (const int status = Expect('=', item)) return status;
    const std::string name = UpperName(NextWord());
    if (!IsPlainIdentifier(name)) return Report(kIllegalNode);
    for (size_t v = 0; v < record_.variables.names.size(); ++v) {
      if (record_.variables.names[v] != name) continue;
      if (!(record_.variables.flags[v] & variable_flag::kInput)) return Report(kMustBeInput, name);
      target = static_cast<int>(v);
      return 0;
    }
    return Report(kIllegalNode);
  }

  int Clause(CheckRecord& check) {
    const size_t start = pos_;
    const std::string word = UpperName(NextWord());
    if (word == "WHEN") {
      check.hasCondition = true;
      return Braced(word, check.condition);
    }
    if (word == "MESSAGE") return Message(check);
    if (word == "ERRORLIMIT") {
      double limit = 0;
      if (const int status = Value(word, limit)) return status;
      check.errorLimit = static_cast<int>(limit);
      return 0;
    }
    if (check.type == check_type::kBoolean) return Boolean(check, std::string(text_.substr(start, pos_ - start)));
    if (check.type == check_type::kWidth) {
      if (word == "NODE") return Node(word, check.target);
      if (word == "MIN_HI") return Value(word, check.first);
      if (word == "MIN_LO") return Value(word, check.second);
    }
    if (check.type == check_type::kFreq) {
      if (word == "NODE") return Node(word, check.target);
      if (word == "MINFREQ" || word == "MAXFREQ") return Frequency(word, check);
    }
    return Report(kUnknownFormat, word);
  }

  // A positive frequency bounds the period: MINFREQ from above, MAXFREQ
  // from below.
  int Frequency(const std::string& word, CheckRecord& check) {
    double frequency = 0;
    if (const int status = Value(word, frequency)) return status;
    if (frequency <= 0) return 0;
    if (word == "MAXFREQ") {
      check.first = 1 / frequency;
      return 0;
    }
    check.second = 1 / frequency;
    check.secondGiven = true;
    return 0;
  }

  int Message(CheckRecord& check) {
    if (const int status = Expect('=', "MESSAGE")) return status;
    if (const int status = Expect('"', "MESSAGE")) return status;
    const size_t close = text_.find('"', pos_);
    if (close == std::string_view::npos) return Expect('"', "MESSAGE");
    check.message.assign(text_.substr(pos_, close - pos_));
    pos_ = close + 1;
    return 0;
  }

  int Boolean(CheckRecord& check, const std::string& name) {
    if (!IsPlainIdentifier(name)) return Report(kIllegalBoolean);
    if (const int status = Braced(name, check.condition)) return status;
    check.hasCondition = true;
    const std::string upper = UpperName(name);
    for (size_t v = 0; v < record_.variables.names.size(); ++v) {
      if (record_.variables.names[v] != upper) continue;
      if (record_.variables.flags[v] & variable_flag::kInput) return Report(kAssignToInput, name);
      check.target = static_cast<int>(v);
      return 0;
    }
    record_.variables.names.push_back(upper);
    record_.variables.flags.push_back(variable_flag::kTemporary);
    record_.variables.values.push_back(digital_state::kUnknown);
    check.target = static_cast<int>(record_.variables.names.size()) - 1;
    return 0;
  }

  ConstraintRecord& record_;
};

bool ConditionHolds(ConstraintRecord& r, const CheckRecord& check) {
  if (!check.hasCondition) return true;
  DigitalDeviceView view;
  view.program = &check.condition;
  view.inputStates = r.variables.values;
  view.changes = r.changes;
  uint8_t value = 0;
  if (ReadDigitalTimingValue(view, value)) return false;
  return value == 1 || value == digital_state::kHigh;
}

void CountViolation(CheckRecord& check) {
  ++check.violations;
  ++D.TimingCheckCount;
  if (!check.message.empty()) WriteDigitalWarningLine("%s\n", check.message.c_str());
  WriteDigitalWarningText("\n");
}

int NodeOf(int device, int variable) { return variable >= 0 ? D.Pin(device, variable) : 0; }

void CheckWidth(ConstraintRecord& r, CheckRecord& check, uint32_t now) {
  const int node = NodeOf(r.device, check.target);
  if (node <= 0 || D.ChangedNode != node) return;
  const int state = D.NodeState[node];
  if (LevelOf(state) == digital_state::kUnknown) return;
  const bool when = ConditionHolds(r, check);
  const bool high = DigitalLevelIndex(state) == digital_state::kHigh;
  const uint32_t last = high ? check.lastFall : check.lastRise;
  const int32_t required = high ? check.secondTicks : check.firstTicks;
  if (when && last != 0 && last != now && static_cast<int64_t>(now - last) < required) {
    BeginDigitalWarning();
    WriteDigitalWarningLine(high ? "Width low violation at t=%g\n" : "Width high violation at t=%g\n", TickToTime(now));
    WriteWarningDevice(D.DevicePart[r.device]);
    WriteDigitalWarningLine(high ? "Minimum low width is %g\n" : "Minimum high width is %g\n", high ? check.second : check.first);
    WriteWarningNode(node, "width", TickToTime(now - last));
    CountViolation(check);
  }
  if (LevelOf(state) == digital_state::kHigh) check.lastRise = now;
  if (LevelOf(state) == digital_state::kLow) check.lastFall = now;
}

void CheckFrequency(ConstraintRecord& r, CheckRecord& check, uint32_t now) {
  const int node = NodeOf(r.device, check.target);
  if (node <= 0 || D.ChangedNode != node) return;
  const int state = D.NodeState[node];
  if (DigitalLevelBefore(state) == digital_state::kUnknown) return;
  const bool when = ConditionHolds(r, check);
  uint32_t& last = DigitalLevelBefore(state) == digital_state::kHigh ? check.lastRise : check.lastFall;
  if (when && last != 0 && last < now) {
    const uint32_t p = now - last;
    auto report = [&](const char* what, const char* bound, double seconds) {
      BeginDigitalWarning();
      WriteDigitalWarningLine(what, TickToTime(now));
      WriteWarningDevice(D.DevicePart[r.device]);
      WriteDigitalWarningLine(bound, seconds);
      WriteWarningNode(node, "period", TickToTime(p));
      CountViolation(check);
    };
    if (static_cast<int64_t>(p) < check.firstTicks) {
      if (check.maxFlag) report("Maximum frequency violation at t=%g\n", "Minimum period is %g\n", check.first);
      check.maxFlag = false;
    } else {
      check.maxFlag = true;
    }
    if (static_cast<int64_t>(p) <= check.secondTicks) {
      check.minFlag = true;
    } else if (check.minFlag) {
      report("Minimum frequency violation at t=%g\n", "Maximum period is %g\n", check.second);
      check.minFlag = false;
    }
  }
  last = now;
}

void CheckGeneral(ConstraintRecord& r, CheckRecord& check, uint32_t now) {
  if (!ConditionHolds(r, check)) return;
  BeginDigitalWarning();
  WriteDigitalWarningLine("General violation at t=%g\n", TickToTime(now));
  WriteWarningDevice(D.DevicePart[r.device]);
  CountViolation(check);
}

bool ChecksEnabled() {
  return !Engine.OperatingPointPass && D.Recording && D.TimingCheckCount <= DigitalSettings.DIGERRLIMIT &&
         !DigitalSettings.NOOUTMSG;
}

uint32_t RunStartTick() { return static_cast<uint32_t>(TruncateToInt32(TimeBase.TickOrigin / TickSeconds())); }

void ResetCheck(CheckRecord& check) {
  check.violations = 0;
  check.lastRise = check.lastFall = 0;
  check.maxFlag = check.minFlag = true;
  if (check.type == check_type::kFreq && !check.secondGiven) check.secondTicks = static_cast<int32_t>(TimeBase.EndTick);
}

}  // namespace

int TransitionCode(int oldState, int newState) {
  using namespace digital_state;
  const int from = LevelOf(oldState), to = LevelOf(newState);
  if (from == to) return change_kind::kNone;
  if (to == kRising || to == kHigh) return change_kind::kToHigh;
  if (to == kLow || to == kFalling) return change_kind::kToLow;
  if (to == kUnknown) return from == kLow || from == kRising || from == kFalling ? change_kind::kToHigh : change_kind::kToLow;
  return change_kind::kToOther;
}

int ConstraintRecord::Evaluate(int dev, int, int&, int&, int&) {
  if (!ChecksEnabled()) return 0;
  const uint32_t now = static_cast<uint32_t>(Engine.CurrentTick);
  const int pins = static_cast<int>(variables.names.size() < changes.size() ? variables.names.size() : changes.size());
  for (int p = 0; p < D.Pins(dev) - 1 && p < pins; ++p) {
    const int node = std::max(D.Pin(dev, p), 0);
    const int state = D.NodeState[static_cast<size_t>(node)];
    variables.values[static_cast<size_t>(p)] = static_cast<uint8_t>(LevelOf(state));
    DigitalPinChanges& c = changes[static_cast<size_t>(p)];
    c.present = {static_cast<int32_t>(now), state, TransitionCode(c.previous.state, state)};
  }
  for (CheckRecord& check : checks) {
    if (check.errorLimit > 0 && check.violations > check.errorLimit) break;
    if (check.type == check_type::kBoolean) {
      variables.values[static_cast<size_t>(check.target)] =
          static_cast<uint8_t>(EvaluateLogicProgram(variables.values, check.condition));
      continue;
    }
    if (D.AcceptedPointCount <= 0) continue;
    if (check.type == check_type::kWidth) CheckWidth(*this, check, now);
    if (check.type == check_type::kFreq) CheckFrequency(*this, check, now);
    if (check.type == check_type::kGeneral) CheckGeneral(*this, check, now);
  }
  return 0;
}

int ParseConstraint(const CircuitObject* part, std::string_view text, int device,
                    const std::vector<std::string>& pinNames) {
  auto record = std::make_shared<ConstraintRecord>();
  record->device = device;
  const int inputs = static_cast<int>(pinNames.size());
  if (const int status = DeclarePinVariables(part, pinNames, inputs, record->variables)) return status;
  ConstraintParser parser(part, text, *record);
  if (const int status = parser.Parse()) return status;
  record->changes.assign(record->variables.names.size(), DigitalPinChanges{});
  D.DeviceAux[static_cast<size_t>(device)] = record;
  constraints.push_back(std::move(record));
  return 0;
}

void ResetConstraintChecks() {
  const uint32_t start = RunStartTick();
  for (const auto& r : constraints) {
    for (size_t p = 0; p < r->changes.size() && static_cast<int>(p) < D.Pins(r->device) - 1; ++p) {
      const int node = std::max(D.Pin(r->device, static_cast<int>(p)), 0);
      const DigitalChange change{static_cast<int32_t>(start), D.NodeState[static_cast<size_t>(node)], change_kind::kNone};
      r->changes[p] = {change, change};
    }
    for (CheckRecord& check : r->checks) ResetCheck(check);
  }
}

void CommitConstraintChanges() {
  for (const auto& r : constraints)
    for (DigitalPinChanges& c : r->changes) c.previous = c.present;
}

void ConvertConstraintTimes() {
  for (const auto& r : constraints)
    for (CheckRecord& check : r->checks) {
      check.firstTicks = SecondsToTicks(check.first);
      check.secondTicks = SecondsToTicks(check.second);
      if (check.hasCondition) ConvertDelayTable(check.condition);
    }
}

void FreeConstraints() { constraints.clear(); }
