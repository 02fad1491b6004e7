/*
 * Decodes a GIF held in memory into the rows and palette of an 8-bit DIB. ReadGifBytes checks the
 * signature, reads the global colour table and walks the extension blocks up to the first image;
 * ReadImage then creates the bitmap and runs LzwDecoder, which pulls codes through CodeReader and
 * hands finished lines to LineOutput. All of them read from one ByteSource, so each step must
 * consume exactly its own bytes or the next one starts in the wrong place. Negative statuses from
 * the decoder or the line output end up in decodeResult.
 */
#include "schematic/gif_image.h"

#include <array>
#include <cstdint>
#include <vector>

#include "core/file_bytes.h"

namespace {

constexpr int kLargestCodeBits = 12;
constexpr int kTableSize = 1 << kLargestCodeBits;
// Room for a chain through every table slot plus the extra pixel Expand pushes for a code not yet
// in the table.
constexpr std::size_t kStackSize = kTableSize + 1;

// The bytes of the file with a read position; a negative byte is the end.
class ByteSource {
 public:
  explicit ByteSource(const std::string& bytes) : bytes_(bytes) {}
  // The unsigned cast keeps bytes from 0x80 up positive; otherwise they would read as the end.
  int Next() { return at_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[at_++]) : -1; }
  // Copies n bytes; false when the file ends first.
  bool Take(std::uint8_t* into, std::size_t n) {
    // at_ never passes the size, so the subtraction cannot wrap. A refused Take or Skip leaves the
    // position where it was.
    if (bytes_.size() - at_ < n) return false;
    for (std::size_t i = 0; i < n; ++i) into[i] = static_cast<std::uint8_t>(bytes_[at_++]);
    return true;
  }
  bool Skip(std::size_t n) {
    if (bytes_.size() - at_ < n) return false;
    at_ += n;
    return true;
  }

 private:
  // Only a reference: the string must outlive the source.
  const std::string& bytes_;
  std::size_t at_ = 0;
};

// Where decoded rows go: the DIB holds the bottom row first, so image row r
// is DIB row height - 1 - r. Interlaced images come in four passes.
class LineOutput {
 public:
  LineOutput(DIBImage& image, bool interlaced) : image_(image), interlaced_(interlaced), row_(image.Height() - 1) {}

  // 0 when the line was taken, -1 when there is no bitmap or no row left, which stops the decoder.
  int Put(const std::uint8_t* pixels, int count) {
    if (!image_.HasBits()) return -1;
    return interlaced_ ? PutInterlaced(pixels, count) : PutNext(pixels, count);
  }

 private:
  // Row order of a GIF's passes: ten rows arrive as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
  static constexpr std::array<int, 4> kPassStart = {0, 4, 2, 1};
  static constexpr std::array<int, 4> kPassStep = {8, 8, 4, 2};

  void Copy(int dibRow, const std::uint8_t* pixels, int count) {
    const int n = count < image_.Width() ? count : image_.Width();
    std::uint8_t* row = image_.Row(dibRow);
    for (int i = 0; i < n; ++i) row[i] = pixels[i];
  }
  int PutNext(const std::uint8_t* pixels, int count) {
    if (row_ < 0 || row_ >= image_.Height()) return -1;
    Copy(row_--, pixels, count);
    return 0;
  }
  // After the fourth pass every row is written: further lines are refused.
  int PutInterlaced(const std::uint8_t* pixels, int count) {
    if (pass_ >= 4) return -1;
    const int height = image_.Height();
    if (height - current_ - 1 >= 0) Copy(height - current_ - 1, pixels, count);
    // A pass that starts below the image holds no rows and is skipped: at height 3, row 0 is
    // followed by row 2 and then row 1.
    current_ += kPassStep[static_cast<std::size_t>(pass_)];
    while (current_ >= height && ++pass_ < 4) current_ = kPassStart[static_cast<std::size_t>(pass_)];
    return 0;
  }

  DIBImage& image_;
  bool interlaced_;
  int row_;
  int current_ = 0;
  int pass_ = 0;
};

