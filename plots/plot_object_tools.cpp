#include "plots/plot_object_tools.h"

#include <algorithm>

#include "plots/plot_mouse.h"

namespace {

bool Intersect(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

void SetSelected(PlotObject& object, bool selected) {
  if (selected) {
    object.style.state |= kStateSelected;
  } else {
    object.style.state &= static_cast<std::uint8_t>(~kStateSelected);
  }
}

}  // namespace

std::vector<PlotObject>& PlotObjectClipboard() {
  static std::vector<PlotObject> clipboard;
  return clipboard;
}

bool SelectPlotObjectsInRect(DrawContext& dc, const PlotObjectFrame& frame, std::vector<PlotObject>& objects,
                             const PlotObjectPaint& paint, const Rect& box, int flags) {
  const Rect grown{box.left, box.top, box.right + 1, box.bottom + 1};
  bool changed = false;
  for (PlotObject& object : objects) {
    if (object.analysis != paint.analysisKind + 1 || object.Orphaned()) continue;
    Rect r = PlotObjectBounds(dc, frame, object, paint);
    if (r.right < r.left) continue;
    if (r.right - r.left < 4 || r.bottom - r.top < 4) r = {r.left - 4, r.top - 4, r.right + 4, r.bottom + 4};
    const bool was = object.Selected();
    bool now = was;
    if (Intersect(r, grown)) {
      if (flags & kBoxSelect) now = true;
      if (flags & kBoxToggle) now = !now;
    } else if (!(flags & kBoxToggle)) {
      now = false;
    }
    SetSelected(object, now);
    changed = changed || now != was;
  }
  return changed;
}

bool PlotObjectTools::Deselect() {
  bool changed = false;
  for (PlotObject& object : objects_.list) {
    changed = changed || object.Selected();
    SetSelected(object, false);
  }
  return changed;
}

void PlotObjectTools::SelectObjectsAt(int keyFlags, Point point) {
  int hit = -1;
  host_.measure([&](DrawContext& dc) {
    hit = PlotObjectAt(dc, host_.frame(), objects_.list, host_.paint(), {point.x, point.y});
  });
  const bool toggle = (keyFlags & kPlotMouseShift) != 0;
  bool changed = toggle ? false : Deselect();
  if (hit >= 0) {
    PlotObject& object = objects_.list[static_cast<std::size_t>(hit)];
    SetSelected(object, toggle ? !object.Selected() : true);
    changed = true;
  }
  if (changed) host_.repaint();
}

bool PlotObjectTools::AnySelected() const {
  return std::any_of(objects_.list.begin(), objects_.list.end(),
                     [this](const PlotObject& object) { return Ours(object) && object.Selected(); });
}

void PlotObjectTools::Changed() {
  objects_.Changed();
  host_.repaint();
}

void PlotObjectTools::Copy() {
  std::vector<PlotObject>& clipboard = PlotObjectClipboard();
  clipboard.clear();
  for (const PlotObject& object : objects_.list)
    if (Ours(object) && object.Selected()) clipboard.push_back(object);
}

void PlotObjectTools::Cut() {
  if (!AnySelected()) return;
  objects_.SaveUndo(undo_, "Cut");
  Copy();
  std::erase_if(objects_.list, [this](const PlotObject& object) { return Ours(object) && object.Selected(); });
  Changed();
}

void PlotObjectTools::Clear() {
  if (!AnySelected()) return;
  objects_.SaveUndo(undo_, "Clear");
  std::erase_if(objects_.list, [this](const PlotObject& object) { return Ours(object) && object.Selected(); });
  Changed();
}

// The pasted objects keep their data points and become this kind's, each
// selected, at the head of the list.
void PlotObjectTools::Paste() {
  if (!ClipboardHolds()) return;
  objects_.SaveUndo(undo_, "Paste");
  Deselect();
  std::vector<PlotObject> pasted = PlotObjectClipboard();
  for (PlotObject& object : pasted) {
    object.analysis = Kind() + 1;
    SetSelected(object, true);
  }
  objects_.list.insert(objects_.list.begin(), pasted.begin(), pasted.end());
  Changed();
}

void PlotObjectTools::SelectAll() {
  for (PlotObject& object : objects_.list)
    if (Ours(object)) SetSelected(object, true);
  host_.repaint();
}
