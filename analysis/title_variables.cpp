// The run variables of plot titles, legends and numeric output headers.
// Every variable is found without regard to case and replaced wherever it
// stands; a variable without a value becomes "NA".

#include <algorithm>
#include <string>

#include "analysis/analysis_view.h"
#include "analysis/run_state.h"
#include "analysis/step_slot_name.h"
#include "core/format_number.h"
#include "core/format_text.h"
#include "core/text_search.h"
#include "expr/define_table.h"

namespace {

constexpr char kMissing[] = "NA";
// Longest part of a list entry, in characters, that a title shows.
constexpr std::size_t kListEntryLimit = 50;
constexpr int kDcSecondNameText = 1;  // the DC limit text "Variable 2 Name"

void ReplaceAllNoCase(std::string& text, std::string_view variable, std::string_view value) {
  std::size_t from = 0;
  while (from <= text.size()) {
    const auto found = FindTextNoCase(std::string_view(text).substr(from), variable);
    if (!found) return;
    const std::size_t at = from + *found;
    text.replace(at, variable.size(), value);
    // The search goes on behind the inserted value. A value that contains the variable is thus not
    // expanded again, and the loop comes to an end.
    from = at + value.size();
  }
}

// The parts start as "NA", but text starts empty, so the combined variable of a slot that is off
// vanishes from the title.
struct SlotTexts {
  std::string name = kMissing, low = kMissing, high = kMissing, current = kMissing, text;
};

}  // namespace

