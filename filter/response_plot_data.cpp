/*
 * Compiles a design's transfer function, evaluates it over a geometric frequency sweep and
 * describes the resulting columns as plot groups. The calls go in that order:
 * CompileFilterTransferFunction fills the compiled expression, SweepFilterResponse evaluates it
 * into a ResponseSweep, and ResponsePlotGroups takes its ranges from the filled sweep. The
 * frequency reaches the evaluation through the global gRunVariables, so the sweep changes shared
 * state and puts its AC fields back when it ends.
 */
#include "filter/response_plot_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <new>
#include <string>

#include "analysis/curve_rows.h"
#include "core/analysis_kinds.h"
#include "core/progress_sink.h"
#include "core/status_codes.h"
#include "expr/compile_request.h"
#include "expr/define_table.h"
#include "expr/expression_evaluator.h"
#include "expr/history_functions.h"
#include "expr/run_variables.h"
#include "expr/statement_keyword.h"
#include "filter/analysis_setup.h"
#include "plots/tick_labels.h"
#include "shell/preference_values.h"

namespace filter {

namespace {

constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
constexpr int kProgressInterval = 30;
constexpr std::uint32_t kAcMask = 1u << kAcAnalysis;
constexpr std::uint32_t kTransferOptionWord = 2048;

struct Quantity {
  int column;
  const char* yText;
};
constexpr Quantity kQuantities[] = {
    {kGainColumn, "Gain (dB)"}, {kPhaseColumn, "Phase (deg)"}, {kDelayColumn, "Delay (sec)"}};

// The program-wide AC frequency history, as the sweep found it.
class RunVariablesKept {
 public:
  RunVariablesKept() : kept_(gRunVariables) {}
  // The destructor restores on every way out of the sweep. Only the four fields that the sweep
  // writes go back; the rest of the global record keeps whatever it holds by then.
  ~RunVariablesKept() {
    RunVariables& v = gRunVariables;
    v.frequency = kept_.frequency;
    v.previousFrequency = kept_.previousFrequency;
    v.frequencyBeforePrevious = kept_.frequencyBeforePrevious;
    v.acPointIndex = kept_.acPointIndex;
  }
  RunVariablesKept(const RunVariablesKept&) = delete;
  RunVariablesKept& operator=(const RunVariablesKept&) = delete;

