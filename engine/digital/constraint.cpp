/*
 * Turns the check sections of a device's text into CheckRecords and runs those records against the
 * digital node states as simulation time advances. ParseConstraint builds one ConstraintRecord per
 * device, which is then reached both through D.DeviceAux and through the constraints list.
 * Evaluate copies the pin levels into the record's variables and walks its checks in text order,
 * so a BOOLEAN result is there for the checks written after it. The functions at the end loop over
 * the list to convert times, reset tracking, commit changes and free it. Times must be converted
 * to ticks before the reset, because the reset overwrites one of the converted values.
 */
#include "engine/digital/constraint.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "core/message_codes.h"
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

constexpr int kAssignToNonOutput = 13223;
constexpr int kMustSpecifyEnable = 13228;
constexpr int kMustSpecifyPindly = 13229;
constexpr int kEnableNotPin = 13233;
constexpr int kIllegalEnable = 13244;
constexpr int kIllegalOutput = 13245;
constexpr int kUnknownFormat = 13227;
constexpr int kMustSpecify = 13230;
constexpr int kMustBeInput = 13231;
constexpr int kIllegalDataCount = 13232;
constexpr int kIllegalNode = 13246;
constexpr int kIllegalDataNode = 13247;
constexpr int kIllegalBoolean = 13248;

// The registry the run-wide functions loop over. Each record is shared with D.DeviceAux, so
// clearing this list alone does not destroy a record that is still held there.
std::vector<std::shared_ptr<ConstraintRecord>> constraints;

DigitalCircuit& D = Digital;

// The colon is part of the keyword, so a header matches only when the colon follows the word
// directly. No keyword is a prefix of another, so the order of the table does not affect which one
// matches.
constexpr struct {
  const char* keyword;
  int type;
} kSections[] = {{"BOOLEAN:", check_type::kBoolean},
                 {"SETUP_HOLD:", check_type::kSetupHold},
                 {"WIDTH:", check_type::kWidth},
                 {"FREQ:", check_type::kFreq},
                 {"GENERAL:", check_type::kGeneral},
                 {"PINDLY:", check_type::kPindly},
                 {"TRISTATE:", check_type::kTristate}};

// Maps a clause word to its slot in CheckRecord::times and timeTicks. Words are compared whole, so
// SETUPTIME_HI is not taken for SETUPTIME.
constexpr struct {
  const char* keyword;
  int index;
} kSetupHoldTimes[] = {{"SETUPTIME", setup_hold_time::kSetup},       {"SETUPTIME_HI", setup_hold_time::kSetupHigh},
                       {"SETUPTIME_LO", setup_hold_time::kSetupLow}, {"HOLDTIME", setup_hold_time::kHold},
                       {"HOLDTIME_HI", setup_hold_time::kHoldHigh},  {"HOLDTIME_LO", setup_hold_time::kHoldLow},
                       {"RELEASETIME", setup_hold_time::kRelease},   {"RELEASETIME_LH", setup_hold_time::kReleaseLh},
                       {"RELEASETIME_HL", setup_hold_time::kReleaseHl}};

// Recursive-descent reader that fills the caller's record in place. Its parsing methods return 0
// or a nonzero status, and the first nonzero one ends the parse with the record only partly
// filled, so a caller must not use the record after a failure. Lookups that yield an index or a
// section type, such as OutputVariable and Section, use their own return values instead.
class ConstraintParser : DigitalTextParser {
 public:
  ConstraintParser(const CircuitObject* part, std::string_view text, ConstraintRecord& record, bool pinDelay,
                   int enableFirst, int enableEnd)
      : DigitalTextParser(part, text, record.variables,
                          pinDelay ? digital_context::kPinDelay : digital_context::kConstraint),
        record_(record),
        pinDelay_(pinDelay),
        enableFirst_(enableFirst),
        enableEnd_(enableEnd) {}