std::string FormatRunValue(double value) {
  std::string text;
  FormatNumber(text, value, 2, 0, kFormatSecondSuffixSet | kFormatTrimExponentOnce);
  // Drops one trailing blank that the number format can leave, so that values join cleanly with
  // the text around them.
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void AnalysisView::ExpandDefines(std::string& text) const {
  // Define variables are written "$name$"; a text without a dollar sign needs no walk through the
  // table. The closing sign keeps a define "R" from matching inside "$R1$".
  if (!defines || text.find('$') == std::string::npos) return;
  for (const DefineEntry& entry : defines->Level(0))
    if (entry.value) ReplaceAllNoCase(text, "$" + entry.name + "$", *entry.value);
}

void AnalysisView::ExpandTemperatures(std::string& text, int range) const {
  // Without runs, or when the DC sweep itself varies the temperature, the limits stay "NA" and the
  // combined text stays empty.
  std::string low = kMissing, high = kMissing, current = FormatRunValue(AnalysisRun.Temperature), shown;
  if (RunCount() > 0 && !DcSweepsTemperature()) {
    // minmax_element is dereferenced below, which needs at least one run; the test above ensures
    // it.
    const auto [lowest, highest] = std::minmax_element(runInfo.begin(), runInfo.begin() + RunCount(),
                                                       [](const RunInfo& a, const RunInfo& b) {
                                                         return a.Temperature < b.Temperature;
                                                       });
    low = FormatRunValue(lowest->Temperature);
    high = FormatRunValue(highest->Temperature);
    // With runs at 27 and 50, range 1 shows both limits; any other range, or equal temperatures,
    // shows a single one.
    if (lowest->Temperature != highest->Temperature && range == 1) {
      shown = FormatText("Temperature=%s...%s", low, high);
    } else {
      // When no run is live, the temperature comes from the displayed run's record instead of the
      // run state.
      if (!AnalysisRun.Live()) current = FormatRunValue(DisplayedRunInfo()->Temperature);
      shown = FormatText("Temperature=%s", current);
    }
  }
  ReplaceAllNoCase(text, "$TempLow", low);
  ReplaceAllNoCase(text, "$TempHigh", high);
  ReplaceAllNoCase(text, "$TempCurrent", current);
  ReplaceAllNoCase(text, "$Temperature", shown);
}

void AnalysisView::ExpandCase(std::string& text, int range) const {
  int number = AnalysisRun.RunCounter;
  // Range 1 and live runs take the run counter; otherwise the displayed run tells its own case
  // number.
  if (range != 1 && !AnalysisRun.Live() && RunCount() > 0) number = DisplayedRunInfo()->CaseNumber;
  ReplaceAllNoCase(text, "$mccase", FormatText("%d", number));
  // "$mccase" always becomes a number, while "$case" disappears when Monte Carlo is off.
  ReplaceAllNoCase(text, "$case", AnalysisRun.MonteCarloActive ? FormatText("Case= %d", number) : std::string());
}

void AnalysisView::ExpandDcSource2(std::string& text, int range) const {
  SlotTexts source;
  // The name is known for every DC analysis; the values need the second sweep to be on.
  if (analysisKind == kDcAnalysis) source.name = LimitText(kDcSecondNameText);
  if (analysisKind == kDcAnalysis && dc.secondSweep) {
    double low = 0, high = 0;
    for (int r = 0; r < RunCount(); ++r) {
      const double v = runInfo[static_cast<std::size_t>(r)].DCSource2Value;
      // The first run seeds both limits. Starting from 0 alone, runs at -5 and -3 would give a
      // high of 0 instead of -3.
      if (r == 0 || v < low) low = v;
      if (r == 0 || v > high) high = v;
    }
    const bool fromRun = !AnalysisRun.Live();
    const double current = fromRun ? (RunCount() > 0 ? DisplayedRunInfo()->DCSource2Value : 0.0) : dc.source2Value;
    source.low = FormatText("%g", low);
    source.high = FormatText("%g", high);
    source.current = FormatText("%g", current);
    // The limits are compared as printed, so values that look alike under "%g" show as one. The
    // closing blank separates the text from what a legend appends directly behind it.
    source.text = range == 1 && source.low != source.high
                      ? FormatText("%s = %s...%s ", source.name, source.low, source.high)
                      : FormatText("%s = %s ", source.name, source.current);
  }
  // The longer names first: "$DCSource2" begins every one of them.
  ReplaceAllNoCase(text, "$DCSource2Low", source.low);
  ReplaceAllNoCase(text, "$DCSource2High", source.high);
  ReplaceAllNoCase(text, "$DCSource2Current", source.current);
  ReplaceAllNoCase(text, "$DCSource2Name", source.name);
  ReplaceAllNoCase(text, "$DCSource2", source.text);
}

void AnalysisView::ExpandStepSlots(std::string& text, int range) const {
  std::string stepping;
  const bool fromRun = !AnalysisRun.Live() && RunCount() > 0;
  // Counts down because "$Stepping1" also begins "$Stepping12": replaced first, it would leave a
  // stray 2 behind slot 1's text.
  for (int number = kStepSlotCount; number >= 1; --number) {
    const int s = number - 1;
    SlotTexts slot;
    if (IsAnalysisKind(analysisKind) && SlotEnabled(s)) {
      const StepSlotValues& values = SlotValues(s);
      const auto index = static_cast<std::size_t>(s);
      slot.name = FormatStepName(Slot(s), false);
      if (SlotStepsTexts(s)) {
        const auto entry = [&](int listIndex) {
          // An index outside the list gives an empty text, not "NA".
          if (listIndex < 0 || listIndex >= static_cast<int>(values.texts.size())) return std::string();
          return values.texts[static_cast<std::size_t>(listIndex)].substr(0, kListEntryLimit);
        };
        // Texts have no smallest or largest, so low and high are the entries of the first and the
        // last run.
        slot.low = RunCount() > 0 ? entry(runInfo.front().StepListIndex[index]) : std::string();
        slot.high = RunCount() > 0 ? entry(runInfo[static_cast<std::size_t>(RunCount() - 1)].StepListIndex[index])
                                   : std::string();
        slot.current = entry(fromRun ? DisplayedRunInfo()->StepListIndex[index] : values.listIndex);
      } else {
        // These starting values are replaced by the first run's; without runs both limits are
        // shown as "NA".
        double low = values.value, high = values.value;
        for (int r = 0; r < RunCount(); ++r) {
          const double v = runInfo[static_cast<std::size_t>(r)].StepValue[index];
          if (r == 0 || v < low) low = v;
          if (r == 0 || v > high) high = v;
        }
        slot.low = RunCount() > 0 ? FormatRunValue(low) : std::string(kMissing);
        slot.high = RunCount() > 0 ? FormatRunValue(high) : std::string(kMissing);
        slot.current = FormatRunValue(fromRun ? DisplayedRunInfo()->StepValue[index] : values.value);
      }
      // List entries that differ only in case count as equal and give the single form.
      slot.text = range == 1 && !EqualsNoCase(slot.low, slot.high)
                      ? FormatText("%s=%s...%s", slot.name, slot.low, slot.high)
                      : FormatText("%s=%s", slot.name, slot.current);
    }
    ReplaceAllNoCase(text, FormatText("$StepLow%d", number), slot.low);
    ReplaceAllNoCase(text, FormatText("$StepHigh%d", number), slot.high);
    ReplaceAllNoCase(text, FormatText("$StepCurrent%d", number), slot.current);
    ReplaceAllNoCase(text, FormatText("$StepName%d", number), slot.name);
    ReplaceAllNoCase(text, FormatText("$Stepping%d", number), slot.text);
    // Joined in the order of the loop, so the text of slot 2 stands before that of slot 1.
    if (!slot.text.empty()) stepping += (stepping.empty() ? "" : " ") + slot.text;
  }
  // Comes after the loop, since the plain name begins every numbered one and would break them.
  ReplaceAllNoCase(text, "$Stepping", stepping);
}

std::string AnalysisView::ExpandVariables(std::string_view text, int range) const {
  std::string result(text);
  // Defines go first, so run variables inside a define's value are still expanded by the steps
  // that follow.
  ExpandDefines(result);
  ExpandTemperatures(result, range);
  ExpandCase(result, range);
  ExpandDcSource2(result, range);
  ExpandStepSlots(result, range);
  if (expandGlobalMacros) expandGlobalMacros(result, circuitName);
  return result;
}

std::string AnalysisView::BuildRunLegendText(int range, bool withTemperature) const {
  std::string legend;
  if ((AnalysisRun.TemperatureChanges || withTemperature) && !DcSweepsTemperature() && RunCount() > 0)
    legend = "$Temperature ";
  // Nothing is put between this and the next variable, because the source text brings its own
  // blank.
  if (analysisKind == kDcAnalysis && dc.secondSweep) legend += "$DCSource2";
  // A single run under range 1 needs no case text; range 0 always gets one if cases are active.
  // Monte Carlo takes precedence over stepping.
  if (AnalysisRun.RunCounter > 1 || range == 0) {
    if (AnalysisRun.MonteCarloActive)
      legend += "$case";
    else if (AnalysisRun.SteppingActive)
      legend += "$Stepping";
  }
  return ExpandVariables(legend, range);
}
