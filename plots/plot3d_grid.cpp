/*
 * Builds a regular mesh of Y values over X and Z from recorded runs. PreparePlot3dData settles
 * ranges, linearity and axis grids, asks GetRunRange which runs lie along Z, and has FillRows
 * blend the two runs that FindRunForZ finds around each Z node. A row comes from a run's own curve
 * or, in performance mode, from one measurement per run along X. The view's row state names the
 * quantities on both axes. The axis grids depend on ranges and linearity flags stored before them,
 * and the final Y range is known only after the rows are filled.
 */
#include "plots/plot3d_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/analysis_view.h"
#include "analysis/level_crossing.h"
#include "analysis/run_layout.h"
#include "analysis/run_selection.h"
#include "analysis/run_state.h"
#include "core/status_codes.h"
#include "expr/compile_request.h"
#include "expr/expression_evaluator.h"
#include "expr/interpolate_linear.h"
#include "expr/real_math.h"
#include "netlist/run_expression_circuit.h"
#include "plots/plot3d_source.h"
#include "plots/plot3d_view.h"

namespace {

bool IsSlotChoice(int code) { return code >= kRunVariableStepSlot && code < kRunVariableStepSlot + kStepSlotCount; }
int SlotOf(int code) { return code - kRunVariableStepSlot; }

// log10 of the magnitude, 0 for 0.
double LogOf(double v) { return v == 0 ? 0 : std::log10(std::fabs(v)); }

const RunInfo& Run(const AnalysisView& analysis, int run) { return analysis.runInfo[static_cast<std::size_t>(run)]; }

// The analysis stepped the quantity of the choice.
bool ChoiceAvailable(const AnalysisView& analysis, int code) {
  if (code == kRunVariableTemperature) return AnalysisRun.TemperatureChanges != 0;
  if (code == kRunVariableCase) return AnalysisRun.MonteCarloActive != 0;
  if (IsSlotChoice(code)) return AnalysisRun.SteppingActive != 0 && analysis.SlotEnabled(SlotOf(code));
  return code == kRunVariableOwnX;
}

// The value of the choice's quantity in a run (the ordinal from `first`
// for a step slot under simultaneous stepping).
double ChoiceValueOfRun(const AnalysisView& analysis, int code, int run, int first) {
  if (run < 0 || run >= analysis.RunCount()) return 1;
  if (code == kRunVariableTemperature) return Run(analysis, run).Temperature;
  if (code == kRunVariableCase) return Run(analysis, run).CaseNumber;
  if (IsSlotChoice(code)) {
    // Slots stepped together share one run sequence, so the position in it stands for the value:
    // with first 4, run 6 gives 3.
    if (analysis.Simultaneous()) return run - first + 1;
    return Run(analysis, run).StepValue[static_cast<std::size_t>(SlotOf(code))];
  }
  return 1;
}

void AxisRange(const AnalysisView& analysis, const PlotGroup& group, int code, double& lo, double& hi) {
  const int runs = analysis.RunCount();
  lo = hi = 0;
  if (code == kRunVariableOwnX) {
    lo = group.DataMin[0];
    hi = group.DataMax[0];
  } else if (code == kRunVariableCase) {
    lo = 1;
    hi = std::max(AnalysisRun.MonteCarloRuns, 1);
  } else if (runs <= 0) {
    return;
  } else if (code == kRunVariableTemperature) {
    // The group count is rounded up, so the product can pass the end: 10 runs in groups of 4 give
    // 3 groups and 12, which is cut to 10 and makes run 9 the last.
    const int lastRun = std::min(GetRunsPerTemperature(analysis) * Plot3dGroupCount(analysis), runs) - 1;
    lo = Run(analysis, 0).Temperature;
    hi = Run(analysis, std::max(lastRun, 0)).Temperature;
  } else if (IsSlotChoice(code) && analysis.Simultaneous()) {
    lo = 1;
    hi = std::min(analysis.SlotValues(SlotOf(code)).valueCount, runs + 1);
  } else if (IsSlotChoice(code)) {
    // From the first run's value to the run value farthest from it.
    lo = hi = ChoiceValueOfRun(analysis, code, 0, 0);
    for (int r = 1; r < runs; ++r) {
      const double v = ChoiceValueOfRun(analysis, code, r, 0);
      // Distance is measured from the first value, so values 5, 3, 1 give lo 5 and hi 1;
      // ComputePlot3dRanges puts the ends in ascending order afterwards.
      if (std::fabs(v - lo) > std::fabs(hi - lo)) hi = v;
    }
  }
}

// A step slot is logarithmic when neither its linear nor its list flag is set; the curve's own X
// follows the source plot, and other choices are linear.
int ChoiceLinear(const AnalysisView& analysis, const PlotGroup& group, int code) {
  if (IsSlotChoice(code)) return (analysis.Slot(SlotOf(code)).flags & (kStepLinear | kStepList)) != 0 ? 1 : 0;
  if (code == kRunVariableOwnX) return group.LinearAxis[0];
  return 1;
}

// X or Z grid values over the displayed range; the last is the high end.
void FillAxisGrid(std::vector<double>& grid, int patches, double lo, double hi, bool linear) {
  grid.assign(static_cast<std::size_t>(patches) + 1, lo);
  // A logarithmic grid multiplies by a constant ratio, so both ends must be nonzero and of one
  // sign: 1 to 1000 in 3 patches gives ratio 10 and nodes 1, 10, 100, 1000.
  const double ratio = linear ? 0 : std::pow(hi / lo, 1.0 / patches);
  for (int j = 1; j <= patches; ++j) {
    const auto k = static_cast<std::size_t>(j);
    grid[k] = linear ? lo + j * (hi - lo) / patches : grid[k - 1] * ratio;
  }
  // Repeated multiplication drifts by rounding, so the last node is set to the exact end.
  grid.back() = hi;
}

// Everything one preparation needs: the source group and the family along Z.
struct GridSource {
  Plot3dView& view;
  AnalysisView& analysis;
  const PlotGroup& group;
  RunFamily family;
};

// Y of the group's curve in a run over the X grid.
void LoadRunRow(const GridSource& s, int run, std::vector<double>& row) {
  const PlotGroup& g = s.group;
  if (run < 0 || run >= s.analysis.RunCount()) return;
  const int first = g.FirstPointOfRun(run);
  const int last = g.LastPointOfRun(run);
  const int logFlags = (g.LinearAxis[1] ? 0 : kLevelLogY) | (g.LinearAxis[0] ? 0 : kLevelLogX);
  int start = first;
  for (std::size_t c = 0; c < s.view.gridX.size(); ++c) {
    double y = 0;
    const int found = FindLevelCrossing(s.analysis, y, s.view.gridX[c], g.Digital != 0, g.Column[0], g.Column[1],
                                        last, start, logFlags);
    row[c] = y;
    // Grid X ascends, so the next search resumes one point before the last hit, but not before the
    // run's first point; restartSearch gives up that shortcut and scans from the first point for
    // each column.
    start = g.restartSearch ? first : std::max(found - 1, first);
  }
}

// The runs along the X quantity from `run`: their stride and count.
void XFamilyOf(const AnalysisView& analysis, int code, int& stride, int& count) {
  stride = 1;
  count = std::max(AnalysisRun.MonteCarloRuns, 1);
  if (code == kRunVariableTemperature) {
    stride = GetRunsPerTemperature(analysis);
    count = Plot3dGroupCount(analysis);
  } else if (IsSlotChoice(code)) {
    stride = GetStepStride(analysis, SlotOf(code));
    count = analysis.SlotValues(SlotOf(code)).valueCount;
  }
}

// The performance function measured in each run along X, then read at the
// X grid; a row with no measured run keeps what it held.
void LoadPerformanceRow(const GridSource& s, int run, std::vector<double>& row) {
  Plot3dView& view = s.view;
  AnalysisView& analysis = s.analysis;
  int stride = 1, count = 1;
  XFamilyOf(analysis, view.rowState.xVariable, stride, count);
  std::vector<double> xs, ys;
  // The branch field belongs to the shared analysis. The loop points it at each run before
  // evaluating, and the old value is put back afterwards so that the caller's choice survives.
  const int savedBranch = analysis.performance.branch;
  // With run 1, stride 3 and count 3 this visits runs 1, 4 and 7, stopping early when the analysis
  // has fewer.
  for (int k = 0, r = run; k < count && r < analysis.RunCount(); ++k, r += stride) {
    analysis.performance.branch = r;
    ComplexValue value;
    // A run whose function cannot be measured adds neither an X nor a Y, so the two lists stay
    // paired and interpolation spans the gap.
    if (EvaluateExpression(view.performanceExpr, &value) != 0) continue;
    xs.push_back(ChoiceValueOfRun(analysis, view.rowState.xVariable, r, run));
    ys.push_back(value.re);
  }
  analysis.performance.branch = savedBranch;
  if (xs.empty()) return;
  int start = 0;
  for (std::size_t c = 0; c < view.gridX.size(); ++c) {
    const int found =
        InterpolatePairs(view.gridX[c], s.group.Digital != 0, xs, ys, start, !view.linear[0], !view.linear[1], row[c]);
    start = s.group.restartSearch || found - 1 < 0 ? 0 : found - 1;
  }
}

void LoadRow(const GridSource& s, int run, std::vector<double>& row) {
  if (s.view.performanceMode) LoadPerformanceRow(s, run, row);
  else LoadRunRow(s, run, row);
}

// Keeps the rows of the current run and the next in lower and upper across Z nodes, because
// several nodes can fall between the same two runs and loading a row means searching a curve or
// measuring a function in a series of runs.
void FillRows(const GridSource& s) {
  Plot3dView& view = s.view;
  const RunFamily& f = s.family;
  const int runs = s.analysis.RunCount();
  const int zCode = view.rowState.secondVariable;
  const std::size_t columns = view.gridX.size();
  std::vector<double> lower(columns, 0.0), upper(columns, 0.0);
  int lowerRun = -1;
  for (std::size_t j = 0; j < view.gridZ.size(); ++j) {
    const double z = view.gridZ[j];
    const int k = FindRunForZ(view, s.analysis, z, f);
    std::vector<double>& out = view.gridY[j];
    if (k < 0 || k >= runs) {
      std::fill(out.begin(), out.end(), 0.0);
      continue;
    }
    const bool lastRun = k >= f.last - f.step + 1;
    const int next = k + f.step;
    if (k != lowerRun) {
      // Moving on by exactly one run makes the former upper row the new lower one and saves a
      // load; any other jump loads it afresh.
      if (lowerRun >= 0 && k == lowerRun + f.step) std::swap(lower, upper);
      else LoadRow(s, k, lower);
      if (next < runs) LoadRow(s, next, upper);
      lowerRun = k;
    }
    if (lastRun || next >= runs) {
      out = lower;
      continue;
    }
    const double zk = ChoiceValueOfRun(s.analysis, zCode, k, f.first);
    const double zk1 = ChoiceValueOfRun(s.analysis, zCode, next, f.first);
    // t is the weight of the lower run, 1 at its Z and 0 at the next run's. Between Z values 10
    // and 20 on a linear axis, z 12.5 gives t 0.75, so lower 4 and upper 8 blend to 5. Equal Z
    // values keep t at 1 and avoid a division by zero.
    double t = 1;
    if (zk != zk1) t = view.linear[2] ? 1 - (z - zk) / (zk1 - zk) : 1 - (LogOf(z) - LogOf(zk)) / (LogOf(zk1) - LogOf(zk));
    for (std::size_t c = 0; c < columns; ++c) {
      if (view.linear[1]) {
        out[c] = upper[c] + (lower[c] - upper[c]) * t;
      } else {
        // On a logarithmic Y axis the exponents are blended: lower 100 and upper 1 at t 0.5 give
        // 10. LogOf drops the sign, so negative inputs count by their magnitude.
        const double lu = LogOf(upper[c]);
        out[c] = Pow10Clamped(lu + (LogOf(lower[c]) - lu) * t);
      }
    }
  }
}

double Reference(double lo, double hi) { return std::max(std::fabs(lo), std::fabs(hi)); }

void SetCommonScales(Plot3dView& view) {
  for (std::size_t a = 0; a < 3; ++a) {
    const double r = Reference(view.dataLow[a], view.dataHigh[a]);
    view.scaleFormat[a].SetCommonScale(r);
    view.valueFormat[a].SetCommonScale(r);
  }
}

// The grid, its rows zeroed. The patch counts are at most kMaxPatches, so
// the grid stays within a few megabytes.
void AllocateGrid(Plot3dView& view) {
  // Nodes are one more than patches, so 10 patches need 11 columns. gridY is indexed by Z row
  // first, then by X column.
  const auto columns = static_cast<std::size_t>(view.patchesX) + 1;
  const auto rows = static_cast<std::size_t>(view.patchesZ) + 1;
  view.gridX.assign(columns, 0.0);
  view.gridZ.assign(rows, 0.0);
  view.gridY.assign(rows, std::vector<double>(columns, 0.0));
}

// One run record per Z row, holding the values the row state fixes.
void RecordRows(Plot3dView& view, const AnalysisView& analysis) {
  view.plotGroups.assign(1, PlotGroup());
  view.AllocateRunData();
  for (std::size_t j = 0; j < view.gridZ.size(); ++j) {
    view.RecordRunStart();
    ApplyRunSelection(analysis, view, view.rowState);
  }
  PlotGroup& g = view.plotGroups.front();
  const int columns = view.patchesX + 1;
  for (int j = 0; j < static_cast<int>(view.gridZ.size()); ++j) {
    // Points are numbered row by row: with 11 columns, row 0 covers points 0 to 10 and row 1
    // covers 11 to 21.
    g.RunFirstPoint[static_cast<std::size_t>(j)] = j * columns;
    g.RunLastPoint[static_cast<std::size_t>(j)] = (j + 1) * columns - 1;
  }
  g.LastPoint = static_cast<int>(view.gridZ.size()) * columns - 1;
  g.useFlags = kUsePlotted;
}

}  // namespace