  // Each round either takes a section header or reads one clause or assignment of the present
  // section. The search for a colon is done once: without one no header can match, so section_
  // stays 0 and the first word is reported.
  int Parse() {
    const bool colon = text_.find(':') != std::string_view::npos;
    while (!AtEnd()) {
      const int type = colon ? Section() : 0;
      if (type) {
        if (const int status = BeginSection(type)) return status;
        continue;
      }
      // A clause ahead of the first header has no record to go into.
      if (section_ == 0) return Report(pinDelay_ ? kMustSpecifyPindly : kMustSpecify);
      // checks.back() is the record BeginSection opened for this section. The reference stays
      // valid because Clause adds nothing to record_.checks.
      const int status = section_ >= check_type::kPindly ? PinDelayAssignment() : Clause(record_.checks.back());
      if (status) return status;
    }
    // Reached for a text with nothing in it, where the loop body has not run.
    if (section_ == 0) return Report(pinDelay_ ? kMustSpecifyPindly : kMustSpecify);
    return 0;
  }

 private:
  // The limit starts at the DIGERRDEFAULT setting; an ERRORLIMIT clause replaces it for its own
  // record.
  static CheckRecord NewCheck(int type) {
    CheckRecord check;
    check.type = type;
    check.errorLimit = DigitalSettings.DIGERRDEFAULT;
    return check;
  }

  // Types 1-5 open their record; PINDLY and TRISTATE make one per
  // assignment, TRISTATE after its ENABLE clause.
  int BeginSection(int type) {
    // The enable pin and polarity are cleared at each header so that a PINDLY section after a
    // TRISTATE one does not inherit them.
    section_ = type;
    enable_ = -1;
    polarity_ = -1;
    if (type < check_type::kPindly) record_.checks.push_back(NewCheck(type));
    if (type == check_type::kTristate) return Enable();
    return 0;
  }

  // Reads ENABLE, HI or LO, "=" and a pin name. The name is searched only in the half-open range
  // of enable variables: with enableFirst 4 and enableEnd 6, variables 4 and 5 are tried. With the
  // default 0 and 0 the loop does not run and any name is reported as no enable pin.
  int Enable() {
    if (UpperName(NextWord()) != "ENABLE") return Report(kMustSpecifyEnable);
    const std::string polarity = UpperName(NextWord());
    if (polarity != "HI" && polarity != "LO") return Report(kMustSpecifyEnable);
    polarity_ = polarity == "HI" ? 1 : 2;
    if (const int status = Expect('=', "ENABLE")) return status;
    const std::string name = NextWord();
    if (!IsPlainIdentifier(name)) return Report(kIllegalEnable);
    const std::string upper = UpperName(name);
    for (int v = enableFirst_; v < enableEnd_ && v < static_cast<int>(record_.variables.names.size()); ++v) {
      if (record_.variables.names[static_cast<size_t>(v)] != upper) continue;
      enable_ = v;
      return 0;
    }
    return Report(kEnableNotPin, name);
  }

  // Output names, then "=" and the braced delay expression.
  int PinDelayAssignment() {
    // The record is built locally and appended only after its delay expression has been read, so a
    // failed assignment leaves no half-filled entry in checks.
    CheckRecord check = NewCheck(section_);
    check.enable = enable_;
    check.enablePolarity = polarity_;
    for (;;) {
      SkipBlanks();
      // Names are separated by blanks alone and run up to "=" or the end of the text.
      if (pos_ >= text_.size() || text_[pos_] == '=') break;
      const std::string name = NextWord();
      if (!IsPlainIdentifier(name)) return Report(kIllegalOutput);
      const int v = OutputVariable(name);
      if (v < 0) return Report(kAssignToNonOutput, name);
      check.outputs.push_back(v);
    }
    // Catches an assignment that begins with "=", which would leave nothing for the delay to apply
    // to and make back() below undefined.
    if (check.outputs.empty()) return Report(kIllegalOutput);
    // The last output stands for the assignment in messages. It is a reference into names, so no
    // variable may be added while Braced is using it.
    const std::string& item = record_.variables.names[static_cast<size_t>(check.outputs.back())];
    if (const int status = Braced(item, check.condition)) return status;
    check.hasCondition = true;
    record_.checks.push_back(std::move(check));
    return 0;
  }

  // The output flag is part of the match, so a variable of the same name without it does not end
  // the search. Returns -1 when nothing fits.
  int OutputVariable(const std::string& name) const {
    const std::string upper = UpperName(name);
    for (size_t v = 0; v < record_.variables.names.size(); ++v)
      if (record_.variables.names[v] == upper && (record_.variables.flags[v] & variable_flag::kOutput))
        return static_cast<int>(v);
    return -1;
  }

