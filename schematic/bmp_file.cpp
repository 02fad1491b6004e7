/*
 * Turns the bytes of a bitmap into a DrawImage whose rows run from the top down, whichever way the
 * file stores them. ReadLayout takes the header fields, and ReadBmpBytes measures the colour table
 * and the pixel rows against the length of the bytes. PixelOf relies on those tests for its reads,
 * so they must stay ahead of the pixel loop.
 */
#include "schematic/bmp_file.h"

#include "core/file_bytes.h"
#include "core/little_endian.h"
#include "schematic/dib_image.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kCoreHeaderSize = 12;

struct DibLayout {
  // Width and height have 64 bits so that the lowest 32-bit height can still be negated.
  int headerSize = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: top row first
  int bitCount = 0;
  int coloursUsed = 0;
};

bool ReadLayout(const std::string& bytes, DibLayout& layout) {
  if (bytes.size() < kFileHeaderSize + kCoreHeaderSize || ReadLittle(bytes, 0, 2) != 0x4D42) return false;
  layout.headerSize = static_cast<int>(ReadLittle(bytes, kFileHeaderSize, 4));
  // The short header holds unsigned 16-bit sides, so its height is never negative and its rows are
  // bottom-up.
  if (layout.headerSize == kCoreHeaderSize) {
    layout.width = ReadLittle(bytes, 18, 2);
    layout.height = ReadLittle(bytes, 20, 2);
    layout.bitCount = static_cast<int>(ReadLittle(bytes, 24, 2));
    return true;
  }
  // Longer headers pass too, as they begin with the same 40 bytes.
  if (layout.headerSize < kInfoHeaderSize || bytes.size() < kFileHeaderSize + kInfoHeaderSize) return false;
  layout.width = static_cast<std::int32_t>(ReadLittle(bytes, 18, 4));
  layout.height = static_cast<std::int32_t>(ReadLittle(bytes, 22, 4));
  layout.bitCount = static_cast<int>(ReadLittle(bytes, 28, 2));
  const std::uint32_t compression = ReadLittle(bytes, 30, 4);
  const std::uint32_t coloursUsed = ReadLittle(bytes, 46, 4);
  if (compression != 0 || coloursUsed > 256) return false;
  layout.coloursUsed = static_cast<int>(coloursUsed);
  return true;
}

bool SizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kLargestImageSide && height <= kLargestImageSide &&
         width * height <= kLargestImagePixels;
}

std::uint32_t PixelOf(const std::string& bytes, std::size_t row, std::int64_t x, int bitCount,
                      const std::vector<std::uint32_t>& colours) {
  if (bitCount >= 24) {
    const std::size_t at = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(bitCount / 8);
    // Three bytes are read for 32 bits as well; the fourth is left out.
    return ReadLittle(bytes, at, 3);
  }
  const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bitCount);
  const int byte = static_cast<std::uint8_t>(bytes[row + bit / 8]);
  // The leftmost pixel sits in the highest bits. With 4 bits, x = 2 starts at bit 8: byte 1, shift
  // 4, the upper half; x = 3 starts at bit 12: shift 0, the lower half.
  const int index = (byte >> (8 - bitCount - static_cast<int>(bit % 8))) & ((1 << bitCount) - 1);
  return static_cast<std::size_t>(index) < colours.size() ? colours[static_cast<std::size_t>(index)] : 0;
}

}  // namespace

bool ReadBmpBytes(const std::string& bytes, DrawImage& image) {
  image = DrawImage();
  DibLayout layout;
  if (!ReadLayout(bytes, layout)) return false;
  const int bits = layout.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  const bool topFirst = layout.height < 0;
  const std::int64_t height = topFirst ? -layout.height : layout.height;
  if (!SizeAllowed(layout.width, height)) return false;
  // Colour entries take 3 bytes after the short header and 4 after the others.
  const int entrySize = layout.headerSize == kCoreHeaderSize ? 3 : 4;
  const int colourCount = bits <= 8 ? DibNumColors(layout.headerSize, bits, layout.coloursUsed) : 0;
  const std::size_t tableAt = kFileHeaderSize + static_cast<std::size_t>(layout.headerSize);
  if (tableAt + static_cast<std::size_t>(colourCount * entrySize) > bytes.size()) return false;
  std::vector<std::uint32_t> colours;
  for (int i = 0; i < colourCount; ++i) colours.push_back(ReadLittle(bytes, tableAt + static_cast<std::size_t>(i * entrySize), 3));
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 * 4 =
  // 16 bytes, one of them padding.
  const std::uint64_t stride = (static_cast<std::uint64_t>(bits) * static_cast<std::uint64_t>(layout.width) + 31) / 32 * 4;
  const std::uint64_t offset = ReadLittle(bytes, 10, 4);
  // Dividing the bytes that remain avoids a product of height and stride. The image is filled only
  // after this last test, so a refusal leaves it empty.
  if (offset > bytes.size() || (bytes.size() - offset) / stride < static_cast<std::uint64_t>(height)) return false;
  image.width = static_cast<int>(layout.width);
  image.height = static_cast<int>(height);
  image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    // In a bottom-up file of 3 rows, y = 0 reads file row 2.
    const int fileRow = topFirst ? y : image.height - 1 - y;
    const std::size_t row = static_cast<std::size_t>(offset + static_cast<std::uint64_t>(fileRow) * stride);
    for (int x = 0; x < image.width; ++x)
      image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] =
          PixelOf(bytes, row, x, bits, colours);
  }
  return true;
}

bool LoadBitmapFile(std::string_view fileName, DrawImage& image) {
  std::string bytes;
  image = DrawImage();
  return ReadFileBytes(fileName, bytes) && ReadBmpBytes(bytes, image);
}