int Plot3dGroupCount(const AnalysisView& analysis) {
  const int n = std::max(GetRunsPerTemperature(analysis), 1);
  return (analysis.RunCount() + n - 1) / n;
}

// Adds up offsets: first collects the fixed indexes of quantities that are not on Z, weighted by
// their strides, while step is the stride along Z. With a slot of stride 1 and 3 values on Z and a
// slot of stride 3 fixed at index 2, first is 6, step 1 and last 8.
RunFamily GetRunRange(const Plot3dView& view, const AnalysisView& analysis) {
  RunFamily f;
  const int n = std::max(GetRunsPerTemperature(analysis), 1);
  const int groups = Plot3dGroupCount(analysis);
  const int z = view.rowState.secondVariable;
  // A negative index counts as the first value.
  const auto fixed = [](int index) { return std::max(index, 0); };
  if (z == kRunVariableTemperature) {
    f.step = n;
    f.last = n * groups - 1;
  } else if (AnalysisRun.TemperatureChanges) {
    f.first = n * fixed(view.rowState.temperatureIndex);
  }
  if (AnalysisRun.SteppingActive) {
    int zSlot = -1;
    for (int s = 0; s < kStepSlotCount; ++s) {
      if (!analysis.SlotEnabled(s)) continue;
      const int index = fixed(view.rowState.stepIndex[static_cast<std::size_t>(s)]);
      if (analysis.Simultaneous()) {
        // Slots stepped together share one index, so the first enabled slot is enough and the loop
        // ends there.
        if (!IsSlotChoice(z)) f.first += index;
        if (IsSlotChoice(z)) zSlot = s;
        break;
      }
      if (z == kRunVariableStepSlot + s) zSlot = s;
      else f.first += GetStepStride(analysis, s) * index;
    }
    if (!IsSlotChoice(z) || zSlot < 0) {
      // Z does not run over a step slot, so the family takes one run per temperature group: with 6
      // runs per group, 3 groups and first 2 it is runs 2, 8 and 14.
      f.step = n;
      f.last = f.first + n * (groups - 1);
    } else {
      f.step = GetStepStride(analysis, analysis.Simultaneous() ? SlotOf(z) : zSlot);
      f.last = f.first + f.step * (analysis.SlotValues(zSlot).valueCount - 1);
    }
  } else if (AnalysisRun.MonteCarloActive) {
    if (z != kRunVariableCase) f.first += fixed(view.rowState.caseIndex);
    f.last = f.first + std::max(AnalysisRun.MonteCarloRuns, 1) - 1;
    f.step = 1;
  }
  // An analysis with fewer runs than the settings imply shortens the family; with no runs last
  // becomes -1, below first, and FindRunForZ reports it empty.
  f.last = std::min(f.last, analysis.RunCount() - 1);
  return f;
}

