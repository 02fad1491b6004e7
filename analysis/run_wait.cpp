// Waiting at a data point: the run stays inside the accepted point while the
// windows go on handling events, until the user continues, stops the run,
// closes its window, or Animate's delay has passed.

#include <algorithm>

#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "core/message_table.h"
#include "core/seconds_now.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "engine/digital/digital_circuit.h"
#include "engine/run_keys.h"

namespace {

constexpr int kContinuePrompt = 17898;  // "Hit Ctrl+SPACE to continue."
constexpr int kWaitPrompt = 17888;      // "Wait"

// AnimateWait: whether a run waits at every plotted point, and for what.
enum AnimateMode { kAnimateOff = 0, kAnimateForKey = 1, kAnimateForDelay = 2 };
constexpr long long kLongestDelay = 3600000;  // an hour, the longest delay the dialog takes

}  // namespace

long long AnalysisView::TickNow() const {
  return tickCount ? tickCount() : static_cast<long long>(SecondsNow() * 1000.0);
}

int AnalysisView::WaitAtDataPoint(bool breakpointHit) {
  const int entryMode = Document().window.animateWait;
  if (waitLoop == nullptr || probeState != kProbeNone || (entryMode == kAnimateOff && !breakpointHit)) {
    AnalysisRun.Paused = 0;
    return 0;
  }
  // A digital circuit waits from its second point on: the first takes the
  // states the next waits are shown against.
  if (Digital.NodeCount > 0 && AnalysisRun.PreviousDigitalStates.empty()) {
    AnalysisRun.PreviousDigitalStates = Digital.NodeState;
    AnalysisRun.Paused = 0;
    return 0;
  }
  const std::string before = ShownStatusText();
  const bool forKey = entryMode != kAnimateForDelay || breakpointHit;
  ShowStatusText(LoadTextRaw(forKey ? kContinuePrompt : kWaitPrompt));
  windows->ShowRunValues();
  AnalysisRun.Paused = 1;
  bool closing = false;
  while (AnalysisRun.Paused && !closing && !IsRunAborted() && !AnalysisRun.CloseWhilePaused) {
    // Animate's delay: the loop wakes when it has passed, and re-reads the
    // mode the user may change meanwhile.
    const auto left = [this] { return lastContinueTick + Document().window.animateWaitTime - TickNow(); };
    const bool timed = entryMode != kAnimateOff && Document().window.animateWait == kAnimateForDelay;
    if (timed) waitLoop->WakeAfter(static_cast<int>(std::clamp(left() + 1, 0LL, kLongestDelay)));
    closing = !waitLoop->PumpOnce();
    if (entryMode == kAnimateOff) continue;
    if (Document().window.animateWait == kAnimateOff) break;
    if (Document().window.animateWait == kAnimateForDelay && left() < 0) break;
  }
  AnalysisRun.Paused = 0;
  lastContinueTick = TickNow();
  ShowStatusText(before);
  AnalysisRun.PreviousDigitalStates = Digital.NodeState;
  // Closing the window or the program during the wait stops the run; the
  // window closes once the run has ended.
  if (closing || AnalysisRun.CloseWhilePaused) {
    AnalysisRun.CloseWhilePaused = 0;
    AnalysisRun.CloseAfterRun = 1;
    RunKeys.LastRunKey = kEscapeKey;
  }
  return IsRunAborted() ? status::kStoppedByUser : 0;
}
