/*
 * Reads a stimulus file into one new StimulusTable record. ReadStimulusFile joins stream pieces
 * into whole lines, and ParseStimulusFileText passes these one by one to a FileStimulusReader,
 * which stays in its header state until a blank line and then takes one command per line. The
 * header builds the signal names and a format string; the pins are mapped at the blank line, once
 * all names are known, and the data lines are checked against the format. The first nonzero status
 * stops the parse, and the record stays in the table whatever the outcome.
 */
#include "engine/digital/file_stimulus.h"

#include <algorithm>
#include <cctype>

#include "core/error_location.h"
#include "core/file_paths.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/parse_number.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_stream.h"
#include "engine/digital/digital_warnings.h"
#include "engine/digital/stimulus.h"

namespace {

StimulusNameCheck nameCheck = nullptr;

constexpr int kMissingSignalName = 13252;
constexpr int kTimescaleAlone = 13253;
constexpr int kValueCount = 13254;
constexpr int kNodeNotFound = 13255;
constexpr int kTooManySignals = 13256;
constexpr int kTimescaleEquals = 13257;
constexpr int kNoData = 13258;
constexpr int kInvalidValue = 13192;
constexpr size_t kLinePiece = 1 << 16;

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// The cast to unsigned char is needed because toupper is undefined for negative char values, which
// bytes above 127 may have.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

class FileStimulusReader {
 public:
  FileStimulusReader(const CircuitObject* part, StimulusRecord& record, const std::string& path)
      : part_(part), record_(record), path_(path) {}

  // Upper-casing comes first so that the keywords TIMESCALE, HEX, OCT and RND match in any case.
  // The comment is cut before the blank test, so a line holding just a comment counts as blank.
  // The first blank line closes the header and later ones are skipped.
  int Line(std::string line, int number) {
    line_ = number;
    line = Upper(std::move(line));
    const size_t comment = line.find_first_of(";*");
    if (comment != std::string::npos) line.erase(comment);
    const bool blank = SkipStimulusBlanks(line).empty();
    if (!headerDone_) return blank ? EndHeader() : HeaderLine(line);
    return blank ? 0 : DataLine(line);
  }

  // Commands are added after the header has closed, so a file without the closing blank line is
  // reported as having no data too.
  int Finish() { return record_.commands.empty() ? Fail(kNoData) : 0; }

  // Maps each output pin to the index of its signal in the header. Pin k takes the k-th listed
  // name, or its own node name when the list is shorter: with one listed name and two pins, the
  // second pin is looked up by node name. Surplus listed names are ignored, and the first of
  // several equal header names wins.
  int MapPins(std::string_view signalNames, const std::vector<int>& pinNodes) {
    std::vector<std::string> listed;
    std::string word;
    for (std::string_view rest = NextStimulusFileToken(signalNames, word); !word.empty();
         rest = NextStimulusFileToken(rest, word))
      listed.push_back(word);
    record_.pinMap.clear();
    for (size_t k = 0; k < pinNodes.size(); ++k) {
      const std::string name = k < listed.size() ? listed[k] : DigitalNodeName(pinNodes[k]);
      const auto found = std::find_if(names_.begin(), names_.end(), [&](const std::string& n) { return SameName(n, name); });
      if (found == names_.end()) return Fail(kNodeNotFound, name, path_);
      record_.pinMap.push_back(static_cast<int>(found - names_.begin()));
    }
    return 0;
  }

  // Keeps a view and a pointer, not copies, so both arguments must outlive the parsing of the
  // header.
  void SetPinSource(std::string_view signalNames, const std::vector<int>& pinNodes) {
    signalNames_ = signalNames;
    pinNodes_ = &pinNodes;
  }

 private:
  // Reports at the current line and returns the already-reported status, which callers pass up
  // without a second message.
  template <class... Values>
  int Fail(int code, const Values&... values) {
    SetTextFileLineLocation(path_, line_);
    ReportMessage("NE", part_, code, values...);
    return status::kAlreadyReported;
  }

  int AddName(const std::string& name) {
    // Tested before the name is added, so 256 names fit and the 257th fails.
    if (names_.size() >= kMaxStimulusFileSignals) return Fail(kTooManySignals, kMaxStimulusFileSignals);
    names_.push_back(name);
    if (nameCheck && nameCheck(part_, name)) return status::kAlreadyReported;
    return 0;
  }

  int HeaderLine(std::string_view line) {
    std::string word;
    std::string_view rest = NextStimulusFileToken(line, word);
    // TIMESCALE is a keyword only as the first word of a header line; further along the line it
    // would be taken as a signal name.
    if (word == "TIMESCALE") {
      rest = NextStimulusFileToken(rest, word);
      if (word != "=") return Fail(kTimescaleEquals);
      rest = NextStimulusFileToken(rest, word);
      timeScale_ = ParseNumber(word);
      if (!SkipStimulusBlanks(rest).empty()) return Fail(kTimescaleAlone);
      return 0;
    }
    while (!word.empty()) {
      if (word == "HEX" || word == "OCT") {
        if (const int status = Group(word, rest)) return status;
      } else {
        if (const int status = AddName(word)) return status;
        // The format has one character per value character, not per signal: '1' for a single bit,
        // '4' for HEX, '3' for OCT. The header "A HEX(B C D E)" gives five names but the format
        // "14", so its values have two characters.
        format_.push_back('1');
      }
      rest = NextStimulusFileToken(rest, word);
    }
    return 0;
  }