int FindRunForZ(const Plot3dView& view, const AnalysisView& analysis, double z, const RunFamily& f) {
  if (f.first > f.last || f.step <= 0) return -1;
  // From h on a run has no successor in the family and is returned untested. For first 2, step 6
  // and last 14, h is 9, so runs 2 and 8 are tested and 14 takes what is left.
  const int h = f.last - f.step + 1;
  const int code = view.rowState.secondVariable;
  int t = 1;
  for (int b = f.first; b <= f.last; b += f.step) {
    if (b >= h) return b;
    if (IsSlotChoice(code) && AnalysisRun.SteppingActive) {
      if (analysis.Simultaneous()) {
        if (t <= z && z < t + 1) return b;
        ++t;
      }
      const double v0 = ChoiceValueOfRun(analysis, code, b, f.first);
      const double v1 = ChoiceValueOfRun(analysis, code, b + f.step, f.first);
      // The bracket is half open, so a z equal to the next run's value belongs to that next run.
      if (v0 <= z && z < v1) return b;
    } else {
      const int kind = AnalysisRun.MonteCarloActive && !view.performanceMode ? kRunVariableCase : kRunVariableTemperature;
      if (ChoiceValueOfRun(analysis, kind, b, f.first) <= z && z < ChoiceValueOfRun(analysis, kind, b + f.step, f.first))
        return b;
    }
  }
  return -1;
}

