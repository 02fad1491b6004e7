#pragma once
// The program's general options: warnings, auto-save, analysis aids,
// status-bar panes, numeric formats, the display defaults of colours, fonts
// and curve styles for new windows, and the custom colours of the colour
// dialog; their defaults and the "Preferences" section of the preferences
// file. The option bit word is core's OptionBits, the calculator's format
// lives with the calculator and the convergence aids with the transient run.

#include <array>
#include <string_view>

#include "core/curve_style.h"
#include "core/font_record.h"
#include "core/number_format.h"
#include "core/window_placement.h"

class SectionFile;

// Bits of "Operational Options" (OptionBits) beyond those core names.
constexpr int kDefaultOperationalOptions = 0xc241;
constexpr int kOptionOldFileWarning = 0x2;
constexpr int kOptionOldQuitWarning = 0x4;

constexpr int kDefaultAttributeCount = 70;
constexpr int kCurveStyleCount = 10;
constexpr int kCustomColorCount = 16;

// The number formats of one plot kind: the scale and the value format of each
// axis (X, Y and, for 3D plots, Z) and the slope calculation.
struct PlotFormats {
  std::array<NumberFormat, 3> scale;
  std::array<NumberFormat, 3> value;
  int slope = 0;
  int sameYScales = 1;
  std::uint8_t gridWeight = 1;
  std::uint8_t gridPattern = 2;  // "Dot"
};

struct Preferences {
  WindowPlacement mainWindowPlacement;
  int quitWarning = 1;
  int fileWarning = 1;
  int componentCursor = 1;
  int autoSave = 0;
  int autoSaveEvery = 0;
  int autoSaveMinutes = 10;
  double warningTime = 3;
  int addDcPathToGround = 0;
  int checkDcPathToGround = 1;
  int selectWaveformColor = 1;
  int showSlider = 0;
  int blockSelect = 1;
  int addOpampPowerSupplies = 1;
  int analysisProgressBar = 0;
  int analysisOnTop = 1;
  int statusBar = 1;
  int statusBarShowTime = 0;
  int statusBarTrack = 1;
  int attributeStatusBar = 1;
  int numberOfGrids = 5;
  int opampPowerWarning = 1;
  int addDcPathWarning = 1;
  int nodeRecalc = 1000000;
  int alignZ = 1;
  int alignCursors = 0;
  NumberFormat tagFormat;
  NumberFormat nodeVoltageFormat;
  NumberFormat operatingPointFormat;
  NumberFormat optimizeFormat;
  NumberFormat watchFormat;
  NumberFormat pathDelayFormat;
  NumberFormat formulaFormat;
  PlotFormats g2d;
  PlotFormats pfm;
  PlotFormats g3d;
  std::array<FontSpec, kDefaultAttributeCount> attributes{};
  std::array<CurveStyle, kCurveStyleCount> g2dCurves{};
  std::array<CurveStyle, kCurveStyleCount> pfmCurves{};
  int patchColorScheme = 1;
  std::array<int, kCustomColorCount> customColors{};
  // The status bar's visibility at start, copied from "Status Bar" on reading.
  int statusBarAtStart = 1;
};

Preferences& Prefs();

// The name of default attribute i (0-69), "Status Bar Text" to "PFM Track
// Color Back".
std::string_view DefaultAttributeName(int i);
// The preferred font and colour of a default attribute by its name (the first
// one for a name that is none).
const FontSpec& DefaultAttributeFont(std::string_view name);
// The same record to edit (the defaults sheet's pages).
FontSpec& DefaultAttribute(std::string_view name);
// The six patch colour schemes of 3D plots, by index.
std::string_view PatchColorSchemeName(int i);

// The point size that new fonts default to, 7/10 of the system font's height,
// and the default font height of that size; set at start-up.
int DefaultPointSize();
void SetDefaultFontSizes(int systemFontHeight);

void ResetOperationalDefaults();
void ResetWarnings();
void ResetAnalysisPlotDefaults();
void ResetPerformancePlotDefaults();
void ResetDisplayDefaults();
void SetAllScaleFormats(std::string_view spec);
void SetValueFormats(int firstAxis, int lastAxis, std::string_view spec);

// The "Preferences" section in both directions; returns the stream's status.
int TransferPreferencesSection(SectionFile& file);
