/*
 * Connects a plot window's commands to the objects that carry them out. Each entry in the command
 * table joins a range of ids with an enabled test, an action and, for some, a test for the check
 * mark. The functions run long after registration, so the display, mouse, scale tools, cursors,
 * plot and view they refer to must live as long as the table uses them. Whether data is ready is
 * asked anew at each call.
 */
#include "plots/qt/plot_view_commands.h"

#include <utility>

#include "analysis/analysis_view.h"
#include "plots/plot_display.h"
#include "plots/plot_modes.h"
#include "plots/plot_mouse.h"
#include "plots/plot_scale_tools.h"
#include "plots/plot_zoom.h"
#include "plots/qt/go_to_sheet.h"
#include "plots/qt/performance_sheet.h"
#include "plots/qt/plot_widget.h"
#include "shell/command_ids.h"
#include "shell/preference_values.h"
#include "shell/qt/framed_view.h"
#include "shell/qt/main_frame.h"

namespace {

// The two group commands, like the two zoom commands below, are registered as one range from first
// to last, so their ids must stay adjacent and in this order.
constexpr int kPreviousGroupCommand = 768;
constexpr int kNextGroupCommand = 769;
constexpr int kZoomInCommand = 17504;
constexpr int kZoomOutCommand = 17505;
constexpr int kRestoreLimitsCommand = 17632;  // Ctrl+Home
constexpr int kSameYScalesCommand = 17189;

}  // namespace

// The Go To sheets measure in Cursor mode (Go To Branch keeps the mode).
void ShowGoToSheet(FramedView& window, PlotCursors& cursors, AnalysisView& view, PlotWidget& plot, int command) {
  // The plot is repainted here only if the mode really changes, so that it already shows Cursor
  // mode behind the modal sheet.
  if (window.Mode() != kModeCursor && command != cmd::kGoToBranch) {
    window.SetMode(kModeCursor);
    plot.Repaint();
  }
  if (command == cmd::kGoToPerformance) {
    CGoToPerformanceSheet sheet(&cursors, view, MainFrame());
    sheet.DoModal();
    return;
  }
  CGoToSheet sheet(cursors, view, command, MainFrame());
  sheet.DoModal();
}

void DisplayCursorSurface::DrawCursors(bool show, int plotNumber) { display_.DrawCursors(view_, show, plotNumber); }

// There is no layout before the display has been laid out, so callers must be ready for null.
const PlotLayout* DisplayCursorSurface::Layout() const { return display_.LaidOut() ? &display_.Layout() : nullptr; }

// The modes and cursor jumps follow the plot's rules; the previous and next
// group commands step the selection round.
void RegisterPlotViewCommands(const PlotViewCommandParts& parts) {
  // These references name the objects themselves. The functions below can then capture them
  // without depending on parts, which may be gone once this call returns; ready is copied for the
  // same reason.
  FramedView& window = parts.window;
  PlotDisplay& display = parts.display;
  PlotMouse& mouse = parts.mouse;
  PlotScaleTools& scale = parts.scale;
  PlotCursors& cursors = parts.cursors;
  PlotWidget& plot = parts.plot;
  AnalysisView& view = parts.view;
  const std::function<bool()> ready = parts.dataReady;
  CommandTable& table = window.ViewCommands();
  table.Register(
      kModeSelect, kLastModeCommand, [&window, ready](int id) { return PlotModeEnabled(window, id, ready()); },
      [&window, ready](int id) { PlotModeCommand(window, id, ready()); }, [&window](int id) { return window.Mode() == id; });
  // The jump commands occupy two separate id ranges with the same behaviour, so one loop registers
  // both. The check mark stands at the jump mode last kept in the display's state.
  for (const auto& [first, last] : {std::pair{kJumpNextDataPoint, kLastJumpCommand}, std::pair{kJumpBottom, kJumpTop}})
    table.Register(
        first, last, [ready](int) { return ready(); },
        [&window, &display, &mouse, ready](int id) { PlotJumpCommand(window, display.state, mouse.Tools(), id, ready()); },
        [&display](int id) { return display.state.jumpMode == id; });
  // The check mark comes from the preferences and not from this window, so every window that
  // registers the command shows the same setting.
  table.Register(
      kAlignZCommand, [&window](int) { return AlignZEnabled(window); },
      [&window, &mouse](int) { ToggleAlignZ(window, mouse.Tools()); }, [](int) { return Prefs().alignZ != 0; });
  // The refusal is asked first, so data readiness is not even looked at while the scale commands
  // are refused.
  const auto scaleAllowed = [ready, refused = parts.scaleRefused](int) { return !refused() && ready(); };
  // One action serves both ids: the zoom in command passes true, zoom out passes false.
  table.Register(kZoomInCommand, kZoomOutCommand, scaleAllowed, [&scale](int id) { scale.Zoom(id == kZoomInCommand); });
  table.Register(kPanLeft, kPanDown, scaleAllowed, [&scale](int id) { scale.Pan(id); });
  table.Register(kRestoreLimitsCommand, [ready](int) { return ready(); }, [&scale](int) { scale.RestoreLimits(); });
  table.Register(
      kSameYScalesCommand, AlwaysEnabled, [&scale](int) { scale.ToggleCommonYScale(); },
      [&display](int) { return display.commonYScale; });
  // Normalize works on the selected curve from Cursor mode, and gives a
  // normalized curve back from any mode.
  const auto normalizable = [&window, &cursors, ready](int) {
    // The selected curve is asked for only once data is ready. In Select mode an analog curve with
    // factor 0 leaves the command disabled, while one with factor 2 enables it so that it can be
    // given back; a digital curve never does.
    const PlotGroup* curve = ready() ? cursors.SelectedCurve() : nullptr;
    return curve != nullptr && !curve->Digital && (window.Mode() == kModeCursor || curve->NormalizeFactor != 0);
  };
  table.Register(
      cmd::kNormalize, normalizable,
      [&cursors, &display, &view, &plot](int) {
        // If nothing was normalized the scales stay as they are. Otherwise the area is scaled to
        // the new values before the repaint, which would else draw them on the old scale.
        if (!cursors.NormalizeSelected()) return;
        display.AutoScaleSelectedArea(view);
        plot.Repaint();
      },
      [&cursors](int) {
        const PlotGroup* curve = cursors.SelectedCurve();
        return curve != nullptr && curve->NormalizeFactor != 0;
      });
  table.Register(
      kFirstCursorArrow, kLastCursorArrow, [ready](int) { return ready(); },
      [&cursors](int id) { cursors.CursorArrowCommand(id); });
  table.Register(kPreviousGroupCommand, kNextGroupCommand, [ready](int) { return ready(); }, [&display, &plot, &view](int id) {
    // With group 2 selected, Next asks for 3 and Previous for 1. The number is not limited here:
    // SelectPlotGroup receives the plotted count along with it, and the plot is repainted only if
    // it returns true.
    const int step = id == kNextGroupCommand ? 1 : -1;
    if (SelectPlotGroup(display.state, display.state.selectedGroup + step, view.plottedCount)) plot.Repaint();
  });
  // Go To Branch needs a second run to go to.
  for (const int id : {cmd::kGoToX, cmd::kGoToY, cmd::kGoToPerformance, cmd::kGoToBranch})
    table.Register(
        id, [ready, &view](int command) { return ready() && (command != cmd::kGoToBranch || view.RunCount() >= 2); },
        [&window, &cursors, &view, &plot](int command) { ShowGoToSheet(window, cursors, view, plot, command); });
}
