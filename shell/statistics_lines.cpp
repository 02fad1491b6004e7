/*
 * Collects figures about the machine, the circuit and the last analysis, and formats them as lines
 * of text. CountCircuitComponents and TakeAnalysisStatistics each fill their own part of a
 * CircuitStatistics and set a flag, and CircuitStatisticsLines prints only the parts whose flags
 * are set. The finished record reaches its readers through a replaceable source function held in
 * one static object.
 */
#include "shell/statistics_lines.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "analysis/analysis_view.h"
#include "circuit/circuit_document.h"
#include "circuit/device_kind.h"
#include "core/format_text.h"
#include "engine/engine_state.h"
#include "engine/time_step_loop.h"

namespace {

constexpr std::string_view kMemTotalKey = "MemTotal:";
constexpr std::uint64_t kKilobyte = 1024;
constexpr double kMegabyte = 1048576.0;

// The static is local so that it is constructed on first use, whichever other static object asks
// for it.
CircuitStatisticsSource& Source() {
  static CircuitStatisticsSource source;
  return source;
}

// Kind 0 and kinds whose pins are lettered do not count as components, even though they are parts.
bool IsComponentKind(int kind) {
  const DeviceKind* row = FindDeviceKind(kind);
  return row != nullptr && kind != 0 && row->pinNameId != kPinNamesLettered;
}

int PointsOfRun(const PlotGroup& curve, int run) {
  if (run < 0 || run >= static_cast<int>(curve.RunFirstPoint.size()) || run >= static_cast<int>(curve.RunLastPoint.size()))
    return 0;
  // Both ends are inclusive: first point 10 and last point 19 make 10 points. A last point before
  // the first gives 0 and not a negative count.
  return std::max(0, curve.RunLastPoint[static_cast<std::size_t>(run)] - curve.RunFirstPoint[static_cast<std::size_t>(run)] + 1);
}

void AddRunLines(const CircuitStatistics& s, std::vector<std::string>& lines) {
  lines.push_back(FormatText("Setup Time = %g", s.setupSeconds));
  lines.push_back(FormatText("Run Time = %g", s.runSeconds));
  lines.push_back(FormatText("Analog Nodes = %d", s.analogNodes));
  lines.push_back(FormatText("Digital Nodes = %d", s.digitalNodes));
  // The value -1 means that no analog curve was found, and the line is then left out; 0 is a real
  // count and is printed.
  if (s.pointsPerWaveform >= 0) lines.push_back(FormatText("Analog Data Points Per Waveform = %d", s.pointsPerWaveform));
  int total = 0;
  for (const auto& [name, points] : s.curvePoints) {
    // Names are cut to 25 characters in the text only, and the total below still covers every
    // curve.
    lines.push_back(FormatText("%.25s = %d Data Pts", name, points));
    total += points;
  }
  lines.push_back(FormatText("Total Data Points = %d", total));
}

}  // namespace

std::uint64_t InstalledMemoryBytes(std::string_view meminfo) {
  const std::size_t at = meminfo.find(kMemTotalKey);
  if (at == std::string_view::npos) return 0;
  // The blanks after the key have to be removed because from_chars does not skip them. "MemTotal:
  // 16384 kB" then reads 16384 and returns 16777216 bytes, which ProgramStatisticsLines shows as
  // 16.000.
  std::string_view rest = meminfo.substr(at + kMemTotalKey.size());
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  // If no number follows, from_chars leaves this 0, the same answer as for a missing key.
  std::uint64_t kilobytes = 0;
  std::from_chars(rest.data(), rest.data() + rest.size(), kilobytes);
  return kilobytes * kKilobyte;
}

// A file that cannot be opened leaves the text empty, so the result is 0 on a system without it.
std::uint64_t InstalledMemoryBytes() {
  std::ifstream file("/proc/meminfo");
  std::stringstream text;
  text << file.rdbuf();
  return InstalledMemoryBytes(text.str());
}

std::vector<std::string> ProgramStatisticsLines(std::uint64_t memoryBytes) {
  return {
      "Version = 7.0.0.0",
      "Executable date = Sep 10 2001",
      FormatText("RAM memory installed = %.3f MEG", static_cast<double>(memoryBytes) / kMegabyte),
  };
}

void CountCircuitComponents(const CircuitDocument& circuit, CircuitStatistics& statistics) {
  // Counting into an array indexed by kind makes the list below come out in kind order, with
  // absent kinds omitted.
  std::vector<int> counts(kDeviceKindCount, 0);
  for (const CircuitObject& object : circuit.objects) {
    const int kind = object.IsPart() ? object.DeviceKindNumber() : -1;
    if (IsComponentKind(kind)) ++counts[static_cast<std::size_t>(kind)];
  }
  statistics.counted = true;
  statistics.components = 0;
  statistics.kindCounts.clear();
  for (int kind = 0; kind < kDeviceKindCount; ++kind) {
    const int count = counts[static_cast<std::size_t>(kind)];
    if (count == 0) continue;
    statistics.components += count;
    statistics.kindCounts.emplace_back(DeviceKinds[kind].name, count);
  }
}

// The setup and run times are not touched here; the caller has to fill them in.
void TakeAnalysisStatistics(const AnalysisView& view, const CircuitDocument& circuit, CircuitStatistics& statistics) {
  statistics.analysis = true;
  statistics.analogNodes = circuit.analogNodeCount;
  statistics.digitalNodes = circuit.digitalNodeCount;
  // Only the last run is measured for the points per waveform; without any run this is -1 and the
  // loop leaves the figure unset.
  const int run = view.RunCount() - 1;
  statistics.curvePoints.clear();
  statistics.pointsPerWaveform = -1;
  for (const PlotGroup& curve : view.plotGroups) {
    // PointsOfRun is never negative, so the first analog curve settles the value and later curves
    // cannot replace it.
    if (run >= 0 && statistics.pointsPerWaveform < 0 && curve.Digital == 0) statistics.pointsPerWaveform = PointsOfRun(curve, run);
    // LastPoint is an index, so one is added to get the count. A curve without a name is listed by
    // its Y text.
    statistics.curvePoints.emplace_back(curve.nameText.empty() ? curve.yText : curve.nameText, curve.LastPoint + 1);
  }
  statistics.totalIterations = Engine.TotalIterations;
  statistics.rejectedSolutions = TimeLoop.RejectedPointCount;
  statistics.totalSolutions = view.pointCounter + TimeLoop.RejectedPointCount;
}

// An analysis that was never counted gives the run lines alone, and a count without an analysis
// gives only the component total; the counts by kind need both.
std::vector<std::string> CircuitStatisticsLines(const CircuitStatistics& statistics) {
  std::vector<std::string> lines;
  if (statistics.analysis) AddRunLines(statistics, lines);
  if (!statistics.counted) return lines;
  lines.push_back(FormatText("Components = %d", statistics.components));
  if (!statistics.analysis) return lines;
  for (const auto& [name, count] : statistics.kindCounts) lines.push_back(FormatText("%s = %d", name, count));
  lines.push_back(FormatText("Total Iterations=%d", statistics.totalIterations));
  lines.push_back(FormatText("Rejected Solutions=%d", statistics.rejectedSolutions));
  lines.push_back(FormatText("Total Solutions=%d", statistics.totalSolutions));
  return lines;
}

void SetCircuitStatisticsSource(CircuitStatisticsSource source) { Source() = std::move(source); }

std::optional<CircuitStatistics> CurrentCircuitStatistics() {
  // Without a source the answer is nullopt; calling an empty function object would throw instead.
  return Source() ? Source()() : std::nullopt;
}
