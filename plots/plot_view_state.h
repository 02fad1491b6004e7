#pragma once
// The state of a 2D analysis plot view besides its data: the look it takes
// from its document's saved plot of the analysis kind when its window opens
// and gives back when the window closes (title text, automatic title, grid
// line width and pattern), the selected plot group, and where the cursor
// jumps (the jump command, the last cursor key and the last moved cursor).

#include <array>
#include <string>

#include "shell/draw_context.h"

class AnalysisState;
struct PlotSettings;

inline constexpr int kJumpNextDataPoint = 18670;
inline constexpr int kCursorKeyRight = 761;

struct PlotViewState {
  std::string title;  // with its macros; shown when autoTitle is 0
  int autoTitle = 1;
  int gridWidth = 1;
  int gridPattern = 2;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
  int selectedGroup = 0;
  int jumpMode = kJumpNextDataPoint;
  int lastCursorKey = kCursorKeyRight;
  int lastMovedCursor = 0;
  // Per analysis kind: the properties sheet's range edits go back to the
  // curve rows (else they last until the next run).
  std::array<int, 3> retainRangeEdits{};
};

// The window opens with the saved plot of its kind and gives it back when it
// closes; the next window of that kind starts where this one ended.
void TakeSavedPlot(const PlotSettings& saved, PlotViewState& state);
void StoreSavedPlot(const PlotViewState& state, PlotSettings& saved);

// A document made afresh (not read from a circuit file): its plots take the
// program's default grid style and Same Y Scales, its watch values the
// program's watch format, and each analysis kind its
// three default curve rows, which a run fills with the circuit's nodes.
void TakeNewDocumentDefaults(AnalysisState& analysis);

// A run starts jumping from the next simulation data point with the right
// cursor key on the left cursor.
void ResetCursorJump(PlotViewState& state);

// The pen style of a stored line pattern; an unknown pattern draws solid.
PenStyle PenStyleOfPattern(int pattern);

// Makes index the selected group of count (wrapping around at both ends);
// true when the selection changed.
bool SelectPlotGroup(PlotViewState& state, int index, int count);