 private:
  RunVariables kept_;
};

// The expression after ".DEFINE name" of an upper-cased define text; false
// without the keyword.
bool DefinedExpression(const std::string& text, std::string& expression) {
  constexpr std::string_view kKeyword = ".DEFINE ";
  std::size_t at = text.find(kKeyword);
  if (at == std::string::npos) return false;
  // For ".DEFINE H 1/(S+1)" this steps over the keyword, any further blanks and the name H, which
  // leaves " 1/(S+1)" with its leading blank.
  at += kKeyword.size();
  while (at < text.size() && std::isblank(static_cast<unsigned char>(text[at]))) ++at;
  while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_')) ++at;
  expression = text.substr(at);
  return true;
}

bool AllocateColumns(ResponseSweep& sweep, int points) {
  try {
    // Every value starts as a gap, so a failed point or a quantity that is switched off needs no
    // write of its own.
    for (std::vector<double>& column : sweep.columns) column.assign(static_cast<std::size_t>(points), kGap);
    return true;
  } catch (const std::bad_alloc&) {
    // Assigning new vectors frees the memory already obtained, which clear would not do, and keeps
    // the columns either all filled or all empty.
    for (std::vector<double>& column : sweep.columns) column = std::vector<double>();
    return false;
  }
}

// The state the phase and delay columns carry from one good point to the next.
struct SweepHistory {
  double phase = 1.0;       // the previous point's unwrapped phase (degrees)
  double delayPhase = 1.0;  // the phase the last delay was measured against
  double delay = 1.0;       // the previous delay and the one before it
  double delayBefore = 1.0;
};

// Point k at the present frequency; false when it is a gap.
bool SweepPoint(const FilterDesign& design, CompiledExpression& compiled, ResponseSweep& sweep, int k,
                SweepHistory& history) {
  ComplexValue value;
  if (EvaluateExpression(compiled, &value) != 0) return false;
  const double magnitude = std::hypot(value.re, value.im);
  // The negated comparison also rejects NaN. A magnitude of zero must not reach the logarithm,
  // which would give minus infinity.
  if (!(magnitude > 0) || !std::isfinite(magnitude)) return false;
  const auto p = static_cast<std::size_t>(k);
  if (design.plotGain) sweep.columns[kGainColumn][p] = 20 * std::log10(magnitude);
  if (design.plotPhase) {
    // The last argument is false at the first point, where the history holds only its starting
    // value.
    history.phase = PhaseDegrees(value, history.phase, k > 0).re;
    sweep.columns[kPhaseColumn][p] = history.phase;
  }
  if (design.plotGroupDelay) {
    double phase = 0;
    // The delay carries its own reference phase, apart from the phase column's, so it works with
    // the phase plot switched off.
    const double delay = GroupDelay(value, history.delayPhase, history.delay, history.delayBefore, &phase);
    sweep.columns[kDelayColumn][p] = delay;
    // The previous delay has to move to delayBefore before the new one overwrites it.
    history.delayBefore = history.delay;
    history.delay = delay;
    history.delayPhase = phase;
  }
  return true;
}

// The extremes of the column's numbers from point first on; (0, 0) when all
// are gaps.
std::pair<double, double> ColumnRange(const std::vector<double>& column, int first) {
  // The bounds start crossed over, so the first number found replaces both. If they are still
  // crossed after the loop, the column had no numbers.
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (std::size_t p = static_cast<std::size_t>(first); p < column.size(); ++p) {
    if (std::isnan(column[p])) continue;
    low = std::min(low, column[p]);
    high = std::max(high, column[p]);
  }
  if (low > high) return {0, 0};
  return {low, high};
}

void SetGroupRanges(PlotGroup& group, const ResponseSweep& sweep) {
  const int last = sweep.Points() - 1;
  const int first = group.SkipPoints;
  const auto [low, high] = ColumnRange(sweep.columns[static_cast<std::size_t>(group.Column[1])], first);
  // With the first point skipped, the range begins at point 1, whose frequency is the low end
  // times the ratio: for 10 Hz and a ratio of 10, at 100 Hz.
  const double xLow = first == 0 ? sweep.low : sweep.low * sweep.ratio;
  group.AxisMin = group.LastAutoMin = {xLow, low};
  group.AxisMax = group.LastAutoMax = {sweep.high, high};
  // The third element of the data range is not set here and keeps its value.
  group.DataMin = {xLow, low, group.DataMin[2]};
  group.DataMax = {sweep.high, high, group.DataMax[2]};
  group.LastPoint = last;
  // The single run still covers all points from 0 on; a skipped first point affects only the
  // ranges.
  group.RunFirstPoint = {0};
  group.RunLastPoint = {last};
}

void SetGroupFormats(PlotGroup& group) {
  const PlotFormats& formats = Prefs().g2d;
  group.formats[0] = formats.value[0];
  group.formats[1] = formats.value[1];
  group.formats[2] = formats.scale[0];
  group.formats[3] = formats.scale[1];
  SetAxisTickFormat(group, 0);
  SetAxisTickFormat(group, 1);
}

}  // namespace

std::vector<int> ResponseQuantityColumns(const FilterDesign& design) {
  std::vector<int> columns;
  if (design.plotGain) columns.push_back(kGainColumn);
  if (design.plotPhase) columns.push_back(kPhaseColumn);
  if (design.plotGroupDelay) columns.push_back(kDelayColumn);
  return columns;
}

int CompileFilterTransferFunction(const FilterDesign& design, CompiledExpression& compiled) {
  std::string response = design.settings.type == kLowPass ? design.texts.prototype : design.texts.transformed;
  if (response.empty() || design.texts.uDefinition.empty()) return status::kAlreadyReported;
  // DefinedExpression looks for the keyword in capitals. The text changed here is a copy, so the
  // design keeps its own spelling.
  for (char& c : response) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string expression;
  if (!DefinedExpression(response, expression)) return status::kAlreadyReported;
  DefineTable defines;
  defines.Init(nullptr);
  std::string expanded;
  // Each step runs only while the result is 0, so the status of the first failure is returned, and
  // Clear is reached in either case.
  int result = defines.ParseDefine(design.texts.uDefinition, 1, nullptr, 0, kKeywordDefine);
  if (result == 0) result = defines.Expand(expanded, 1, expression, false);
  if (result == 0) {
    CompileRequest request;
    CompileRequest::Init(request, expanded, &compiled, kAcMask, kTransferOptionWord);
    result = CompileExpression(request);
  }
  defines.Clear();
  return result;
}

bool SweepFilterResponse(const FilterDesign& design, CompiledExpression& compiled, ResponseSweep& sweep) {
  const int points = design.dataPoints;
  // At least two points are needed, because the ratio below divides by points - 1.
  if (points < 2 || !AllocateColumns(sweep, points)) return false;
  const SweepRange range = GetSweepRange(design);
  sweep.high = range.high;
  sweep.low = range.low;
  // There are points - 1 steps from low to high. For 10 to 1000 Hz with 3 points the ratio is 100
  // to the power 1/2, or 10, giving 10, 100 and 1000 Hz.
  sweep.ratio = std::pow(sweep.high / sweep.low, 1.0 / (points - 1));
  // This copy must be taken before the first write to the globals below, or the changed values
  // would be restored.
  const RunVariablesKept kept;
  RunVariables& v = gRunVariables;
  // The sweep has no earlier points yet, so frequencies left by another analysis are cleared.
  v.previousFrequency = v.frequencyBeforePrevious = 0;
  SweepHistory history;
  double frequency = sweep.low;
  for (int k = 0; k < points; ++k) {
    if (k % kProgressInterval == 0) SetPercent(k);
    // The last point is the sweep's end whatever the rounding on the way:
    // the axis ends there and the cursors find the largest X at it.
    if (k == points - 1) frequency = sweep.high;
    // The frequency is stored before the evaluation, so the X column has a number even where the
    // point is a gap.
    sweep.columns[kFrequencyColumn][static_cast<std::size_t>(k)] = frequency;
    v.frequency = frequency;
    v.acPointIndex = k;
    // A gap leaves the history at the last good point, so that the next
    // delay measures the phase change over the whole step from there.
    if (SweepPoint(design, compiled, sweep, k, history)) {
      v.frequencyBeforePrevious = v.previousFrequency;
      v.previousFrequency = frequency;
    }
    frequency *= sweep.ratio;
  }
  SetPercent(points);
  return true;
}

std::vector<PlotGroup> ResponsePlotGroups(const FilterDesign& design, const ResponseSweep& sweep) {
  std::vector<PlotGroup> groups;
  const std::vector<int> shown = ResponseQuantityColumns(design);
  // The groups follow the order of kQuantities, and a quantity that is switched off takes no
  // number. With only the phase shown, g is 0, so that curve gets style 0, plot 1 and alias 1.
  for (const Quantity& quantity : kQuantities) {
    if (std::find(shown.begin(), shown.end(), quantity.column) == shown.end()) continue;
    const int g = static_cast<int>(groups.size());
    PlotGroup& group = groups.emplace_back();
    group.Column[0] = kFrequencyColumn;
    group.Column[1] = quantity.column;
    group.yText = quantity.yText;
    group.xText = "F";
    group.SkipPoints = quantity.column == kGainColumn ? 0 : 1;
    // SetGroupRanges reads Column[1] and SkipPoints, so both must be set before this call.
    SetGroupRanges(group, sweep);
    group.useFlags = kUsePlotted;
    group.LinearAxis = {0, 1};
    SetDefaultCurveStyle(group.style, g);
    // With gain and delay shown, separate plots give them plots 1 and 2, both with area index 0.
    // Otherwise both are in plot 1, with area indexes 0 and 1.
    group.PlotNumber = design.separatePlots ? g + 1 : 1;
    group.AreaIndex = design.separatePlots ? 0 : g;
    group.curveRow = -1;
    group.AliasID = g + 1;  // the mask finds the gain curve by it
    SetGroupFormats(group);
  }
  return groups;
}

}  // namespace filter
