#include "schematic/window_capture.h"

#include <algorithm>

#include "schematic/cir_draw.h"

bool CaptureSourceRect(const CaptureGeometry& g, Rect& source) {
  Rect r = g.client;
  if (g.region.right > g.region.left) {
    r = {std::max(g.region.left, g.client.left), std::max(g.region.top, g.client.top),
         std::min(g.region.right, g.client.right), std::min(g.region.bottom, g.client.bottom)};
    if (r.right <= r.left) return false;
  } else if (g.trimScrollBars) {
    r.right -= g.scrollBarWidth - 1;
    r.bottom -= g.scrollBarHeight - 1;
  }
  Rect screen{r.left + g.screenOrigin.x, r.top + g.screenOrigin.y, r.right + g.screenOrigin.x, r.bottom + g.screenOrigin.y};
  screen = {std::max(screen.left, g.workArea.left), std::max(screen.top, g.workArea.top),
            std::min(screen.right, g.workArea.right), std::min(screen.bottom, g.workArea.bottom)};
  if (screen.right <= screen.left || screen.bottom <= screen.top) return false;
  source = {screen.left - g.screenOrigin.x, screen.top - g.screenOrigin.y, screen.right - g.screenOrigin.x,
            screen.bottom - g.screenOrigin.y};
  return true;
}

Rect CircuitRegionClientRect(const CCirDraw& view) {
  const Rect& region = view.region;
  if (region.left == -1) return {};
  const int pane = view.GetActivePane();
  const Rect paneRect = view.GetPaneRect(pane);
  const Point topLeft = view.GridToClient({std::min(region.left, region.right), std::min(region.top, region.bottom)}, pane);
  const Point bottomRight =
      view.GridToClient({std::max(region.left, region.right), std::max(region.top, region.bottom)}, pane);
  return {paneRect.left + topLeft.x, paneRect.top + topLeft.y, paneRect.left + bottomRight.x + 1,
          paneRect.top + bottomRight.y + 1};
}
