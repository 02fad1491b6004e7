#pragma once
// AnalysisState: the analysis settings a circuit document carries for its
// analysis view: per analysis kind (0 transient, 1 AC, 2 DC) the limit texts,
// the curve rows, the stepping slots, the Monte Carlo settings, and the DSP and
// transfer-function settings. The analysis window will hold one; the circuit
// file reads and writes it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/optimizer_settings.h"
#include "core/curve_style.h"
#include "core/font_record.h"
#include "core/number_format.h"
#include "core/rect.h"
#include "core/window_placement.h"

inline constexpr int kStepSlotCount = 20;
inline constexpr int kTransferOutputCount = 10;

// Sweep types of the DC analysis.
inline constexpr int kSweepAuto = 0;  // sweep 1; "None" for sweep 2
inline constexpr int kSweepLinear = 0x1000;
inline constexpr int kSweepLog = 0x2000;
inline constexpr int kSweepList = 0x3000;

// StepSlot flags.
inline constexpr int kStepLog = 0x01;
inline constexpr int kStepLinear = 0x02;
inline constexpr int kStepModel = 0x04;
inline constexpr int kStepComponent = 0x08;
inline constexpr int kStepEnabled = 0x10;
inline constexpr int kStepSymbolic = 0x20;
inline constexpr int kStepList = 0x40;

// Monte Carlo word: bit 0x1000 on, low two bits the distribution.
inline constexpr int kMonteCarloOn = 0x1000;

struct CurveRow {
  int options = 0;  // OUTPUT 0x20, LINEARX 0x40, LINEARY 0x80
  int aliasId = -1;
  char plotGroup = 0;
  std::string xExpression;
  std::string yExpression;
  std::string xRange;
  std::string yRange;
  std::string rangeGridX;
  std::string rangeBoldX;
  std::string rangeGridY;
  std::string rangeBoldY;
  std::string valueFormatX;
  std::string valueFormatY;
  std::string scaleFormatX;
  std::string scaleFormatY;
  int lineWidth = 1;  // pixels, 1..kMaxCurveLineWidth
  int chartType = 0;  // 1 Polar, 2 Smith
  int showDataPoints = 0;
  std::string dataPoints;
  int lineColour = 0;
  int textColour = 0;
  int linePattern = 0;
  int rainbow = 0;
  int slope = 0;
};

// The line and text colour of a new curve row, by row number modulo 10:
// palette slots that tell neighbouring curves apart on the white graph.
inline constexpr std::array<int, 10> DefaultCurveColors{12, 9, 10, 13, 4, 1, 2, 5, 3, 6};

struct StepSlot {
  int flags = kStepLinear | kStepComponent;
  int deviceIndex = 0;
  std::string name;
  std::string param;
  std::string from;
  std::string to;
  std::string value;
};

struct AnalysisLimits {
  // Limit texts in the order of the kind's keys (see LimitKeys).
  std::vector<std::string> texts;
  int options = 0;
  int plusMark = 0;
  int horizontalCursor = 0;
  int temperatureList = 0;
  int sweep1Type = kSweepAuto;
  int sweep2Type = kSweepAuto;
};

struct AnalysisKindState {
  AnalysisLimits limits;
  std::vector<CurveRow> curveRows;
  std::array<StepSlot, kStepSlotCount> stepSlots{};
  int simultaneous = 0;
  int monteCarlo = 0;
  std::string monteCarloRuns;
  std::string monteCarloPerformance;
};

struct DspSettings {
  int status = 0;
  std::string max;
  std::string min;
  std::string points;
};

struct TransferFunctionSettings {
  std::array<std::string, kTransferOutputCount> outputs;
  std::string inputSource;
  int placeText = 0;
};

// One parameter of the sensitivity computation: a part or model name, the
// parameter and the StepSlot flags (the type bit, on and the Log method).
struct SensitivityEntry {
  std::string name;
  std::string param;
  int flags = 0;
};

// The sensitivity settings ("SENS" section): the outputs, the parameter type
// (0x08 component, 0x04 model, 0x20 symbolic) and multiple mode. The rows
// live as long as the circuit is open and are not saved.
struct SensitivitySettings {
  std::array<std::string, kTransferOutputCount> outputs;
  int paramType = kStepComponent;
  int multiple = 0;
  std::vector<SensitivityEntry> entries;
};

// The watch window's list of one analysis kind ("Watch" sections): the
// expressions in their order (a file may leave empty ones between them) and
// the width of the "Expr" column in percent of the list's width.
inline constexpr int kDefaultWatchPercentWidth = 80;
struct WatchList {
  std::vector<std::string> expressions;
  int percentWidth = kDefaultWatchPercentWidth;
};

// The breakpoints of one analysis kind ("Breakpoint" sections): the texts
// and their check flags (non-zero: checked), of one length once a file is
// read.
struct BreakpointList {
  std::vector<std::string> texts;
  std::vector<std::uint8_t> checks;
};

// The plot of one analysis kind ("TRANSIENT", "AC", "DC" sections).
struct PlotSettings {
  std::string title;
  int autoTitle = 1;
  int gridWeight = 1;
  int gridPattern = 0;
};

// The analysis window ("Analysis" section, and the analysis rows of the 5.20
// "FontAndColor" and "Window Placement" sections).
struct AnalysisWindowSettings {
  WindowPlacement placement;
  WindowPlacement probePlacement;
  // Left, center, right; "\n" (backslash, n) breaks a line.
  std::array<std::string, 3> numOutHeaders{"", "$QV\\n$user\\n$company\\n$Analysis of $name\\n", ""};
  int numOutDelimiter = 9;
  FontSpec textFont;
  int gridColour = 7;
  int graphBackground = 15;
  FontSpec objectDefaultFont;
  int windowBackground = 15;
  FontSpec numOutFont;
  int selectColour = 9;
  int selectBoxColour = 0;
  int cursorPrimary = 12;
  int cursorSecondary = 10;
  int trackerIntercept = 1;
  int trackerMouse = 1;
  int trackerCursor = 1;
  FontSpec trackerForeground;
  int trackerBackground = 15;
  FontSpec dataPointLabels;
  int dataPointLabelsBackground = 15;
  int animateWait = 0;
  int animateWaitTime = 0;
  int sameYScales = 0;
  Rect thumbNail;
  std::array<int, 3> saveForFuture{};
  std::array<int, 3> reduceDisplay{};
  std::array<int, 3> reduceSave{};
  std::array<std::int32_t, 3> printPreviewOn{};
  std::array<std::array<double, 4>, 3> printPreviewArea{};
};

class AnalysisState {
 public:
  AnalysisState();
  // Back to a fresh state (as before a circuit file is read into it).
  void Clear();
  // The limit text of a kind by its key ("TRange", "NInput", "I1", ...);
  // empty when the kind has no such key.
  std::string& LimitText(int kind, std::string_view key);

  std::array<AnalysisKindState, 3> kinds;
  std::array<DspSettings, 2> dsp;  // transient, AC
  TransferFunctionSettings transferFunction;
  SensitivitySettings sensitivity;
  std::array<OptimizerSettings, 3> optimizer;
  NumberFormat optimizerFormat;  // of every value the optimizer shows
  std::array<PlotSettings, 3> plots;
  AnalysisWindowSettings window;
  std::array<WatchList, 3> watch;
  NumberFormat watchFormat;  // of every watch value, whatever the kind
  std::array<BreakpointList, 3> breakpoints;
};

// The limit-text keys of a kind, in file order.
const std::vector<std::string_view>& LimitKeys(int kind);
