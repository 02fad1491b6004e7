#pragma once
// A JPEG file decoded by libjpeg into an 8-bit DIB: colour files quantised to
// 128 colours with libjpeg's colour map as the palette, greyscale files with
// a 256-level grey palette. A decoding error leaves the image without bits;
// libjpeg's first warning of a file is reported.

#include <string>

#include "schematic/dib_image.h"

class JpegImage : public DIBImage {
 public:
  int Read(const std::string& fileName) override;
};
