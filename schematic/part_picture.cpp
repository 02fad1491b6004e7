#include "schematic/part_picture.h"

#include "circuit/attribute_kind.h"
#include "circuit/object_kinds.h"
#include "circuit/part_attributes.h"
#include "core/text_edits.h"
#include "schematic/bmp_file.h"

bool IsPictureObject(const CircuitObject& object) {
  return object.IsGraphic() && (object.styleWord & kObjectKindMask) == kObjectPicture;
}

void LoadPartPicture(CircuitObject& picture) {
  if (!picture.picture) picture.picture = std::make_unique<LoadedBitmap>();
  auto& holder = static_cast<LoadedBitmap&>(*picture.picture);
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

std::string PictureExtension(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  const std::size_t slash = fileName.find_last_of("/\\");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && slash > dot)) return std::string();
  return CopyUpperCase(fileName.substr(dot));
}
