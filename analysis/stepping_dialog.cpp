/*
 * Edits a private copy of the step slots. The constructor takes the copy, LoadPage and SavePage
 * move one slot at a time between it and the controls, translating flags to choices and back, and
 * Apply writes all slots into the analysis. A page must be saved before Apply, or its edits are
 * not in the copy.
 */
#include "analysis/stepping_dialog.h"

#include "analysis/step_slot_name.h"
#include "circuit/circuit_document.h"
#include "core/format_text.h"
#include "core/text_edits.h"

namespace {

std::string Trimmed(std::string text) {
  TrimWhiteSpace(text);
  return text;
}

int MethodFlags(StepMethodChoice method) {
  switch (method) {
    case StepMethodChoice::kLog: return kStepLog;
    case StepMethodChoice::kLinear: return kStepLinear;
    case StepMethodChoice::kList: break;
  }
  return kStepList;
}

int TypeFlags(StepTypeChoice type) {
  switch (type) {
    case StepTypeChoice::kComponent: return kStepComponent;
    case StepTypeChoice::kModel: return kStepModel;
    case StepTypeChoice::kSymbolic: break;
  }
  return kStepSymbolic;
}

StepMethodChoice MethodOf(int flags) {
  // Linear is tested first, and flags with no method bit load as a list.
  if (flags & kStepLinear) return StepMethodChoice::kLinear;
  if (flags & kStepLog) return StepMethodChoice::kLog;
  return StepMethodChoice::kList;
}

StepTypeChoice TypeOf(int flags) {
  if (flags & kStepComponent) return StepTypeChoice::kComponent;
  if (flags & kStepModel) return StepTypeChoice::kModel;
  return StepTypeChoice::kSymbolic;
}

}  // namespace

SteppingDialogModel::SteppingDialogModel(const AnalysisKindState& kind)
    : slots_(kind.stepSlots), simultaneous_(kind.simultaneous != 0) {}

std::string SteppingDialogModel::TabLabel(int slot) const {
  // The parameter is forced, so the first slot stepping R1's value reads "1:R1.Value".
  return FormatText("%d:%s", slot + 1, FormatStepName(slots_[static_cast<std::size_t>(slot)], true));
}

StepPage SteppingDialogModel::LoadPage(int slot) const {
  const StepSlot& s = slots_[static_cast<std::size_t>(slot)];
  return {s.name, s.param, s.from, s.to, s.value, MethodOf(s.flags), TypeOf(s.flags), (s.flags & kStepEnabled) != 0};
}

void SteppingDialogModel::SavePage(int slot, const StepPage& page) {
  StepSlot& s = slots_[static_cast<std::size_t>(slot)];
  s.name = Trimmed(page.name);
  s.param = Trimmed(page.param);
  s.from = Trimmed(page.from);
  s.to = Trimmed(page.to);
  s.value = Trimmed(page.step);
  // Built from nothing, so exactly one method and one type remain and no earlier bit survives.
  s.flags = MethodFlags(page.method) | TypeFlags(page.type) | (page.on ? kStepEnabled : 0);
}

void SteppingDialogModel::Apply(CircuitDocument& document, int kindIndex) const {
  Apply(document.analysis, kindIndex);
  document.MarkModified();
}

void SteppingDialogModel::Apply(AnalysisState& state, int kindIndex) const {
  AnalysisKindState& kind = state.kinds[static_cast<std::size_t>(kindIndex)];
  for (std::size_t s = 0; s < slots_.size(); ++s) {
    StepSlot& target = kind.stepSlots[s];
    // The device index already in the analysis is kept across the copy; all other fields come from
    // the dialog.
    const int deviceIndex = target.deviceIndex;
    target = slots_[s];
    target.deviceIndex = deviceIndex;
    // One enabled slot is enough to clear the bit; the other Monte Carlo flags stay.
    if (target.flags & kStepEnabled) kind.monteCarlo &= ~kMonteCarloOn;
  }
  kind.simultaneous = simultaneous_ ? 1 : 0;
}
