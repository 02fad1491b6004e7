/*
 * Holds the data side of a histogram: it evaluates one expression over a group of Monte Carlo runs
 * and keeps the texts, scale and range the drawing needs. PrepareData gathers the values and marks
 * them fresh; the next TakeDisplayedRange then adopts their full range, and later calls read the
 * edits instead. All displayed values go through FormatValue with one common scale and suffix, so
 * the scale must be chosen before any text is made. Loading and storing copy the settings between
 * the view and the circuit's record.
 */
#include "plots/histogram_view.h"

#include <algorithm>
#include <cmath>

#include "analysis/analysis_view.h"
#include "analysis/run_layout.h"
#include "analysis/run_state.h"
#include "analysis/view_expression_run.h"
#include "circuit/performance_windows.h"
#include "core/engineering_scale.h"
#include "core/format_number.h"
#include "core/format_text.h"
#include "core/parse_number.h"
#include "core/text_edits.h"
#include "expr/compile_request.h"
#include "expr/expression_evaluator.h"
#include "netlist/run_expression_circuit.h"
#include "plots/performance_row_state.h"

namespace {

constexpr std::size_t kWindowTextLimit = 500;
// Alternative suffixes, fixed decimals, trimmed exponent, no scaling.
constexpr int kValueFormatFlags = kFormatSecondSuffixSet | kFormatFixedDecimals | kFormatTrimExponentOnce |
                                  kFormatNoScaling;

// Rounds the logarithm rather than cutting it: 300 gives 2 and 500 gives 3. The argument must not
// be zero.
int RoundedExponent(double x) { return static_cast<int>(std::lround(std::log10(std::fabs(x)))); }

// The value the common scale is chosen for: the end of larger magnitude when
// the two lie within four decades, else the width of the range.
double ScaleReference(double low, double high) {
  if (low == 0 || high == 0) return high;
  const int lowExponent = RoundedExponent(low), highExponent = RoundedExponent(high);
  // For 0.001 and 50 the exponents are -3 and 2, five apart, so the width 49.999 sets the scale.
  if (std::abs(lowExponent - highExponent) >= 4) return std::fabs(high - low);
  return lowExponent > highExponent ? low : high;
}

// Puts the view's performance service back to the last run on every path.
class BranchScope {
 public:
  explicit BranchScope(AnalysisView& analysis) : analysis_(analysis) {}
  ~BranchScope() { analysis_.performance.branch = -1; }
  BranchScope(const BranchScope&) = delete;
  BranchScope& operator=(const BranchScope&) = delete;

 private:
  AnalysisView& analysis_;
};

}  // namespace

void HistogramView::PrepareData(AnalysisView& analysis) {
  if (analysis.RunCount() <= 0 || expression.text.empty()) return;
  const int perGroup = std::max(GetRunsPerTemperature(analysis), 1);
  // A negative index, which names no single temperature, falls back to the first group.
  const int group = std::max(expression.temperatureIndex, 0);
  const int first = group * perGroup;
  // Inclusive, and cut at the stored runs: with 10 runs per temperature, group 1 covers runs 10 to
  // 19, or 10 to 14 when only 15 are stored.
  const int last = std::min(first + perGroup, analysis.RunCount()) - 1;
  SetWindowText(analysis, first);
  values.clear();
  // Outside Monte Carlo the values stay empty, and the painter then draws no bars.
  if (first < analysis.RunCount() && AnalysisRun.MonteCarloActive) EvaluateRuns(analysis, first, last);
  intervalsText = FormatText("%d", intervals);
  fresh = true;
  // Must follow the evaluation, whose statistics it reads, and precede FormatValue, which uses the
  // scale and suffix it sets.
  ChooseCommonScale();
  lowText = FormatValue(low);
  highText = FormatValue(high);
}

void HistogramView::EvaluateRuns(AnalysisView& analysis, int first, int last) {
  ViewExpressionRunScope run(analysis, analysis.analysisKind);
  const RunExpressionCircuitScope names(analysis.analysisKind);
  CompiledExpression compiled;
  if (CompileDefinedExpression(compiled, expression.text, this) != 0) {
    // Freed on the failing path as well as after the loop, since the compiled expression does not
    // outlive this method.
    FreeCompiledExpression(compiled);
    return;
  }
  BranchScope branch(analysis);
  for (int r = first; r <= last; ++r) {
    // Selects the run that the performance functions measure during this evaluation.
    analysis.performance.branch = r;
    ComplexValue value;
    // A run that fails or gives no finite number is left out, so the percentages are shares of the
    // values kept, not of all runs.
    if (EvaluateExpression(compiled, &value) != 0 || !std::isfinite(value.re)) continue;
    values.push_back(value.re);
  }
  FreeCompiledExpression(compiled);
}

