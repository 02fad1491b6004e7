/*
 * Builds an uncompressed 24-bit bitmap in memory and writes packed bitmaps to disk. The image
 * conversion lays out header and pixel rows in one buffer, and the writer takes such a buffer,
 * reads a few header fields back to find where the pixels begin, and puts a file header in front.
 * The colour-table helpers supply the size of what lies between header and pixels.
 */
#include "shell/dib_file.h"

#include <cstdio>

#include "core/little_endian.h"
#include "core/message_args.h"
#include "core/message_reporter.h"
#include "core/replacement_file.h"
#include "core/status_codes.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kWriteError = 15008;

}  // namespace

int DibNumColors(int headerSize, int bitCount, int coloursUsed) {
  // A non-zero count in the header overrides the count implied by the bit depth; 8 bits with 0
  // used gives 256.
  if (headerSize >= static_cast<int>(kInfoHeaderSize) && coloursUsed != 0) return coloursUsed;
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

int DibPaletteSize(int headerSize, int bitCount, int coloursUsed) {
  // Entries take 4 bytes after an info header and 3 after the shorter core header, so 8 bits with
  // a 40-byte header gives 1024.
  return DibNumColors(headerSize, bitCount, coloursUsed) * (headerSize >= static_cast<int>(kInfoHeaderSize) ? 4 : 3);
}

std::vector<std::uint8_t> DibFromImage(const DrawImage& image) {
  if (image.width <= 0 || image.height <= 0) return {};
  // Rounds the row up to whole 32-bit units: width 5 needs 15 bytes and gets (120 + 31) / 32 * 4 =
  // 16.
  const std::size_t stride = (24 * static_cast<std::size_t>(image.width) + 31) / 32 * 4;
  const std::size_t imageSize = stride * static_cast<std::size_t>(image.height);
  // The zero fill also supplies the row padding and the header fields not set below, among them
  // compression (none) and colours used.
  std::vector<std::uint8_t> dib(kInfoHeaderSize + imageSize, 0);
  PutLittle(dib.data() + 0, kInfoHeaderSize, 4);
  PutLittle(dib.data() + 4, static_cast<std::uint32_t>(image.width), 4);
  PutLittle(dib.data() + 8, static_cast<std::uint32_t>(image.height), 4);
  PutLittle(dib.data() + 12, 1, 2);
  PutLittle(dib.data() + 14, 24, 2);
  PutLittle(dib.data() + 20, static_cast<std::uint32_t>(imageSize), 4);
  for (int y = 0; y < image.height; ++y) {
    const std::size_t row = kInfoHeaderSize + stride * static_cast<std::size_t>(image.height - 1 - y);
    // The low three bytes of 0xRRGGBB stored little-endian give the blue, green, red order the
    // format wants.
    for (int x = 0; x < image.width; ++x)
      PutLittle(dib.data() + row + static_cast<std::size_t>(x) * 3,
          image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)], 3);
  }
  return dib;
}

int WriteDibFile(std::string_view fileName, const std::vector<std::uint8_t>& dib) {
  if (dib.size() < static_cast<std::size_t>(kInfoHeaderSize)) return status::kAlreadyReported;
  std::vector<std::uint8_t> header(kFileHeaderSize, 0);
  const int headerSize = static_cast<int>(dib[0] | (dib[1] << 8));
  const int bitCount = dib[14] | (dib[15] << 8);
  const int coloursUsed = static_cast<int>(dib[32] | (dib[33] << 8));
  // For a bitmap from DibFromImage this is 14 + 40 + 0 = 54.
  const std::size_t bitsAt = kFileHeaderSize + static_cast<std::size_t>(headerSize) +
                             static_cast<std::size_t>(bitCount <= 8 ? DibPaletteSize(headerSize, bitCount, coloursUsed) : 0);
  PutLittle(header.data() + 0, 0x4D42, 2);
  PutLittle(header.data() + 2, static_cast<std::uint32_t>(dib.size() + kFileHeaderSize), 4);
  PutLittle(header.data() + 10, static_cast<std::uint32_t>(bitsAt), 4);
  ReplacementFile file;
  // The chain stops at the first failure, so Commit is reached only after both blocks were written
  // in full.
  bool written = file.Create(fileName, "wb") == 0 &&
                 std::fwrite(header.data(), 1, header.size(), file.File()) == header.size() &&
                 std::fwrite(dib.data(), 1, dib.size(), file.File()) == dib.size();
  written = written && file.Commit() == 0;
  if (written) return status::kOk;
  SetMessageFileName(fileName);
  ReportMessage("E", kWriteError);
  return status::kAlreadyReported;
}