  // Matches a header at pos_ and moves past it; without a match pos_ stays put, so the caller can
  // read the same word as a clause. The caller must have ruled out the end of the text, since
  // substr throws for a start beyond it. A keyword cut off by the end simply compares unequal.
  int Section() {
    for (const auto& s : kSections) {
      // In a CONSTRAINT text these two words are not headers and fall through to the clause
      // reader.
      if (!pinDelay_ && s.type >= check_type::kPindly) continue;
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
    return InputNode(kIllegalNode, target);
  }

  // The next word as an input pin of the device; badName for a word that is
  // no such pin.
  int InputNode(int badName, int& target) {
    // Two kinds of failure are kept apart: a word that names no variable gets the caller's badName
    // code, while a variable that exists without the input flag gets kMustBeInput.
    const std::string name = UpperName(NextWord());
    if (!IsPlainIdentifier(name)) return Report(badName);
    for (size_t v = 0; v < record_.variables.names.size(); ++v) {
      if (record_.variables.names[v] != name) continue;
      if (!(record_.variables.flags[v] & variable_flag::kInput)) return Report(kMustBeInput, name);
      target = static_cast<int>(v);
      return 0;
    }
    return Report(badName);
  }

  // start is the position before the word was read, needed because DATA may have been read
  // together with its parenthesis.
  int SetupHold(const std::string& word, size_t start, CheckRecord& check) {
    if (word == "CLOCK") return Clock(check);
    if (word.compare(0, 4, "DATA") == 0 && (word.size() == 4 || word[4] == '(')) {
      // Puts the position right behind the four letters of DATA, whether or not the word ran on.
      // For "DATA(2)=D1 D2" reading resumes at "(", which Data expects first.
      pos_ = text_.find_first_not_of(" \t\r\n", start) + 4;
      return Data(check);
    }
    for (const auto& t : kSetupHoldTimes)
      if (word == t.keyword) return Value(word, check.times[t.index]);
    return Report(kUnknownFormat, word);
  }

  // Reads the edge, LH for rising or HL for falling, then "=" and the clock pin. On any other word
  // the position goes back to it before the error is reported.
  int Clock(CheckRecord& check) {
    SkipBlanks();
    const size_t save = pos_;
    const std::string edge = UpperName(NextWord());
    if (edge != "LH" && edge != "HL") {
      pos_ = save;
      return ReportExpecting("LH or HL", "CLOCK");
    }
    check.clockRising = edge == "LH";
    return Node("CLOCK", check.clock);
  }

  // "(", a positive count n, ")", "=" and n input pins.
  int Data(CheckRecord& check) {
    if (const int status = Expect('(', "DATA")) return status;
    const size_t close = text_.find(')', pos_);
    // There is no ")" to find, so Expect is called for the error it reports.
    if (close == std::string_view::npos) return Expect(')', "DATA");
    std::string count(text_.substr(pos_, close - pos_));
    // Trims blanks at both ends. For a count of blanks alone the first erase empties the string,
    // and the second then gets npos + 1, which is 0, and is harmless.
    count.erase(0, count.find_first_not_of(" \t\r\n"));
    count.erase(count.find_last_not_of(" \t\r\n") + 1);
    const double n = ParseNumber(count);
    // The negated form also rejects a NaN, which fails both comparisons. The upper bound keeps the
    // cast to int below defined. A fraction is cut off, so 2.7 asks for two pins.
    if (!(n >= 1 && n <= 2147483647.0)) return Report(kIllegalDataCount, count);
    pos_ = close;
    if (const int status = Expect(')', "DATA")) return status;
    if (const int status = Expect('=', "DATA")) return status;
    // Takes exactly the counted number of words, whatever they are: after DATA(3) = D1 D2, a
    // following WHEN is read as the third pin name. A second DATA clause in the section adds to
    // the list instead of replacing it.
    for (int i = 0; i < static_cast<int>(n); ++i) {
      if (AtEnd()) return ReportExpecting("values", "DATA");
      SetupHoldData entry;
      if (const int status = InputNode(kIllegalDataNode, entry.variable)) return status;
      check.data.push_back(entry);
    }
    return 0;
  }

  // The three clauses shared by the section types are tested first, which reserves WHEN, MESSAGE
  // and ERRORLIMIT: a BOOLEAN section cannot assign to variables of these names. GENERAL has no
  // clauses beyond these three.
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
      // The limit is truncated, so 2.9 becomes 2 and 0.5 becomes 0, and 0 turns the limit off.
      check.errorLimit = static_cast<int>(limit);
      return 0;
    }
    // Boolean gets the spelling from the text, not the upper-case word, so its messages show the
    // name as written.
    if (check.type == check_type::kBoolean) return Boolean(check, std::string(text_.substr(start, pos_ - start)));
    if (check.type == check_type::kSetupHold) return SetupHold(word, start, check);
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
    // A MAXFREQ of 1e7 gives a minimum period of 1e-7 seconds in first.
    double frequency = 0;
    if (const int status = Value(word, frequency)) return status;
    // A zero or negative frequency is accepted and ignored. It leaves the bound as it was and
    // avoids the division by zero.
    if (frequency <= 0) return 0;
    if (word == "MAXFREQ") {
      check.first = 1 / frequency;
      return 0;
    }
    check.second = 1 / frequency;
    // Tells ResetCheck to keep this bound; otherwise it puts the end of the run there.
    check.secondGiven = true;
    return 0;
  }

  // The text between the quotes is taken verbatim. There is no escape, so a message cannot contain
  // a quote, though it may span lines.
  int Message(CheckRecord& check) {
    if (const int status = Expect('=', "MESSAGE")) return status;
    if (const int status = Expect('"', "MESSAGE")) return status;
    const size_t close = text_.find('"', pos_);
    // No quote is left in the text, so this Expect can only fail and supplies the error status.
    if (close == std::string_view::npos) return Expect('"', "MESSAGE");
    check.message.assign(text_.substr(pos_, close - pos_));
    pos_ = close + 1;
    return 0;
  }

  // The expression is read before its target is looked up or added, so a new name does not yet
  // exist while its own expression is parsed. An input cannot be assigned; any other variable that
  // exists already is reused.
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
    // names, flags and values are parallel arrays under one index and must grow together. The new
    // variable reads as unknown until its BOOLEAN record is run.
    record_.variables.names.push_back(upper);
    record_.variables.flags.push_back(variable_flag::kTemporary);
    record_.variables.values.push_back(digital_state::kUnknown);
    check.target = static_cast<int>(record_.variables.names.size()) - 1;
    return 0;
  }

  ConstraintRecord& record_;
  bool pinDelay_;
  int enableFirst_, enableEnd_;
  int section_ = 0;
  int enable_ = -1, polarity_ = -1;  // of the present TRISTATE section
};

