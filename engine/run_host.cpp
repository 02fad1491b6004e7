#include "engine/run_host.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/analysis_kinds.h"
#include "core/format_text.h"
#include "engine/ac_analysis.h"
#include "engine/engine_state.h"
#include "engine/noise_sources.h"
#include "engine/run_errors.h"

std::string RecordingRunHost::LimitText(int index) const {
  if (index < 0 || index >= static_cast<int>(limits.size())) return {};
  return limits[index];
}

int RecordingRunHost::AcceptPoint(int analysisKind, double x) {
  Point point;
  point.analysisKind = analysisKind;
  point.x = x;
  point.solution = Engine.Solution;
  if (analysisKind == kAcAnalysis) point.acSolution = Engine.AcSolution;
  if (analysisKind == kAcAnalysis && Engine.NoiseRequested) {
    point.outputNoise = OutputNoise();
    const double gain = NoiseInputGain();
    point.inputNoise = point.outputNoise / (gain != 0 ? gain : 1e-30);
  }
  points.push_back(std::move(point));
  return 0;
}

void RecordingRunHost::DropCasePoints(int count) {
  points.resize(points.size() - std::min(points.size(), static_cast<std::size_t>(std::max(count, 0))));
}

int RunHost::NoiseNodeNumber(std::string_view name) const {
  if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return -1;
  return static_cast<int>(std::strtol(std::string(name).c_str(), nullptr, 10));
}

double RecordingRunHost::FirstGroupY() const { return groupY ? groupY() : 0; }

int RecordingRunHost::Ask(int message, std::string_view text) {
  questions.push_back({message, std::string(text)});
  return answer;
}

void ReportLimitError(int row, std::string_view text, int message) {
  ReportRunError(1, row, -1, text, message);
  RunErrorShown = 1;
}

std::string RelaxedOptionsText(const RelaxedOptions& relaxed) {
  std::string note = "Relaxed options:";
  if (relaxed.mode >= 1) note += FormatText(" ITL1=%d", relaxed.itl1);
  if (relaxed.mode == 2) note += FormatText(" PIVREL=%g GMIN=%g", relaxed.pivrel, relaxed.gmin);
  if (relaxed.itl4Raised) note += FormatText(" ITL4=%d", relaxed.itl4);
  if (relaxed.gminStepped) note += " GMIN stepping";
  return note;
}

void RecordingRunHost::NoteRelaxedOptions(const RelaxedOptions& relaxed) {
  notes.push_back(RelaxedOptionsText(relaxed));
}
