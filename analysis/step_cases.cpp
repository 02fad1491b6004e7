/*
 * Turns the texts of the step slots into resolved slots and works out how many runs they give.
 * CountStepCases clears the run, resolves the slots in ascending order until one fails, then
 * counts the values of each active slot, refuses duplicates and combines the counts. That order
 * matters: the later checks read the active flags and model types set through the finder, and
 * CountRuns reads the caseCount that CountSlotCases stores. The helpers return 0 or a nonzero
 * code, and CountStepCases hands its caller a single already-reported status for any of them.
 */
#include "analysis/step_cases.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/step_slot_name.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "engine/number_lists.h"

namespace {

constexpr int kIllegalStep = 13281;
constexpr int kIllegalFrom = 13282;
constexpr int kIllegalTo = 13283;
constexpr int kMissingList = 13287;
constexpr int kTooManyCases = 13279;
constexpr int kSteppedTwice = 13284;
constexpr int kUnequalCases = 13286;
constexpr int kModelNotFound = 13271;
constexpr int kComponentNotFound = 13277;
constexpr int kDefineNotFound = 13285;
// Guards the counts against rounding: 0 to 1 step 0.1 gives 11 cases.
constexpr double kCountSlack = 1.00001;

// The model bit is tested before the component bit; a kind with neither counts as a symbol.
int NotFoundCode(int kind) {
  if (kind & kStepModel) return kModelNotFound;
  if (kind & kStepComponent) return kComponentNotFound;
  return kDefineNotFound;
}

// From, To and Step of a linear or log slot; the first text that fails
// names the failure.
int ParseStepRange(const StepSlot& slot, SteppedSlot& stepped) {
  int error = 0;
  stepped.from = ParseValueOrExpression(slot.from, error);
  if (error) return kIllegalFrom;
  stepped.to = ParseValueOrExpression(slot.to, error);
  if (error) return kIllegalTo;
  stepped.step = ParseValueOrExpression(slot.value, error);
  if (error) return kIllegalStep;
  const bool log = stepped.method == kStepLog;
  // The given step is checked first: normalising a factor between ends of
  // different signs makes it negative, which would hide the real fault.
  if (log)
    if (const int code = CheckLogStepping(stepped.from, stepped.to, stepped.step)) return code;
  stepped.step = NormalizeStep(log, stepped.from, stepped.to, stepped.step);
  // Normalising can itself spoil the factor: with equal ends, such as 5 to 5, it becomes 1, whose
  // logarithm is 0 and would be the divisor in StepValueCount.
  if (log) return CheckLogStepping(stepped.from, stepped.to, stepped.step);
  // A zero step is fine when the ends are equal, because the slot then has exactly one value.
  if (stepped.step == 0 && stepped.to != stepped.from) return kIllegalStep;
  return 0;
}

int ParseStepValues(const StepSlot& slot, SteppedSlot& stepped, bool report) {
  if (stepped.method != kStepList) {
    const int code = ParseStepRange(slot, stepped);
    if (code && report) ReportMessage("E", code);
    return code;
  }
  const int code = ParseStepList(slot, stepped, report);
  if (code && report) ReportMessage("E", code, slot.from);
  if (code) return code;
  // First writes `from` whatever the method, so a list of values puts its first entry there.
  // ParseStepList has just guaranteed an entry, which makes front() valid; a symbolic list has
  // only texts.
  stepped.from = stepped.SymbolicList() ? 0.0 : stepped.listValues.front();
  return 0;
}

// Clears what resolving sets. The odometer's place (present value, case
// index, saved value) stays: a rebuild between cases resolves again and then
// re-applies the present values.
void ResetSteppedSlot(SteppedSlot& stepped, int kind) {
  stepped.kind = kind;
  stepped.method = 0;
  stepped.active = 0;
  stepped.modelTypeTried = -1;
  stepped.from = stepped.to = stepped.step = 0;
  stepped.listValues.clear();
  stepped.listTexts.clear();
  stepped.rebuildEachCase = 0;
  stepped.rebuildNeeded = 0;
  stepped.appliedListIndex = 0;
  // The target is released without a call to SetValue or RestoreArmed, so nothing is written back
  // to the circuit here.
  stepped.target.reset();
}

// No parameter may be stepped by two slots of the same type.
int CheckSteppedOnce(const std::array<StepSlot, kStepSlotCount>& slots, const SteppingRun& run) {
  for (int a = 0; a < kStepSlotCount; ++a) {
    const SteppedSlot& first = run.slots[static_cast<std::size_t>(a)];
    if (!first.active) continue;
    const std::string name = FormatStepName(slots[static_cast<std::size_t>(a)], true);
    for (int b = a + 1; b < kStepSlotCount; ++b) {
      const SteppedSlot& second = run.slots[static_cast<std::size_t>(b)];
      // Slots clash only if type and model type agree as well as the name; names are compared
      // without regard to case.
      if (!second.active || (first.kind & kStepTypeMask) != (second.kind & kStepTypeMask) ||
          first.modelTypeTried != second.modelTypeTried)
        continue;
      if (EqualsNoCase(name, FormatStepName(slots[static_cast<std::size_t>(b)], true))) {
        ReportMessage("E", kSteppedTwice, name);
        return kSteppedTwice;
      }
    }
  }
  return 0;
}

// The count of every active slot; too many cases fail.
int CountSlotCases(SteppingRun& run) {
  for (SteppedSlot& stepped : run.slots) {
    if (!stepped.active) continue;
    stepped.caseCount = StepValueCount(stepped);
    // StepValueCount stops at one above the limit, so this test also catches counts that would not
    // fit an int.
    if (stepped.caseCount > kMaxStepCases) {
      ReportMessage("E", kTooManyCases);
      return kTooManyCases;
    }
  }
  return 0;
}

// The runs the active slots give together: the common count of
// simultaneous stepping (which must be equal for all), else the product.
int CountRuns(SteppingRun& run) {
  // -1 means that no active slot has been seen yet, so the first one sets the count that the
  // others must match.
  int common = -1;
  // Kept as a double because nested counts soon exceed an int: 11 and 3 cases give 33 runs, but
  // four slots of 1000 give 1e12.
  double product = 1;
  for (const SteppedSlot& stepped : run.slots) {
    if (!stepped.active) continue;
    if (run.simultaneous && common >= 0 && stepped.caseCount != common) {
      ReportMessage("E", kUnequalCases);
      return kUnequalCases;
    }
    common = stepped.caseCount;
    product *= stepped.caseCount;
    run.steppingActive = 1;
  }
  // Nested slots multiply; a product beyond the run counter's range is as
  // refused as one slot with too many cases.
  if (product > std::numeric_limits<int>::max()) {
    ReportMessage("E", kTooManyCases);
    return kTooManyCases;
  }
  if (run.steppingActive) run.runCount = static_cast<int>(run.simultaneous ? common : product);
  return 0;
}

}  // namespace