// A check without a WHEN always applies. A condition that fails to evaluate, or gives anything
// other than 1 or the high level, counts as not met, so an unknown result suppresses the check.
// The variables and changes must already be up to date, which ReadCheckInputs and the earlier
// BOOLEAN records see to.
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

// Advances two counts: the record's own, which PastErrorLimit tests, and the global one, which
// TimingChecksAllowed tests.
void CountViolation(CheckRecord& check) {
  ++check.violations;
  ++D.TimingCheckCount;
  // The user's text goes in as an argument and not as the format, so a percent sign in it is
  // printed literally.
  if (!check.message.empty()) WriteDigitalWarningLine("%s\n", check.message.c_str());
  WriteDigitalWarningText("\n");
}

// Gives 0 for a variable that was not set, such as a missing NODE or CLOCK clause. The checks
// treat 0 and below as no node and return.
int NodeOf(int device, int variable) { return variable >= 0 ? D.Pin(device, variable) : 0; }

// One violation block: title at now, the device, the bound, the measured
// time at the node, then the record's count and message.
void ReportViolation(ConstraintRecord& r, CheckRecord& check, uint32_t now, const char* title, const char* bound,
                     double boundSeconds, int node, const char* what, uint32_t measured) {
  // title and bound are used as printf formats and must each contain exactly one conversion for a
  // double; what is a plain label.
  BeginDigitalWarning();
  WriteDigitalWarningLine(title, TickToTime(now));
  WriteWarningDevice(D.DevicePart[r.device]);
  WriteDigitalWarningLine(bound, boundSeconds);
  WriteWarningNode(node, what, TickToTime(measured));
  CountViolation(check);
}

// A SETUP_HOLD time that is given and longer than the measured ticks.
bool TooShort(const CheckRecord& check, int time, uint32_t measured) {
  // Zero ticks means not given, which also covers a time so short that it converts to 0. The
  // comparison is strict: with 10 required, 9 is too short and 10 passes. Widening to 64 bits
  // keeps the signed and unsigned values from being mixed in the comparison.
  const int32_t required = check.timeTicks[time];
  return required != 0 && static_cast<int64_t>(measured) < required;
}