// Codes are packed least significant bit first into data sub-blocks, each a
// size byte and that many bytes; a zero size ends the data.
class CodeReader {
 public:
  explicit CodeReader(ByteSource& source) : source_(source) {}
  // Collects a code from as many bytes as it spans, low bits first. With size 3 the byte 0x4C
  // (01001100) gives 4, then 1, and its top two bits 01 become the low bits of the third code,
  // whose last bit comes from the next byte. A code cut short by the end of the data is dropped.
  int Next(int size) {
    int code = 0;
    for (int got = 0; got < size;) {
      if (bitsLeft_ == 0) {
        const int byte = NextDataByte();
        if (byte < 0) return byte;
        current_ = byte;
        bitsLeft_ = 8;
      }
      const int take = size - got < bitsLeft_ ? size - got : bitsLeft_;
      code |= ((current_ >> (8 - bitsLeft_)) & ((1 << take) - 1)) << got;
      got += take;
      bitsLeft_ -= take;
    }
    return code;
  }

 private:
  int NextDataByte() {
    // A sub-block may end in the middle of a code; the bits already taken stay in Next, so the
    // boundary is invisible to it.
    if (blockLeft_ == 0) {
      blockLeft_ = source_.Next();
      // The zero terminator and the end of the file both give -1, so a truncated file ends like a
      // complete one.
      if (blockLeft_ <= 0) {
        blockLeft_ = 0;
        return -1;
      }
    }
    --blockLeft_;
    return source_.Next();
  }

  ByteSource& source_;
  int blockLeft_ = 0;
  int bitsLeft_ = 0;
  int current_ = 0;
};

// Rebuilds pixel strings from codes. Codes below clear_ are single pixels; from firstFree_ on, a
// code is a table slot holding the code of a shorter string (prefix_) and the one pixel that
// follows it (suffix_).
class LzwDecoder {
 public:
  LzwDecoder(ByteSource& source, LineOutput& output, int lineWidth, int& badCodes)
      : source_(source), codes_(source), output_(output), lineWidth_(lineWidth), badCodes_(badCodes) {}

  int Decode() {
    // This byte stands before the first sub-block, so it is read straight from the source and not
    // through codes_.
    initialSize_ = source_.Next();
    if (initialSize_ < 2 || initialSize_ > 9) return kGifBadCodeSize;
    // A size of 8 gives clear code 256, ending code 257 and first free slot 258, with codes
    // starting at 9 bits.
    clear_ = 1 << initialSize_;
    ending_ = clear_ + 1;
    firstFree_ = clear_ + 2;
    Restart();
    // The spare element keeps PutPixel's write inside the buffer when the width is 0.
    line_.assign(static_cast<std::size_t>(lineWidth_) + 1, 0);
    for (;;) {
      int code = codes_.Next(size_);
      // Data that stops without an ending code is no error, but pixels of an unfinished line are
      // not put out; after an ending code they are.
      if (code < 0) return 0;
      if (code == ending_) break;
      const int status = code == clear_ ? AfterClear() : Expand(code);
      if (status != 0) return status > 0 ? 0 : status;
    }
    return filled_ > 0 ? output_.Put(line_.data(), filled_) : 0;
  }

 private:
  // Lowering nextSlot_ is what retires the table; the arrays keep their old contents.
  void Restart() {
    size_ = initialSize_ + 1;
    topSlot_ = 1 << size_;
    nextSlot_ = firstFree_;
  }

  // 0 to go on, 1 to end decoding quietly, a negative error.
  int AfterClear() {
    // The first code after a clear has no predecessor, so it adds no slot; it only seeds oldCode_
    // and firstChar_ for the next Expand. Repeated clear codes are skipped, and a code outside the
    // fresh table becomes pixel 0.
    Restart();
    int code;
    do code = codes_.Next(size_);
    while (code == clear_);
    if (code < 0 || code == ending_) return 1;
    if (code >= nextSlot_) code = 0;
    oldCode_ = firstChar_ = code;
    return PutPixel(static_cast<std::uint8_t>(code));
  }

