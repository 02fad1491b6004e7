/*
 * Aims the remembered performance call at a curve the given view plots and formats the result as
 * text, so that what CurrentPerformanceCall writes names a curve of that view.
 */
#include "analysis/current_performance_call.h"

#include <algorithm>
#include <cctype>

#include "analysis/plot_view.h"
#include "expr/performance_call.h"

namespace {

bool SameText(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

bool HasCurves(const PlotView* view) { return view != nullptr && !view->plotGroups.empty(); }

}  // namespace

std::string PerformanceCurveName(const PlotView* view) {
  if (!HasCurves(view)) return "?";
  const std::string& remembered = RememberedPerformanceCall().curveText;
  for (const PlotGroup& group : view->plotGroups)
    if (SameText(group.yText, remembered)) return group.yText;
  return view->plotGroups.front().yText;
}

void CurrentPerformanceCall(const PlotView* view, std::string& text) {
  if (!HasCurves(view)) return;
  PerformanceSpec call = RememberedPerformanceCall();
  // The spec is a copy, so switching its curve leaves the remembered call as it was for a later
  // view that does plot that curve.
  call.curveText = PerformanceCurveName(view);
  text = FormatPerformanceCall(call);
}
