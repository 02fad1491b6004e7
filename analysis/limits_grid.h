#pragma once
// The data side of the analysis limits window: what its cells store in the
// curve rows and show of them, adding and deleting rows, the option boxes of a
// row, the choice menus of the columns and the rules that enable fields. The
// window translates its events into these calls; every edit goes straight
// into the analysis state.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/analysis_state.h"

struct PlotGroup;

// The five cells of a row.
enum LimitsColumn : int { kCellPlotGroup = 0, kCellX = 1, kCellY = 2, kCellXRange = 3, kCellYRange = 4 };

inline constexpr int kLimitsPageRows = 9;
inline constexpr std::size_t kChoiceTextLimit = 48;

// Stores a cell's text: column 0 the plot group (one character, blanks
// trimmed), 1 and 2 the expressions, 3 and 4 a range split at top-level
// commas into range ("high,low"), grid and bold grid. True when a stored text
// changed.
bool SetCurveCell(CurveRow& row, int column, std::string_view text);
// What the cell shows: for the ranges "range,grid[,bold]" when a grid exists
// (a range without a comma first gets ",0").
std::string GetCurveCellText(const CurveRow& row, int column);

// A new row after row `after` (-1: at the front; past the end: at the end):
// a copy of the row before it keeping only the OUTPUT, LINEARX and LINEARY
// bits, with its index's default style, the default formats, a new AliasID
// and "Auto" for empty ranges. Its index, or -1 when the rows cannot grow.
int AddCurveRow(AnalysisState& state, int kind, int after);
// Removes the row unless it is the kind's only one; the plot groups that
// referred to it refer to none, those after it to the row before. True when
// the row was removed.
bool DeleteCurveRow(AnalysisState& state, int kind, int index, std::vector<PlotGroup>& groups);

// A click on an option box: LINEARX and LINEARY toggle for every row of the
// same plot group, OUTPUT for the row alone.
void ToggleCurveRowOption(AnalysisState& state, int kind, int index, int bit);
// Rectangular -> polar -> Smith -> rectangular, shared by every row of the
// same (non-empty) plot group.
void CycleChartType(AnalysisState& state, int kind, int index);

// The option boxes left of a row's cells, in this order (the chart type in
// AC only), and the one under x in a strip of boxes `boxWidth` wide; -1 none.
enum LimitsOptionBox : int { kBoxLinearX = 0, kBoxLinearY, kBoxColour, kBoxOutput, kBoxChartType };
int LimitsOptionBoxCount(int kind);
int LimitsOptionHitTest(int kind, int x, int boxWidth);
// A row whose chart is polar or Smith takes neither an X expression nor
// ranges: those cells are disabled.
bool CurveCellEnabled(const CurveRow& row, int column);

// The text the expand dialog gives a cell: its line breaks become blanks.
std::string ExpandedCellText(std::string text);

// The items of a column's choice menu.
std::vector<std::string> ChoiceMenuItems(const AnalysisState& state, int kind, int column);
// The text a chosen item puts into the cell: at most 48 characters, and
// nothing for a first item "None".
std::string ChoiceText(const std::vector<std::string>& items, std::size_t item);

// Enable rules of the window. The point count: some row has OUTPUT, or (AC)
// the point step is not Auto; in AC probe mode a List step disables it; in
// transient and DC probe mode it is left as it is (no value).
std::optional<bool> PointCountEnabled(const AnalysisKindState& state, int kind, bool probe);
// "Maximum Change %": only while the AC frequency step or the DC variable 1
// method is Auto.
bool MaxChangeEnabled(const AnalysisKindState& state, int kind);
// The DC temperature field: off while a swept variable is TEMP.
bool DcTemperatureEnabled(const AnalysisKindState& state);
// The DC variable 2 name and parameter: only while its method is not None.
bool DcVariable2Enabled(const AnalysisKindState& state);
// AC with state variables "Zero": the operating point is on and cannot be
// switched off.
bool AcOperatingPointForced(const AnalysisKindState& state);

// The grid's scroll range 0..rows-visible and the row the Up and Down keys
// move to (wrapping at both ends).
int LimitsScrollRange(int rowCount, int visibleRows);
int NextLimitsRow(int row, int rowCount, bool down);
