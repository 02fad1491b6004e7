/*
 * Turns the value text of an independent source into a filled record. SourceParser walks the
 * tokens with a cursor, dispatches on each keyword and decides what is legal; BuildSpiceSource
 * runs it with messages on. ParseSourceValueTexts runs the same parser silently on an upper-cased
 * copy and, only after it succeeds, lets SourceTextWalker cut the fields out of the text as typed.
 * The walker does not look for missing or unknown words, so both must consume tokens in the same
 * way.
 */
#include "netlist/source_builders.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "core/char_classes.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/parse_number.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "engine/source_devices.h"
#include "netlist/part_registration.h"

namespace {

constexpr int kMissingPwlValue = 10621;
constexpr int kNeedTwoValues = 10622;
constexpr int kStimulusNotSupported = 10623;
constexpr int kMissingForValue = 10624;
constexpr int kExpectingForOrForever = 10625;
constexpr int kEndRepeatBeforeRepeat = 10626;
constexpr int kMissingEndRepeat = 10627;
constexpr int kFileNotSupported = 10628;
constexpr int kMissingTimeScale = 10629;
constexpr int kMissingValueScale = 10630;
constexpr int kZeroTimeScale = 10633;
constexpr int kAlreadyHaveDc = 10839;

// For the fixed forms the count is the largest number of arguments taken; fewer are accepted, down
// to two.
struct SourceWaveform {
  std::string_view name;
  int kind;
  int parameterCount;  // -1 variable
};

constexpr std::array<SourceWaveform, 5> kSourceWaveforms = {{
    {"PULSE", kWavePulse, 7},
    {"SIN", kWaveSin, 6},
    {"EXP", kWaveExp, 6},
    {"PWL", kWavePwl, -1},
    {"SFFM", kWaveSffm, 5},
}};

// The match is case-sensitive against upper-case names, so callers must pass upper-cased tokens;
// an unknown word gives null.
const SourceWaveform* FindWaveform(std::string_view name) {
  for (const SourceWaveform& row : kSourceWaveforms)
    if (row.name == name) return &row;
  return nullptr;
}

// Half-open offsets instead of text, so that spans found in the upper-cased copy can also cut the
// typed text.
struct TokenSpan {
  std::size_t begin;
  std::size_t end;
};

// Splits at blanks, commas, '=' and parentheses; a '{' group is one token.
std::vector<TokenSpan> SourceTokenSpans(std::string_view text) {
  std::vector<TokenSpan> tokens;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    // A '}' that closes no group is dropped here like a blank.
    if (HasCharClass(c, CC_SPACE | CC_COMMA | CC_EQUALS | CC_OPEN_PAREN | CC_CLOSE_PAREN | CC_CLOSE_BRACE)) {
      ++pos;
      continue;
    }
    std::size_t end = pos;
    if (c == '{') {
      // Counting the depth keeps nested braces in one token: "{a+{b}}" ends at its second '}'. A
      // group left open runs to the end of the text.
      int depth = 0;
      for (; end < text.size(); ++end) {
        if (text[end] == '{') ++depth;
        if (text[end] == '}' && --depth == 0) break;
      }
      end = end < text.size() ? end + 1 : end;
    } else {
      // An opening brace also ends a plain token, so "SIN{a}" gives SIN and {a}, while "PULSE(0
      // 5,1n)" gives PULSE, 0, 5 and 1n.
      while (end < text.size() && !HasCharClass(text[end], CC_SPACE | CC_COMMA | CC_EQUALS | CC_OPEN_PAREN |
                                                               CC_CLOSE_PAREN | CC_OPEN_BRACE | CC_CLOSE_BRACE))
        ++end;
    }
    tokens.push_back({pos, end});
    pos = end;
  }
  return tokens;
}

std::vector<std::string> SourceTokens(std::string_view text) {
  std::vector<std::string> tokens;
  for (const TokenSpan& span : SourceTokenSpans(text)) tokens.emplace_back(text.substr(span.begin, span.end - span.begin));
  return tokens;
}

