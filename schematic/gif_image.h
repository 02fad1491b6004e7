#pragma once
// A GIF file's first image read into an 8-bit DIB with the file's palette;
// the graphic-control extension's transparent colour becomes the image's
// transparent index. The LZW decoder is our own.

#include <string>

#include "schematic/dib_image.h"

inline constexpr int kGifBadCodeSize = -20;
inline constexpr int kGifOutOfMemory = -10;

class GifImage : public DIBImage {
 public:
  // 1 when the file opened with a GIF signature, whatever the image data held.
  int Read(const std::string& fileName) override;
  // What the LZW decoder of the last Read answered: 0 or a negative error.
  int decodeResult = 0;
  // Codes beyond the next free slot, decoded as the previous code.
  int badCodes = 0;
};

// Reads the GIF bytes already in memory; Read uses it on the file's bytes.
int ReadGifBytes(GifImage& image, const std::string& bytes);
