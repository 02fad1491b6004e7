#pragma once
// The mode and cursor-jump commands of a 2D plot view. A mode is offered
// when the plot has data, no run goes (a paused one does) and the view's
// tool bar has the mode; Cursor mode needs points to read. A jump command
// enters Cursor mode, becomes the jump mode and moves the last moved cursor
// with the last cursor key (the top and bottom jumps with none). AlignZ
// (keep both cursors on one run) is a preference the command toggles.

#include "plots/plot_tools.h"
#include "plots/plot_view_state.h"
#include "shell/document_view.h"

inline constexpr int kJumpBottom = 18685;
inline constexpr int kJumpTop = 18686;
inline constexpr int kLastJumpCommand = 18678;
inline constexpr int kAlignZCommand = 17193;

bool PlotModeEnabled(const DocumentView& view, int mode, bool dataReady);
void PlotModeCommand(DocumentView& view, int mode, bool dataReady);

bool IsJumpCommand(int command);
void PlotJumpCommand(DocumentView& view, PlotViewState& state, PlotTools& tools, int command, bool dataReady);

bool AlignZEnabled(const DocumentView& view);
void ToggleAlignZ(const DocumentView& view, PlotTools& tools);
