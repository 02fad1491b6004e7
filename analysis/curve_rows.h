#pragma once
// The curve rows of each analysis kind: their storage, the default styles new
// rows receive, the rows of a new document, and the rules that decide whether
// a row is plotted. A row's colours live in their own fields, never in its
// option bits, so no colour slot can switch an option on.

#include <array>
#include <string>
#include <vector>

#include "circuit/analysis_state.h"
#include "core/curve_style.h"

struct PlotGroup;

inline constexpr int kCurveStyleDefaults = 10;
// The option bits of a row.
inline constexpr int kRowOutput = 0x20;
inline constexpr int kRowLinearX = 0x40;
inline constexpr int kRowLinearY = 0x80;
inline constexpr int kRowOptionBits = kRowOutput | kRowLinearX | kRowLinearY;

// The preference values that new rows take: the ten analysis-plot and the ten
// performance-plot default styles, the slope method, and the value and slope
// formats per axis (X, Y). The shell keeps them in its preferences and copies
// them here; the defaults are the preferences' reset values.
struct CurveRowPreferences {
  CurveRowPreferences();
  std::array<CurveStyle, kCurveStyleDefaults> analysisStyles;
  std::array<CurveStyle, kCurveStyleDefaults> performanceStyles;
  int slopeMethod = 0;
  std::array<std::string, 2> valueFormats{"3", "3"};
  std::array<std::string, 2> slopeFormats{"3", "3"};
};
CurveRowPreferences& CurveRowDefaults();

// Sets the kind's row count: rows beyond it are dropped, new rows are empty
// (InitCurveRow). 0, or 15002 when the rows cannot grow (they are unchanged).
int ResizeCurveRows(AnalysisState& state, int kind, int count);
// Removes the row and moves the later ones up; nothing for a row outside.
void RemoveCurveRow(AnalysisState& state, int kind, int index);
void InitCurveRow(CurveRow& row);
void FreeAllCurveRows(AnalysisState& state);

// The row's style from analysis default (index mod 10), its slope method
// from the preferences.
void ApplyDefaultCurveRowStyle(CurveRow& row, int index);
void SetAnalysisCurveStyle(CurveStyle& style, int index);
// A performance-plot default, with reserved word and rainbow 0.
void SetDefaultCurveStyle(CurveStyle& style, int index);
CurveStyle CurveRowStyle(const CurveRow& row);
void SetCurveRowStyle(CurveRow& row, const CurveStyle& style);

// Empty value and slope formats receive the preference defaults; true when
// one did.
bool FillCurveRowFormats(CurveRow& row);

// The smallest positive AliasID no row of the kind has.
int NextFreeAliasId(const AnalysisState& state, int kind);

// The three rows per kind of a new document.
void InitNewDocumentCurveRows(AnalysisState& state);
// The axes of a kind's new rows: a linear Y, and a linear X but in AC, whose
// frequencies go on a logarithmic axis.
int DefaultCurveRowOptions(int kind);

// The row's plot group 1..9; 0 when the row is not plotted (no digit, or "0").
int CurveRowPlotGroup(const CurveRow& row);
// The row is plotted or goes into the numeric output.
bool IsCurveRowUsed(const CurveRow& row);

// The group's axis range (0 X, 1 Y) written back into its curve row of the
// kind: "%.6g" of the maximum, ",%.6g" of a non-zero minimum, the grid step
// "%g" (empty when 0); exponents trimmed. Nothing for a group without a row.
void SetCurveRowRangeFromPlotGroup(AnalysisState& state, int kind, const PlotGroup& group, int axis);
