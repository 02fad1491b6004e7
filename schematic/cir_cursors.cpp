/*
 * Picks the cursor and the status prompt for a mouse position, and draws the cross-hair over the
 * drawing panes. The cross-hair is drawn in exclusive-or mode, so drawing the same lines again
 * removes them; crossHair therefore keeps the exact ends last drawn, and left equal to right means
 * that none is on the screen. MoveCrossHair erases the old lines before it draws at the new grid
 * point. Suspending and resuming nest through a counter, and nothing is drawn or erased while it
 * is above 0.
 */
#include "schematic/cir_cursors.h"

#include "analysis/analysis_kind.h"
#include "analysis/run_state.h"
#include "circuit/slider_range.h"
#include "schematic/cir_draw.h"
#include "shell/preference_values.h"

namespace {

struct ModeCursorRow {
  int mode;
  int cursor;
};

// Several modes may share a cursor, and a mode without a row gets the arrow from ModeCursorId.
constexpr ModeCursorRow kModeCursors[] = {
    {17561, kCursorSelect},  {17562, kCursorComponent}, {17563, kCursorText},        {17564, kCursorWire},
    {17565, kCursorDiagonalWire}, {17567, kCursorHelp}, {17568, kCursorLine},        {17569, kCursorEllipse},
    {17570, kCursorRectangle}, {17571, kCursorDiamond}, {17572, kCursorArc},         {17575, kCursorPie},
    {17576, kCursorFlag},    {17578, kCursorInfo},      {17579, kCursorMeasure},     {17580, kCursorMeasure},
    {17581, kCursorMeasure}, {17585, kCursorMeasure},   {17586, kCursorMeasure},     {17450, kCursorTextColour},
};

// The selection is one part whose value a slider sets.
bool OneSelectedPartHasSlider(const CircuitDocument& circuit) {
  // The search ends at the second selected object of whatever kind, so a part selected together
  // with a wire does not count.
  const CircuitObject* selected = nullptr;
  for (const CircuitObject& object : circuit.objects) {
    if (!object.Selected()) continue;
    if (selected != nullptr) return false;
    selected = &object;
  }
  return selected != nullptr && selected->IsPart() && HasSliderValue(selected->DeviceKindNumber());
}

// The slot of the cross-hair's exclusive-or pen.
int CrossHairSlot() { return ColorTable::Slot(64).rgb == ColorTable::Slot(0).rgb ? 15 : 64; }

}  // namespace

int ModeCursorId(int mode) {
  for (const ModeCursorRow& row : kModeCursors) {
    if (row.mode == mode) return row.cursor;
  }
  return kCursorArrow;
}

// The order of the tests decides: a run in progress hides everything else, and a splitter keeps
// its shape even during an analysis. Shift or Control shows the selection cursor ahead of the
// mode's own.
int CCirDraw::CursorForPoint(int flags, Point client) const {
  if (runInProgress) return kCursorWait;
  if (const int splitter = SplitterAtPoint(client)) return splitter;
  if (CurrentAnalysisKind != kNoAnalysis || PaneFromPoint(client) < 0) return kCursorArrow;
  if ((flags & (kMouseShift | kMouseControl)) != 0) return kCursorSelect;
  // The ghost outline follows the mouse in Component mode when it is drawn.
  if (Mode() == kModeComponent && Prefs().componentCursor != 0) return kCursorNone;
  return ModeCursorId(Mode());
}

// Returns 0 outside the panes. The text pane is tested before the probe, so a pending probe click
// changes the prompt over drawings only.
int CCirDraw::StatusPromptAt(Point client) const {
  constexpr int kPromptTextArea = 17886;
  constexpr int kPromptDrawing = 17887;
  constexpr int kPromptSplitter = 17889;
  constexpr int kPromptDynamicDc = 17900;
  constexpr int kPromptSliderKeys = 17901;
  constexpr int kPromptProbe = 17910;
  if (SplitterAtPoint(client) != 0) return kPromptSplitter;
  const int pane = PaneFromPoint(client);
  if (pane < 0) return 0;
  if (IsTextPane(pane)) return kPromptTextArea;
  if (probeClick) return kPromptProbe;
  if (AnalysisRun.DynamicDcMode == 0) return kPromptDrawing;
  return OneSelectedPartHasSlider(circuit_) ? kPromptSliderKeys : kPromptDynamicDc;
}