double NormalizeStep(bool log, double from, double to, double step) {
  if (log) {
    // A factor that is zero, negative or not a number is returned unchanged, for CheckLogStepping
    // to judge.
    if (!(step > 0)) return step;
    // Going down inverts the factor: 100 to 1 by 10 multiplies by 0.1 each time.
    if (std::fabs(to) < std::fabs(from)) return 1.0 / step;
    if (from == 0) return step;
    // Going up, the factor never passes To: 1 to 5 by 10 becomes a factor of 5, which gives the
    // two values 1 and 5.
    return std::min(step, to / from);
  }
  // The sign of the given step is ignored and the direction comes from the ends: 1 to 0 by 0.3
  // steps by -0.3, and 0 to 1 by 5 is cut to 1.
  const double d = to - from;
  if (d > 0) return std::min(std::fabs(step), d);
  return -std::min(std::fabs(step), std::fabs(d));
}

int CheckLogStepping(double from, double to, double step) {
  if (step == 0 || step == 1 || step < 0) return kLogBadStep;
  // Multiplying never leaves or reaches zero, and the count takes the logarithm of both ends. Two
  // negative ends are allowed, since the count uses their magnitudes.
  if (from == 0 || to == 0) return kLogZeroEnd;
  if ((from < 0) != (to < 0)) return kLogDifferentSigns;
  return 0;
}