  // Puts out the string of a code and adds a slot for the previous string plus this one's first
  // pixel. With initial size 2 the first free slot is 6: after a clear, the codes 1, 6, 7 give
  // one, two and three pixels of value 1, each of the last two naming the slot being filled at
  // that moment.
  int Expand(int c) {
    int code = c;
    stackSize_ = 0;
    // The slot is not filled yet, so its string must be the previous one followed by that string's
    // own first pixel. That pixel comes last in the output and is therefore pushed first.
    if (code >= nextSlot_) {
      if (code > nextSlot_) ++badCodes_;
      code = oldCode_;
      Push(static_cast<std::uint8_t>(firstChar_));
    }
    // The chain runs from the last pixel to the first; the stack turns it round. What remains in
    // code afterwards is the string's first pixel.
    while (code >= firstFree_) {
      if (!Push(suffix_[static_cast<std::size_t>(code)])) return 1;
      code = prefix_[static_cast<std::size_t>(code)];
    }
    if (!Push(static_cast<std::uint8_t>(code))) return 1;
    // With all 4096 slots used nothing more is added. oldCode_ and firstChar_ may then go stale,
    // because no 12-bit code can reach nextSlot_ until a clear.
    if (nextSlot_ < topSlot_) {
      firstChar_ = code;
      suffix_[static_cast<std::size_t>(nextSlot_)] = static_cast<std::uint8_t>(code);
      prefix_[static_cast<std::size_t>(nextSlot_)] = static_cast<std::uint16_t>(oldCode_);
      ++nextSlot_;
      oldCode_ = c;
    }
    // Codes widen as soon as the last slot of the current width is filled: after slot 511 the next
    // code is read with 10 bits. At 12 bits the width stays.
    if (nextSlot_ >= topSlot_ && size_ < kLargestCodeBits) {
      topSlot_ <<= 1;
      ++size_;
    }
    while (stackSize_ > 0) {
      const int status = PutPixel(stack_[--stackSize_]);
      if (status != 0) return status;
    }
    return 0;
  }

  // A full stack means a broken prefix chain: decoding ends there.
  bool Push(std::uint8_t pixel) {
    if (stackSize_ >= kStackSize) return false;
    stack_[stackSize_++] = pixel;
    return true;
  }

  int PutPixel(std::uint8_t pixel) {
    line_[static_cast<std::size_t>(filled_++)] = pixel;
    if (filled_ < lineWidth_) return 0;
    filled_ = 0;
    return output_.Put(line_.data(), lineWidth_);
  }

  ByteSource& source_;
  CodeReader codes_;
  LineOutput& output_;
  int lineWidth_;
  int& badCodes_;
  int initialSize_ = 0;
  int size_ = 0;
  int topSlot_ = 0;
  int clear_ = 0;
  int ending_ = 0;
  int firstFree_ = 0;
  int nextSlot_ = 0;
  int oldCode_ = 0;
  int firstChar_ = 0;
  std::array<std::uint8_t, kTableSize> suffix_{};
  std::array<std::uint16_t, kTableSize> prefix_{};
  std::array<std::uint8_t, kStackSize> stack_{};
  std::size_t stackSize_ = 0;
  std::vector<std::uint8_t> line_;
  int filled_ = 0;
};

// The low three bits 0 to 7 stand for 2 to 256 entries, so a table always fits ColourTable::rgb.
int TableEntries(std::uint8_t packed) { return 1 << ((packed & 7) + 1); }

struct ColourTable {
  int entries = 0;  // 0: none
  std::array<std::uint8_t, 256 * 3> rgb{};
};

// Without the table flag the caller's table stays as it is, which is how an image with no local
// table uses the global one.
bool ReadColourTable(ByteSource& source, std::uint8_t packed, ColourTable& table) {
  if ((packed & 0x80) == 0) return true;
  table.entries = TableEntries(packed);
  return source.Take(table.rgb.data(), static_cast<std::size_t>(table.entries) * 3);
}

