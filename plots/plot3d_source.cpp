/*
 * Traces a 3D view back to the plot group that supplies its curve and builds the axis names from
 * it. The group is looked up by its list name on each call, so no index is kept that a change of
 * the group list could make stale. When no group matches, the names that depend on it come out
 * empty.
 */
#include "plots/plot3d_source.h"

#include "analysis/analysis_view.h"
#include "core/text_search.h"
#include "plots/plot3d_view.h"
#include "plots/plot_page_base.h"
#include "plots/plot_text_anchor.h"

namespace {

int GroupNamed(const AnalysisView& analysis, std::string_view name) {
  for (std::size_t g = 0; g < analysis.plotGroups.size(); ++g)
    if (EqualsNoCase(CurveListName(analysis.plotGroups[g]), name)) return static_cast<int>(g);
  return -1;
}

// The first argument of the call whose parenthesis opens at `open`: up to
// the first comma or closing parenthesis at its own depth.
std::string_view FirstArgument(std::string_view text, std::size_t open) {
  // For "F(G(a,b),c)" with open at 1, the comma inside G is at depth 1 and is passed over, giving
  // "G(a,b)". Without a closing parenthesis the rest of the text is returned.
  int depth = 0;
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(') ++depth;
    if ((c == ',' || c == ')') && depth == 0) return text.substr(open + 1, i - open - 1);
    if (c == ')') --depth;
  }
  return text.substr(open + 1);
}

}  // namespace

int FindPlot3dGroup(const Plot3dView& view, const AnalysisView& analysis) {
  if (!view.performanceMode) return GroupNamed(analysis, view.curveName);
  const std::string& text = view.rowState.text;
  // "F(G(V),1)" tries "G(V)" first and then "V", so the outermost matching name wins.
  for (std::size_t i = text.find('('); i != std::string::npos; i = text.find('(', i + 1)) {
    const int group = GroupNamed(analysis, FirstArgument(text, i));
    if (group >= 0) return group;
  }
  return -1;
}

std::array<std::string, 3> AxisNamesOf(const Plot3dView& view, const AnalysisView& analysis) {
  const int g = FindPlot3dGroup(view, analysis);
  const PlotGroup* group = g >= 0 ? &analysis.plotGroups[static_cast<std::size_t>(g)] : nullptr;
  const auto choiceName = [&](int code) {
    if (code == kRunVariableOwnX) return group != nullptr ? group->xText : std::string();
    return GetRunVariableName(analysis, code);
  };
  std::array<std::string, 3> names;
  names[0] = choiceName(view.performanceMode ? view.rowState.xVariable : kRunVariableOwnX);
  names[1] = view.performanceMode ? view.rowState.text : group != nullptr ? CurveListName(*group) : std::string();
  names[2] = choiceName(view.rowState.secondVariable);
  return names;
}
