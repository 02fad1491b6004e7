/*
 * Ties parameter stepping to the run sequence of an analysis view; view.stepping is the state that
 * everything here shares. CountViewStepCases comes first, since it resolves the slots and decides
 * whether stepping is on. BeginStepPass, NextStepCase before each run and EndStepPass then walk
 * the cases, and do nothing while stepping is off. When a case needs a new netlist, the model and
 * define functions feed the stepped values into the build, and ReapplyViewStepValues resolves the
 * slots against the result.
 */
#include "analysis/step_run.h"

#include "analysis/analysis_view.h"
#include "analysis/analysis_windows.h"
#include "analysis/run_state.h"
#include "analysis/step_odometer.h"
#include "analysis/step_targets.h"
#include "core/format_text.h"
#include "core/message_context.h"
#include "core/text_search.h"

namespace {

constexpr int kSteppingDialogCommand = 18100;
constexpr int kSteppingUse = 13402;

// The slots' present values, as the run records and titles read them.
void PublishStepValues(AnalysisView& view) {
  for (int s = 0; s < kStepSlotCount; ++s) {
    const SteppedSlot& slot = view.stepping.slots[static_cast<std::size_t>(s)];
    if (!slot.active) continue;
    StepSlotValues& values = view.SlotValues(s);
    values.value = slot.applied;
    values.listIndex = slot.appliedListIndex;
    values.valueCount = slot.caseCount;
    values.texts = slot.listTexts;
  }
}

// A failed rebuild switches stepping off and prepares the circuit without
// it; the first failure is what the run reports.
int RebuildAfterStep(AnalysisView& view) {
  const int st = view.rebuildForStep();
  if (st) {
    // Both the slots and the run are switched off before the second build, so ApplyStepToNewModel
    // and StepDefineOverride return early and the circuit is prepared with its own values.
    for (SteppedSlot& slot : view.stepping.slots) slot.active = 0;
    view.stepping.steppingActive = 0;
    view.rebuildForStep();
  }
  return st;
}

}  // namespace

int CountViewStepCases(AnalysisView& view, SpiceCircuit& circuit) {
  const AnalysisKindState& kind = view.KindState();
  const int st = CountStepCases(kind.stepSlots, kind.simultaneous, view.stepping, NetlistStepFinder(circuit));
  AnalysisRun.SteppingActive = view.stepping.steppingActive;
  // Without stepping a pass still has one case, so the count is 1 and not 0.
  AnalysisRun.StepCaseCount = view.stepping.steppingActive ? view.stepping.runCount : 1;
  PublishStepValues(view);
  // A run sequence that steps is one use of stepping, however often its
  // cases build the netlist again.
  if (st == 0 && view.stepping.steppingActive) CurrentMessageContext().CountCommandUse(kSteppingUse);
  // The user sees the faulty slot: the stepping dialog opens at its tab.
  if (st && !view.optimizerRunning && !CurrentMessageContext().BatchRunActive() && view.windows)
    view.windows->PostCommand(kSteppingDialogCommand);
  return st;
}

int ReapplyViewStepValues(AnalysisView& view, SpiceCircuit& circuit) {
  if (!view.stepping.steppingActive) return view.stepping.stepErrorCode;
  const AnalysisKindState& kind = view.KindState();
  CountStepCases(kind.stepSlots, kind.simultaneous, view.stepping, NetlistStepFinder(circuit));
  ReapplyStepValues(view.stepping);
  return view.stepping.stepErrorCode;
}

void ApplyStepToNewModel(const AnalysisView& view, Model& model) {
  if (!AnalysisRun.Running || !view.stepping.steppingActive) return;
  // A symbolic slot has no target, because its value enters through StepDefineOverride; hence the
  // test for null.
  for (const SteppedSlot& slot : view.stepping.slots)
    if (slot.active && slot.target) slot.target->ApplyToNewModel(model, slot.applied);
}

std::optional<std::string> StepDefineOverride(const AnalysisView& view, std::string_view name) {
  if (!AnalysisRun.Running || !view.stepping.steppingActive) return std::nullopt;
  for (int s = 0; s < kStepSlotCount; ++s) {
    const SteppedSlot& slot = view.stepping.slots[static_cast<std::size_t>(s)];
    if (!slot.active || !(slot.kind & kStepSymbolic) || !EqualsNoCase(view.Slot(s).name, name)) continue;
    // A numeric slot standing at 2.5 gives the text "2.5".
    if (!slot.SymbolicList()) return FormatText("%g", slot.applied);
    // An index outside the list gives no text; the search goes on, and without another match the
    // define keeps its own value.
    if (slot.appliedListIndex >= 0 && slot.appliedListIndex < static_cast<int>(slot.listTexts.size()))
      return slot.listTexts[static_cast<std::size_t>(slot.appliedListIndex)];
  }
  return std::nullopt;
}

int AnalysisView::BeginStepPass() {
  if (!stepping.steppingActive) return 0;
  // The hold must come before the first case is walked: NextStepCase also runs before the first
  // run, and without the mark it would step past the first value.
  HoldStepValues(stepping);
  return FirstStepValues(stepping);
}

int AnalysisView::NextStepCase() {
  if (!stepping.steppingActive) return 0;
  const int st = NextStepValues(stepping, rebuildForStep ? std::function<int()>([this] { return RebuildAfterStep(*this); })
                                                         : std::function<int()>());
  // Published after the step, and after any rebuild in it, so that records and titles read the
  // values of the coming run.
  PublishStepValues(*this);
  return st;
}

void AnalysisView::EndStepPass() {
  if (stepping.steppingActive) RestoreStepValues(stepping);
}