int InterpolatePairs(double x, bool digital, std::span<const double> xs, std::span<const double> ys, int start,
                     bool logX, bool logY, double& y) {
  const int last = static_cast<int>(xs.size()) - 1;
  start = std::clamp(start, 0, last);
  const auto at = [](std::span<const double> v, int i) { return v[static_cast<std::size_t>(i)]; };
  if (start >= last && x >= at(xs, start)) {
    y = at(ys, start);
    return start;
  }
  for (int b = start; b < last; ++b) {
    const double x0 = at(xs, b), x1 = at(xs, b + 1);
    // Testing both orders lets xs rise or fall.
    if (!((x0 <= x && x <= x1) || (x1 <= x && x <= x0))) continue;
    if (digital) {
      // A digital curve keeps the earlier value until x reaches the next pair: with X 1 and 2 and
      // Y 0 and 5, x 1.9 gives 0 and x 2 gives 5.
      y = x == x1 ? at(ys, b + 1) : at(ys, b);
      return b;
    }
    const double lx = logX ? LogOf(x) : x;
    const double lx0 = logX ? LogOf(x0) : x0, lx1 = logX ? LogOf(x1) : x1;
    const double y0 = logY ? LogOf(at(ys, b)) : at(ys, b), y1 = logY ? LogOf(at(ys, b + 1)) : at(ys, b + 1);
    const double v = InterpolateLinear(y0, y1, lx, lx0, lx1);
    y = logY ? Pow10Clamped(v) : v;
    return b;
  }
  // When no pair from start onwards encloses x, the last Y is taken.
  y = at(ys, last);
  return last;
}