// Only the first character decides; a braced group counts as a number because it stands for a
// value expression.
bool IsNumeric(const std::string& token) { return !token.empty() && (HasCharClass(token[0], CC_NUMBER) || token[0] == '{'); }

// next_ is the first unread token; methods that read one check More() first or rely on their
// caller's check. A non-zero return ends the parse at once and leaves the fields read so far in
// the record.
class SourceParser {
 public:
  SourceParser(SpiceSourceRecord& record, std::string_view text, bool report, const CircuitObject* part)
      : record_(record), tokens_(SourceTokens(text)), report_(report), part_(part) {}

  int Parse() {
    while (next_ < tokens_.size()) {
      if (const int s = Item()) return s;
    }
    record_.NominalDcValue = record_.DcValue;
    return status_;
  }

 private:
  template <class... Args>
  int Fail(int code, const Args&... args) {
    if (report_) ReportMessage("NE", part_, code, args...);
    return status::kAlreadyReported;
  }
  template <class... Args>
  void Warn(int code, const Args&... args) {
    if (report_) ReportMessage("NE", part_, code, args...);
    status_ = status::kAlreadyReported;
  }

  bool More() const { return next_ < tokens_.size(); }
  const std::string& Peek() const { return tokens_[next_]; }

  int ReadExpressionValue(const std::string& token, double& value) {
    int error = 0;
    value = ParseValueOrExpression(token, error);
    if (error) return Fail(error);
    return status::kOk;
  }

  // A bare number and DC set the same field, so "5 DC 3" fails on its second value, whichever form
  // comes first.
  int Dc(bool keyword) {
    if (dcSeen_) return Fail(kAlreadyHaveDc);
    dcSeen_ = true;
    if (!keyword) return ReadExpressionValue(tokens_[next_++], record_.DcValue);
    if (!More()) return Fail(kExpectingToFollow, "<value>", "DC");
    return ReadExpressionValue(tokens_[next_++], record_.DcValue);
  }

  int Ac() {
    if (!More()) return Fail(kExpectingToFollow, "<value>", "AC");
    if (const int s = ReadExpressionValue(tokens_[next_++], record_.AcMagnitude)) return s;
    // A number right after the magnitude is taken as the phase, not as a DC value: in "AC 1 5" the
    // 5 is the phase.
    if (More() && IsNumeric(Peek())) record_.AcPhase = ParseNumber(tokens_[next_++]);
    return status::kOk;
  }

  int Item() {
    const std::string& token = tokens_[next_];
    if (token == "DC") {
      ++next_;
      return Dc(true);
    }
    // Dc(false) consumes this token itself, so the cursor must not have moved yet.
    if (IsNumeric(token)) return Dc(false);
    ++next_;
    if (token == "AC") return Ac();
    if (token == "STIMULUS") {
      Warn(kStimulusNotSupported);
      return status::kOk;
    }
    const SourceWaveform* form = FindWaveform(token);
    // A second transient form is refused as extra text, just like an unknown word. The record must
    // therefore arrive with its kind still at kWaveNone.
    if (!form || record_.WaveformKind != kWaveNone) return Fail(kExtraText, token);
    record_.WaveformKind = form->kind;
    return form->kind == kWavePwl ? Pwl() : Parameters(*form);
  }

  // The form's parameterCount bounds the index into the record's array. LastParameterIndex counts
  // from 0: "SIN 0 1 1k" leaves it at 2.
  int Parameters(const SourceWaveform& form) {
    int count = 0;
    while (count < form.parameterCount && More() && IsNumeric(Peek())) {
      // An argument in braces is an expression.
      if (const int s = ReadExpressionValue(tokens_[next_++], record_.Parameters[count])) return s;
      record_.LastParameterIndex = count++;
    }
    if (count < 2) return Fail(kNeedTwoValues, form.name);
    // A number past the full list is one too many; a keyword (AC, DC) after
    // it is the next item, as after a shorter list.
    if (count == form.parameterCount && More() && IsNumeric(Peek())) return Fail(kExtraText, Peek());
    return status::kOk;
  }

