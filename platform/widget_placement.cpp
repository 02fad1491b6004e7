/*
 * Converts between a widget's geometry and a placement record; a maximized widget gives the
 * rectangle it would return to.
 */
#include "platform/widget_placement.h"

WindowPlacement PlacementOf(const QWidget& widget) {
  WindowPlacement placement;
  placement.length = WindowPlacement::kRecordLength;
  placement.showCommand = widget.isMaximized() ? kShowMaximized : kShowNormal;
  const QRect normal = widget.isMaximized() ? widget.normalGeometry() : widget.geometry();
  // QRect::right() is left + width - 1, so left 100 and width 300 store 400, and ApplyPlacement
  // gets 300 back.
  placement.normal = {normal.left(), normal.top(), normal.right() + 1, normal.bottom() + 1};
  return placement;
}

void ApplyPlacement(QWidget& widget, const WindowPlacement& placement) {
  if (!placement.IsSaved() || placement.showCommand == kShowMaximized) {
    widget.showMaximized();
    return;
  }
  const Rect& r = placement.normal;
  widget.setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
  widget.showNormal();
}
