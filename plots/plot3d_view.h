#pragma once
// Plot3dView: the data side of a 3D plot window. It shows one quantity of a
// stepped analysis as a surface over two axes: a waveform (Y) against the
// analysis's own X variable and a stepped quantity (Z), or a performance
// function of a waveform (Y) against two stepped quantities. The surface is a
// grid of patchesX by patchesZ patches; towards the run-based code (legends,
// run records) the grid is patchesZ + 1 runs of patchesX + 1 points each,
// whose run records hold the values of the quantities that stay fixed.

#include <array>
#include <string>
#include <vector>

#include "analysis/plot_row_state.h"
#include "analysis/plot_view.h"
#include "core/font_record.h"
#include "core/number_format.h"
#include "core/rect.h"
#include "expr/compiled_expression.h"

class AnalysisView;

// The commands of the view's own keys.
inline constexpr int kPlot3dContour = 6300;
inline constexpr int kPlot3dViewX = 6301;
inline constexpr int kPlot3dViewY = 6302;
inline constexpr int kPlot3dViewZ = 6303;
inline constexpr int kPlot3dTurnXUp = 6304;
inline constexpr int kPlot3dTurnZDown = 6309;
inline constexpr int kPlot3dReset = 17632;

// Patch colour schemes.
enum Plot3dScheme : short { kSchemeNone, kSchemeSpectrum, kSchemeGrey, kSchemeBlue, kSchemeRed, kSchemeGreen };

// The minor-log-grid bit of the analysis view's option word.
inline constexpr int kMinorLogGridBit = 0x20;

// The most patches along an axis; a larger count is taken as this.
inline constexpr int kMaxPatches = 1000;

// A cursor on the surface: its node column and row and the point there.
struct Plot3dCursor {
  int column = -1;  // -1: not placed
  int row = 0;
  std::array<double, 3> value{};
};

class Plot3dView : public PlotView {
 public:
  // The members take the preference defaults of a new window.
  Plot3dView();

  // What is plotted.
  PlotRowState rowState;
  std::string curveName;
  int performanceMode = 0;
  CompiledExpression performanceExpr;

  // The grid: gridX has patchesX + 1 values, gridZ patchesZ + 1, and gridY
  // one row of patchesX + 1 values per Z value.
  int patchesX = 40;
  int patchesZ = 40;
  std::vector<double> gridX, gridZ;
  std::vector<std::vector<double>> gridY;

  // X, Y, Z: the prepared data's ranges, the displayed ones and their kind
  // (1 linear, 0 logarithmic).
  std::array<double, 3> dataLow{}, dataHigh{}, low{}, high{};
  std::array<int, 3> linear{1, 1, 1};
  std::array<double, 3> angle{30, 30, 0};

  short colorScheme = kSchemeSpectrum;
  short showLines = 1;
  short showBackground = 1;
  short showGrid = 1;
  short showAxes = 1;
  short showScales = 1;
  short contour = 0;
  int flashingCursor = 0;

  // Colour-table slots.
  int gridColor = 8;
  int isolineColor = 0;
  int xPlaneColor = 15, yPlaneColor = 15, zPlaneColor = 15;
  int backgroundColor = 15;
  int selectColor = 9;
  int selectBoxColor = 4;
  FontSpec font;        // the plot font; its colour is the text colour
  FontSpec objectFont;  // the default font of plot objects

  std::array<NumberFormat, 3> valueFormat{};
  std::array<NumberFormat, 3> scaleFormat{};
  int slopeMethod = 0;

  std::string title;
  int autoTitle = 1;
  int optionWord = 0;  // the analysis view's option word of the kind

  // Filled by the data preparation: the axis names (X, Y, Z), the source
  // curve's kind, and whether there is anything to draw.
  std::array<std::string, 3> axisNames;
  int digital = 0;
  int mouseReady = 0;
  int errorFlag = 0;

  // The axis end being dragged (-1 none, 0 X, 1 Y, 2 Z); the first move of
  // a drag repaints the window.
  int dragAxis = -1;
  int repaintOnDrag = 0;

  std::array<Plot3dCursor, 2> cursors;
  Rect plotRect;  // of the last drawing

  bool HasGrid() const { return !gridY.empty() && !gridX.empty() && !gridZ.empty(); }
  // The grid as runs: series 0 X, 1 Y, 2 Z at point row x (patchesX + 1) +
  // column; 0 for any other series or a point outside the grid.
  double GridValue(int series, int point) const;
  void FreeGrid();

  // Displayed ranges := data ranges, angles 30, 30, 0.
  void Reset();
  // The view's key commands (contour, presets, turns, Reset); true when the
  // view changed and repaints.
  bool Command(int command);
  // The automatic title or the view's own, with the run variables of the
  // analysis expanded.
  std::string TitleText(const AnalysisView& analysis) const;
  // "Y vs X vs Z" and the legend of the quantities held fixed.
  std::string MakeAutoTitle(const AnalysisView& analysis) const;
  // The frame's caption: "Graph3D:" and at most 491 title characters.
  std::string Caption(const AnalysisView& analysis) const;
};

// The patch count a user or a file gives: 0 or less becomes 2, more than
// kMaxPatches becomes kMaxPatches.
int ClampPatchCount(long long count);