// One row ties a time slot to the data level it applies to and to its two report lines, so that
// ApplyRules can serve both setup and hold.
struct SetupHoldRule {
  int time;
  int level;  // the data level the rule applies to, -1 any
  const char* title;
  const char* bound;
};

constexpr SetupHoldRule kSetupRules[] = {
    {setup_hold_time::kSetup, -1, "Setup time violation at t=%g\n", "Minimum setup time is %g\n"},
    {setup_hold_time::kSetupLow, digital_state::kLow, "Setup time low violation at t=%g\n",
     "Minimum setup time low is %g\n"},
    {setup_hold_time::kSetupHigh, digital_state::kHigh, "Setup time high violation at t=%g\n",
     "Minimum setup time high is %g\n"}};
// The hold rules name the level the data left: LO for a data now high.
constexpr SetupHoldRule kHoldRules[] = {
    {setup_hold_time::kHold, -1, "*Hold time violation at t=%g\n", "Minimum hold time is %g\n"},
    {setup_hold_time::kHoldLow, digital_state::kHigh, "Hold time low violation at t=%g\n",
     "Minimum hold time low is %g\n"},
    {setup_hold_time::kHoldHigh, digital_state::kLow, "Hold time high violation at t=%g\n",
     "Minimum hold time high is %g\n"}};

template <size_t N>
void ApplyRules(ConstraintRecord& r, CheckRecord& check, uint32_t now, const SetupHoldRule (&rules)[N], int level,
                int node, const char* what, uint32_t measured) {
  // The rules add up instead of excluding each other. With both SETUPTIME and SETUPTIME_LO given,
  // a low data node that is too late for both yields two reports and two counts.
  for (const SetupHoldRule& rule : rules) {
    if (rule.level >= 0 && rule.level != level) continue;
    if (!TooShort(check, rule.time, measured)) continue;
    ReportViolation(r, check, now, rule.title, rule.bound, check.times[rule.time], node, what, measured);
  }
}

// At the active clock edge: every DATA node that changed since the run
// start against the setup times, by the level it had before this point.
void CheckSetup(ConstraintRecord& r, CheckRecord& check, uint32_t now) {
  for (const SetupHoldData& data : check.data) {
    // Tick 0 doubles as the mark for no change recorded yet.
    if (data.lastTick == 0) continue;
    const int node = NodeOf(r.device, data.variable);
    if (node <= 0) continue;
    const int before = DigitalLevelIndex(D.PriorState[static_cast<size_t>(node)]);
    // Without a known level before the edge there is no low or high rule to choose, and the
    // general rule is skipped as well.
    if (before == digital_state::kUnknown) continue;
    // A change at this very tick without a hold time counts from the one before.
    const bool sameTick = data.lastTick == now && check.timeTicks[setup_hold_time::kHold] == 0;
    // With now and lastTick both 500 and previousTick 420, the measured time is 80 when no
    // HOLDTIME is given. With one it is 0, which is shorter than any positive setup time.
    const uint32_t measured = now - (sameTick ? data.previousTick : data.lastTick);
    ApplyRules(r, check, now, kSetupRules, before, node, "setup time", measured);
  }
}

// A DATA node changing while the clock is at its active level.
void CheckHold(ConstraintRecord& r, CheckRecord& check, uint32_t now, int node) {
  // The level is the one after the change, which is why the hold rules are keyed to the opposite
  // level. If the clock went active at tick 100 and the data changes at 103, the measured time is
  // 3, and a hold time of 5 ticks is violated.
  const int level = DigitalLevelIndex(D.NodeState[static_cast<size_t>(node)]);
  if (level == digital_state::kUnknown) return;
  ApplyRules(r, check, now, kHoldRules, level, node, "hold time", now - check.clockTick);
}

