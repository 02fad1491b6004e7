// The splitters of the circuit view: where they and their split boxes are,
// which cursor a point gets, and how they are drawn.

#include "schematic/cir_draw.h"
#include "shell/draw_context.h"

namespace {

// Colour slots of the system's three-dimensional parts.
constexpr int kSlotButtonHighlight = 71;
constexpr int kSlotButtonFace = 69;
constexpr int kSlotButtonShadow = 70;
constexpr int kSlotWindowFrame = 68;
constexpr int kSlotSplitBox = 67;

// A split at 0 or at the full size leaves one pane there and counts as no split: for a size of
// 600, 1 to 599 are inside.
bool SplitInside(int split, int size) { return split > 0 && split < size; }

}  // namespace

// Gives the small box from which a new split is pulled. It exists while that direction is not
// split; in the other cases the result is false and the rectangle stays empty.
bool CCirDraw::GetSplitBox(char which, Rect& rect) const {
  rect = {};
  if (!host_) return false;
  const PaneGeometry g = Geometry();
  const int corner = CornerPane(g);
  if (corner < 0) return false;
  const Rect pane = PaneRect(g, corner);
  const int barRowTop = pane.bottom;
  const int barColumnLeft = pane.right;
  if (which == 'H') {
    const int h = EffectiveHorizontalSplit(g);
    if (SplitInside(h, g.clientHeight)) return false;
    // With the split at 0 the box sits at the top edge, otherwise just above the bottom of the
    // corner pane. The vertical split below does the same with left and right.
    const int top = h == 0 ? 0 : barRowTop - kSplitterWidth;
    rect = {barColumnLeft, top, barColumnLeft + g.barWidth, top + 4};
    return true;
  }
  const int v = EffectiveVerticalSplit(g);
  if (SplitInside(v, g.clientWidth)) return false;
  const int left = v == 0 ? 0 : barColumnLeft - kSplitterWidth;
  rect = {left, barRowTop, left + 4, barRowTop + g.barWidth};
  return true;
}

int CCirDraw::SplitterAtPoint(Point p) const {
  if (!host_) return 0;
  const PaneGeometry g = Geometry();
  const int v = EffectiveVerticalSplit(g);
  const int h = EffectiveHorizontalSplit(g);
  const bool vertical = SplitInside(v, g.clientWidth);
  const bool horizontal = SplitInside(h, g.clientHeight);
  // The crossing is tested first because both single splitters also pass through it. For v = 200
  // and h = 100 it reaches from 192 to 210 across and from 92 to 108 down.
  if (vertical && horizontal && p.x >= v - 8 && p.x <= v + 10 && p.y >= h - 8 && p.y <= h + 8) {
    return kCursorSplitBoth;
  }
  Rect box;
  // The two halves exclude each other: a splitter is there when the split is inside the window, a
  // split box when it is not. With h = 100 the splitter answers from 99 to 103.
  if ((horizontal && p.y >= h - 1 && p.y <= h + 3) || (GetSplitBox('H', box) && RectContains(box, p.x, p.y))) {
    return kCursorSplitHorizontal;
  }
  if ((vertical && p.x >= v - 1 && p.x <= v + 3) || (GetSplitBox('V', box) && RectContains(box, p.x, p.y))) {
    return kCursorSplitVertical;
  }
  return 0;
}

void CCirDraw::DrawSplitters(DrawContext& context) const {
  if (!host_) return;
  const PaneGeometry g = Geometry();
  constexpr int kSlots[] = {kSlotButtonHighlight, kSlotButtonFace, kSlotButtonFace, kSlotButtonShadow, kSlotWindowFrame};
  const DrawPen pen = context.State().pen;
  const int v = EffectiveVerticalSplit(g);
  const int h = EffectiveHorizontalSplit(g);
  // Each pass draws one line of the bar, from highlight over face to shadow and frame, which gives
  // the raised look. A split at 200 fills columns 200 to 204.
  for (int i = 0; i < 5; ++i) {
    context.SelectPen(kSlots[i]);
    if (SplitInside(v, g.clientWidth)) {
      context.MoveTo(v + i, 0);
      context.LineTo(v + i, g.clientHeight);
    }
    if (SplitInside(h, g.clientHeight)) {
      context.MoveTo(0, h + i);
      context.LineTo(g.clientWidth, h + i);
    }
  }
  context.SelectPen(kSlotWindowFrame);
  const DrawBrush brush = context.SelectBrush(kSlotSplitBox);
  for (char which : {'H', 'V'}) {
    Rect box;
    if (GetSplitBox(which, box)) context.Rectangle(box);
  }
  // Brush and pen go back to what the caller had selected, the pen having been read before the
  // first SelectPen.
  context.SelectBrush(brush);
  context.SelectPen(pen);
}

// Fills the corner where the two scroll bars meet, just outside the pane's lower right. The frame
// comes after the fill, which would otherwise cover it.
void CCirDraw::DrawSizeBox(DrawContext& context, int pane) const {
  const Rect rect = GetPaneRect(pane);
  if (IsEmptyRect(rect) || !host_) return;
  const int bar = host_->ScrollBarWidth();
  const Rect box{rect.right, rect.bottom, rect.right + bar, rect.bottom + bar};
  context.FillRect(box, SlotBrush(kSlotButtonFace));
  context.FrameRect(box, SlotBrush(kSlotWindowFrame));
}
