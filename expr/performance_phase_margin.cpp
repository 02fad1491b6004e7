// Phase_Margin: the phase of a loop at the frequency where its gain crosses
// 0 dB, read from a plotted DB(...) curve and its plotted PH(...) companion.

#include <string>

#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "expr/performance_functions.h"

namespace {

constexpr int kCompanionNotPlotted = 5450;  // "%EThe phase_margin function also requires '%s' to be plotted."
constexpr int kNotPhaseCurve = 5451;        // "%EThe Phase_margin function requires PH(expr) or DB(expr) ..."

// The first place in the branch where column `searched` reaches the level;
// `other` receives the other column's value there, interpolated in decades on
// logarithmic axes. Returns the point index, -1 when the level is never
// reached.
int FindLevelCrossing(const PerformanceCurve& curve, int branch, double level, int searched, double& other) {
  const int otherColumn = 1 - searched;
  const bool logSearched = searched == 0 ? !curve.LinearX() : !curve.LinearY();
  const bool logOther = otherColumn == 0 ? !curve.LinearX() : !curve.LinearY();
  const int flags = (logOther ? kLogX : 0) | (logSearched ? kLogY : 0);
  for (int i = curve.FirstIndex(branch) + 1; i <= curve.LastIndex(branch); ++i) {
    const double s0 = curve.ColumnValue(searched, i - 1);
    const double s1 = curve.ColumnValue(searched, i);
    if (!((s0 <= level && level <= s1) || (s1 <= level && level <= s0))) continue;
    other = InterpolateCrossing(flags, level, curve.ColumnValue(otherColumn, i - 1),
                                curve.ColumnValue(otherColumn, i), s0, s1);
    return i;
  }
  return -1;
}

}  // namespace

// The margin is how far the phase at the 0 dB frequency lies above -180
// degrees: 180 + phase, the phase being negative for a lagging loop.
int PerformanceCursor::PhaseMargin() {
  result = {};
  const PhaseCurveForm form = curve_.PhaseForm();
  if (form == PhaseCurveForm::kNeither) {
    ReportMessage("E", kNotPhaseCurve);
    return status::kAlreadyReported;
  }
  const bool isDecibel = form == PhaseCurveForm::kDecibel;
  const std::string companionText = FormatText(isDecibel ? "PH%s" : "DB%s", curve_.PhaseArgumentText());
  const PerformanceCurve* companion = curve_.FindPhaseCompanion(companionText);
  if (companion == nullptr) {
    ReportMessage("E", kCompanionNotPlotted, companionText);
    return status::kAlreadyReported;
  }
  const PerformanceCurve& decibel = isDecibel ? curve_ : *companion;
  const PerformanceCurve& phase = isDecibel ? *companion : curve_;
  double f0 = 0;
  const int index = FindLevelCrossing(decibel, branch_, 0, 1, f0);
  if (index < 0) return status::kAlreadyReported;
  double degrees = 0;
  if (FindLevelCrossing(phase, branch_, f0, 0, degrees) < 0) return status::kAlreadyReported;
  result.value = 180 + degrees;
  result.firstIndex = result.secondIndex = index;
  result.x1 = result.x2 = f0;
  result.y1 = result.y2 = result.value;
  return 0;
}