bool ComputePlot3dRanges(Plot3dView& view, const AnalysisView& analysis) {
  const int g = FindPlot3dGroup(view, analysis);
  if (g < 0) return false;
  const PlotGroup& group = analysis.plotGroups[static_cast<std::size_t>(g)];
  const int xCode = view.performanceMode ? view.rowState.xVariable : kRunVariableOwnX;
  AxisRange(analysis, group, xCode, view.dataLow[0], view.dataHigh[0]);
  AxisRange(analysis, group, view.rowState.secondVariable, view.dataLow[2], view.dataHigh[2]);
  // A single stepped value still needs some width: 25 to 25 becomes 25 to 50, and -25 to -25
  // becomes -25 to -50, which the swap below orders. Zero stays zero and makes the function return
  // false.
  for (std::size_t a : {0u, 2u})
    if (view.dataLow[a] == view.dataHigh[a]) view.dataHigh[a] *= 2;
  view.dataLow[1] = group.DataMin[1];
  view.dataHigh[1] = group.DataMax[1];
  for (std::size_t a = 0; a < 3; ++a)
    if (view.dataLow[a] > view.dataHigh[a]) std::swap(view.dataLow[a], view.dataHigh[a]);
  for (std::size_t a = 0; a < 3; ++a)
    if (view.dataLow[a] == view.dataHigh[a]) return false;
  return true;
}

