#pragma once
// The lines of the Statistics dialog: about the program and the machine (the
// version, the date of the executable and the memory installed), and about
// the current circuit (its last run's figures, its components by kind and
// the engine's counters).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AnalysisView;
struct CircuitDocument;

// The memory that /proc/meminfo's "MemTotal:" line gives, in bytes; 0 when
// the text has none.
std::uint64_t InstalledMemoryBytes(std::string_view meminfo);
// Reads /proc/meminfo.
std::uint64_t InstalledMemoryBytes();

std::vector<std::string> ProgramStatisticsLines(std::uint64_t memoryBytes);

// What the dialog tells of the current circuit. Without an analysis view
// only the components are told; without a counted circuit (no document
// window active) only the run's figures.
struct CircuitStatistics {
  bool analysis = false;
  double setupSeconds = 0;
  double runSeconds = 0;
  int analogNodes = 0;
  int digitalNodes = 0;
  int pointsPerWaveform = -1;  // the first analog curve's points in the current run; -1 without a run
  std::vector<std::pair<std::string, int>> curvePoints;  // each curve's name and its points
  bool counted = false;
  int components = 0;
  std::vector<std::pair<std::string, int>> kindCounts;  // the kinds with parts, in kind order
  int totalIterations = 0;
  int rejectedSolutions = 0;
  int totalSolutions = 0;
};

// The parts of the circuit per device kind; ground-like kinds (kind 0 and
// those with lettered pin names) are not components.
void CountCircuitComponents(const CircuitDocument& circuit, CircuitStatistics& statistics);
// The run's figures of the view: the node counts from the circuit, the
// points of its curves, the engine's counters of the last run.
void TakeAnalysisStatistics(const AnalysisView& view, const CircuitDocument& circuit, CircuitStatistics& statistics);
std::vector<std::string> CircuitStatisticsLines(const CircuitStatistics& statistics);

// The window layer says what the current circuit is; nothing while no
// source is set or it has no circuit.
using CircuitStatisticsSource = std::function<std::optional<CircuitStatistics>()>;
void SetCircuitStatisticsSource(CircuitStatisticsSource source);
std::optional<CircuitStatistics> CurrentCircuitStatistics();
