/*
 * Holds the state of a 3D plot window: it starts from the preferences, serves the surface grid as
 * numbered points, turns key commands into angles and composes titles. Reset copies the data
 * ranges into the displayed ones, so the data ranges must be filled beforehand. Command reports
 * whether the view changed, which lets a caller skip a needless repaint. An automatic title is
 * built from the analysis on each request and is not stored.
 */
#include "plots/plot3d_view.h"

#include <algorithm>

#include "analysis/analysis_view.h"
#include "analysis/run_selection.h"
#include "plots/plot3d_source.h"
#include "shell/preference_values.h"

namespace {

// A key's change of the view: a turn of one axis, or a preset of the X and
// Y angles; each leaves contour mode except the turns.
struct AngleCommand {
  int command;
  int axis;      // turned axis, -1 for a preset
  double delta;  // degrees
  double presetX, presetY;
};

constexpr AngleCommand kAngleCommands[] = {
    {kPlot3dViewX, -1, 0, 0, 90},   {kPlot3dViewY, -1, 0, 90, 0},   {kPlot3dViewZ, -1, 0, 0, 0},
    {6304, 0, 10, 0, 0},            {6305, 1, 10, 0, 0},            {6306, 2, 10, 0, 0},
    {6307, 0, -10, 0, 0},           {6308, 1, -10, 0, 0},           {kPlot3dTurnZDown, 2, -10, 0, 0},
};

// Below 0 becomes 360, above 360 becomes 0.
double WrapAngle(double a) {
  // The angle jumps to the other end and drops the remainder: 355 + 10 gives 0, not 5, while 360
  // itself stays.
  if (a < 0) return 360;
  if (a > 360) return 0;
  return a;
}

constexpr std::size_t kCaptionTitleLength = 491;

int Slot(std::string_view name) { return DefaultAttributeFont(name).colour; }

}  // namespace

Plot3dView::Plot3dView() : PlotView(k3dPlotWindow, "") {
  const Preferences& prefs = Prefs();
  // Bounds the stored preference to the Plot3dScheme values, kSchemeNone to kSchemeGreen, before
  // it is narrowed to short.
  colorScheme = static_cast<short>(std::clamp(prefs.patchColorScheme, 0, 5));
  gridColor = Slot("3D Grid");
  isolineColor = Slot("3D Wire Grid Color");
  xPlaneColor = Slot("3D X Axis Plain Color");
  yPlaneColor = Slot("3D Y Axis Plain Color");
  zPlaneColor = Slot("3D Z Axis Plain Color");
  backgroundColor = Slot("3D Window Background");
  selectColor = Slot("G3D Select");
  selectBoxColor = Slot("G3D Select Box");
  font = DefaultAttributeFont("3D Font");
  objectFont = DefaultAttributeFont("G3D Default Object");
  valueFormat = prefs.g3d.value;
  scaleFormat = prefs.g3d.scale;
  slopeMethod = prefs.g3d.slope;
  rowState.xVariable = kRunVariableOwnX;
}

double Plot3dView::GridValue(int series, int point) const {
  const int columns = patchesX + 1;
  if (!HasGrid() || point < 0) return 0;
  // With patchesX 40 a row has 41 points, so point 85 is column 3 of row 2. The bounds below come
  // from gridX and gridZ alone; gridY must therefore have a row for each Z and a value for each X.
  const auto column = static_cast<std::size_t>(point % columns);
  const auto row = static_cast<std::size_t>(point / columns);
  if (row >= gridZ.size() || column >= gridX.size()) return 0;
  if (series == 0) return gridX[column];
  if (series == 1) return gridY[row][column];
  if (series == 2) return gridZ[row];
  return 0;
}

void Plot3dView::FreeGrid() {
  gridX.clear();
  gridZ.clear();
  gridY.clear();
  performanceExpr = CompiledExpression();
}

void Plot3dView::Reset() {
  low = dataLow;
  high = dataHigh;
  angle = {30, 30, 0};
}

bool Plot3dView::Command(int command) {
  if (command == kPlot3dContour) {
    contour = contour ? 0 : 1;
    return true;
  }
  if (command == kPlot3dReset) {
    Reset();
    return true;
  }
  for (const AngleCommand& row : kAngleCommands) {
    if (row.command != command) continue;
    // Taken before the change, because a preset that is already in force must report no change.
    const std::array<double, 3> before = angle;
    const short contourBefore = contour;
    if (row.axis < 0) {
      // A preset sets X and Y only; the Z angle stays as the user turned it.
      angle[0] = row.presetX;
      angle[1] = row.presetY;
      contour = 0;
    } else {
      angle[static_cast<std::size_t>(row.axis)] += row.delta;
    }
    for (double& a : angle) a = WrapAngle(a);
    return angle != before || contour != contourBefore;
  }
  return false;
}

std::string Plot3dView::MakeAutoTitle(const AnalysisView& analysis) const {
  const std::array<std::string, 3> names = AxisNamesOf(*this, analysis);
  std::string text = names[1] + " vs " + names[0] + " vs " + names[2];
  AppendLegendSeparator(text, FormatRunLegend(analysis, *this, rowState, false));
  return text;
}

std::string Plot3dView::TitleText(const AnalysisView& analysis) const {
  return autoTitle ? MakeAutoTitle(analysis) : analysis.ExpandVariables(title, 0);
}

std::string Plot3dView::Caption(const AnalysisView& analysis) const {
  return "Graph3D:" + TitleText(analysis).substr(0, kCaptionTitleLength);
}

// The wide parameter lets 5000000000 be limited to 1000 before the conversion to int; a count of 1
// passes unchanged.
int ClampPatchCount(long long count) {
  if (count <= 0) return 2;
  return static_cast<int>(std::min<long long>(count, kMaxPatches));
}