// Records the changed node's new level and tick, for the data entries and for the clock.
void TrackSetupHold(ConstraintRecord& r, CheckRecord& check, uint32_t now, int clockNode) {
  const int state = D.NodeState[static_cast<size_t>(D.ChangedNode)];
  for (SetupHoldData& data : check.data) {
    // The loop goes on after a match, so a pin listed twice has both its entries updated.
    if (NodeOf(r.device, data.variable) != D.ChangedNode) continue;
    const int level = LevelOf(state);
    // Going to unknown, or back to the level last recorded, does not restart the timing. A node
    // that goes low, unknown, low keeps the tick of its first low.
    if (level == digital_state::kUnknown || level == data.lastLevel) continue;
    data.previousTick = data.lastTick;
    data.lastLevel = level;
    data.lastTick = now;
  }
  if (clockNode != D.ChangedNode) return;
  const int clockLevel = DigitalLevelIndex(state);
  if (clockLevel == digital_state::kUnknown || clockLevel == check.clockLevel) return;
  check.clockLevel = clockLevel;
  check.clockTick = now;
}

// The changed node decides the check: the clock itself arriving at its active level tests setup, a
// DATA node changing while the clock is active tests hold.
void CheckSetupHold(ConstraintRecord& r, CheckRecord& check, uint32_t now) {
  const int clockNode = NodeOf(r.device, check.clock);
  if (clockNode <= 0 || D.ChangedNode <= 0) return;
  const int active = check.clockRising ? digital_state::kHigh : digital_state::kLow;
  const bool atActive = DigitalLevelIndex(D.NodeState[static_cast<size_t>(clockNode)]) == active;
  if (atActive && ConditionHolds(r, check)) {
    if (D.ChangedNode == clockNode) {
      CheckSetup(r, check, now);
    } else {
      const auto isChanged = [&](const SetupHoldData& data) { return NodeOf(r.device, data.variable) == D.ChangedNode; };
      if (std::any_of(check.data.begin(), check.data.end(), isChanged)) CheckHold(r, check, now, D.ChangedNode);
    }
  }
  // Tracking is done even when the clock is inactive or the WHEN fails, so that a later check
  // measures from the real last change and not from the last one that was checked.
  TrackSetupHold(r, check, now, clockNode);
}

// A change to high ends a low pulse and is measured from the last fall against MIN_LO; other known
// changes are measured from the last rise against MIN_HI. A fall at tick 100 and a rise at 107
// give a low width of 7, reported if MIN_LO is 10 ticks.
void CheckWidth(ConstraintRecord& r, CheckRecord& check, uint32_t now) {
  const int node = NodeOf(r.device, check.target);
  if (node <= 0 || D.ChangedNode != node) return;
  const int state = D.NodeState[node];
  if (LevelOf(state) == digital_state::kUnknown) return;
  const bool when = ConditionHolds(r, check);
  const bool high = DigitalLevelIndex(state) == digital_state::kHigh;
  const uint32_t last = high ? check.lastFall : check.lastRise;
  const int32_t required = high ? check.secondTicks : check.firstTicks;
  // A mark of 0 means no opposite edge has been seen, and an edge at this same tick has no width
  // to measure.
  if (when && last != 0 && last != now && static_cast<int64_t>(now - last) < required)
    ReportViolation(r, check, now, high ? "Width low violation at t=%g\n" : "Width high violation at t=%g\n",
                    high ? "Minimum low width is %g\n" : "Minimum high width is %g\n", high ? check.second : check.first,
                    node, "width", now - last);
  // Only the raw levels high and low move the marks; others leave them standing. The marks move
  // whether or not the WHEN held, so the next pulse is measured correctly.
  if (LevelOf(state) == digital_state::kHigh) check.lastRise = now;
  if (LevelOf(state) == digital_state::kLow) check.lastFall = now;
}

// Measures from one change to the next change that left the same level, so the two halves of a
// cycle are timed separately, each against its own mark.
void CheckFrequency(ConstraintRecord& r, CheckRecord& check, uint32_t now) {
  const int node = NodeOf(r.device, check.target);
  if (node <= 0 || D.ChangedNode != node) return;
  const int state = D.NodeState[node];
  if (DigitalLevelBefore(state) == digital_state::kUnknown) return;
  const bool when = ConditionHolds(r, check);
  // A reference, so the assignment at the end updates the mark chosen here.
  uint32_t& last = DigitalLevelBefore(state) == digital_state::kHigh ? check.lastRise : check.lastFall;
  if (when && last != 0 && last < now) {
    const uint32_t p = now - last;
    auto report = [&](const char* what, const char* bound, double seconds) {
      ReportViolation(r, check, now, what, bound, seconds, node, "period", p);
    };
    // The flag limits a run of short periods to one report and is set again by a period that is
    // long enough. With a minimum of 100 ticks, periods of 90, 80, 100 and 95 are reported at 90
    // and 95. Both marks share the flag.
    if (static_cast<int64_t>(p) < check.firstTicks) {
      if (check.maxFlag) report("Maximum frequency violation at t=%g\n", "Minimum period is %g\n", check.first);
      check.maxFlag = false;
    } else {
      check.maxFlag = true;
    }
    // The same scheme for long periods, except that a period equal to the bound passes.
    if (static_cast<int64_t>(p) <= check.secondTicks) {
      check.minFlag = true;
    } else if (check.minFlag) {
      report("Minimum frequency violation at t=%g\n", "Maximum period is %g\n", check.second);
      check.minFlag = false;
    }
  }
  last = now;
}

