#include "engine/run_host.h"

#include "core/format_text.h"
#include "engine/engine_state.h"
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
  if (analysisKind == 1) point.acSolution = Engine.AcSolution;
  points.push_back(std::move(point));
  return 0;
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

void RecordingRunHost::NoteRelaxedOptions(int itl1, double pivrel, double gmin, int itl4) {
  notes.push_back(FormatText("Relaxed options: ITL1=%d PIVREL=%g GMIN=%g ITL4=%d", itl1, pivrel, gmin, itl4));
}