// With a transparent index t the palette has 256 entries: t black, those past
// the table white, and entry 255 white when the table has no white.
void BuildPalette(DIBImage& image, const ColourTable& table) {
  std::array<std::uint8_t, 256> red{}, green{}, blue{};
  bool white = false;
  for (int i = 0; i < table.entries; ++i) {
    const auto at = static_cast<std::size_t>(i);
    red[at] = table.rgb[at * 3];
    green[at] = table.rgb[at * 3 + 1];
    blue[at] = table.rgb[at * 3 + 2];
    white = white || (red[at] == 255 && green[at] == 255 && blue[at] == 255);
  }
  int count = table.entries;
  const int t = image.transparentIndex;
  if (t >= 0) {
    for (int i = table.entries; i < 256; ++i) red[static_cast<std::size_t>(i)] = green[static_cast<std::size_t>(i)] = blue[static_cast<std::size_t>(i)] = 255;
    // This matters only for a full table of 256, since a shorter one has already been padded with
    // white.
    if (!white) red[255] = green[255] = blue[255] = 255;
    // Set last, so that the transparent entry is black even when it is entry 255.
    red[static_cast<std::size_t>(t)] = green[static_cast<std::size_t>(t)] = blue[static_cast<std::size_t>(t)] = 0;
    count = 256;
  }
  image.CreatePalette(count, red.data(), green.data(), blue.data());
}

// A graphic-control block of another size than 4 ends the block loop.
bool ReadExtension(ByteSource& source, GifImage& image) {
  const int label = source.Next();
  if (label == 0xF9) {
    std::array<std::uint8_t, 4> control{};
    if (source.Next() != 4 || !source.Take(control.data(), control.size())) return false;
    if (control[0] & 1) image.transparentIndex = control[3];
  }
  // Skips the remaining sub-blocks up to the zero size, leaving the source at the next introducer.
  // For a graphic control this consumes just its terminator.
  for (int size = source.Next(); size > 0; size = source.Next())
    if (!source.Skip(static_cast<std::size_t>(size))) return false;
  return true;
}

void ReadImage(ByteSource& source, GifImage& image, ColourTable& table) {
  std::array<std::uint8_t, 9> descriptor{};
  if (!source.Take(descriptor.data(), descriptor.size())) return;
  // Sizes are little-endian: the bytes 0x40 0x01 make 320. The first four bytes, the image's
  // position, are not used.
  const int width = descriptor[4] | (descriptor[5] << 8);
  const int height = descriptor[6] | (descriptor[7] << 8);
  const std::uint8_t packed = descriptor[8];
  if (!ReadColourTable(source, packed, table)) return;
  // Must come before the palette and the LineOutput, which takes its starting row from the new
  // height.
  image.Create(width, height, 8);
  if (table.entries > 0) BuildPalette(image, table);
  LineOutput output(image, (packed & 0x40) != 0);
  LzwDecoder decoder(source, output, width, image.badCodes);
  image.decodeResult = decoder.Decode();
}

}  // namespace

int ReadGifBytes(GifImage& image, const std::string& bytes) {
  ByteSource source(bytes);
  std::array<std::uint8_t, 13> screen{};
  // Four characters are compared, so GIF87a and GIF89a both pass. A refused file leaves the
  // image's fields untouched.
  if (!source.Take(screen.data(), screen.size()) || std::string_view(reinterpret_cast<const char*>(screen.data()), 4) != "GIF8")
    return 0;
  // Cleared for an image object that is read into again; without this an old transparent index
  // would shape the new palette.
  image.transparentIndex = -1;
  image.decodeResult = 0;
  image.badCodes = 0;
  ColourTable table;
  if (!ReadColourTable(source, screen[10], table)) return 1;
  // The trailer, an unknown introducer or the end of the bytes stops the walk, and the result is
  // still 1.
  for (int introducer = source.Next(); introducer == 0x21 || introducer == 0x2C; introducer = source.Next()) {
    if (introducer == 0x2C) {
      ReadImage(source, image, table);
      break;  // only the first image is shown
    }
    if (!ReadExtension(source, image)) break;
  }
  return 1;
}

int GifImage::Read(const std::string& fileName) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return 0;
  return ReadGifBytes(*this, bytes);
}