  // With missingIsWarning the factor keeps its earlier value and parsing goes on; otherwise a
  // missing number ends it.
  int ScaleFactor(double& factor, int missingCode, bool missingIsWarning) {
    if (!More() || !IsNumeric(Peek())) {
      if (!missingIsWarning) return Fail(missingCode);
      Warn(missingCode);
      return status::kOk;
    }
    factor = ParseNumber(tokens_[next_++]);
    return status::kOk;
  }

  // depth counts the groups now open, RepeatDepth the deepest nesting reached. A FOR count is cut
  // to a whole number, so 2.7 is stored as 2, and FOREVER is stored as -1.
  int Repeat(int& depth) {
    PwlEntry entry;
    entry.EntryKind = PwlEntry::kRepeat;
    if (More() && Peek() == "FOR") {
      ++next_;
      if (!More() || !IsNumeric(Peek())) return Fail(kMissingForValue);
      entry.Time = ParseNumber(tokens_[next_++]);
      entry.RepeatCount = static_cast<int>(entry.Time);
    } else if (More() && Peek() == "FOREVER") {
      ++next_;
      entry.RepeatCount = -1;
    } else {
      return Fail(kExpectingForOrForever);
    }
    record_.PwlEntries.push_back(entry);
    if (++depth > record_.RepeatDepth) record_.RepeatDepth = depth;
    return status::kOk;
  }

  int EndRepeat(int& depth) {
    if (--depth < 0) return Fail(kEndRepeatBeforeRepeat);
    // A group whose opening entry is still the last one has nothing in it.
    if (!record_.PwlEntries.empty() && record_.PwlEntries.back().EntryKind == PwlEntry::kRepeat)
      return Fail(kEmptyRepeat);
    PwlEntry entry;
    entry.EntryKind = PwlEntry::kEndRepeat;
    record_.PwlEntries.push_back(entry);
    return status::kOk;
  }

  int Point() {
    PwlEntry entry;
    entry.Time = ParseNumber(tokens_[next_++]);
    if (!More() || !IsNumeric(Peek())) return Fail(kMissingPwlValue);
    entry.ValueText = tokens_[next_++];
    record_.PwlEntries.push_back(std::move(entry));
    return status::kOk;
  }

  // One item of a PWL list; `done` when the token belongs to the next item.
  int PwlItem(int& depth, bool& done) {
    const std::string& token = Peek();
    if (IsNumeric(token)) return Point();
    ++next_;
    if (token == "TIME_SCALE_FACTOR") {
      if (const int s = ScaleFactor(record_.TimeScale, kMissingTimeScale, true)) return s;
      return record_.TimeScale == 0.0 ? Fail(kZeroTimeScale) : status::kOk;
    }
    if (token == "VALUE_SCALE_FACTOR") return ScaleFactor(record_.ValueScale, kMissingValueScale, false);
    if (token == "REPEAT") return Repeat(depth);
    if (token == "ENDREPEAT") return EndRepeat(depth);
    if (token == "FILE") {
      Warn(kFileNotSupported);
      return status::kOk;
    }
    // Gives the token back so that Item can read it, as with the AC in "PWL 0 0 1 5 AC 1".
    --next_;
    done = true;
    return status::kOk;
  }

  int Pwl() {
    int depth = 0;
    bool done = false;
    while (More() && !done)
      if (const int s = PwlItem(depth, done)) return s;
    if (depth > 0) return Fail(kMissingEndRepeat);
    return status::kOk;
  }

  SpiceSourceRecord& record_;
  std::vector<std::string> tokens_;
  std::size_t next_ = 0;
  bool report_;
  const CircuitObject* part_;
  bool dcSeen_ = false;
  int status_ = status::kOk;
};