int PreparePlot3dData(Plot3dView& view, AnalysisView& analysis) {
  // Cleared first, so that an early return leaves a view that has no grid and does not count as
  // ready.
  view.mouseReady = 0;
  view.errorFlag = 0;
  view.FreeGrid();
  if (analysis.plotGroups.empty()) return 0;
  if (!view.performanceMode) view.rowState.xVariable = kRunVariableOwnX;
  if (!ChoiceAvailable(analysis, view.rowState.xVariable) || !ChoiceAvailable(analysis, view.rowState.secondVariable))
    return 0;
  const int g = FindPlot3dGroup(view, analysis);
  if (g < 0) return 0;
  const PlotGroup& group = analysis.plotGroups[static_cast<std::size_t>(g)];
  view.patchesX = ClampPatchCount(view.patchesX);
  view.patchesZ = ClampPatchCount(view.patchesZ);
  AllocateGrid(view);
  // An empty range does not stop the preparation; SetUpPlot3d declines to draw a view whose low
  // equals its high.
  ComputePlot3dRanges(view, analysis);
  const int xCode = view.performanceMode ? view.rowState.xVariable : kRunVariableOwnX;
  view.linear = {ChoiceLinear(analysis, group, xCode), group.LinearAxis[1],
                 ChoiceLinear(analysis, group, view.rowState.secondVariable)};
  view.digital = group.Digital;
  view.low = view.dataLow;
  view.high = view.dataHigh;
  view.axisNames = AxisNamesOf(view, analysis);
  FillAxisGrid(view.gridX, view.patchesX, view.low[0], view.high[0], view.linear[0] != 0);
  FillAxisGrid(view.gridZ, view.patchesZ, view.low[2], view.high[2], view.linear[2] != 0);
  RecordRows(view, analysis);
  if (view.performanceMode) {
    const RunExpressionCircuitScope names(analysis.analysisKind);
    if (CompileDefinedExpression(view.performanceExpr, view.rowState.text, &analysis) != 0) {
      view.FreeGrid();
      return status::kAlreadyReported;
    }
  }
  const GridSource source{view, analysis, group, GetRunRange(view, analysis)};
  FillRows(source);
  // The displayed Y range comes from the finished grid, since blended or measured values can
  // differ from the source group's range.
  double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
  for (const std::vector<double>& row : view.gridY)
    for (double y : row) {
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
  view.dataLow[1] = lo;
  // A flat surface gets a height of 1, so a grid of all 5 shows 5 to 6.
  view.dataHigh[1] = lo == hi ? lo + 1 : hi;
  SetCommonScales(view);
  view.low = view.dataLow;
  view.high = view.dataHigh;
  view.mouseReady = 1;
  return 0;
}
