#include "engine/run_host.h"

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
