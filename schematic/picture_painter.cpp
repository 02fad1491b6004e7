#include "schematic/picture_painter.h"

#include <algorithm>
#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/part_attributes.h"
#include "core/format_text.h"
#include "shell/paint_primitives.h"
#include "schematic/pane_context.h"
#include "schematic/part_picture.h"
#include "shell/picture_extensions.h"
#include "schematic/picture_cache.h"
#include "schematic/emf_player.h"
#include "shell/placeable_metafile.h"
#include "schematic/wmf_player.h"
#include "schematic/wrapped_text.h"
#include "shell/preference_values.h"

namespace {

constexpr int kMetafileDevice = 5;
constexpr int kPrinterDevice = 2;
constexpr int kHandleMask = 0xF0FF;

struct PictureJob {
  DrawContext& context;
  const CircuitObject& object;
  const GraphicPaint& paint;
  Rect r;
  std::string file;
  std::string extension;
};

// Ghost and erase passes, and GIF, JPEG and metafile pictures drawn into a
// metafile, show a rectangle in slot 0 instead of the picture.
void DrawPlaceholder(const PictureJob& job) {
  Rect r = job.r;
  if (job.paint.pass == kPassErase) {
    const int grow = job.object.style.weight + 2;
    r = {r.left - grow, r.top - grow, r.right + grow, r.bottom + grow};
  }
  const bool outline = job.context.GetDeviceKind() == kMetafileDevice;
  DrawObjectRectangle(job.context, job.object, r, outline ? 0 : kNoColour, outline ? kNoColour : 0, job.paint);
}

// GIF and JPEG: the decoded image stretched onto the rectangle, the
// background showing where the transparent colour is; no frame.
bool DrawDecodedImage(const PictureJob& job) {
  const DrawImage& image = CachedPictureImage(job.file);
  if (image.width <= 0 || image.height <= 0) return false;
  job.context.StretchImage(job.r, image, {0, 0, image.width, image.height});
  return true;
}

// A .BMP: the held bitmap turned by the orientation code on the screen,
// clipped to the rectangle grown by one unit; then the frame.
bool DrawHeldBitmap(const PictureJob& job) {
  const DrawImage* held = HeldBitmap(job.object);
  if (held == nullptr) return false;
  const int device = job.context.GetDeviceKind();
  const int orientation = device == kPrinterDevice || device == kMetafileDevice ? 0 : job.object.orientation & 7;
  // The held bitmap is upright: only a turned one is copied.
  DrawImage turned;
  if (orientation != held->orientation) {
    turned = *held;
    turned.orientation = orientation;
  }
  const DrawImage& image = orientation != held->orientation ? turned : *held;
  const Rect grown{job.r.left, job.r.top, job.r.right + 1, job.r.bottom + 1};
  job.context.Save();
  job.context.ClipToRect(grown);
  job.context.StretchImage(grown, image, {0, 0, image.width, image.height});
  job.context.Restore();
  if (job.object.style.colour != kNoColour)
    DrawObjectRectangle(job.context, job.object, job.r, job.object.style.colour, kNoColour, job.paint);
  return true;
}

void DrawMissing(const PictureJob& job) {
  if (job.file.empty()) return;
  DrawObjectRectangle(job.context, job.object, job.r, 0, kNoColour, job.paint);
  const FontSpec kept = job.context.SelectFont(DefaultAttributeFont("Grid Text"));
  const int slot = job.context.State().textSlot;
  const bool transparent = job.context.SetTransparentText(true);
  job.context.SetTextColor(0);
  DrawWrappedText(job.context, {job.r.left + 1, job.r.top + 1, job.r.right - 1, job.r.bottom - 1},
                  FormatText("Missing Picture:for file %s.", job.file));
  job.context.SetTextColor(slot);
  job.context.SetTransparentText(transparent);
  job.context.SelectFont(kept);
}

// A metafile played onto the rectangle grown by one unit, clipped to it;
// then the frame. False when the file holds no metafile of its kind.
bool DrawMetafile(const PictureJob& job) {
  Rect box;
  std::string bytes;
  const bool enhanced = job.extension == ".EMF";
  if (enhanced ? !LoadEnhancedMetafile(job.file, bytes, box) : !LoadPlaceableMetafile(job.file, box, bytes)) return false;
  const Rect grown{job.r.left, job.r.top, job.r.right + 1, job.r.bottom + 1};
  job.context.Save();
  job.context.ClipToRect(grown);
  if (box.right != box.left && box.bottom != box.top) {
    if (enhanced) PlayEnhancedMetafile(job.context, bytes, grown);
    else PlayWindowsMetafile(job.context, bytes, box, grown);
  }
  job.context.Restore();
  if (job.object.style.colour != kNoColour)
    DrawObjectRectangle(job.context, job.object, job.r, job.object.style.colour, kNoColour, job.paint);
  return true;
}

// The picture itself; false when the file gives none.
bool DrawSource(const PictureJob& job) {
  if (job.file.empty()) return false;
  if (job.extension == ".GIF" || job.extension == ".JPG") return DrawDecodedImage(job);
  if (job.extension == ".BMP") return DrawHeldBitmap(job);
  return DrawMetafile(job);
}

}  // namespace

void DrawPicture(DrawContext& context, const CircuitObject& object, const GraphicPaint& paint) {
  const Rect r{std::min(object.x1, object.x2) * 8, std::min(object.y1, object.y2) * 8,
               std::max(object.x1, object.x2) * 8, std::max(object.y1, object.y2) * 8};
  if (r.left == r.right || r.top == r.bottom) return;
  const std::string file(GetPartAttribute(&object, kAttrFile));
  const PictureJob job{context, object, paint, r, file, PictureExtension(file)};
  const bool placeholder = paint.pass == kPassGhost || paint.pass == kPassErase ||
                           (context.GetDeviceKind() == kMetafileDevice && job.extension != ".BMP");
  if (placeholder) {
    DrawPlaceholder(job);
  } else {
    if (object.style.fillColour != kNoColour)
      DrawObjectRectangle(context, object, r, object.style.colour, object.style.fillColour, paint);
    if (!DrawSource(job)) DrawMissing(job);
  }
  if (paint.selected) DrawShapeInRect(context, r, 2, paint.selectionSlot, kHandleMask, paint.pass, paint.backgroundSlot);
}
