// The paint entry points of the circuit view: the window's paint, one pane,
// and the redraw request with its flag bits.

#include "analysis/analysis_kind.h"
#include "circuit/component_editor_state.h"
#include "circuit/node_numbering.h"
#include "circuit/wire_normalise.h"
#include "schematic/cir_draw.h"
#include "shell/draw_context.h"

namespace {

// The comparisons are strict, so rectangles that share just an edge do not meet: one ending at 10
// and one starting at 10 give false.
bool Meets(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// Draws over whatever is there. The callers fill the background first when they want a clean pane.
void CCirDraw::PaintPane(DrawContext& context, int pane, const Rect& update) {
  PaneContext pc;
  pc.Init(context, *this, pane);
  pc.paintRect = update;
  PaintCircuit(pc);
}

void CCirDraw::OnPaint(DrawContext& context, const Rect& update) {
  // The component editor may free or move the entries that parts point at.
  if (!host_ || IsComponentEditorOpen()) return;
  // A window paint must show everything in the update area, so lists narrowed by an earlier
  // partial redraw are dropped first.
  ResetPaintLists();
  // Stale node numbers are brought up to date before any pane shows them, but not while an
  // analysis runs, when the numbering is left alone.
  if (CurrentAnalysisKind == kNoAnalysis && circuit_.nodesStale) UpdateCircuitNodes(circuit_, false);
  if (paneBeingScrolled < 0) DrawSplitters(context);
  const bool crossHairShown = crossHair.left != crossHair.right;
  bool crossHairPainted = false;
  for (int pane = 0; pane < kPaneCount; ++pane) {
    const Rect rect = GetPaneRect(pane);
    if (IsEmptyRect(rect)) continue;
    if (Meets(rect, update) && !IsTextPane(pane)) {
      context.FillRect(rect, SlotBrush(circuit_.appearance.windowBackground));
      PaintPane(context, pane, update);
      crossHairPainted |= pane == crossHair.pane;
    }
    if (paneBeingScrolled < 0) DrawSizeBox(context, pane);
  }
  crossHair.blocked = false;
  // The paint covered the cross-hair's lines: they are drawn again on top.
  if (crossHairShown && crossHairPainted) {
    const Point at = crossHair.client;
    // Equal left and right is the state this method reads as no cross-hair shown. Setting it first
    // marks the old lines as gone, since the background fill has already covered them.
    crossHair.left = crossHair.right;
    DrawCrossHair(context, &at, false);
  }
}

void CCirDraw::RepaintPane(int pane) {
  if (!host_ || IsTextPane(pane)) return;
  const Rect rect = GetPaneRect(pane);
  if (IsEmptyRect(rect)) return;
  // Without a context nothing is drawn and there is nothing to release, yet the tab bar is still
  // invalidated below.
  if (DrawContext* context = host_->AcquireDrawContext()) {
    context->FillRect(rect, SlotBrush(circuit_.appearance.windowBackground));
    PaintPane(*context, pane, rect);
    host_->ReleaseDrawContext();
  }
  host_->InvalidateTabBar(pane);
}

void CCirDraw::Redraw(int flags) {
  if (!host_) return;
  if ((flags & kRedrawNormaliseWires) != 0) MarkWiresDirty(circuit_);
  const bool takesContext = (flags & (kRedrawLayout | kRedrawErase | kRedrawPaint)) != 0;
  const bool hidesCrossHair = takesContext && (flags & kRedrawKeepCrossHair) == 0;
  // The cross-hair is suspended before the context is acquired and resumed after it is released,
  // so its lines are not on the screen while the panes are painted.
  if (hidesCrossHair) SuspendCrossHair(true);
  DrawContext* context = takesContext ? host_->AcquireDrawContext() : nullptr;
  if ((flags & kRedrawLayout) != 0) {
    const bool printedFrame = circuit_.titleBlock.border != 0 || circuit_.titleBlock.shown != 0;
    // A frame or title block depends on the extents of the drawing. When these have changed, a
    // whole-document redraw also erases and loses its selected or unselected restriction, as the
    // old frame would otherwise stay visible.
    if (printedFrame && paintPass == kPassNormal && selectionFilter != kFilterSelected &&
        (flags & kRedrawWholeDocument) != 0 && extentsChanged) {
      extentsChanged = false;
      flags = (flags & ~(kRedrawSelectedOnly | kRedrawUnselectedOnly)) | kRedrawErase;
    }
    paintPass = kPassNormal;
    if (CurrentAnalysisKind == kNoAnalysis && circuit_.nodesStale) {
      // The old marks are painted out before renumbering, while the old numbers are still there to
      // be drawn over. Renumbering can touch any object, so the redraw is then widened to the
      // whole document.
      if (context) EraseNodeMarks(*context);
      UpdateCircuitNodes(circuit_, false);
      flags = (flags & ~(kRedrawSelectedOnly | kRedrawUnselectedOnly)) | kRedrawWholeDocument;
    }
  }
  if ((flags & kRedrawDynamicDc) != 0 || rerunDynamicDc) {
    // The request is cleared before the hook runs, so a Redraw made from inside it does not find
    // the same request pending.
    rerunDynamicDc = false;
    Hooks().RunDynamicDc(*this, 0);
  }
  // The order matters: the lists are reset first and narrowed afterwards, so a whole-document flag
  // together with a filter flag still ends up filtered.
  if ((flags & kRedrawWholeDocument) != 0) ResetPaintLists();
  if ((flags & kRedrawNoObjects) != 0) SetPaintLists(nullptr, nullptr);
  if ((flags & kRedrawSelectedOnly) != 0) SetPaintFilter(1);
  if ((flags & kRedrawUnselectedOnly) != 0) SetPaintFilter(2);
  if (context && (flags & (kRedrawErase | kRedrawPaint)) != 0) {
    for (int pane = 0; pane < kPaneCount; ++pane) {
      const Rect rect = GetPaneRect(pane);
      if (IsEmptyRect(rect) || IsTextPane(pane)) continue;
      if ((flags & kRedrawErase) != 0) context->FillRect(rect, SlotBrush(circuit_.appearance.windowBackground));
      // Raised just around this pane's paint and lowered again, so later paints are not limited to
      // attribute text.
      attributeTextOnly = (flags & kRedrawAttributeTextOnly) != 0;
      if ((flags & kRedrawPaint) != 0) PaintPane(*context, pane, rect);
      attributeTextOnly = false;
    }
  }
  if ((flags & kRedrawWholeDocumentAfter) != 0) ResetPaintLists();
  // Replaces the partial filter set above once the panes are done, so it does not carry over into
  // the next paint.
  if ((flags & (kRedrawSelectedOnly | kRedrawUnselectedOnly)) != 0) SetPaintFilter(3);
  if (context) host_->ReleaseDrawContext();
  // The mouse move that resuming posts draws the lines again.
  if (hidesCrossHair) ResumeCrossHair();
}

// Runs the callback once for each visible drawing pane with a prepared context. The view's
// paintPass is switched for the duration and put back at the end, so the callback must not rely on
// it afterwards.
void CCirDraw::PaintDrawingPanes(DrawContext& context, int pass, const std::function<void(PaneContext&)>& paint) {
  const int kept = paintPass;
  paintPass = pass;
  for (int pane = 0; pane < kPaneCount; ++pane) {
    const Rect rect = GetPaneRect(pane);
    if (IsEmptyRect(rect) || IsTextPane(pane)) continue;
    PaneContext pc;
    pc.Init(context, *this, pane);
    pc.paintRect = rect;
    pc.pass = pass;
    if (pc.Apply(kApplyBefore)) {
      // Once Apply has taken effect, coordinates start at the pane's own corner: a pane from 100
      // to 400 is then painted as 0 to 300.
      pc.paintRect = {0, 0, rect.right - rect.left, rect.bottom - rect.top};
    }
    pc.SetVisibleFromPaint();
    pc.backgroundSlot = circuit_.appearance.windowBackground;
    paint(pc);
    pc.Apply(kApplyAfter);
  }
  paintPass = kept;
}

void CCirDraw::EraseNodeMarks(DrawContext& context) {
  PaintDrawingPanes(context, kPassErase, [this](PaneContext& pc) { DrawNodeMarks(pc); });
}

void CCirDraw::RepaintValues(DrawContext& context, int pass) {
  PaintDrawingPanes(context, pass, [this](PaneContext& pc) {
    if (valuePainter_ != nullptr) valuePainter_->PaintValues(*this, pc);
    DrawNodeMarks(pc);
  });
}

void CCirDraw::RedrawResultValues(bool refresh) {
  const bool shown = showCurrents || showPowers || showConditions || Shows(kShowNodeValues);
  // The redraw at the end paints without erasing, so the values on the screen are first drawn over
  // in the erase pass.
  if (refresh && shown && host_ != nullptr) {
    if (DrawContext* context = host_->AcquireDrawContext()) {
      valueRefresh = true;
      RepaintValues(*context, kPassErase);
      valueRefresh = false;
      host_->ReleaseDrawContext();
    }
  }
  Redraw(kRedrawPaint | kRedrawWholeDocument);
}

// Erases by drawing the body again in the background colour, which needs pc.backgroundSlot set
// beforehand, as PaintDrawingPanes does.
void CCirDraw::ErasePartShape(PaneContext& pc, const CircuitObject& part) {
  DrawPartBody(pc, part, pc.backgroundSlot, false);
}