// There is no edge and no arming here: each evaluation in which the condition holds is reported,
// until an error limit stops it.
void CheckGeneral(ConstraintRecord& r, CheckRecord& check, uint32_t now) {
  if (!ConditionHolds(r, check)) return;
  BeginDigitalWarning();
  WriteDigitalWarningLine("General violation at t=%g\n", TickToTime(now));
  WriteWarningDevice(D.DevicePart[r.device]);
  CountViolation(check);
}

}  // namespace

bool TimingChecksAllowed() {
  // The comparison includes the limit, so checks stop once the count is above DIGERRLIMIT. It is
  // tested once per device evaluation, and one walk may therefore add several violations past it.
  return !Engine.OperatingPointPass && D.Recording && D.TimingCheckCount <= DigitalSettings.DIGERRLIMIT &&
         !DigitalSettings.NOOUTMSG;
}

uint32_t RunStartTick() { return static_cast<uint32_t>(TruncateToInt32(TimeBase.TickOrigin / TickSeconds())); }

void ResetCheck(CheckRecord& check) {
  check.lastRise = check.lastFall = 0;
  check.maxFlag = check.minFlag = true;
  check.clockLevel = -1;
  check.clockTick = 0;
  // Keeps the variable index and clears the level and both ticks.
  for (SetupHoldData& data : check.data) data = {data.variable, -1, 0, 0};
  // Without a MINFREQ the longest period allowed is the end of the run. This must follow
  // ConvertCheckTimes, which would put the ticks of 0 seconds here and make an ordinary period
  // look too long.
  if (check.type == check_type::kFreq && !check.secondGiven) check.secondTicks = static_cast<int32_t>(TimeBase.EndTick);
}

int TransitionCode(int oldState, int newState) {
  using namespace digital_state;
  // States are reduced to levels first, so two different states of the same level count as no
  // change.
  const int from = LevelOf(oldState), to = LevelOf(newState);
  if (from == to) return change_kind::kNone;
  if (to == kRising || to == kHigh) return change_kind::kToHigh;
  if (to == kLow || to == kFalling) return change_kind::kToLow;
  if (to == kUnknown) return from == kLow || from == kRising || from == kFalling ? change_kind::kToHigh : change_kind::kToLow;
  return change_kind::kToOther;
}

void ReadCheckInputs(ConstraintRecord& record, int count, uint32_t now) {
  const int dev = record.device;
  for (int p = 0; p < count && p < static_cast<int>(record.changes.size()); ++p) {
    // A pin with a negative node number reads node 0, which keeps the index valid.
    const int node = std::max(D.Pin(dev, p), 0);
    const int state = D.NodeState[static_cast<size_t>(node)];
    record.variables.values[static_cast<size_t>(p)] = static_cast<uint8_t>(LevelOf(state));
    DigitalPinChanges& c = record.changes[static_cast<size_t>(p)];
    // previous is left alone, so evaluating again before the next commit still compares with the
    // last committed state.
    c.present = {static_cast<int32_t>(now), state, TransitionCode(c.previous.state, state)};
  }
}

// The violation that reaches the limit does not stop the record, the next one does: with a limit
// of 3, checking ends after the fourth.
bool PastErrorLimit(const CheckRecord& check) { return check.errorLimit > 0 && check.violations > check.errorLimit; }