void CCirDraw::DrawCrossHair(DrawContext& context, const Point* point, bool erase) {
  // This also stops erasing, so the lines must be erased before the suspend count rises or the
  // display flag is cleared.
  if (crossHair.suspended > 0 || crossHair.blocked || !host_ || !Shows(kShowCrossHair)) return;
  const DrawPen pen = context.SelectPen(CrossHairSlot());
  const RasterOp op = context.SetRasterOp(RasterOp::kXor);
  if (erase) {
    // Erasing repeats the stored lines, not the pane's present rectangle, because exclusive-or
    // restores only the pixels it inverted before. The caller marks the lines as gone.
    if (crossHair.left != crossHair.right) {
      context.MoveTo(crossHair.left, crossHair.client.y);
      context.LineTo(crossHair.right, crossHair.client.y);
      context.MoveTo(crossHair.client.x, crossHair.top);
      context.LineTo(crossHair.client.x, crossHair.bottom);
    }
  } else if (point) {
    const int pane = PaneFromPoint(*point);
    if (pane >= 0 && !IsTextPane(pane)) {
      const Rect rect = GetPaneRect(pane);
      context.MoveTo(rect.left, point->y);
      context.LineTo(rect.right, point->y);
      context.MoveTo(point->x, rect.top);
      context.LineTo(point->x, rect.bottom);
      // The assignment replaces the whole record, so suspended and blocked are passed through to
      // survive it.
      crossHair = {crossHair.suspended, crossHair.blocked, pane, *point, rect.left, rect.right, rect.top, rect.bottom};
    }
  }
  context.SetRasterOp(op);
  context.SelectPen(pen);
}

void CCirDraw::EraseCrossHair() {
  if (!host_ || crossHair.left == crossHair.right) return;
  if (DrawContext* context = host_->AcquireDrawContext()) {
    DrawCrossHair(*context, nullptr, true);
    host_->ReleaseDrawContext();
  }
  // Marks the lines as gone; client and pane stay, so that ShowCrossHair can draw them again at
  // the same place.
  crossHair.left = crossHair.right;
}

void CCirDraw::MoveCrossHair(Point client) {
  if (crossHair.suspended > 0 || !host_ || !Shows(kShowCrossHair)) return;
  const int pane = PaneFromPoint(client);
  if (pane < 0 || IsTextPane(pane)) return;
  const Rect rect = GetPaneRect(pane);
  // Going to grid units and back snaps the point to the grid. The pane's corner is added again
  // afterwards because the result is relative to the pane.
  const Point grid = ClientToGrid(ToPaneClient(client, pane), pane);
  const Point pixel = GridToClient(grid, pane);
  const Point at{pixel.x + rect.left, pixel.y + rect.top};
  // Mouse movement that snaps to the same grid point ends here, which avoids erasing and redrawing
  // the same lines.
  if (crossHair.left != crossHair.right && at.x == crossHair.client.x && at.y == crossHair.client.y) return;
  EraseCrossHair();
  if (DrawContext* context = host_->AcquireDrawContext()) {
    DrawCrossHair(*context, &at, false);
    host_->ReleaseDrawContext();
  }
}

// Draws again at the last place, and only if nothing is drawn now: a second pass over visible
// lines would remove them.
void CCirDraw::ShowCrossHair() {
  if (!host_ || !Shows(kShowCrossHair) || crossHair.left != crossHair.right || crossHair.pane < 0) return;
  const Point at = crossHair.client;
  if (DrawContext* context = host_->AcquireDrawContext()) {
    DrawCrossHair(*context, &at, false);
    host_->ReleaseDrawContext();
  }
}

void CCirDraw::SuspendCrossHair(bool erase) {
  if (!Shows(kShowCrossHair)) return;
  if (crossHair.suspended == 0) {
    // Has to come before the count is raised, as DrawCrossHair does nothing while suspended.
    // Without erase the lines are merely forgotten, and their pixels stay until something repaints
    // them.
    if (erase) EraseCrossHair();
    crossHair.left = crossHair.right;
    crossHairWasSuspended_ = true;
  }
  ++crossHair.suspended;
}

void CCirDraw::ResumeCrossHair() {
  // A resume without a matching suspend is ignored, so the count never falls below 0 here.
  if (crossHair.suspended <= 0) return;
  if (--crossHair.suspended == 0 && crossHairWasSuspended_) {
    crossHairWasSuspended_ = false;
    // Only the outermost resume gets here. It draws no lines itself but sets the cursor to the
    // position it already has.
    if (host_) host_->MoveCursor(host_->CursorPosition());
  }
}

void CCirDraw::ResumeAllCrossHair() {
  while (crossHair.suspended > 0) ResumeCrossHair();
}
