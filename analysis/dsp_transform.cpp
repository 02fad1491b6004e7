/*
 * Moves a finished run onto N equally spaced points and writes the transformed curves back into
 * the view. The first waveform group supplies the run's X and step count, from which the input and
 * output points are planned. Each analog group is then computed into pending column values, and
 * these are stored only after the last group has succeeded, so a failing group leaves the stored
 * samples as they were. The recorded operands serve as the source throughout and are cleared last,
 * on success and failure alike.
 */
#include "analysis/dsp_transform.h"

#include <algorithm>

#include "analysis/analysis_view.h"
#include "analysis/dsp_parameters.h"
#include "analysis/dsp_resampling.h"
#include "analysis/dsp_waveform_pass.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "engine/ac_analysis.h"
#include "engine/transient_run.h"
#include "expr/expression_bits.h"

namespace {

constexpr int kZeroRange = 10156;
constexpr int kFewestPoints = 3;

// Silent codes pass through unchanged. Others are shown here and replaced, so that a caller can
// tell the message is already out.
int ReportTransformError(int code) {
  if (status::IsSilent(code)) return code;
  ReportMessage("ME", "Dialog:", "DSP Parameter", code);
  return status::kAlreadyReported;
}

// The input positions (the run's X at which the curves are sampled) and the
// output X values (frequency after a transient run, time after AC).
struct TransformPoints {
  DspSampling sampling;
  std::vector<double> inputs, outputs;
};

// The settings pointer is dereferenced without a test, so the caller must have found it non-null,
// as TransformRun does.
int PlanTransform(const AnalysisView& view, int runSteps, TransformPoints& plan) {
  const bool ac = view.analysisKind == kAcAnalysis;
  DspWindow window;
  if (const int st = EvaluateDspWindow(*DspSettingsOf(view), view.analysisKind, window)) return st;
  const int n = std::clamp(window.on ? window.points : DspPointCountForRun(runSteps), kMinDspPoints, kMaxDspPoints);
  // An AC window's lower bound is not used: the points start at 0 and the span equals the upper
  // bound.
  const double lower = window.on && !ac ? window.lower : 0.0;
  const double span = window.on ? window.upper - lower : ac ? AcRun.Fmax : TransientRun.Tmax;
  // With no span all inputs would coincide and the output step 1 / span would be infinite.
  if (span == 0) return ReportTransformError(kZeroRange);
  plan.sampling = {n, span / n, 1.0 / span};
  plan.inputs.resize(static_cast<std::size_t>(n));
  plan.outputs.resize(static_cast<std::size_t>(n));
  // The inputs stop one step short of the upper end. A span of 8 with n = 4 would give inputs 0,
  // 2, 4, 6 and outputs 0, 0.125, 0.25, 0.375.
  for (int i = 0; i < n; ++i) {
    plan.inputs[static_cast<std::size_t>(i)] = lower + i * plan.sampling.inputStep;
    plan.outputs[static_cast<std::size_t>(i)] = i * plan.sampling.outputStep;
  }
  return 0;
}

// A column's new values from the run's first point on.
struct ColumnValues {
  int column = 0;
  int first = 0;
  std::vector<double> values;
};

// The range only grows, so extremes reached by the run's original samples stay in it.
void Widen(PlotGroup& group, int axis, const std::vector<double>& values) {
  const auto a = static_cast<std::size_t>(axis);
  for (double v : values) {
    group.DataMax[a] = std::max(group.DataMax[a], v);
    group.DataMin[a] = std::min(group.DataMin[a], v);
  }
}

// Call Group for the groups first and Store once afterwards. The view, the plan and the run's X
// are held by reference and must outlive these calls.
class Transform {
 public:
  // Works on the last run of the view. The view needs at least one plot group, and a negative
  // first point counts as 0.
  Transform(AnalysisView& view, TransformPoints& plan, const std::vector<double>& runX)
      : view_(view), plan_(plan), runX_(runX), run_(view.RunCount() - 1),
        first_(std::max(view.plotGroups.front().FirstPointOfRun(run_), 0)) {}

  int Group(PlotGroup& group) {
    if (group.Digital) return 0;
    return IsDspGroup(group) ? DspGroup(group) : OrdinaryGroup(group);
  }

  // Every new value goes in only now, the run's own X (column 0) last, so
  // that more points than the run had never overwrite a sample not yet read.
  void Store() {
    for (const ColumnValues& c : pending_) Write(c);
    Write({0, first_, plan_.inputs});
    for (PlotGroup& group : view_.plotGroups) {
      if (group.Digital) continue;
      // The last point is inclusive: a run starting at 200 with n = 1024 ends at 1223.
      group.LastPoint = std::max(group.FirstPointOfRun(run_), 0) + plan_.sampling.n - 1;
      if (run_ >= 0 && run_ < static_cast<int>(group.RunLastPoint.size()))
        group.RunLastPoint[static_cast<std::size_t>(run_)] = group.LastPoint;
    }
  }