void RunCheckRecord(ConstraintRecord& record, CheckRecord& check, uint32_t now, bool checksEnabled) {
  // Run even with the checks off, because later conditions read the value stored here.
  if (check.type == check_type::kBoolean) {
    record.variables.values[static_cast<size_t>(check.target)] =
        static_cast<uint8_t>(EvaluateLogicProgram(record.variables.values, check.condition));
    return;
  }
  if (!checksEnabled) return;
  if (check.type == check_type::kSetupHold) CheckSetupHold(record, check, now);
  if (check.type == check_type::kWidth) CheckWidth(record, check, now);
  if (check.type == check_type::kFreq) CheckFrequency(record, check, now);
  if (check.type == check_type::kGeneral) CheckGeneral(record, check, now);
}

// Nothing is driven, so the node and drive references are left untouched. When checks are not
// allowed it returns before reading the pins, and the tracking marks stay as they were.
int ConstraintRecord::Evaluate(int dev, int, int&, int&, int&) {
  if (!TimingChecksAllowed()) return 0;
  const uint32_t now = static_cast<uint32_t>(Engine.CurrentTick);
  // The last pin is left out; it is the private output, not a checked input.
  ReadCheckInputs(*this, D.Pins(dev) - 1, now);
  for (CheckRecord& check : checks) {
    // Leaves the loop instead of skipping one record, so BOOLEAN records further down are not run
    // either and their targets keep their last values.
    if (PastErrorLimit(check)) break;
    // Until the first time point has been accepted only the BOOLEAN records do any work.
    RunCheckRecord(*this, check, now, D.AcceptedPointCount > 0);
  }
  return 0;
}

int ParseCheckSections(const CircuitObject* part, std::string_view text, ConstraintRecord& record, bool pinDelay,
                       int enableFirst, int enableEnd) {
  ConstraintParser parser(part, text, record, pinDelay, enableFirst, enableEnd);
  return parser.Parse();
}

// The record is attached to the device and listed only after everything has parsed; on an error it
// is released on return.
int ParseConstraint(const CircuitObject* part, std::string_view text, int device,
                    const std::vector<std::string>& pinNames) {
  auto record = std::make_shared<ConstraintRecord>();
  record->device = device;
  const int inputs = static_cast<int>(pinNames.size());
  if (const int status = DeclarePinVariables(part, pinNames, inputs, record->variables)) return status;
  if (const int status = ParseCheckSections(part, text, *record, false)) return status;
  // Sized after the parse, because BOOLEAN assignments may have added variables beyond the pins.
  record->changes.assign(record->variables.names.size(), DigitalPinChanges{});
  D.DeviceAux[static_cast<size_t>(device)] = record;
  constraints.push_back(std::move(record));
  return 0;
}

// previous and present both start as the node's state at the run start, so the first evaluation
// compares with that. Variables beyond the checked pins have no node and are skipped.
void ResetConstraintChecks() {
  const uint32_t start = RunStartTick();
  for (const auto& r : constraints) {
    for (size_t p = 0; p < r->changes.size() && static_cast<int>(p) < D.Pins(r->device) - 1; ++p) {
      const int node = std::max(D.Pin(r->device, static_cast<int>(p)), 0);
      const DigitalChange change{static_cast<int32_t>(start), D.NodeState[static_cast<size_t>(node)], change_kind::kNone};
      r->changes[p] = {change, change};
    }
    for (CheckRecord& check : r->checks) {
      // Cleared here because ResetCheck leaves the count alone.
      check.violations = 0;
      ResetCheck(check);
    }
  }
}

// Makes the states read last the base for the next TransitionCode. Called before a point is final,
// it would hide that point's changes from a repeated evaluation.
void CommitConstraintChanges() {
  for (const auto& r : constraints)
    for (DigitalPinChanges& c : r->changes) c.previous = c.present;
}

// Ticks are computed afresh from the stored seconds, which stay unchanged. For a FREQ record
// without MINFREQ the result in secondTicks is provisional until ResetCheck has run.
void ConvertCheckTimes(ConstraintRecord& record) {
  for (CheckRecord& check : record.checks) {
    check.firstTicks = SecondsToTicks(check.first);
    check.secondTicks = SecondsToTicks(check.second);
    for (int t = 0; t < setup_hold_time::kCount; ++t) check.timeTicks[t] = SecondsToTicks(check.times[t]);
    if (check.hasCondition) ConvertDelayTable(check.condition);
  }
}

void ConvertConstraintTimes() {
  for (const auto& r : constraints) ConvertCheckTimes(*r);
}

void FreeConstraints() { constraints.clear(); }
