#pragma once
// Parameter stepping of one run sequence: the resolved state of the 20 step
// slots of the current analysis, the parsing of their From, To and Step texts
// or value lists, and the counting and checking of the cases that the slots
// give together (nested, the highest slot fastest, or simultaneous).

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "circuit/analysis_state.h"

struct Model;

inline constexpr int kStepMethodMask = 0x43;  // log, linear, list
inline constexpr int kStepTypeMask = 0x2C;    // model, component, symbolic
inline constexpr int kMaxStepCases = 1000;

// What a component or model slot changes: an instance field of a part or a
// model parameter (of one part's model or of every model of a name). A
// symbolic slot has none; its value reaches the circuit through the define
// table when the netlist is built.
class StepTarget {
 public:
  virtual ~StepTarget() = default;
  virtual double Value() const = 0;
  // 0, or 15055 when the value was refused (reported).
  virtual int SetValue(double value) = 0;
  // The change from oldValue to newValue alters the netlist's structure.
  virtual bool NeedsRebuild(double /*newValue*/, double /*oldValue*/) const { return false; }
  // Puts back what resolving the slot armed (the given-value fields).
  virtual void RestoreArmed() {}
  // A model built anew for the run takes the stepped value when it is one
  // that the slot steps.
  virtual void ApplyToNewModel(Model& /*model*/, double /*value*/) const {}
};

// The state of one slot for one run sequence; resolved anew for every run.
struct SteppedSlot {
  int kind = 0;    // the StepSlot flags
  int method = 0;  // kind & kStepMethodMask
  int active = 0;
  int modelTypeTried = -1;
  double from = 0, to = 0, step = 0;
  std::vector<double> listValues;
  std::vector<std::string> listTexts;  // a symbolic list
  int caseCount = 0;
  int caseIndex = 0;
  double current = 0, applied = 0, saved = 0;
  int currentListIndex = 0, appliedListIndex = 0;
  int holdNext = 0;
  int rebuildEachCase = 0;
  int rebuildNeeded = 0;
  std::unique_ptr<StepTarget> target;

  bool SymbolicList() const { return (kind & kStepSymbolic) && method == kStepList; }
};

// Finds what a slot names in the built netlist: sets active, target,
// rebuildEachCase and modelTypeTried of the stepped slot (and may ask for a
// rebuild of every case). Returns 0, or a reported failure code (15055).
// A slot it does not find is left inactive and reported by the caller.
struct SteppingRun;
using StepTargetFinder = std::function<int(const StepSlot& slot, SteppedSlot& stepped, SteppingRun& run, bool report)>;

// Stepping of the current analysis kind.
struct SteppingRun {
  std::array<SteppedSlot, kStepSlotCount> slots;
  int simultaneous = 0;
  int runCount = 0;
  int steppingActive = 0;
  int rebuildRequested = 0;
  int prepareError = 0;   // some slot failed to resolve (reported)
  int stepErrorCode = 0;  // the status of the last operation
  int faultySlot = -1;    // the first slot that failed; the stepping dialog opens there
  // Some model parameter is an expression evaluated anew for each case.
  int expressionModelParams = 0;
};

// The step after normalisation: for log stepping the factor towards To, for
// linear stepping the signed increment, at most the distance to To.
double NormalizeStep(bool log, double from, double to, double step);
// 0, 13586, 13587 or 13585 (in this order of checks).
int CheckLogStepping(double from, double to, double step);
// The entries of the From text of a List slot; names for a symbolic slot,
// else values. 0, the value's failure code, 15002, or 15055 after reporting
// 13287 when the list has no entries.
int ParseStepList(const StepSlot& slot, SteppedSlot& stepped, bool report);
// How many values a resolved slot steps through; above kMaxStepCases means
// too many.
int StepValueCount(const SteppedSlot& stepped);

// Resolves one slot: the target through the finder, then its values. 0 for
// a slot that is off, has no name or resolved; else nonzero with
// run.prepareError set (reported when `report`).
int ResolveStepSlot(const StepSlot& slot, SteppedSlot& stepped, SteppingRun& run, const StepTargetFinder& finder,
                    bool report);

// Resolves the 20 slots and counts the cases: sets caseCount of each active
// slot, runCount and steppingActive. 0, or a reported failure code with
// stepping switched off.
int CountStepCases(const std::array<StepSlot, kStepSlotCount>& slots, int simultaneous, SteppingRun& run,
                   const StepTargetFinder& finder);
