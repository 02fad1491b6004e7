/*
 * Runs a transient analysis with stepping, Monte Carlo and save options switched off, then puts
 * back what it changed. The record carries the saved values and the entered flag between
 * RunQuietAnalysis, which changes the shared run state, and EndQuietAnalysis, which undoes it.
 * RunQuietOperatingPoint stops at the first step that returns nonzero.
 */
#include "analysis/quiet_analysis.h"

#include "analysis/analysis_kind.h"
#include "analysis/analysis_mode.h"
#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "analysis/run_temperature.h"
#include "core/status_codes.h"

namespace {

constexpr int kSaveModeBits = 0x300;
constexpr double kNominalTemperature = 27.0;

}  // namespace

AnalysisKindState& ViewSteppingSuspension::Kind() { return view_->Document().kinds[static_cast<std::size_t>(kind_)]; }

// Must be paired with RestoreStepping: a second call in a row would save the zeros written by the
// first.
void ViewSteppingSuspension::SuspendStepping() {
  AnalysisKindState& kind = Kind();
  for (int s = 0; s < kStepSlotCount; ++s) {
    const auto i = static_cast<std::size_t>(s);
    slotFlags_[i] = kind.stepSlots[i].flags;
    kind.stepSlots[i].flags = 0;
  }
  monteCarlo_ = kind.monteCarlo;
  kind.monteCarlo = 0;
  saveMode_ = kind.limits.options & kSaveModeBits;
  kind.limits.options &= ~kSaveModeBits;
}

void ViewSteppingSuspension::RestoreStepping() {
  AnalysisKindState& kind = Kind();
  // Replaces only the two save bits; other options changed meanwhile survive. With 0x100 saved and
  // options now 0x00C, the result is 0x10C.
  kind.limits.options = (kind.limits.options & ~kSaveModeBits) | saveMode_;
  for (int s = 0; s < kStepSlotCount; ++s) {
    const auto i = static_cast<std::size_t>(s);
    kind.stepSlots[i].flags = slotFlags_[i];
  }
  kind.monteCarlo = monteCarlo_;
}

bool QuietAnalysisCurrent() { return CurrentAnalysisKind != kNoAnalysis; }

int RunQuietAnalysis(QuietRunRecord& record, int mode) {
  // Quiet analyses do not nest: the record keeps one snapshot.
  EndQuietAnalysis(record);
  CircuitAnalysis& analysis = *record.analysis;
  record.netlistOnly = mode;
  // Set before the run, so EndQuietAnalysis restores the settings even when the entry fails.
  record.entered = true;
  record.snapshot.SuspendStepping();
  record.savedDynamicDc = AnalysisRun.DynamicDcMode;
  AnalysisRun.DynamicDcMode = 1;
  // As in a batch run: no limits window and no timed messages; the messages
  // themselves are reported as always.
  record.savedBatchRun = analysis.batchRun;
  analysis.batchRun = true;
  analysis.quietRun = true;
  analysis.buildSettings.quietRun = true;
  analysis.netlistOnly = mode == 1;
  analysis.RunAnalysis(kTransientAnalysis, false);
  analysis.netlistOnly = false;
  record.netlistOnly = 0;
  // Success is judged by whether an analysis is now current.
  return QuietAnalysisCurrent() ? 0 : status::kAlreadyReported;
}

int RunQuietOperatingPoint(QuietRunRecord& record) {
  if (record.raise && record.runHook)
    if (const int st = record.runHook()) return st;
  if (const int st = BringModelsToTemperature(*record.circuit, kNominalTemperature)) return st;
  TfRun once;
  // The three arguments select a different overload from the two-argument function above.
  return ::RunQuietAnalysis(once, *record.view, 0);
}

void EndQuietAnalysis(QuietRunRecord& record) {
  if (!record.entered) return;
  record.entered = false;
  CircuitAnalysis& analysis = *record.analysis;
  // Leaves the analysis while the quiet flags still hold; they are reset only afterwards.
  if (QuietAnalysisCurrent()) analysis.ExitAnalysis(true);
  analysis.batchRun = record.savedBatchRun;
  analysis.quietRun = false;
  analysis.buildSettings.quietRun = false;
  AnalysisRun.DynamicDcMode = record.savedDynamicDc;
  record.snapshot.RestoreStepping();
}
