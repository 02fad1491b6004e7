/*
 * Records the active pane's page as a metafile: the page's content bounds are refreshed, turned
 * from grid steps into logical units, and painted over the window background before the recording
 * is closed into bytes.
 */
#include "schematic/window_metafile.h"

#include "schematic/cir_draw.h"
#include "shell/print_geometry.h"

std::string CircuitWindowMetafile(CCirDraw& view, DrawContext& reference, MetafileFormat format, int pixelsPerInch,
                                  std::string_view description) {
  const int page = view.GetPanePage(view.GetActivePane());
  // Runs before contentsBounds is read, so that the picture is sized on the page's content as it
  // is now.
  view.UpdatePageExtent(page);
  const Rect& grid = view.PanePage(view.GetActivePane()).contentsBounds;
  // Bounds without width or height end here, before a recording context is made.
  if (grid.right <= grid.left || grid.bottom <= grid.top) return {};
  // The painter maps the content's extent onto the picture.
  const Rect extent{kLogicalPerGrid * grid.left, kLogicalPerGrid * grid.top, kLogicalPerGrid * grid.right,
                    kLogicalPerGrid * grid.bottom};
  MetafileDrawContext picture(format, reference, extent);
  PaintBackground(picture, extent, view.Circuit().appearance.windowBackground, false);
  view.PaintPageAsPicture(picture, page, extent);
  const Rect frame{0, 0, PixelsToHundredthsMm(extent.right, pixelsPerInch), PixelsToHundredthsMm(extent.bottom, pixelsPerInch)};
  return FinishWindowMetafile(picture, format, extent, pixelsPerInch, frame, description);
}
