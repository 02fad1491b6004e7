// Parsing of the stimulus command language into a StimulusRecord.

#include <cctype>
#include <cstdlib>
#include <string>

#include "core/message_reporter.h"
#include "core/parse_number.h"
#include "core/random_numbers.h"
#include "core/status_codes.h"
#include "core/text_to_number.h"
#include "engine/digital/stimulus.h"

namespace {

namespace sf = stimulus_flag;

constexpr int kMaxLabels = 50;
constexpr int kMaxRepeatNesting = 20;
constexpr int kMaxWidth = 32;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// Words split at blanks; some words also end at '=', which is then skipped.
class WordReader {
 public:
  explicit WordReader(std::string_view text) : text_(text) {}
  // A word is at least one character long, which callers rely on when they test word[0]; pos_ >
  // start ensures this when a word begins with '='. With stopAtEquals, "LABEL=L1" gives LABEL and
  // then L1.
  bool Next(std::string& word, bool stopAtEquals = false) {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    if (pos_ >= text_.size()) return false;
    const size_t start = pos_;
    while (pos_ < text_.size() && !IsBlank(text_[pos_]) && !(stopAtEquals && text_[pos_] == '=' && pos_ > start))
      ++pos_;
    word.assign(text_.substr(start, pos_ - start));
    if (stopAtEquals && pos_ < text_.size() && text_[pos_] == '=') ++pos_;
    return true;
  }
  size_t Position() const { return pos_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

struct Label {
  std::string name;
  int index;
};

// Reads the text in one pass and appends to the record as it goes, so commands before an error
// stay in it. Positions in the record serve as jump targets, and a command is appended only when
// its operands are complete, so until then size() is the position it will take.
class StimulusParser {
 public:
  StimulusParser(const CircuitObject* part, StimulusRecord& record, std::string_view text, double timeStep)
      : part_(part), record_(record), words_(text), timeStep_(timeStep) {}

  int Parse() {
    std::string word;
    while (words_.Next(word, true)) {
      if (const int status = Command(word)) return status;
    }
    // An open REPEAT still has target 0, and the player would leave that loop to command 1.
    if (!repeats_.empty()) return Fail(13199);
    return 0;
  }

 private:
  int Fail(int code) { return Report(code, ""); }
  int Report(int code, const std::string& text) {
    ReportMessage("NE", part_, code, text.c_str());
    return status::kAlreadyReported;
  }

  int Command(const std::string& word) {
    if (word == "LABEL") return LabelCommand();
    if (word == "REPEAT") return RepeatCommand();
    if (word == "ENDREPEAT") return EndRepeatCommand();
    const char c = word[0];
    // A time cannot start with '-', so a negative one ends in the error below.
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+') return TimedCommand(word);
    return Report(11903, word);
  }

  int LabelCommand() {
    // With labels kept out of loops, a GOTO cannot land in the middle of a loop body.
    if (!repeats_.empty()) return Fail(13206);
    std::string name;
    if (!words_.Next(name, true)) return Fail(13203);
    if (labels_.size() >= kMaxLabels) return Fail(13191);
    // The label stands for the next command to be appended.
    labels_.push_back({name, static_cast<int>(record_.commands.size())});
    return 0;
  }

  int RepeatCount(int& count) {
    std::string word;
    if (!words_.Next(word)) return Fail(13196);
    if (word == "FOREVER") {
      count = -1;
      return 0;
    }
    if (!std::isdigit(static_cast<unsigned char>(word[0])) && word[0] != '-') return Fail(13197);
    return ParseRepeatCount(word, count);
  }

  // A count below -1 (the FOREVER mark) asks for fewer than no repetitions:
  // it is read as 0, so the loop body is skipped (or the jump not taken)
  // instead of the counter running down through the negative numbers.
  int ParseRepeatCount(const std::string& word, int& count) {
    count = TextToInt(word);
    // -5 TIMES becomes 0, while -1 TIMES stays -1 and repeats for ever like FOREVER.
    if (count < -1) count = 0;
    std::string times;
    if (!words_.Next(times) || times != "TIMES") return Fail(13204);
    return 0;
  }

  int RepeatCommand() {
    if (repeats_.size() >= kMaxRepeatNesting) return Fail(13195);
    StimulusCommand command;
    command.flags = sf::kRepeat;
    if (const int status = RepeatCount(command.count)) return status;
    repeats_.push_back(static_cast<int>(record_.commands.size()));
    record_.commands.push_back(command);
    return 0;
  }

  int EndRepeatCommand() {
    if (repeats_.empty()) return Fail(13198);
    StimulusCommand command;
    command.flags = sf::kEndRepeat;
    command.target = repeats_.back();
    // Both ends are linked by index before the ENDREPEAT is appended, so size() is its own
    // position. With REPEAT as command 0 and two commands in the body, command 0 gets target 3 and
    // command 3 gets target 0.
    record_.commands[repeats_.back()].target = static_cast<int>(record_.commands.size());
    repeats_.pop_back();
    record_.commands.push_back(command);
    return 0;
  }

  int TimeValue(const std::string& word, StimulusCommand& command) {
    std::string number = word;
    // Assigned, not added: this clears the flags, so TimeValue has to run before GotoCommand or
    // StepCommand add theirs.
    command.flags = sf::kAbsolute;
    if (word[0] == '+') {
      command.flags = sf::kRelative;
      number = word.substr(1);
      if (number.empty() && !words_.Next(number, true)) return Fail(13202);
    }
    command.time = ParseNumber(number);
    // NumberCycleUnit tells about the number just parsed and must be read before another
    // ParseNumber call. With a time step of 1e-7, 5 cycles become 5e-7 seconds.
    if (NumberCycleUnit) {
      if (timeStep_ <= 0) return Fail(13207);
      command.time *= timeStep_;
    }
    return 0;
  }

  int TimedCommand(const std::string& word) {
    StimulusCommand command;
    if (const int status = TimeValue(word, command)) return status;
    std::string next;
    if (!words_.Next(next)) return Fail(13185);
    int status = 0;
    if (next == "GOTO")
      status = GotoCommand(command);
    else if (next == "INCR" || next == "DECR")
      status = StepCommand(next, command);
    else
      status = Value(next, command.value);
    if (status) return status;
    record_.commands.push_back(std::move(command));
    return 0;
  }

  int GotoCommand(StimulusCommand& command) {
    command.flags |= sf::kGoto;
    std::string name;
    if (!words_.Next(name)) return Fail(13186);
    const Label* label = nullptr;
    // Labels are known once they have been read, so jumps go backwards. The loop runs to the end,
    // so the last of several equal names wins.
    for (const Label& l : labels_)
      if (l.name == name) label = &l;
    if (!label) return Fail(13183);
    // No command stands between the label and this GOTO, which would therefore jump to itself.
    if (label->index == static_cast<int>(record_.commands.size())) return Fail(13182);
    command.target = label->index;
    std::string word;
    if (!words_.Next(word)) return Fail(13186);
    if (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-')
      return ParseRepeatCount(word, command.count);
    if (word != "UNTIL") return Fail(13186);
    std::string relation;
    // At the end of the text relation stays empty, matches no entry and fails below.
    words_.Next(relation);
    static constexpr struct {
      const char* name;
      uint16_t flag;
    } kRelations[] = {{"GT", sf::kUntilGt}, {"GE", sf::kUntilGe}, {"LT", sf::kUntilLt}, {"LE", sf::kUntilLe}};
    uint16_t flag = 0;
    for (const auto& r : kRelations)
      if (relation == r.name) flag = r.flag;
    if (!flag) return Fail(13184);
    command.flags |= flag;
    std::string value;
    if (!words_.Next(value)) return Fail(13186);
    return Value(value, command.value);
  }

  int StepCommand(const std::string& which, StimulusCommand& command) {
    command.flags |= which == "INCR" ? sf::kIncrement : sf::kDecrement;
    std::string by;
    if (!words_.Next(by) || by != "BY") return Fail(13201);
    std::string value;
    if (!words_.Next(value)) return Fail(13201);
    return Value(value, command.value);
  }

  int Value(const std::string& word, std::string& expanded) {
    const std::string& format = record_.format;
    std::string value = word;
    if (word == "RND") {
      value.assign(format.size(), '?');
    } else {
      const char c = word[0];
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '?' && c != 'R' && c != 'X' && c != 'Z')
        return Report(11903, word);
    }
    // Checked first because expansion repeats characters it does not know instead of failing.
    // Under format "14", 1A becomes 11010.
    if (!StimulusValueCharsValid(value, format)) return Report(13192, word);
    expanded = ExpandStimulusValue(value, format, false);
    return 0;
  }

  const CircuitObject* part_;
  StimulusRecord& record_;
  WordReader words_;
  double timeStep_;
  std::vector<Label> labels_;
  std::vector<int> repeats_;
};

const char* AllowedFor(char digit) {
  switch (digit) {
    case '1': return "?01ZXRF";
    case '3': return "?01234567ZXRF";
    case '4': return "?01234567890ABCDEFZX";
    default: return "";
  }
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

int StimulusRadixWidth(std::string_view text) {
  int width = 0;
  for (const char c : text) {
    if (c != '1' && c != '3' && c != '4') return -1;
    // The digit is its own bit count, so "134" is 8 bits wide.
    width += c - '0';
  }
  return width;
}

bool StimulusValueCharsValid(std::string_view value, std::string_view format) {
  // The equal length also keeps format[i] in range below.
  if (value.size() != format.size()) return false;
  for (size_t i = 0; i < value.size(); ++i)
    if (std::string_view(AllowedFor(format[i])).find(value[i]) == std::string_view::npos) return false;
  return true;
}

std::string ExpandStimulusValue(std::string_view value, std::string_view format, bool oneDigitForAll) {
  std::string bits;
  for (size_t i = 0; i < value.size(); ++i) {
    // Characters beyond the format use its first digit, and an empty format counts as '1'.
    const char digit = oneDigitForAll || i >= format.size() ? (format.empty() ? '1' : format[0]) : format[i];
    const int width = digit - '0';
    const char c = value[i];
    const int number = DigitValue(c);
    // A digit too large for octal is not numeric, so 8 under '3' becomes 888, just as Z under '4'
    // becomes ZZZZ. The number of bits per character stays the same either way.
    const bool numeric = width > 1 && number >= 0 && (width == 4 || number < 8) && !(width == 3 && c == 'F');
    if (width <= 1 || !numeric) {
      bits.append(static_cast<size_t>(std::max(width, 1)), c);
      continue;
    }
    for (int b = width - 1; b >= 0; --b) bits.push_back((number >> b) & 1 ? '1' : '0');
  }
  return bits;
}

long long StimulusValueToInt(std::string_view bits) {
  long long value = 0;
  for (const char c : bits) {
    // X, Z and other characters count as 0. A random number is drawn only for '?'.
    const bool set = c == '1' || (c == '?' && RandomNumber() % 2);
    value = value * 2 + (set ? 1 : 0);
  }
  return value;
}

bool IsBinaryStimulusValue(std::string_view bits) {
  // An empty value is not binary, so INCR and DECR before the first value change nothing.
  if (bits.empty()) return false;
  for (const char c : bits)
    if (c != '0' && c != '1' && c != '?') return false;
  return true;
}

std::string IntToStimulusBits(long long value, int width) {
  std::string bits(static_cast<size_t>(width), '0');
  // Keeps the low bits and writes the highest first: 5 at width 4 is 0101.
  for (int b = 0; b < width; ++b)
    if ((value >> b) & 1) bits[static_cast<size_t>(width - 1 - b)] = '1';
  return bits;
}

int ParseStimulusCommands(const CircuitObject* part, int device, std::string_view command,
                          std::string_view format, int outputPins, double timeStep) {
  // The record is added before the checks, so RunStimuli finds one for this device even after an
  // error; without commands it plays nothing. The reference below points into StimulusTable, so no
  // other record may be added while the parser runs.
  StimulusTable.emplace_back();
  StimulusRecord& record = StimulusTable.back();
  record.device = device;
  auto fail = [&](int code) {
    ReportMessage("NE", part, code);
    return status::kAlreadyReported;
  };
  if (format.empty()) return fail(13200);
  const int width = StimulusRadixWidth(format);
  if (width < 0) return fail(13190);
  if (width > kMaxWidth) return fail(13193);
  if (width != outputPins) return fail(13181);
  record.format.assign(format);
  record.width = width;
  // Pin k takes character k of the expanded value.
  for (int k = 0; k < width; ++k) record.pinMap.push_back(k);
  StimulusParser parser(part, record, command, timeStep);
  return parser.Parse();
}

void FreeStimuli() { StimulusTable.clear(); }
