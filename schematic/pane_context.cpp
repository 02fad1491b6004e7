/*
 * Prepares one paint of a pane and converts between device pixels and logical units. Init fills
 * the record from the view and computes the visible area; Apply then sets up the context's clip
 * and mapping before drawing and removes them afterwards. The rectangle tests compare against the
 * clip rectangle, so it must be current before records are filtered with them.
 */
#include "schematic/pane_context.h"

#include <algorithm>

#include "schematic/cir_draw.h"
#include "schematic/zoom_factors.h"
#include "shell/draw_context.h"

namespace {

Rect Inflated(const Rect& rect, int by) { return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by}; }

}  // namespace

// Starts from a fresh record, so fixed extents, the paint rectangle and colour overrides have to
// be set after this call.
void PaneContext::Init(DrawContext& drawContext, CCirDraw& owner, int paneIndex) {
  *this = PaneContext{};
  context = &drawContext;
  deviceKind = drawContext.GetDeviceKind();
  pane = paneIndex;
  view = &owner;
  showPageOutlines = owner.Circuit().titleBlock.border != 0;
  showTitleBlock = owner.Circuit().titleBlock.shown != 0;
  objects = owner.PaintObjects();
  gridTexts = owner.PaintTexts();
  // A screen paint without a window has no pane to measure; zoom, scroll origin and rectangles
  // stay at their initial values.
  if (!owner.HasWindow() && deviceKind == kDrawScreen) return;
  page = owner.GetPanePage(paneIndex);
  if (deviceKind != kDrawMetafile) {
    const Point origin = owner.PaneOrigin(paneIndex);
    scrollX = origin.x;
    scrollY = origin.y;
  }
  paneRect = owner.GetPaneRect(paneIndex);
  zoom = deviceKind == kDrawMetafile ? 1.0 : owner.GetPaneScale(paneIndex);
  ComputeVisibleRect();
}

void PaneContext::ComputeVisibleRect() {
  const double z = UsableZoom(zoom);
  const Rect area{0, 0, paneRect.right - paneRect.left, paneRect.bottom - paneRect.top};
  // Zoom is logical units per pixel here: a pane 400 pixels wide at zoom 2 with scrollX 100 shows
  // 100 to 900, and the clip widened by 2 runs from 98 to 902.
  visible = {static_cast<int>(area.left * z + scrollX), static_cast<int>(area.top * z + scrollY),
             static_cast<int>(area.right * z + scrollX), static_cast<int>(area.bottom * z + scrollY)};
  clip = Inflated(visible, 2);
}

void PaneContext::SetVisibleFromPaint() {
  const double z = UsableZoom(zoom);
  visible = {static_cast<int>(paintRect.left * z + scrollX), static_cast<int>(paintRect.top * z + scrollY),
             static_cast<int>(paintRect.right * z + scrollX), static_cast<int>(paintRect.bottom * z + scrollY)};
  clip = Inflated(visible, 2);
}

bool PaneContext::IntersectsClip(const Rect& rect) const {
  // Corners may come in either order, as with a line drawn from right to left, so they are sorted
  // first.
  const int left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
  const int top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
  return left <= clip.right && right >= clip.left && top <= clip.bottom && bottom >= clip.top;
}

bool PaneContext::ClipContains(int x, int y) const {
  return x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
}

bool PaneContext::SetClip(int flags) {
  if ((flags & kApplyMapping) == 0) {
    context->ResetClip();
    return false;
  }
  const Rect rect = deviceKind == kDrawScreen ? paneRect : Rect{0, 0, paintRect.right, paintRect.bottom};
  if (rect.top == rect.bottom) return true;
  context->ClipToRect(rect);
  return false;
}

bool PaneContext::Apply(int flags) {
  const bool metafile = deviceKind == kDrawMetafile;
  paneRelative = deviceKind == kDrawScreen || metafile;
  if ((flags & kApplyMapping) == 0) {
    // Nothing is undone unless a mapping was set, which makes the closing call harmless after an
    // empty clip stopped the opening one.
    if (!mapped_) return paneRelative;
    mapped_ = false;
    if (!metafile && (flags & kApplyClip) != 0) SetClip(0);
    context->SetWindowExtent({1, 1});
    if (!metafile) context->SetViewportExtent({1, 1});
    if (paneRelative) {
      context->SetWindowOrigin({0, 0});
      context->SetViewportOrigin({0, 0});
    }
    if (!metafile) context->SetMapMode(MapMode::kText);
    return paneRelative;
  }
  // The clip is set ahead of the mapping because its rectangle is in device pixels. An empty one
  // returns before mapped_ is set.
  if (!metafile && (flags & kApplyClip) != 0 && SetClip(flags)) return paneRelative;
  mapped_ = true;
  // The mode comes before the extents, which the text mode would ignore.
  context->SetMapMode(MapMode::kAnisotropic);
  if (metafile) {
    const Rect& extent = view->PanePage(pane).contentsBounds;
    // contentsBounds is in grid units, hence the factor of eight.
    context->SetWindowExtent({(extent.right - extent.left) * 8, (extent.bottom - extent.top) * 8});
    context->SetWindowOrigin({extent.left * 8, extent.top * 8});
    return paneRelative;
  }
  int window = fixedWindowExtent;
  int viewport = fixedViewportExtent;
  if (!fixedExtents) {
    const ZoomExtents extents = ExtentsForZoom(zoom);
    window = extents.window;
    viewport = extents.viewport;
  }
  // Equal extents on both axes keep the drawing's proportions.
  context->SetWindowExtent({window, window});
  context->SetViewportExtent({viewport, viewport});
  if (paneRelative) context->SetViewportOrigin({paneRect.left, paneRect.top});
  context->SetWindowOrigin({scrollX, scrollY});
  return paneRelative;
}