 private:
  int FirstPoint(const PlotGroup& group) const { return std::max(group.FirstPointOfRun(run_), 0); }

  // Plot groups may share a column. The values kept first win and later ones for the same column
  // are dropped, so the order of the groups matters.
  void Keep(const PlotGroup& group, int slot, std::vector<double> values) {
    const int column = group.Column[static_cast<std::size_t>(slot)];
    if (column == 0) return;  // the run's X: the input positions
    for (const ColumnValues& c : pending_)
      if (c.column == column) return;
    pending_.push_back({column, FirstPoint(group), std::move(values)});
  }

  void Write(const ColumnValues& c) {
    for (std::size_t k = 0; k < c.values.size(); ++k)
      view_.SetDataValue(c.column, c.first + static_cast<int>(k), c.values[k]);
  }

  char RunLetter() const { return view_.analysisKind == kAcAnalysis ? 'F' : 'T'; }
  // The AC slots are X, Y, then the real and imaginary parts of X and of Y; a transient run has
  // just X and Y.
  int SlotCount() const { return view_.analysisKind == kAcAnalysis ? 6 : 2; }

  int DspGroup(PlotGroup& group) {
    DspArray result;
    if (const int st = EvaluateWaveformPass(group.yExpression, group.dspOperands, plan_.inputs, plan_.sampling, result))
      return st;
    const int n = plan_.sampling.n;
    std::vector<double> y(static_cast<std::size_t>(n));
    // The shown values must be taken before the parts of the result are moved out below.
    for (int k = 0; k < n; ++k) y[static_cast<std::size_t>(k)] = DspSampleValue(result, k);
    // A curve plotted against the run's own X stays on the input positions;
    // the others (F after a transient run, T after AC) take the outputs.
    const std::vector<double>& x = group.AxisVariable[0] == RunLetter() ? plan_.inputs : plan_.outputs;
    // The ranges are widened while y is still intact, since Keep takes it over.
    Widen(group, 0, x);
    Widen(group, 1, y);
    Keep(group, 0, x);
    Keep(group, 1, std::move(y));
    if (SlotCount() > 2) {
      // AC curves also keep both parts of X and Y.
      Keep(group, 2, x);
      // X is real, so its imaginary part is all zeros.
      Keep(group, 3, std::vector<double>(static_cast<std::size_t>(n), 0.0));
      Keep(group, 4, std::move(result.re));
      Keep(group, 5, std::move(result.im));
    }
    return 0;
  }

  // Reads the stored samples while Store has not yet overwritten them. They pair with the run's X
  // by index; an empty range resamples to zeros.
  int OrdinaryGroup(PlotGroup& group) {
    const int first = FirstPoint(group);
    const int last = group.LastPointOfRun(run_);
    for (int slot = 0; slot < SlotCount(); ++slot) {
      std::vector<double> stored;
      for (int p = first; p <= last; ++p)
        stored.push_back(view_.GetDataValue(group.Column[static_cast<std::size_t>(slot)], p));
      Keep(group, slot, ResampleAlong(runX_, stored, plan_.inputs));
    }
    return 0;
  }

  AnalysisView& view_;
  TransformPoints& plan_;
  const std::vector<double>& runX_;
  int run_;
  int first_;  // of the run's X
  std::vector<ColumnValues> pending_;
};

void ClearOperands(AnalysisView& view) {
  for (PlotGroup& group : view.plotGroups) group.dspOperands.Clear();
}

int TransformRun(AnalysisView& view) {
  const auto dsp = std::find_if(view.plotGroups.begin(), view.plotGroups.end(), IsDspGroup);
  if (dsp == view.plotGroups.end() || DspSettingsOf(view) == nullptr) return 0;
  const int runSteps = dsp->dspOperands.PointCount() - 1;
  // The limit applies to steps, one fewer than the points: 4 recorded points pass, 3 leave the run
  // untouched.
  if (runSteps < kFewestPoints) return 0;
  TransformPoints plan;
  if (const int st = PlanTransform(view, runSteps, plan)) return st;
  Transform transform(view, plan, dsp->dspOperands.X());
  for (PlotGroup& group : view.plotGroups)
    if (const int st = transform.Group(group)) return ReportTransformError(st);
  transform.Store();
  return 0;
}

}  // namespace

bool IsDspGroup(const PlotGroup& group) { return (group.yExpression.flags & expr_flags::kWaveform) != 0; }

int ComputeFourierTransforms(AnalysisView& view) {
  // The transform refers to the recorded X while it works, so the operands may be cleared only
  // after it returns.
  const int st = TransformRun(view);
  ClearOperands(view);
  return st;
}
