/*
 * Recognises picture objects and manages the bitmap they hold. Loading fills the holder from the
 * FILE attribute and painting reads it back through HeldBitmap, so after a change of FILE the
 * bitmap is stale until LoadPartPicture runs again.
 */
#include "schematic/part_picture.h"

#include "circuit/attribute_kind.h"
#include "circuit/object_kinds.h"
#include "circuit/part_attributes.h"
#include "core/text_edits.h"
#include "schematic/bmp_file.h"
#include "shell/picture_extensions.h"

bool IsPictureObject(const CircuitObject& object) {
  return object.IsGraphic() && (object.styleWord & kObjectKindMask) == kObjectPicture;
}

void LoadPartPicture(CircuitObject& picture) {
  if (!picture.picture) picture.picture = std::make_unique<LoadedBitmap>();
  // The cast, like the one in HeldBitmap, relies on the holder being a LoadedBitmap.
  auto& holder = static_cast<LoadedBitmap&>(*picture.picture);
  // Emptied before the extension is tested, so a name of another type does not keep the former
  // bitmap.
  holder.image = DrawImage();
  const std::string_view file = GetPartAttribute(&picture, kAttrFile);
  if (PictureExtension(file) == ".BMP") LoadBitmapFile(file, holder.image);
}

const DrawImage* HeldBitmap(const CircuitObject& picture) {
  if (!picture.picture) return nullptr;
  const DrawImage& image = static_cast<const LoadedBitmap&>(*picture.picture).image;
  return image.width > 0 && image.height > 0 ? &image : nullptr;
}

const CircuitObject* FirstSelectedPicture(const LinkedList<CircuitObject>& objects) {
  for (const CircuitObject& object : objects)
    if (object.Selected() && IsPictureObject(object) && !GetPartAttribute(&object, kAttrFile).empty()) return &object;
  return nullptr;
}
