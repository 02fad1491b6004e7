/*
 * Gates and carries out the mode and cursor-jump commands of a plot view. Mode changes end in the
 * view, while a jump enters Cursor mode through the same mode command, records itself in the view
 * state and then sends the tools a cursor key. Run state and preferences are globals, looked up at
 * each call.
 */
#include "plots/plot_modes.h"

#include <algorithm>

#include "analysis/run_state.h"
#include "shell/preference_values.h"

namespace {

constexpr int kModeHorizontalMeasure = 17579;
constexpr int kModeTag = 17581;

bool RunBlocks() { return AnalysisRun.Running != 0 && AnalysisRun.Paused == 0; }

}  // namespace

bool PlotModeEnabled(const DocumentView& view, int mode, bool dataReady) {
  if (!dataReady || RunBlocks()) return false;
  return std::find(view.modeList.begin(), view.modeList.end(), mode) != view.modeList.end();
}

void PlotModeCommand(DocumentView& view, int mode, bool dataReady) {
  if (mode == kModeCursor && !dataReady) return;
  // Scale, Cursor and modes 17579 to 17581 are set directly; other modes are left to the view's
  // own handler.
  const bool own = mode == kModeScale || mode == kModeCursor || (mode >= kModeHorizontalMeasure && mode <= kModeTag);
  if (own) {
    view.SetMode(mode);
  } else {
    view.OnModeCommand(mode);
  }
}

bool IsJumpCommand(int command) {
  // The bottom and top jumps, 18685 and 18686, lie beyond the range's end at 18678, so they are
  // tested singly.
  return (command >= kJumpNextDataPoint && command <= kLastJumpCommand) || command == kJumpBottom ||
         command == kJumpTop;
}

void PlotJumpCommand(DocumentView& view, PlotViewState& state, PlotTools& tools, int command, bool dataReady) {
  if (!dataReady || !IsJumpCommand(command)) return;
  if (view.Mode() != kModeCursor) PlotModeCommand(view, kModeCursor, dataReady);
  state.jumpMode = command;
  const int key = command == kJumpBottom || command == kJumpTop ? 0 : state.lastCursorKey;
  tools.CursorKey(key, state.lastMovedCursor);
}

bool AlignZEnabled(const DocumentView& view) { return view.Mode() == kModeCursor && view.Type() != kHistogramView; }

void ToggleAlignZ(const DocumentView& view, PlotTools& tools) {
  Prefs().alignZ = Prefs().alignZ != 0 ? 0 : 1;
  // Switching on in Cursor mode aligns the cursors at once; switching off leaves them where they
  // are.
  if (Prefs().alignZ != 0 && view.Mode() == kModeCursor) tools.AlignCursorRuns();
}
