// Waiting at a data point: the run stays inside the accepted point while the
// windows go on handling events, until the user continues, stops the run or
// closes its window.

#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "core/message_table.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "engine/run_keys.h"

namespace {
constexpr int kContinuePrompt = 17898;  // "Hit Ctrl+SPACE to continue."
}

int AnalysisView::WaitAtDataPoint(bool breakpointHit) {
  if (waitLoop == nullptr || probeState != kProbeNone || !breakpointHit) {
    AnalysisRun.Paused = 0;
    return 0;
  }
  const std::string before = ShownStatusText();
  ShowStatusText(LoadTextRaw(kContinuePrompt));
  windows->ShowRunValues();
  AnalysisRun.Paused = 1;
  bool closing = false;
  while (AnalysisRun.Paused && !closing && !IsRunAborted() && !AnalysisRun.CloseWhilePaused)
    closing = !waitLoop->PumpOnce();
  AnalysisRun.Paused = 0;
  ShowStatusText(before);
  // Closing the window or the program during the wait stops the run; the
  // window closes once the run has ended.
  if (closing || AnalysisRun.CloseWhilePaused) {
    AnalysisRun.CloseWhilePaused = 0;
    AnalysisRun.CloseAfterRun = 1;
    RunKeys.LastRunKey = kEscapeKey;
  }
  return IsRunAborted() ? status::kStoppedByUser : 0;
}