// Entries are added to the lists without clearing them first, so the slot must have been reset. If
// a value fails to parse, the ones before it stay in the list.
int ParseStepList(const StepSlot& slot, SteppedSlot& stepped, bool report) {
  std::string rest = slot.from + ',';
  const bool texts = (slot.flags & kStepSymbolic) != 0;
  while (!rest.empty()) {
    std::string after = SplitTopLevelComma(rest);
    TrimWhiteSpace(rest);
    // Blank entries are skipped, so "1,,2" gives two values and a list of nothing but commas
    // counts as empty.
    if (!rest.empty()) {
      if (texts) {
        stepped.listTexts.push_back(rest);
      } else {
        int error = 0;
        const double value = ParseValueOrExpression(rest, error);
        if (error) return error;
        stepped.listValues.push_back(value);
      }
    }
    rest = std::move(after);
  }
  if (stepped.listTexts.empty() && stepped.listValues.empty()) {
    if (report) ReportMessage("E", kMissingList);
    return status::kAlreadyReported;
  }
  return 0;
}

int StepValueCount(const SteppedSlot& stepped) {
  // The start value is the 1 in each formula. Linear 0 to 1 by 0.3 gives 3.33 + 1, floored to 4
  // values (0, 0.3, 0.6, 0.9); log 1 to 1000 by 10 gives 3.00003 + 1, so 4. A linear slot with
  // step 0 keeps the single value.
  double n = 1;
  if (stepped.method == kStepList) {
    n = static_cast<double>(std::max(stepped.listValues.size(), stepped.listTexts.size()));
  } else if (stepped.method == kStepLog) {
    n = std::fabs(std::log(std::fabs(stepped.to)) - std::log(std::fabs(stepped.from))) * kCountSlack /
            std::fabs(std::log(stepped.step)) +
        1;
  } else if (stepped.step != 0) {
    n = std::fabs((stepped.to - stepped.from) / stepped.step) * kCountSlack + 1;
  }
  // Written as a negated comparison so that NaN is capped too; converting NaN or a huge double to
  // int would be undefined.
  if (!(n < kMaxStepCases + 1)) n = kMaxStepCases + 1;
  return static_cast<int>(std::floor(n));
}

int ResolveStepSlot(const StepSlot& slot, SteppedSlot& stepped, SteppingRun& run, const StepTargetFinder& finder,
                    bool report) {
  ResetSteppedSlot(stepped, slot.flags);
  if (!(slot.flags & kStepEnabled) || slot.name.empty()) return 0;
  // The method must be set before the values are parsed, because ParseStepValues chooses between
  // range and list by it.
  stepped.method = slot.flags & kStepMethodMask;
  if (const int st = finder(slot, stepped, run, report)) {
    stepped.active = 0;
    run.prepareError = 1;
    return st;
  }
  if (ParseStepValues(slot, stepped, report)) {
    run.prepareError = 1;
    return 1;
  }
  // An unknown name is reported only after the values have parsed, so a bad From, To or step is
  // the first thing the user hears of.
  if (stepped.active) return 0;
  if (report) ReportMessage("tE", slot.name, NotFoundCode(slot.flags), CopyUpperCase(slot.name));
  run.prepareError = 1;
  return 1;
}

int CountStepCases(const std::array<StepSlot, kStepSlotCount>& slots, int simultaneous, SteppingRun& run,
                   const StepTargetFinder& finder) {
  run.runCount = 0;
  run.rebuildRequested = 0;
  run.steppingActive = 0;
  run.prepareError = 0;
  run.faultySlot = -1;
  run.simultaneous = simultaneous;
  // All slots are cleared up front because the loop below stops at the first failure; later slots
  // would otherwise keep the targets of an earlier sequence.
  for (SteppedSlot& stepped : run.slots) ResetSteppedSlot(stepped, 0);
  int st = 0;
  for (int s = 0; s < kStepSlotCount && st == 0; ++s) {
    st = ResolveStepSlot(slots[static_cast<std::size_t>(s)], run.slots[static_cast<std::size_t>(s)], run, finder,
                         true);
    // Only a failure to resolve names a slot; the counting and duplicate checks below leave
    // faultySlot at -1.
    if (st) run.faultySlot = s;
  }
  if (st == 0) st = CountSlotCases(run);
  if (st == 0) st = CheckSteppedOnce(slots, run);
  if (st == 0) st = CountRuns(run);
  if (st) {
    run.steppingActive = 0;
    return st == status::kAlreadyReported ? st : status::kAlreadyReported;
  }
  // Without an active slot the analysis still runs once.
  if (run.runCount < 1) run.runCount = 1;
  return 0;
}
