#pragma once
// The reader of a GIF or JPEG picture file, chosen by the name's extension
// (the text after the last '.', compared without regard to case).

#include <memory>
#include <string>
#include <string_view>

#include "schematic/dib_image.h"

enum PictureImageType : int { kPictureJpeg = 0, kPictureGif = 1, kPictureNone = -1 };

PictureImageType PictureTypeOfName(std::string_view fileName);

class PictureImage {
 public:
  explicit PictureImage(const std::string& fileName);
  // Reads a new file, keeping the reader when the type did not change.
  void SetFile(const std::string& fileName);

  PictureImageType Type() const { return type_; }
  // None for a name of another type.
  const DIBImage* Reader() const { return reader_.get(); }
  bool HasBits() const { return reader_ && reader_->HasBits(); }

 private:
  std::string fileName_;
  PictureImageType type_ = kPictureNone;
  std::unique_ptr<DIBImage> reader_;
};
