/*
 * Builds a device-independent bitmap as one block of memory and converts it to the drawing form.
 * Create comes first, since it discards the palette and lays out header, colour table and zeroed
 * rows; the palette is then set once and copied into the colour table. Pixel access and conversion
 * both go through Row, which relies on the offset and stride that Create computed.
 */
#include "schematic/dib_image.h"

#include <algorithm>
#include <array>

#include "core/little_endian.h"

namespace {

constexpr std::size_t kInfoHeaderSize = 40;
// Room for 256 entries is reserved at any depth, while the rows begin right after the entries in
// use.
constexpr std::size_t kColourTableBytes = 256 * 4;

// The colour table a new block starts with, repeated to the colours used.
constexpr std::array<std::uint32_t, 16> kStandardColours = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The sides are tested first, so the product cannot overflow. 16384 by 4096 is exactly the largest
// area; 16384 by 16384 is refused.
bool SizeAllowed(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kLargestImageSide && height <= kLargestImageSide &&
         width * height <= kLargestImagePixels;
}

}  // namespace

// The base class decodes nothing and reports failure; a format's own class overrides this.
int DIBImage::Read(const std::string&) { return 0; }

void DIBImage::Create(std::int64_t width, std::int64_t height, int bitCount) {
  block_.clear();
  palette_.clear();
  width_ = height_ = stride_ = coloursUsed_ = 0;
  bitCount_ = bitCount;
  // A refused size leaves the block empty, which is what HasBits and the other methods test.
  if (!SizeAllowed(width, height)) return;
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  // Rounds the row up to whole 32-bit units: 10 pixels of 8 bits are 80 bits, (80 + 31) / 32 = 3
  // units, so 12 bytes.
  stride_ = static_cast<int>((bitCount * width + 31) / 32 * 4);
  const std::size_t imageSize = static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height);
  coloursUsed_ = bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
  block_.assign(kInfoHeaderSize + kColourTableBytes + imageSize, 0);
  std::uint8_t* header = block_.data();
  PutLittle(header, kInfoHeaderSize, 4);
  PutLittle(header + 4, static_cast<std::uint32_t>(width_), 4);
  // A positive height tells readers that the bottom row comes first. Fields not written here stay
  // 0, among them the compression, where 0 means uncompressed.
  PutLittle(header + 8, static_cast<std::uint32_t>(height_), 4);
  PutLittle(header + 12, 1, 2);
  PutLittle(header + 14, static_cast<std::uint16_t>(bitCount), 2);
  PutLittle(header + 20, static_cast<std::uint32_t>(imageSize), 4);
  PutLittle(header + 32, static_cast<std::uint32_t>(coloursUsed_), 4);
  for (int i = 0; i < coloursUsed_; ++i) {
    const std::uint32_t rgb = kStandardColours[static_cast<std::size_t>(i) % kStandardColours.size()];
    std::uint8_t* entry = header + kInfoHeaderSize + static_cast<std::size_t>(i) * 4;
    // Entries are stored blue, green, red and a zero byte, so the low byte of 0xRRGGBB goes first.
    entry[0] = static_cast<std::uint8_t>(rgb);
    entry[1] = static_cast<std::uint8_t>(rgb >> 8);
    entry[2] = static_cast<std::uint8_t>(rgb >> 16);
  }
  bitsOffset_ = kInfoHeaderSize + static_cast<std::size_t>(coloursUsed_) * 4;
}

bool DIBImage::CreatePalette(int count, const std::uint8_t* red, const std::uint8_t* green,
                             const std::uint8_t* blue) {
  if (!palette_.empty() || count <= 0) return false;
  if (green == nullptr) green = red;
  // Relies on green having been filled in just above, so passing red alone gives a grey palette.
  if (blue == nullptr) blue = green;
  count = std::min(count, 256);
  palette_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) palette_[static_cast<std::size_t>(i)] = {red[i], green[i], blue[i]};
  FillColourTable();
  return true;
}

void DIBImage::CreateGreyPalette(int count) {
  std::array<std::uint8_t, 256> grey{};
  count = std::clamp(count, 1, 256);
  // Four levels give 0, 64, 128 and 192; with 256 each index is its own grey.
  for (int i = 0; i < count; ++i) grey[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 256 / count);
  CreatePalette(count, grey.data(), nullptr, nullptr);
}

// Our colour table holds the palette's colours themselves, so that the block
// written out stands alone.
void DIBImage::FillColourTable() {
  if (block_.empty()) return;
  // A shorter palette leaves the standard colours in the remaining entries. Above 8 bits no
  // colours are in use, so nothing is written over the rows, which then start right after the
  // header.
  const int entries = std::min<int>(coloursUsed_, static_cast<int>(palette_.size()));
  for (int i = 0; i < entries; ++i) {
    std::uint8_t* entry = block_.data() + kInfoHeaderSize + static_cast<std::size_t>(i) * 4;
    const PaletteEntry& colour = palette_[static_cast<std::size_t>(i)];
    entry[0] = colour.blue;
    entry[1] = colour.green;
    entry[2] = colour.red;
  }
}

int DIBImage::GetPixelIndex(int x, int y) const {
  if (block_.empty() || bitCount_ > 8 || x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  return Row(y)[static_cast<std::size_t>(x) * static_cast<std::size_t>(bitCount_) / 8];
}

bool DIBImage::SetPixelIndex(int x, int y, int value) {
  if (block_.empty() || bitCount_ > 8 || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  // Only the low byte of the value is kept.
  Row(y)[static_cast<std::size_t>(x) * static_cast<std::size_t>(bitCount_) / 8] = static_cast<std::uint8_t>(value);
  return true;
}

DrawImage DIBImage::ToDrawImage() const {
  DrawImage image;
  if (block_.empty() || bitCount_ != 8) return image;
  image.width = width_;
  image.height = height_;
  const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  image.pixels.resize(count);
  if (transparentIndex >= 0) image.mask.assign(count, 0);
  std::size_t at = 0;
  // The block begins with the bottom row and the drawing image with the top one, so rows are read
  // backwards while the output position runs forwards.
  for (int y = height_ - 1; y >= 0; --y) {
    const std::uint8_t* row = Row(y);
    for (int x = 0; x < width_; ++x, ++at) {
      const std::uint8_t index = row[x];
      // An index beyond the palette has no colour, and its pixel keeps what resize put there.
      if (index < palette_.size()) {
        const PaletteEntry& colour = palette_[index];
        image.pixels[at] = (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
      }
      // An index is never negative, so this can match only when the mask was allocated above.
      if (index == transparentIndex) image.mask[at] = 1;
    }
  }
  return image;
}
