#pragma once
// An 8-bit (or wider) device-independent bitmap with its own palette: the
// decoded form of GIF and JPEG pictures. The block holds a 40-byte
// BITMAPINFOHEADER, a 256-entry colour table and the pixel rows, bottom row
// first, each row padded to four bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "shell/dib_file.h"
#include "shell/draw_context.h"

struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// Sides and areas beyond these give an image without bits.
inline constexpr std::int64_t kLargestImageSide = 16384;
inline constexpr std::int64_t kLargestImagePixels = 64 * 1024 * 1024;

class DIBImage {
 public:
  virtual ~DIBImage() = default;
  // Reads the image from a file; 1 read, 0 failed.
  virtual int Read(const std::string& fileName);

  // Frees an earlier block and palette and makes a zero-filled one; sizes of
  // 0 or too large leave the image without bits.
  void Create(std::int64_t width, std::int64_t height, int bitCount);
  // Fails (false) when the image already has a palette.
  bool CreatePalette(int count, const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue);
  void CreateGreyPalette(int count);
  // Row y counts from the bottom row of the block. -1 outside the image or
  // above 8 bits.
  int GetPixelIndex(int x, int y) const;
  bool SetPixelIndex(int x, int y, int value);

  bool HasBits() const { return !block_.empty(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitCount() const { return bitCount_; }
  int Stride() const { return stride_; }
  const std::vector<PaletteEntry>& Palette() const { return palette_; }
  std::uint8_t* Row(int y) { return block_.data() + bitsOffset_ + static_cast<std::size_t>(y) * stride_; }
  const std::uint8_t* Row(int y) const { return block_.data() + bitsOffset_ + static_cast<std::size_t>(y) * stride_; }
  const std::vector<std::uint8_t>& Block() const { return block_; }

  int transparentIndex = -1;

  // The pixels through the palette, top row first; with a transparent index
  // the mask marks where the background shows. Empty without bits.
  DrawImage ToDrawImage() const;

 private:
  void FillColourTable();

  std::vector<std::uint8_t> block_;
  std::size_t bitsOffset_ = 0;
  int width_ = 0;
  int height_ = 0;
  int bitCount_ = 0;
  int stride_ = 0;
  int coloursUsed_ = 0;
  std::vector<PaletteEntry> palette_;
};

