/*
 * Splits a line into words and cuts file names and options out of it one by one, so that what
 * remains is what nobody took. NextWord finds the words; IsOptionWord and IsPathWord sort them.
 * ParseStartupCommand takes the first file word, then the batch options if that word begins with
 * '@', and only then asks HasOptionLeft whether the rest is an error. Asking earlier would reject
 * options that are still to be taken.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "shell/shell_flags.h"

namespace {

// Every option name of the command line and of batch lines.
constexpr std::array<std::string_view, 11> kOptionNames = {"PC", "PA", "P",       "S",      "R",        "T",
                                                           "A",  "D",  "TOSPICE", "SPICE3", "NOTOSPICE"};

bool IsOptionName(std::string_view name) {
  for (std::string_view option : kOptionNames)
    if (EqualsNoCase(option, name)) return true;
  return false;
}

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One word of a line: where it begins and ends (quotes included).
struct Word {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The next word from `from`: blanks skipped; a quoted word runs to its closing
// quote (or to the end), any other word to the next blank. Empty at the end.
Word NextWord(std::string_view line, std::size_t from) {
  while (from < line.size() && IsBlank(line[from])) ++from;
  // An empty word that begins at the end of the line is what stops the callers' loops.
  Word word{from, from};
  if (from >= line.size()) return word;
  if (line[from] == '"') {
    const std::size_t close = line.find('"', from + 1);
    // Text right after the closing quote starts a new word: "a b"c is read as "a b" and then c.
    word.end = close == std::string_view::npos ? line.size() : close + 1;
    return word;
  }
  while (word.end < line.size() && !IsBlank(line[word.end])) ++word.end;
  return word;
}

// A word of option names only: "/PC", "/P/S".
bool IsOptionWord(std::string_view word) {
  if (word.size() < 2 || word[0] != '/') return false;
  std::size_t at = 1;
  // Running up to and including size() also checks an empty name after a trailing slash, so "/P/"
  // is no option word and counts as a path.
  while (at <= word.size()) {
    const std::size_t end = std::min(word.find('/', at), word.size());
    if (!IsOptionName(word.substr(at, end - at))) return false;
    at = end + 1;
  }
  return true;
}

// A quoted word begins with a quote, not a slash, so even "/PC" in quotes is a path. An unknown
// "/XY" is neither option nor path and ends up as an error.
bool IsPathWord(std::string_view word) {
  if (word.empty() || word[0] != '/') return true;
  if (IsOptionWord(word)) return false;
  return word.find_first_of("/.", 1) != std::string_view::npos;
}

void CutRange(std::string& line, std::size_t begin, std::size_t end) {
  line.erase(begin, end - begin);
}

// The "@" file: a relative name in the working folder when it is there,
// else in the default data folder; places gets both paths.
std::string BatchFilePath(std::string name, std::vector<std::string>& places) {
  TrimSpaces(name);
  NormalizeSeparators(name);
  places.clear();
  // An absolute name has just one place to look, so the working folder is not tried.
  if (!name.empty() && name.front() != '/') places.push_back((std::filesystem::current_path() / name).string());
  std::string inData = name;
  MakeFullPath(inData, kDataFolders);
  // When the working folder is the data folder, both paths agree and the place is listed once.
  if (std::find(places.begin(), places.end(), inData) == places.end()) places.push_back(inData);
  for (const std::string& place : places)
    if (auto found = FindFileNoCase(place)) return *found;
  // With nothing found the data folder path is still returned, so the caller always has a name,
  // and places shows where the search went.
  return inData;
}

}  // namespace

std::string TakeCommandLineWord(std::string& line) {
  for (Word word = NextWord(line, 0); word.begin < line.size(); word = NextWord(line, word.end)) {
    const std::string_view text = std::string_view(line).substr(word.begin, word.end - word.begin);
    if (!IsPathWord(text)) continue;
    // Copied before the cut, because text points into the line that CutRange changes.
    std::string taken(text);
    CutRange(line, word.begin, word.end);
    if (taken.starts_with('"')) {
      taken.erase(0, 1);
      // An unclosed quote has no closing one to remove.
      if (taken.ends_with('"')) taken.pop_back();
    }
    return taken;
  }
  return {};
}

int TakeCommandLineOption(std::string& line, std::string_view option) {
  // The slash is optional: "/PC" and "PC" ask for the same option.
  const std::string_view name = option.substr(option.starts_with('/') ? 1 : 0);
  for (Word word = NextWord(line, 0); word.begin < line.size(); word = NextWord(line, word.end)) {
    const std::string_view text = std::string_view(line).substr(word.begin, word.end - word.begin);
    if (!IsOptionWord(text)) continue;
    for (std::size_t at = 1; at <= text.size();) {
      const std::size_t end = std::min(text.find('/', at), text.size());
      if (EqualsNoCase(text.substr(at, end - at), name)) {
        // The cut starts at the slash before the name, so the others in the word survive: taking
        // "/S" from "/P/S" at offset 0 leaves "/P" and returns 2.
        const std::size_t offset = word.begin + at - 1;
        CutRange(line, offset, word.begin + end);
        return static_cast<int>(offset);
      }
      at = end + 1;
    }
  }
  return -1;
}

bool HasOptionLeft(std::string_view line) {
  for (Word word = NextWord(line, 0); word.begin < line.size(); word = NextWord(line, word.end))
    if (!IsPathWord(line.substr(word.begin, word.end - word.begin))) return true;
  return false;
}

int ParseStartupCommand(std::string line, StartupCommand& command) {
  command = {};
  command.firstWord = TakeCommandLineWord(line);
  // Without '@' no option is taken, so even a known one such as "/P" is left over and gives the
  // error.
  if (command.firstWord.starts_with('@')) {
    command.printCircuit = TakeCommandLineOption(line, "/PC") >= 0;
    command.printAnalysis = TakeCommandLineOption(line, "/PA") >= 0;
    if (TakeCommandLineOption(line, "/P") >= 0) command.printCircuit = command.printAnalysis = true;
    const bool save = TakeCommandLineOption(line, "/S") >= 0;
    const bool retrieve = TakeCommandLineOption(line, "/R") >= 0;
    // "/S" wins when both are given; "/R" has been cut out all the same, so it does not count as
    // left over.
    command.batchMode = save ? kBatchSave : retrieve ? kBatchRetrieve : kBatchNormal;
    command.batchFile = BatchFilePath(command.firstWord.substr(1), command.batchPlaces);
    command.firstWord.clear();
  }
  if (HasOptionLeft(line)) {
    // On this path rest stays empty, while the fields filled so far keep their values.
    command.error = TrimSpaces(line);
    if (command.batchMode == 0) ReportMessage("E", kCommandLineError, command.error);
    return kCommandLineError;
  }
  command.rest = line;
  return 0;
}