  // Leaves `rest` after the closing parenthesis, where HeaderLine goes on. A HEX group needs
  // exactly four names and an OCT group three, since one digit stands for that many bits.
  int Group(const std::string& keyword, std::string_view& rest) {
    const int size = keyword == "HEX" ? 4 : 3;
    std::string word;
    rest = NextStimulusFileToken(rest, word);
    if (word != "(") return Fail(kExpectingToFollow, "(", keyword);
    std::string last;
    for (int n = 0; n < size; ++n) {
      rest = NextStimulusFileToken(rest, word);
      if (word.empty() || word == ")") return Fail(kMissingSignalName, keyword);
      if (const int status = AddName(word)) return status;
      last = word;
    }
    rest = NextStimulusFileToken(rest, word);
    if (word != ")") return Fail(kExpectingToFollow, ")", last);
    format_.push_back(keyword == "HEX" ? '4' : '3');
    return 0;
  }

  // The width counts signals while the format counts value characters, so the two differ as soon
  // as there is a group.
  int EndHeader() {
    headerDone_ = true;
    record_.width = static_cast<int>(names_.size());
    record_.format = format_;
    return MapPins(signalNames_, *pinNodes_);
  }

  int DataLine(std::string_view line) {
    std::string word;
    std::string_view rest = NextStimulusFileToken(line, word);
    StimulusCommand command;
    // word[0] exists because Line passes on only lines that are not blank. A leading '+' makes the
    // time relative and is cut off before the number is parsed.
    command.flags = word[0] == '+' ? stimulus_flag::kRelative : stimulus_flag::kAbsolute;
    command.time = ParseNumber(word[0] == '+' ? std::string_view(word).substr(1) : std::string_view(word)) * timeScale_;
    std::string value;
    // Separators inside the value are dropped, so "1 F" and "1F" are the same value for the format
    // "14".
    for (const char c : rest)
      if (!IsSeparator(c)) value.push_back(c);
    // RND stands for one '?' per format character; it is replaced before the length check, which
    // it then passes.
    if (value == "RND") value.assign(format_.size(), '?');
    if (value.size() != format_.size()) return Fail(kValueCount, value);
    if (!StimulusValueCharsValid(value, format_)) return Fail(kInvalidValue, value);
    command.value = ExpandStimulusValue(value, format_, false);
    record_.commands.push_back(std::move(command));
    return 0;
  }

  const CircuitObject* part_;
  StimulusRecord& record_;
  const std::string& path_;
  std::vector<std::string> names_;
  std::string format_;
  double timeScale_ = 1.0;
  bool headerDone_ = false;
  int line_ = 0;
  std::string_view signalNames_;
  const std::vector<int>* pinNodes_ = nullptr;
};

}  // namespace

std::string_view SkipStimulusBlanks(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && IsSeparator(text[pos])) ++pos;
  return text.substr(pos);
}

// An empty word marks the end of the text, which is what the callers' loops test. "HEX(A B)"
// yields HEX, (, A, B and ). `text` must not view the characters of `word`, because the word is
// cleared before the text is read.
std::string_view NextStimulusFileToken(std::string_view text, std::string& word) {
  text = SkipStimulusBlanks(text);
  word.clear();
  if (text.empty()) return text;
  if (text[0] == '(' || text[0] == ')' || text[0] == '=') {
    word.assign(1, text[0]);
    return SkipStimulusBlanks(text.substr(1));
  }
  size_t end = 0;
  while (end < text.size() && !IsSeparator(text[end]) && text[end] != '(' && text[end] != ')' && text[end] != '=')
    ++end;
  word.assign(text.substr(0, end));
  return SkipStimulusBlanks(text.substr(end));
}

void SetStimulusNameCheck(StimulusNameCheck check) { nameCheck = check; }

int ParseStimulusFileText(const CircuitObject* part, int device, const std::vector<std::string>& lines,
                          const std::string& path, std::string_view signalNames, const std::vector<int>& pinNodes) {
  // Appended before anything can fail, so a refused file still has its record. The reader writes
  // through this reference during the whole parse.
  StimulusTable.emplace_back();
  StimulusRecord& record = StimulusTable.back();
  record.device = device;
  FileStimulusReader reader(part, record, path);
  reader.SetPinSource(signalNames, pinNodes);
  int number = 0;
  for (const std::string& line : lines)
    if (const int status = reader.Line(line, ++number)) return status;
  return reader.Finish();
}

int ReadStimulusFile(const CircuitObject* part, int device, const std::string& fileName,
                     std::string_view signalNames, const std::vector<int>& pinNodes) {
  std::string path = fileName;
  ResolveFilePath(path, kDataFolders);
  TextStream stream;
  std::vector<std::string> lines;
  int status = stream.OpenRead(path);
  // Lines of any length: the reader hands a long line over in pieces.
  std::string piece, line;
  while (status == 0) {
    status = ReadStreamLine(stream, piece, static_cast<int>(kLinePiece), false);
    if (status) break;
    line += piece;
    // A piece that fills the buffer (65535 characters or more) is taken as an unfinished line, so
    // the next piece is joined to it.
    if (piece.size() + 1 >= kLinePiece) continue;
    lines.push_back(std::move(line));
    line.clear();
  }
  // This status is the one way out of the loop that counts as success; the result of closing the
  // stream then replaces it.
  if (status == 15007) status = stream.Close();
  if (status) {
    // The parser, which adds the record otherwise, is not reached on this path, so each call adds
    // one record either way.
    StimulusTable.emplace_back().device = device;
    ReportMessage("NE", part, status, path.c_str());
    return status::kAlreadyReported;
  }
  return ParseStimulusFileText(part, device, lines, path, signalNames, pinNodes);
}
