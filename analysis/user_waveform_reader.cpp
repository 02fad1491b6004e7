/*
 * Finds, checks and loads user waveform files. ReadUserFileLines reduces a file to trimmed lines
 * without blanks and comments; ReadUserWaveform passes them through CheckHeader, scans for the
 * section whose keys match the wanted label and X name, and turns the lines after those keys into
 * points with AddPoint. MakeUserFileName and GetMainXName give the path and the X name that
 * readers and writers must agree on, while the menu and file list functions only serve choosing a
 * waveform.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/user_file_layout.h"
#include "analysis/user_waveform_file.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/format_text.h"
#include "core/key_line_split.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_compare.h"
#include "core/text_edits.h"
#include "core/text_stream.h"
#include "core/version_word.h"

namespace {

constexpr int kWaveformNotFound = 13547;
constexpr int kFewerPoints = 13548;
constexpr int kLongestLine = 1 << 20;

// A data number; anything malformed reads as 0.
double DataNumber(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  // from_chars accepts a minus sign but no plus sign, so "+1.5" would read as 0 without this.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The number must fill the whole field: "2.5" gives 2.5, but "2.5k" gives 0.
  return error == std::errc() && end == field.data() + field.size() ? value : 0.0;
}

struct DataFormat {
  bool complex = false;
  bool noX = false;
};

// The flags come from the position in kNames, so the order of the names matters: indexes 2 and 3
// are complex, odd indexes have no X column. "ComplexNoX" is index 3 and sets both. An unknown
// name returns false and leaves the format as it was.
bool ParseFormat(std::string_view value, DataFormat& format) {
  static constexpr std::string_view kNames[] = {"Simple", "SimpleNoX", "Complex", "ComplexNoX"};
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (SameTextNoCase(value, kNames[i])) {
      format.complex = i >= 2;
      format.noX = i % 2 == 1;
      return true;
    }
  return false;
}

// Every format pushes exactly one entry to each of the three arrays, which keeps them the same
// length. The first column is the independent variable and also stands in for X when the format
// has no X column: "0.5,3" as SimpleNoX gives independent 0.5, X 0.5 and Y 3, with zero imaginary
// parts.
void AddPoint(std::string_view line, DataFormat format, UserWaveform& waveform) {
  double v[5] = {};
  const int count = format.complex ? (format.noX ? 3 : 5) : (format.noX ? 2 : 3);
  for (int i = 0; i < count; ++i) v[i] = DataNumber(NextCommaField(line));
  waveform.independent.push_back(v[0]);
  if (!format.complex && format.noX) {
    waveform.x.push_back({v[0], 0});
    waveform.y.push_back({v[1], 0});
  } else if (!format.complex) {
    waveform.x.push_back({v[1], 0});
    waveform.y.push_back({v[2], 0});
  } else if (format.noX) {
    waveform.x.push_back({v[0], 0});
    waveform.y.push_back({v[1], v[2]});
  } else {
    waveform.x.push_back({v[1], v[2]});
    waveform.y.push_back({v[3], v[4]});
  }
}

// The keys of one waveform seen so far; any other key starts over.
struct WaveformKeys {
  bool labelX = false, labelY = false, label = false, mainX = false, format = false;
  long long count = 0;
  DataFormat data;
  // A key with the wrong value leaves its flag false, so another label, another main X, an unknown
  // format or a count of 0 all keep the section from matching.
  bool Complete() const { return labelX && labelY && label && mainX && format && count > 0; }
};

// The [Main] header and the [Menu] line that must follow it; the index of the
// line after [Menu].
int CheckHeader(const std::vector<std::string>& lines, std::size_t& at) {
  // Each call uses up one line, so FILETYPE, VERSION and PROGRAM must come in exactly this order.
  // Running out of lines counts as a missing key.
  const auto next = [&](std::string& key, std::string& value) {
    if (at >= lines.size()) return false;
    SplitKeyValue(lines[at++], key, value);
    return true;
  };
  std::string key, value;
  if (lines.empty() || !SameTextNoCase(lines[0], "[Main]")) return status::kNotRecognizedFormat;
  at = 1;
  if (!next(key, value) || key != "FILETYPE" || !SameTextNoCase(value, "USR")) return status::kNotRecognizedFormat;
  if (!next(key, value) || key != "VERSION" || ParseVersion(value) != kUserFileVersion)
    return status::kNotRecognizedFormat;
  // Only the presence of the key matters here; its value is not looked at.
  if (!next(key, value) || key != "PROGRAM") return status::kNotRecognizedFormat;
  if (at >= lines.size() || !SameTextNoCase(lines[at], "[Menu]")) return status::kNotRecognizedFormat;
  ++at;
  return status::kOk;
}

// Text after the digits is ignored, so "12 points" gives 12. Text without a leading number, or a
// number too large for the type, gives 0, which WaveformKeys treats as no count.
long long PointCount(std::string_view value) {
  long long n = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
  return error == std::errc() ? n : 0;
}

}  // namespace

// Callers index the returned lines, not the lines of the file, because blank lines and those
// starting with ';' are left out. A file that cannot be opened returns its status with the list
// empty.
int ReadUserFileLines(std::string_view path, std::vector<std::string>& lines) {
  lines.clear();
  TextStream stream;
  if (const int st = stream.OpenRead(path)) return st;
  std::string line;
  while (stream.ReadLine(line, kLongestLine) == status::kOk) {
    TrimWhiteSpace(line);
    if (!line.empty() && line.front() != ';') lines.push_back(line);
  }
  stream.Close();
  return status::kOk;
}

std::string MakeUserFileName(std::string_view name) {
  std::string path(name);
  TrimWhiteSpace(path);
  ReplaceExtension(path, "USR");
  // The folder is added before the search below, so that the search works on the complete path.
  if (!HasFolder(path)) MakeFullPath(path, kDataFolders);
  // A file on disk whose name differs only in case is that file.
  if (std::optional<std::string> found = FindFileNoCase(path)) path = std::move(*found);
  return path;
}

// The result is compared with the MainX key of a file, ignoring case. AC gives "F", DC gives the
// source in capitals, so a limit text of "vin" becomes "V(VIN)", and other kinds give "T".
std::string GetMainXName(const AnalysisView& view) {
  if (view.analysisKind == kAcAnalysis) return "F";
  if (view.analysisKind != kDcAnalysis) return "T";
  std::string name = FormatText("V(%s)", view.LimitText(3));
  // toupper is undefined for negative values, which a plain char can hold for bytes above 127.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

int ReadUserWaveform(std::string_view path, std::string_view mainX, std::string_view label, UserWaveform& waveform) {
  waveform = UserWaveform();
  std::vector<std::string> lines;
  if (const int st = ReadUserFileLines(path, lines)) return st;
  std::size_t at = 0;
  if (const int st = CheckHeader(lines, at)) return st;
  WaveformKeys keys;
  // The keys may come in any order, but the loop ends at the line after the one that completes the
  // set, and that line is taken as the first point. In a section that does not match, its data
  // lines fall to the last branch and clear the keys, so nothing carries over into the next
  // section.
  for (; at < lines.size() && !keys.Complete(); ++at) {
    std::string key, value;
    SplitKeyValue(lines[at], key, value);
    if (key == "FORMAT") keys.format = ParseFormat(value, keys.data);
    else if (key == "LABEL") keys.label = SameTextNoCase(value, label);
    else if (key == "MAINX") keys.mainX = SameTextNoCase(value, mainX);
    else if (key == "LABELX") keys.labelX = true;
    else if (key == "LABELY") keys.labelY = true;
    else if (key == "DATA POINT COUNT") keys.count = PointCount(value);
    else keys = WaveformKeys();
  }
  if (!keys.Complete()) {
    ReportMessage("EMM", kWaveformNotFound, "X Expression:", mainX, "Expression:", label, GetFileNameAndExt(path));
    return status::kAlreadyReported;
  }
  // The count is only a claim: what the file holds up to the next section
  // bounds it.
  for (; at < lines.size() && waveform.Count() < keys.count && !IsSectionLine(lines[at]); ++at)
    AddPoint(lines[at], keys.data, waveform);
  if (waveform.Count() == 0) {
    ReportMessage("EMM", kWaveformNotFound, "X Expression:", mainX, "Expression:", label, GetFileNameAndExt(path));
    return status::kAlreadyReported;
  }
  // A short section still succeeds with the points it has; the message appears only from three
  // points on. With 100 claimed, 40 found are reported and 2 are accepted silently.
  if (waveform.Count() < keys.count && waveform.Count() > 2)
    ReportMessage("EMM", kFewerPoints, "X Expression:", mainX, "Expression:", label, waveform.Count(), keys.count);
  return status::kOk;
}

UserWaveformMenu BuildUserWaveformMenu(std::string_view path) {
  UserWaveformMenu menu;
  std::vector<std::string> lines;
  if (ReadUserFileLines(path, lines)) return menu;
  const std::string file = GetFileTitle(path);
  for (const std::string& line : lines) {
    // The menu entries stand before the first waveform, so the data need not be searched.
    if (SameTextNoCase(line, "[Waveform]")) break;
    std::string key, value;
    SplitKeyValue(line, key, value);
    if (key != "WAVEFORMMENU") continue;
    menu.curveX.push_back(FormatText("CurveX(\"%s\",\"%s\")", file, value));
    menu.curveY.push_back(FormatText("CurveY(\"%s\",\"%s\")", file, value));
    // The value is moved away here, so this has to stay after the two lines that format it.
    menu.labels.push_back(std::move(value));
  }
  return menu;
}

std::vector<std::string> ListUserWaveformFiles() {
  std::vector<std::string> files;
  std::error_code error;
  // With the error code given, a folder that cannot be opened yields an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(GetFirstFolder(kDataFolders), error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && SameTextNoCase(GetExtension(name), ".USR")) files.push_back(name);
  }
  // Directory iteration has no defined order; sorting makes the list repeatable.
  std::sort(files.begin(), files.end());
  return files;
}
