#pragma once
// The headless side of the stepping dialog: a working copy of the 20 step
// slots of the analysis kind, the tab labels, the page's method and type
// choices as the slot's flags, and OK, which writes the copy back. Nothing
// reaches the analysis before OK.

#include <array>
#include <string>

#include "circuit/analysis_state.h"

class CircuitDocument;

enum class StepMethodChoice { kLinear, kLog, kList };
enum class StepTypeChoice { kComponent, kModel, kSymbolic };

// The page's controls for one slot.
struct StepPage {
  std::string name, param, from, to, step;
  StepMethodChoice method = StepMethodChoice::kLinear;
  StepTypeChoice type = StepTypeChoice::kComponent;
  bool on = false;
  // With List the To and Step fields are greyed and From reads "&List".
  bool ListChosen() const { return method == StepMethodChoice::kList; }
};

class SteppingDialogModel {
 public:
  explicit SteppingDialogModel(const AnalysisKindState& kind);

  // "%d:%s": the slot's number from 1 and its name with the parameter.
  std::string TabLabel(int slot) const;
  // The page of a slot as it is loaded into the controls.
  StepPage LoadPage(int slot) const;
  // The controls back into the slot (texts trimmed; the flags rebuilt).
  void SavePage(int slot, const StepPage& page);
  bool Simultaneous() const { return simultaneous_; }
  void SetSimultaneous(bool on) { simultaneous_ = on; }

  // OK: the copy becomes the slots of the document's analysis kind; a slot
  // that is on switches Monte Carlo off for the kind (stepping and Monte
  // Carlo exclude each other). The document is marked modified.
  void Apply(CircuitDocument& document, int kind) const;
  // The same on the analysis settings alone; the caller marks the circuit.
  void Apply(AnalysisState& state, int kind) const;

 private:
  std::array<StepSlot, kStepSlotCount> slots_;
  bool simultaneous_;
};
