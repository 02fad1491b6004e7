/*
 * Assembles the bytes of a window picture in either metafile format and writes them to disk.
 * ClientAreaMetafile has the caller's paint function draw into a MetafileDrawContext, then
 * FinishWindowMetafile ends it; WriteMetafileFile stores finished bytes in a separate step.
 */
#include "shell/window_picture.h"

#include <cstdio>

#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/replacement_file.h"
#include "core/status_codes.h"
#include "shell/placeable_metafile.h"

namespace {

constexpr int kClientUnitsPerInch = 1000;

}  // namespace

std::string FinishWindowMetafile(MetafileDrawContext& picture, MetafileFormat format, const Rect& box, int unitsPerInch,
                                 const Rect& frameHundredthsMm, std::string_view description) {
  if (format == MetafileFormat::kEnhanced) return picture.Finish(frameHundredthsMm, description);
  PlaceableHeader header;
  // The casts keep the low 16 bits of each coordinate, so -1 becomes 0xFFFF.
  header.left = static_cast<std::uint16_t>(box.left);
  header.top = static_cast<std::uint16_t>(box.top);
  header.right = static_cast<std::uint16_t>(box.right);
  header.bottom = static_cast<std::uint16_t>(box.bottom);
  header.unitsPerInch = static_cast<std::uint16_t>(unitsPerInch);
  return PlaceableHeaderBytes(header) + picture.Finish();
}

std::string ClientAreaMetafile(MetafileFormat format, DrawContext& reference, const Rect& client, int pixelsPerInch,
                               std::string_view description, const std::function<void(DrawContext&)>& paint) {
  // An empty or inverted rectangle gives an empty string, and paint is not called.
  if (client.right <= client.left || client.bottom <= client.top) return {};
  MetafileDrawContext picture(format, reference, client);
  paint(picture);
  const Rect frame{0, 0, PixelsToHundredthsMm(client.right - client.left, pixelsPerInch),
                   PixelsToHundredthsMm(client.bottom - client.top, pixelsPerInch)};
  return FinishWindowMetafile(picture, format, client, kClientUnitsPerInch, frame, description);
}

int WriteMetafileFile(std::string_view fileName, const std::string& bytes) {
  constexpr int kWriteError = 15008;
  ReplacementFile file;
  // The && chain stops at the first failure, so Commit runs only after every byte was written and
  // a short write does not replace the old file.
  bool written = file.Create(fileName, "wb") == 0 && std::fwrite(bytes.data(), 1, bytes.size(), file.File()) == bytes.size();
  written = written && file.Commit() == 0;
  if (written) return status::kOk;
  SetMessageFileName(fileName);
  ReportMessage("E", kWriteError);
  return status::kAlreadyReported;
}
