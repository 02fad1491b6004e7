/*
 * Chooses a GIF or JPEG reader by the file name's extension and has it read the file. The content
 * plays no part in the choice, and whether pixels came out shows only in HasBits.
 */
#include "schematic/picture_image.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/text_edits.h"
#include "schematic/gif_image.h"
#include "schematic/jpeg_image.h"

namespace {

// Sorted by name for the binary search.
constexpr std::array<std::pair<std::string_view, PictureImageType>, 2> kTypes = {{
    {"GIF", kPictureGif},
    {"JPG", kPictureJpeg},
}};

std::unique_ptr<DIBImage> ReaderOfType(PictureImageType type) {
  switch (type) {
    case kPictureGif: return std::make_unique<GifImage>();
    case kPictureJpeg: return std::make_unique<JpegImage>();
    case kPictureNone: break;
  }
  return nullptr;
}

}  // namespace

PictureImageType PictureTypeOfName(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  // A name without a dot or ending in one has no type.
  if (dot == std::string_view::npos || dot + 1 == fileName.size()) return kPictureNone;
  const std::string extension = CopyUpperCase(fileName.substr(dot + 1));
  // The search gives the first row not below the key, so equality is still tested: "JPEG" lands on
  // the "JPG" row and yields no type.
  const auto found = std::lower_bound(kTypes.begin(), kTypes.end(), extension,
                                      [](const auto& row, const std::string& key) { return row.first < key; });
  return found != kTypes.end() && found->first == extension ? found->second : kPictureNone;
}

PictureImage::PictureImage(const std::string& fileName) { SetFile(fileName); }

void PictureImage::SetFile(const std::string& fileName) {
  fileName_ = fileName;
  const PictureImageType type = PictureTypeOfName(fileName);
  // For a name of no known type this drops the former reader, so its old pixels cannot be taken
  // for the new file's.
  if (type != type_ || !reader_) reader_ = ReaderOfType(type);
  type_ = type;
  if (reader_) reader_->Read(fileName_);
}