void HistogramView::SetWindowText(const AnalysisView& analysis, int firstRun) {
  if (!autoTitle) {
    windowText = analysis.ExpandVariables(titleTemplate, 1);
  } else if (AnalysisRun.TemperatureChanges) {
    const double temperature =
        AnalysisRun.Live() ? AnalysisRun.Temperature
                           : analysis.runInfo[static_cast<std::size_t>(std::min(firstRun, analysis.RunCount() - 1))]
                                 .Temperature;
    windowText = FormatText("%s: Temperature=%g", expression.text, temperature);
  } else {
    windowText = expression.text;
  }
  if (windowText.size() > kWindowTextLimit) windowText.resize(kWindowTextLimit);
}

void HistogramView::ChooseCommonScale() {
  const MonteCarloStatistics s = Statistics();
  const std::string_view letters = EngineeringSuffix(scale, kSecondSuffixSet, ScaleReference(s.low, s.high));
  // A blank suffix is stored as 0, so FormatValue appends nothing.
  suffix = letters.empty() || letters[0] == ' ' ? 0 : letters[0];
}

std::string HistogramView::FormatValue(double value) const {
  std::string text;
  // The common scale is already multiplied in; the flags turn off the formatter's own scaling so
  // that it is not applied twice.
  FormatNumber(text, value * scale, format.digits, format.style, kValueFormatFlags);
  if (suffix != 0) text += suffix;
  return TrimWhiteSpace(text);
}

bool HistogramView::TypeIntervals(const std::string& text) {
  const int typed = ParseIntValue(text);
  // An unchanged count reports false as well, so true means that the intervals really changed.
  const bool taken = NumberParseError == 0 && typed != intervals && IsHistogramIntervalCount(typed);
  if (taken) intervals = typed;
  // Rewritten in either case, which puts the current count back over a refused text.
  intervalsText = FormatText("%d", intervals);
  return taken;
}

HistogramRange HistogramView::TakeDisplayedRange() {
  HistogramRangeInput input;
  input.statistics = Statistics();
  input.fresh = fresh;
  input.lowText = lowText;
  input.highText = highText;
  // Formatted the same way as the edits were filled, so that an unedited text compares equal.
  input.formattedLow = FormatValue(input.statistics.low);
  input.formattedHigh = FormatValue(input.statistics.high);
  input.storedLow = low;
  input.storedHigh = high;
  const HistogramRange range = ResolveHistogramRange(input);
  // Cleared once used, so that from the next call on the edits decide the range.
  fresh = false;
  low = range.low;
  high = range.high;
  lowText = FormatValue(low);
  highText = FormatValue(high);
  return range;
}

void LoadHistogramView(HistogramView& view, const MonteCarloWindow& record) {
  view.expression = RowStateOf(record.expression);
  // A count outside the limits in the record is replaced here; StoreHistogramView writes the
  // view's count as it stands.
  view.intervals = IsHistogramIntervalCount(record.intervals) ? record.intervals : kHistogramInitialIntervals;
  view.format.Set(record.format);
  view.font = record.head.font;
  view.objectDefaultFont = record.head.objectDefaultFont;
  view.colours = {record.background, record.gridColour, record.foreColour, record.shadowColour,
                  record.head.windowBackground};
  view.selectColour = record.head.selectColour;
  view.selectBoxColour = record.head.selectBoxColour;
  view.autoTitle = record.head.autoTitle != 0;
  view.titleTemplate = record.head.title;
}

// The counterpart of LoadHistogramView: a setting added to one has to be added to the other, or it
// is lost between storing and loading.
void StoreHistogramView(const HistogramView& view, MonteCarloWindow& record) {
  StoreRowState(view.expression, record.expression);
  record.intervals = view.intervals;
  record.format.Set(view.format);
  record.head.font = view.font;
  record.head.objectDefaultFont = view.objectDefaultFont;
  record.background = view.colours.background;
  record.gridColour = view.colours.grid;
  record.foreColour = view.colours.front;
  record.shadowColour = view.colours.side;
  record.head.windowBackground = view.colours.windowBackground;
  record.head.selectColour = view.selectColour;
  record.head.selectBoxColour = view.selectBoxColour;
  record.head.autoTitle = view.autoTitle ? 1 : 0;
  record.head.title = view.titleTemplate;
}