// Walks a value that ParseSourceValue accepted and keeps the text of each
// field as typed.
class SourceTextWalker {
 public:
  // The spans come from the upper-cased text but index both views, so the two must have the same
  // length, character for character.
  SourceTextWalker(SourceValueTexts& texts, std::string_view typed, std::string_view upper)
      : texts_(texts), typed_(typed), upper_(upper), spans_(SourceTokenSpans(upper)) {}

  void Walk() {
    while (More()) Item();
  }

 private:
  bool More() const { return next_ < spans_.size(); }
  std::string Upper(std::size_t i) const { return std::string(upper_.substr(spans_[i].begin, spans_[i].end - spans_[i].begin)); }
  std::string Typed(std::size_t i) const { return std::string(typed_.substr(spans_[i].begin, spans_[i].end - spans_[i].begin)); }
  bool NextIsNumeric() const { return More() && IsNumeric(Upper(next_)); }

  void Item() {
    const std::string token = Upper(next_);
    if (IsNumeric(token)) {
      texts_.dc = Typed(next_++);
      return;
    }
    ++next_;
    if (token == "DC") {
      texts_.dc = Typed(next_++);
      return;
    }
    if (token == "AC") {
      texts_.acMagnitude = Typed(next_++);
      if (NextIsNumeric()) texts_.acPhase = Typed(next_++);
      return;
    }
    // The result is used without a null check: the parser refuses unknown words and fails a text
    // with STIMULUS, so a word that gets here names a waveform.
    const SourceWaveform* form = FindWaveform(token);
    texts_.waveform = form->kind;
    if (form->kind == kWavePwl) return Pwl();
    while (static_cast<int>(texts_.parameters.size()) < form->parameterCount && NextIsNumeric())
      texts_.parameters.push_back(Typed(next_++));
  }

  // FILE is absent because a list containing it makes the parser return a failure, and the walk
  // then does not happen.
  static bool IsPwlWord(std::string_view word) {
    static constexpr std::array<std::string_view, 6> kWords = {"TIME_SCALE_FACTOR", "VALUE_SCALE_FACTOR", "REPEAT",
                                                               "ENDREPEAT", "FOR", "FOREVER"};
    return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
  }

  void Pwl() {
    const std::size_t first = next_;
    while (More() && (IsNumeric(Upper(next_)) || IsPwlWord(Upper(next_)))) ++next_;
    // One slice from the first token to the last keeps the commas, parentheses and spacing between
    // the points as typed.
    if (next_ > first) texts_.pwl = typed_.substr(spans_[first].begin, spans_[next_ - 1].end - spans_[first].begin);
  }

  SourceValueTexts& texts_;
  std::string_view typed_;
  std::string_view upper_;
  std::vector<TokenSpan> spans_;
  std::size_t next_ = 0;
};

}  // namespace

int ParseSourceValueTexts(SourceValueTexts& texts, std::string_view text) {
  texts = SourceValueTexts();
  std::string upper(text);
  // Converting one character at a time keeps the offsets equal to those in the typed text. The
  // cast is needed because toupper is undefined for negative values other than EOF.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  SpiceSourceRecord record;
  if (const int s = ParseSourceValue(record, upper, false, nullptr)) return s;
  SourceTextWalker(texts, text, upper).Walk();
  return status::kOk;
}

int ParseSourceValue(SpiceSourceRecord& record, std::string_view text, bool report, const CircuitObject* part) {
  return SourceParser(record, text, report, part).Parse();
}

int BuildSpiceSource(int plusNode, int minusNode, int kind, std::string_view value, CircuitObject& part) {
  SpiceSourceRecord* record = NewSourceDevice(plusNode, minusNode, kind, 0.0);
  // Registration comes before parsing, so a bad value text returns its error with the source
  // already registered.
  if (const int s = RegisterNetlistPart(record, kind, nullptr, record, part)) return s;
  return ParseSourceValue(*record, value, true, &part);
}
