#include "schematic/window_metafile.h"

#include <cstdio>

#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/replacement_file.h"
#include "core/status_codes.h"
#include "schematic/cir_draw.h"
#include "schematic/placeable_metafile.h"
#include "shell/print_geometry.h"

std::string CircuitWindowMetafile(CCirDraw& view, DrawContext& reference, MetafileFormat format, int pixelsPerInch,
                                  std::string_view description) {
  const int page = view.GetPanePage(view.GetActivePane());
  view.UpdatePageExtent(page);
  const Rect& grid = view.PanePage(view.GetActivePane()).contentsBounds;
  if (grid.right <= grid.left || grid.bottom <= grid.top) return {};
  // The painter maps the content's extent onto the picture.
  const Rect extent{kLogicalPerGrid * grid.left, kLogicalPerGrid * grid.top, kLogicalPerGrid * grid.right,
                    kLogicalPerGrid * grid.bottom};
  MetafileDrawContext picture(format, reference, extent);
  PaintBackground(picture, extent, view.Circuit().appearance.windowBackground, false);
  view.PaintPageAsPicture(picture, page, extent);
  if (format == MetafileFormat::kEnhanced) {
    const Rect frame{0, 0, PixelsToHundredthsMm(extent.right, pixelsPerInch), PixelsToHundredthsMm(extent.bottom, pixelsPerInch)};
    return picture.Finish(frame, description);
  }
  PlaceableHeader header;
  header.left = static_cast<std::uint16_t>(extent.left);
  header.top = static_cast<std::uint16_t>(extent.top);
  header.right = static_cast<std::uint16_t>(extent.right);
  header.bottom = static_cast<std::uint16_t>(extent.bottom);
  header.unitsPerInch = static_cast<std::uint16_t>(pixelsPerInch);
  return PlaceableHeaderBytes(header) + picture.Finish();
}

int WriteMetafileFile(std::string_view fileName, const std::string& bytes) {
  constexpr int kWriteError = 15008;
  ReplacementFile file;
  bool written = file.Create(fileName, "wb") == 0 && std::fwrite(bytes.data(), 1, bytes.size(), file.File()) == bytes.size();
  written = written && file.Commit() == 0;
  if (written) return status::kOk;
  SetMessageFileName(fileName);
  ReportMessage("E", kWriteError);
  return status::kAlreadyReported;
}
