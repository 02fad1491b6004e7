#pragma once
// The performance plot, 3D plot and Monte Carlo histogram windows a circuit
// reopens with its analysis: per analysis kind, each window's settings and
// performance expressions as the circuit file stores them, and the "Tools" and
// "AObject" sections that belong to it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "circuit/kept_block.h"
#include "circuit/performance_expression.h"
#include "core/font_record.h"
#include "core/number_format.h"
#include "core/window_placement.h"

// What the three windows share: their kind, title, placement and preview.
struct AnalysisPlotWindowHead {
  int kind = 0;  // analysis kind 0-2
  std::string title;
  int autoTitle = 1;
  WindowPlacement placement;
  std::int32_t printPreviewOn = 0;
  std::array<double, 4> printPreviewArea{};
  FontSpec font;
  FontSpec objectDefaultFont;
  int windowBackground = 15;
  int selectColour = 9;
  int selectBoxColour = 0;
  KeptBlock dependents;  // its "Tools" and "AObject" sections
};

// One plot of a performance window.
struct PerformanceWaveform {
  PerformanceExpression expression;
  int lineColour = 0;
  int textColour = 0;
  int lineWidth = 1;
  std::uint8_t pattern = 0;
  int plotNumber = 0;
  int aliasId = 0;
  int enable = 1;
  // X, then Y.
  std::array<int, 2> autoScale{1, 1};
  std::array<double, 2> rangeMin{};
  std::array<double, 2> rangeMax{};
  std::array<double, 2> rangeGrid{};
  std::array<double, 2> rangeBold{};
  std::array<NumberFormat, 2> valueFormat{};
  std::array<NumberFormat, 2> scaleFormat{};
  std::array<int, 2> linear{-1, -1};  // -1: not set
};

struct PerformancePlotWindow {
  AnalysisPlotWindowHead head;
  int gridColour = 7;
  int gridWeight = 1;
  std::uint8_t gridPattern = 0;
  int graphBackground = 15;
  int trackerIntercept = 1;
  int trackerMouse = 1;
  int trackerCursor = 1;
  FontSpec trackerForeground;
  int trackerBackground = 15;
  int sameYScales = 0;
  int options = 0;
  int plusMark = 0;
  int horizontalCursor = 0;
  std::vector<PerformanceWaveform> waveforms;
};

struct Graph3DWindow {
  AnalysisPlotWindowHead head;
  int wireGridColour = 0;
  int gridColour = 7;
  std::array<int, 3> backgrounds{15, 15, 15};  // X, Y, Z
  // A section without a key opens as a new window would.
  int colour = 1;
  int isolines = 1;
  int axisBackground = 1;
  int grid = 1;
  int axes = 1;
  int scales = 1;
  int contour = 0;
  int flashCursor = 0;
  int patchesX = 40;
  int patchesZ = 40;
  std::array<double, 3> rotation{30, 30, 0};  // X, Y, Z
  int performance = 0;
  std::array<NumberFormat, 3> valueFormat{};
  std::array<NumberFormat, 3> scaleFormat{};
  int slope = 0;
  std::string expressionText;
  PerformanceExpression expression;
};

struct MonteCarloWindow {
  AnalysisPlotWindowHead head;
  int background = 15;
  int gridColour = 7;
  int foreColour = 9;
  int shadowColour = 8;
  int intervals = 10;
  NumberFormat format;
  PerformanceExpression expression;
};

// The windows of each analysis kind, in the order they were opened.
struct PerformanceWindowLists {
  std::array<std::vector<PerformancePlotWindow>, 3> performance;
  std::array<std::vector<Graph3DWindow>, 3> graph3d;
  std::array<std::vector<MonteCarloWindow>, 3> monteCarlo;

  void Clear() { *this = PerformanceWindowLists{}; }
};
