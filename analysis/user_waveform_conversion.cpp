// Files of the older layouts become current ones. "Version=1" files hold a
// point count and a waveform count, then per waveform a label line and its
// points (time and value a line); the oldest files hold one waveform of
// values alone, whose times are spread evenly over the transient limits.

#include <charconv>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/limit_fields.h"
#include "analysis/user_file_layout.h"
#include "analysis/user_waveform_file.h"
#include "core/message_reporter.h"
#include "core/section_file.h"
#include "core/status_codes.h"
#include "core/text_compare.h"

namespace {

constexpr int kConvertQuestion = 13549;
constexpr long kDefaultCount = 256;

struct OldWaveform {
  std::string label;
  std::vector<std::array<double, 2>> points;  // time, value
};

// The numbers of a line, separated by commas or blanks; malformed ones are 0.
std::vector<double> LineNumbers(std::string_view line) {
  std::vector<double> numbers;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t end = line.find_first_of(", \t", at);
    const std::string_view field = line.substr(at, end == std::string_view::npos ? end : end - at);
    if (!field.empty()) {
      double value = 0;
      const auto [stop, error] = std::from_chars(field.data(), field.data() + field.size(), value);
      // A malformed field still takes its place, so the ones after it keep their position: "x,2"
      // gives 0 and 2. Empty fields between neighbouring separators are skipped, so "1, 2" gives
      // two numbers, not three.
      numbers.push_back(error == std::errc() && stop == field.data() + field.size() ? value : 0.0);
    }
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return numbers;
}

// A count below 1, which is also how a missing one arrives, becomes 256. Fractions are cut off, so
// 12.7 gives 12.
long Count(double value) { return value < 1 ? kDefaultCount : static_cast<long>(value); }

std::vector<OldWaveform> ReadVersionOne(const std::vector<std::string>& lines) {
  std::vector<double> counts;
  std::size_t at = 1;
  // The two counts may share a line or stand on separate ones. The resize drops numbers beyond the
  // second and turns a missing count into 0, which Count then makes 256.
  while (counts.size() < 2 && at < lines.size())
    for (double n : LineNumbers(lines[at++])) counts.push_back(n);
  counts.resize(2, 0);
  const long points = Count(counts[0]);
  std::vector<OldWaveform> waveforms;
  for (long w = 0; w < Count(counts[1]) && at < lines.size(); ++w) {
    OldWaveform& waveform = waveforms.emplace_back();
    waveform.label = lines[at++];
    // The counts are upper limits: a file that ends early gives the points read so far.
    for (long p = 0; p < points && at < lines.size(); ++p) {
      std::vector<double> pair = LineNumbers(lines[at++]);
      pair.resize(2, 0);
      waveform.points.push_back({pair[0], pair[1]});
    }
  }
  return waveforms;
}

std::vector<OldWaveform> ReadOldest(const std::vector<std::string>& lines, double tmin, double tmax) {
  std::size_t at = 0;
  long count = kDefaultCount;
  // A first line without a decimal point, such as 100, is taken as the point count. One with it,
  // such as 0.5, is already the first value, and the count stays 256.
  if (!lines.empty() && lines[0].find('.') == std::string::npos) {
    const std::vector<double> first = LineNumbers(lines[0]);
    count = Count(first.empty() ? 0 : first[0]);
    at = 1;
  }
  OldWaveform waveform{"label vs T", {}};
  for (; at < lines.size() && static_cast<long>(waveform.points.size()) < count; ++at) {
    const std::vector<double> value = LineNumbers(lines[at]);
    waveform.points.push_back({0, value.empty() ? 0 : value[0]});
  }
  // Times are assigned after reading, since the spacing depends on the number of points found.
  // Five points from 0 to 1 get 0, 0.25, 0.5, 0.75 and 1; a single point gets tmin, which avoids a
  // division by zero.
  const std::size_t n = waveform.points.size();
  for (std::size_t i = 0; i < n; ++i)
    waveform.points[i][0] = n > 1 ? tmin + (tmax - tmin) * static_cast<double>(i) / static_cast<double>(n - 1) : tmin;
  return {waveform};
}

int WriteConverted(std::string_view path, const std::vector<OldWaveform>& waveforms) {
  SectionFile file;
  if (const int st = file.OpenWrite(path)) return st;
  std::vector<std::string> menu;
  for (const OldWaveform& waveform : waveforms) menu.push_back(waveform.label);
  WriteUserFileHeader(file, menu);
  for (const OldWaveform& waveform : waveforms) {
    file.WriteSectionHeader("Waveform");
    file.WriteKeyText("Label", waveform.label);
    file.WriteKeyText("MainX", "T");
    file.WriteKeyText("LabelX", "T");
    file.WriteKeyText("LabelY", waveform.label);
    file.WriteKeyText("Format", "Simple");
    file.WriteKeyInt("Data Point Count", static_cast<int>(waveform.points.size()));
    // The Simple format has the columns T, X and Y. Time is also the X axis here, so it is written
    // twice.
    for (const auto& [time, value] : waveform.points) file.Printf("%.10G,%.10G,%.10G\n", time, time, value);
  }
  return file.Close();
}

}  // namespace

int CheckUserFileHeader(AnalysisView& view, std::string_view path) {
  std::vector<std::string> lines;
  if (ReadUserFileLines(path, lines)) return 0;
  if (!lines.empty() && SameTextNoCase(lines[0], "[Main]")) return 0;
  if (view.Ask(kConvertQuestion, path) != kAnswerYes) return 1;
  // Without transient limits both stay 0, and the points of an oldest-layout file all get time 0.
  double tmax = 0, tmin = 0;
  const std::vector<std::string>& limits = view.Document().kinds[kTransientAnalysis].limits.texts;
  if (!limits.empty()) ParseLimitNumbers(limits[0], &tmax, &tmin);
  const bool versionOne = !lines.empty() && SameTextNoCase(lines[0], "Version=1");
  // The old lines are already in memory, so the converted file can go to the same path.
  const int st = WriteConverted(path, versionOne ? ReadVersionOne(lines) : ReadOldest(lines, tmin, tmax));
  if (st == 0) return 0;
  ReportMessage("AE", st);
  return 1;
}
