// The picture readers against ImageMagick and libjpeg's own djpeg, and the
// bounds of each reader on broken input.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/file_bytes.h"
#include "schematic/bmp_file.h"
#include "schematic/gif_image.h"
#include "schematic/jpeg_image.h"
#include "schematic/picture_cache.h"
#include "schematic/picture_image.h"
#include "shell/placeable_metafile.h"
#include "tests/core/temp_folder.h"

namespace {

// The standard output of a shell command; empty when it failed.
std::string Output(const std::string& command) {
  std::string text;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  // The pipe carries raw pixels and whole BMP files, so each block is appended by its byte count;
  // NUL bytes inside it survive.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, got);
  // A non-zero exit status throws away what was already read, so a caller needs to test only for
  // an empty string and never compares against half a picture.
  return pclose(pipe) == 0 ? text : std::string();
}

// The shell's own lookup prints where the tool is found, and prints nothing when it is absent.
// Tests that need the tool skip themselves on false instead of failing.
bool HaveTool(const char* name) { return !Output(std::string("command -v ") + name).empty(); }

// A picture of several colours: stripes and a gradient, so that every row
// differs from its neighbours.
std::string MakePicture(const TempFolder& folder, const std::string& name, int width, int height,
                        const std::string& options, const std::string& format = "") {
  const std::string path = folder.File(name);
  // The left third is lime over a vertical red to blue gradient, with one yellow dot at 1,1. Tests
  // count on this: column 0 is lime and the last column is gradient. The format, such as "BMP3:",
  // is a prefix glued to the path and picks the encoder.
  const std::string command = "convert -size " + std::to_string(width) + "x" + std::to_string(height) +
                              " gradient:red-blue -fill lime -draw 'rectangle 0,0 " + std::to_string(width / 3) +
                              "," + std::to_string(height) + "' -fill yellow -draw 'point 1,1' " + options + " " +
                              format + path;
  // A successful convert prints nothing, which Output could not tell from a failure, so the echo
  // supplies text only after success. The result is the path, or empty when the picture was not
  // made.
  return Output(command + " && echo ok").empty() ? std::string() : path;
}

// Pixels top row first, as 0xRRGGBB, through the image's palette.
std::vector<std::uint32_t> PixelsOf(const DIBImage& image) {
  const DrawImage drawn = image.ToDrawImage();
  return drawn.pixels;
}

std::vector<std::uint32_t> RgbOf(const std::string& raw) {
  std::vector<std::uint32_t> pixels;
  // Takes whole triples only: a trailing rest of one or two bytes is dropped, and empty output
  // gives an empty vector. The casts through uint8_t matter where char is signed, because a byte
  // of 0xFF would otherwise widen to 0xFFFFFFFF and spoil the other channels.
  for (std::size_t i = 0; i + 2 < raw.size(); i += 3)
    pixels.push_back((std::uint32_t{static_cast<std::uint8_t>(raw[i])} << 16) |
                     (std::uint32_t{static_cast<std::uint8_t>(raw[i + 1])} << 8) | static_cast<std::uint8_t>(raw[i + 2]));
  return pixels;
}

// A GIF written byte by byte: a 4-colour global table, an image of the given
// size and LZW data as given.
std::string HandMadeGif(int width, int height, std::uint8_t packed, const std::string& data) {
  std::string gif = "GIF89a";
  // Sizes are stored low byte first. 0x81 announces a global table with size field 1, which means
  // 2^(1+1) = 4 entries; background index and aspect follow as 0.
  gif += {static_cast<char>(width), static_cast<char>(width >> 8), static_cast<char>(height), static_cast<char>(height >> 8),
          static_cast<char>(0x81), 0, 0};
  // Black, red, green and blue. The length 12 is given explicitly because the text starts with a
  // NUL, where a plain C string would end.
  gif += std::string("\x00\x00\x00\xff\x00\x00\x00\xff\x00\x00\x00\xff", 12);
  // The image descriptor: separator, left and top as 0, the size again, then the packed byte, in
  // which 0x40 means interlaced. No local table follows, so callers must not set that flag.
  gif += {0x2C, 0, 0, 0, 0, static_cast<char>(width), static_cast<char>(width >> 8), static_cast<char>(height),
          static_cast<char>(height >> 8), static_cast<char>(packed)};
  // The data must bring its own code size byte, its length-prefixed blocks and the closing zero
  // block; only the trailer is added here.
  return gif + data + ";";
}

TEST(GifImage, MatchesImageMagickForEachHeightInterlacedOrNot) {
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  TempFolder folder;
  // The heights reach the edges of the four interlace passes, which start at rows 0, 4, 2 and 1.
  // With 2 rows the second and third passes are empty, with 3 or 4 rows only the second is, and
  // with 9 rows the first pass gets a second row, row 8.
  for (const int height : {2, 3, 4, 9, 37}) {
    for (const std::string interlace : {"", "-interlace GIF"}) {
      SCOPED_TRACE(std::to_string(height) + " " + interlace);
      // A width of 23 is not a multiple of four, so the rows of an 8-bit DIB carry a padding byte
      // that must not show up among the pixels.
      const std::string path = MakePicture(folder, "p.gif", 23, height, "-colors 16 +dither " + interlace);
      ASSERT_FALSE(path.empty());
      GifImage image;
      ASSERT_EQ(image.Read(path), 1);
      EXPECT_EQ(image.decodeResult, 0);
      ASSERT_TRUE(image.HasBits());
      EXPECT_EQ(PixelsOf(image), RgbOf(Output("convert " + path + " -depth 8 rgb:-")));
    }
  }
}

TEST(GifImage, TransparentColourOnASixteenColourTable) {
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  TempFolder folder;
  const std::string path = MakePicture(folder, "t.gif", 20, 10, "-colors 16 +dither -transparent lime");
  ASSERT_FALSE(path.empty());
  GifImage image;
  ASSERT_EQ(image.Read(path), 1);
  const int t = image.transparentIndex;
  ASSERT_GE(t, 0);
  // The palette is filled up to 256 entries however small the file's table is; those beyond the 16
  // colours must be white.
  ASSERT_EQ(image.Palette().size(), 256u);
  for (std::size_t i = 16; i < 256; ++i) {
    const PaletteEntry& entry = image.Palette()[i];
    EXPECT_TRUE(entry.red == 255 && entry.green == 255 && entry.blue == 255) << i;
  }
  // The transparent entry loses its own lime and becomes black; the mask, not the colour, marks
  // those pixels.
  const PaletteEntry& black = image.Palette()[static_cast<std::size_t>(t)];
  EXPECT_TRUE(black.red == 0 && black.green == 0 && black.blue == 0);
  const DrawImage drawn = image.ToDrawImage();
  ASSERT_EQ(drawn.mask.size(), drawn.pixels.size());
  EXPECT_EQ(drawn.mask[0], 1);  // the lime stripe at the left shows the background
  // Index 19 is the last column of the top row, 20 pixels wide, which lies in the gradient and
  // stays opaque.
  EXPECT_EQ(drawn.mask[19], 0);
}

TEST(GifImage, LocalColourTableIsUsed) {
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  TempFolder folder;
  const std::string path = MakePicture(folder, "l.gif", 16, 5, "-colors 8 +dither +map");
  ASSERT_FALSE(path.empty());
  GifImage image;
  ASSERT_EQ(image.Read(path), 1);
  EXPECT_EQ(PixelsOf(image), RgbOf(Output("convert " + path + " -depth 8 rgb:-")));
}

// Interlaced rows land in their passes' order: each row holds its own index.
TEST(GifImage, InterlacedPassesWriteTheirRows) {
  // Code size 2, 1 × 4 pixels 0, 1, 2, 3 in pass order rows 0, 2, 1, 3:
  // codes (3 bits) clear 4, 0, 2, 1, 3, end 5.
  const std::uint32_t packed = 4 | (0 << 3) | (2 << 6) | (1 << 9) | (3 << 12) | (5 << 16);
  // The end code sits at bit 16, not 15, because the code width grows on the way. Clear, 0, 2 and
  // 1 take three bits each, bits 0 to 11. Reading 2 and 1 adds table entries 6 and 7, so 3 and the
  // end code take four bits each, at bits 12 and 16. The bytes are 0x84, 0x32, 0x05, behind code
  // size 2 and block length 3.
  const std::string data = std::string("\x02\x03", 2) +
                           std::string{static_cast<char>(packed), static_cast<char>(packed >> 8), static_cast<char>(packed >> 16)} +
                           std::string(1, '\0');
  GifImage image;
  ASSERT_EQ(ReadGifBytes(image, HandMadeGif(1, 4, 0x40, data)), 1);
  ASSERT_TRUE(image.HasBits());
  EXPECT_EQ(image.decodeResult, 0);
  // DIB rows count from the bottom: image row r is DIB row 3 - r.
  EXPECT_EQ(image.GetPixelIndex(0, 3), 0);
  // These two rows tell the orders apart: a reader storing rows as they arrive would swap the
  // indexes 1 and 2, while the first and last rows would look right either way.
  EXPECT_EQ(image.GetPixelIndex(0, 1), 2);
  EXPECT_EQ(image.GetPixelIndex(0, 2), 1);
  EXPECT_EQ(image.GetPixelIndex(0, 0), 3);
}

TEST(GifImage, CodeSizesOutsideTwoToNineAreRefused) {
  for (const int size : {1, 10, 9}) {
    SCOPED_TRACE(size);
    GifImage image;
    // One block of a single zero byte. With code size 9 the first code is 10 bits wide, so these 8
    // bits never complete one and no pixel is decoded.
    const std::string data = std::string(1, static_cast<char>(size)) + std::string("\x01\x00\x00", 3);
    // A refused code size still returns 1: the picture exists with all its pixels at index 0, and
    // only decodeResult tells of the refusal.
    ASSERT_EQ(ReadGifBytes(image, HandMadeGif(3, 2, 0, data)), 1);
    EXPECT_EQ(image.decodeResult, size == 9 ? 0 : kGifBadCodeSize);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) EXPECT_EQ(image.GetPixelIndex(x, y), 0);
  }
}

TEST(GifImage, BrokenFilesGiveNoBitsAndDoNotHang) {
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  TempFolder folder;
  const std::string path = MakePicture(folder, "c.gif", 40, 30, "-colors 16 +dither");
  std::string whole;
  ASSERT_TRUE(ReadFileBytes(path, whole));
  // Cut in the LZW data: the rows decoded so far stay, the rest are 0.
  GifImage cut;
  ASSERT_EQ(ReadGifBytes(cut, whole.substr(0, whole.size() * 2 / 3)), 1);
  ASSERT_TRUE(cut.HasBits());
  const std::vector<std::uint32_t> full = RgbOf(Output("convert " + path + " -depth 8 rgb:-"));
  const std::vector<std::uint32_t> part = PixelsOf(cut);
  // The first 40 pixels are the top row, which comes before the cut; the check below takes the
  // bottom right corner, which comes after it.
  EXPECT_TRUE(std::equal(part.begin(), part.begin() + 40, full.begin()));
  EXPECT_EQ(cut.GetPixelIndex(39, 0), 0);

  struct Case {
    const char* what;
    std::string bytes;
    bool bits;
  };
  // Code size 2 followed at once by the closing zero block: valid framing without any LZW data.
  const std::string noData = std::string("\x02\x00", 2);
  // The second size would need about 4 GB of 8-bit pixels and must be refused by its dimensions.
  // The broken chains must come to an end and still leave a bitmap. The signature case turns
  // "GIF89a" into "GIF79a", and the short header stops one byte into the screen descriptor.
  const std::vector<Case> cases = {
      {"0 x 0", HandMadeGif(0, 0, 0, noData), false},
      {"65535 x 65535", HandMadeGif(65535, 65535, 0, std::string("\x08\x02\x00\x00", 4)), false},
      {"interlaced, height 0", HandMadeGif(5, 0, 0x40, std::string("\x02\x02\x44\x01\x00", 5)), false},
      // Undefined codes past the next slot chain through stale prefixes.
      {"broken chains", HandMadeGif(64, 64, 0, std::string("\x02\xff", 2) + std::string(255, '\xff') + std::string(1, '\0')), true},
      {"no signature", "GIF7" + HandMadeGif(2, 2, 0, noData).substr(4), false},
      {"short header", "GIF89a\x01", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GifImage image;
    // The return value is left out because the cases are judged only by whether a bitmap results.
    ReadGifBytes(image, c.bytes);
    EXPECT_EQ(image.HasBits(), c.bits);
  }
}

TEST(PictureCache, AChangedFileIsDecodedAgainAndAMissingOneShowsOnceItIsThere) {
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  TempFolder folder;
  const std::string path = folder.File("c.gif");
  // This lookup happens before the file exists; the empty result must not be remembered, or the
  // next lookup would still give width 0.
  EXPECT_EQ(CachedPictureImage(path).width, 0) << "not there yet";
  ASSERT_EQ(MakePicture(folder, "c.gif", 5, 4, ""), path);
  EXPECT_EQ(CachedPictureImage(path).width, 5);
  // The cache returns a reference, so equal addresses show that both calls reached the same entry.
  EXPECT_EQ(&CachedPictureImage(path), &CachedPictureImage(path)) << "kept, not decoded again";
  const auto written = std::filesystem::last_write_time(path);
  ASSERT_EQ(MakePicture(folder, "c.gif", 7, 4, ""), path);
  // The time is moved on by hand because both writes can fall within one tick of the file system's
  // clock, and the change would then not show in the time stamp.
  std::filesystem::last_write_time(path, written + std::chrono::seconds(2));
  EXPECT_EQ(CachedPictureImage(path).width, 7);
}

TEST(PictureImage, TypeComesFromTheExtension) {
  // Case does not matter, only the text after the last dot counts, and "jpeg" with four letters is
  // not recognised. The test creates none of these files, so the type has to come from the name
  // alone.
  const std::vector<std::pair<std::string, PictureImageType>> cases = {
      {"a.gif", kPictureGif}, {"b.JPG", kPictureJpeg}, {"c.Gif", kPictureGif}, {"d.", kPictureNone},
      {"e.bmp", kPictureNone}, {"f", kPictureNone}, {"g.gif.", kPictureNone}, {"h.jpeg", kPictureNone}};
  for (const auto& [name, type] : cases) {
    EXPECT_EQ(PictureTypeOfName(name), type) << name;
    EXPECT_EQ(PictureImage(name).Reader() != nullptr, type != kPictureNone) << name;
  }
}

// djpeg -colors 128 -bmp writes the same quantised indexes and colour map.
TEST(JpegImage, MatchesDjpegOfTheSameLibrary) {
  if (!HaveTool("convert") || !HaveTool("djpeg")) GTEST_SKIP() << "convert or djpeg is not installed";
  TempFolder folder;
  for (const std::string colour : {"", "-colorspace Gray"}) {
    SCOPED_TRACE(colour);
    const std::string path = MakePicture(folder, "p.jpg", 31, 17, colour + " -quality 85");
    ASSERT_FALSE(path.empty());
    JpegImage image;
    ASSERT_EQ(image.Read(path), 1);
    ASSERT_TRUE(image.HasBits());
    const std::string bmp = Output("djpeg " + std::string(colour.empty() ? "-colors 128 " : "") + "-bmp " + path);
    ASSERT_GT(bmp.size(), 54u);
    // Reads three bytes, low byte first. That is enough for the offset at byte 10, and it turns a
    // colour entry stored as blue, green, red into 0xRRGGBB.
    const auto word = [&](std::size_t at) {
      return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bmp[at]) | (static_cast<std::uint8_t>(bmp[at + 1]) << 8) |
                                        (static_cast<std::uint8_t>(bmp[at + 2]) << 16));
    };
    const std::size_t bitsAt = word(10);
    // The colour table lies between the 14 + 40 = 54 header bytes and the pixels, four bytes an
    // entry: an offset of 1078 gives 1024 / 4 = 256 colours.
    const std::size_t colours = (bitsAt - 54) / 4;
    // djpeg pads its colour table to 256 entries.
    if (colour.empty()) {
      ASSERT_LE(image.Palette().size(), 128u);
      ASSERT_LE(image.Palette().size(), colours);
    } else {
      ASSERT_EQ(image.Palette().size(), 256u);
      for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ(image.Palette()[i].red, i);
    }
    // Runs over the reader's own entries, since the BMP's table may be longer, and not at all for
    // the grey picture, whose ramp is checked above.
    for (std::size_t i = 0; i < image.Palette().size() && colour.empty(); ++i) {
      const PaletteEntry& entry = image.Palette()[i];
      EXPECT_EQ(word(54 + i * 4), (std::uint32_t{entry.red} << 16) | (entry.green << 8) | entry.blue) << i;
    }
    // Both sides count rows from the bottom and pad them to four bytes (31 pixels take 32), so y
    // and Stride() address the BMP's bytes directly without flipping.
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        EXPECT_EQ(image.GetPixelIndex(x, y), static_cast<std::uint8_t>(bmp[bitsAt + static_cast<std::size_t>(y * image.Stride() + x)]));
  }
}

TEST(JpegImage, CutFilesFailOrKeepTheirDecodedRows) {
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  TempFolder folder;
  const std::string path = MakePicture(folder, "w.jpg", 64, 64, "-quality 90");
  std::string whole;
  ASSERT_TRUE(ReadFileBytes(path, whole));
  JpegImage header;
  // After 100 bytes not even the headers are complete, so there is no size to make a bitmap from.
  // The later cut below must still count as read.
  EXPECT_EQ(header.Read(folder.Write("h.jpg", whole.substr(0, 100))), 0);
  EXPECT_FALSE(header.HasBits());
  JpegImage scan;
  EXPECT_EQ(scan.Read(folder.Write("s.jpg", whole.substr(0, whole.size() * 3 / 4))), 1);
  EXPECT_TRUE(scan.HasBits());
  JpegImage missing;
  EXPECT_EQ(missing.Read(folder.File("none.jpg")), 0);
}

TEST(BmpFile, CaptureOf101By50WritesTheStandardLayout) {
  TempFolder folder;
  DrawImage capture{101, 50, {}, {}, 0};
  // The unsigned product wraps modulo 2^32 by definition, and the mask keeps 24 bits. Pixel 1 is
  // 0x3779B1, so mixed-up channels or shifted rows would show.
  for (int i = 0; i < 101 * 50; ++i) capture.pixels.push_back(static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF);
  const std::string path = folder.File("out.bmp");
  ASSERT_EQ(WriteDibFile(path, DibFromImage(capture)), 0);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  // 101 pixels of 3 bytes are 303, padded to 304 a row; 50 rows make 15200, and the 54 header
  // bytes bring it to 15254.
  ASSERT_EQ(bytes.size(), 15254u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[2]) | (static_cast<std::uint8_t>(bytes[3]) << 8), 15254);
  EXPECT_EQ(bytes[10], 54);
  DrawImage back;
  ASSERT_TRUE(ReadBmpBytes(bytes, back));
  EXPECT_EQ(back.pixels, capture.pixels);
  // Only this last comparison needs ImageMagick, so the rest of the test runs without it.
  if (HaveTool("convert")) {
    EXPECT_EQ(RgbOf(Output("convert " + path + " -depth 8 rgb:-")), capture.pixels);
  }
}

TEST(BmpFile, ReadsWhatImageMagickWritesAndRefusesCutFiles) {
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
  TempFolder folder;
  for (const std::string type : {"-type Palette -colors 16", "-type Palette", "-type TrueColor", "-monochrome"}) {
    SCOPED_TRACE(type);
    // BMP3 asks for the 40-byte header, and the option before it for uncompressed rows. A width of
    // 13 needs row padding at 1, 4, 8 and 24 bits alike: 2, 7, 13 and 39 bytes become 4, 8, 16 and
    // 40.
    const std::string path = MakePicture(folder, "i.bmp", 13, 7, type + " -compress None", "BMP3:");
    ASSERT_FALSE(path.empty());
    DrawImage image;
    ASSERT_TRUE(LoadBitmapFile(path, image));
    EXPECT_EQ(image.pixels, RgbOf(Output("convert " + path + " -depth 8 rgb:-")));
    std::string bytes;
    ReadFileBytes(path, bytes);
    // One missing byte is enough for refusal. The image still holds the picture loaded above, so
    // the next check shows that a failed read empties it.
    EXPECT_FALSE(ReadBmpBytes(bytes.substr(0, bytes.size() - 1), image));
    EXPECT_TRUE(image.pixels.empty());
  }
}

TEST(DibNumColors, ByBitCountUnlessColoursUsed) {
  // A 40-byte header has four bytes an entry and honours the colours used: 20 * 4 = 80. The
  // 12-byte header has three bytes an entry and no such field, so the 20 is ignored: 256 * 3 =
  // 768. 24 bits need no table.
  const std::vector<std::array<int, 5>> cases = {
      // header, bits, colours used, colours, table bytes
      {40, 1, 0, 2, 8}, {40, 4, 0, 16, 64}, {40, 8, 0, 256, 1024}, {40, 24, 0, 0, 0},
      {40, 8, 20, 20, 80}, {12, 8, 20, 256, 768}, {12, 4, 0, 16, 48}};
  for (const auto& c : cases) {
    EXPECT_EQ(DibNumColors(c[0], c[1], c[2]), c[3]);
    EXPECT_EQ(DibPaletteSize(c[0], c[1], c[2]), c[4]);
  }
}

TEST(PlaceableMetafile, ChecksumKeyAndUnsignedBox) {
  PlaceableHeader header;
  header.right = 100;
  header.bottom = 50;
  EXPECT_EQ(PlaceableMetafileChecksum(header), 0x54AF);
  // Both values lie above 32767; read as signed 16-bit numbers they would come back as -25536 and
  // -1.
  header.right = 40000;
  header.bottom = 65535;
  // A standard header of 9 words and the three-word end record.
  std::string records = std::string("\x01\x00\x09\x00\x00\x03\x0c\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 18);
  // The header above gives the total as 12 words, its own 9 and these 3, so the records are 24
  // bytes long.
  records += std::string("\x03\x00\x00\x00\x00\x00", 6);
  const std::string file = PlaceableHeaderBytes(header) + records;
  Rect box;
  std::string read;
  ASSERT_TRUE(ReadPlaceableMetafile(file, box, read));
  EXPECT_EQ(box.right, 40000);
  EXPECT_EQ(box.bottom, 65535);
  EXPECT_EQ(read, records);
  std::string wrongKey = file;
  // Byte 0 belongs to the key at the start of the file; everything after it stays as written.
  wrongKey[0] = 0;
  EXPECT_FALSE(ReadPlaceableMetafile(wrongKey, box, read));
  EXPECT_FALSE(ReadPlaceableMetafile(file.substr(0, file.size() - 1), box, read));
}

}  // namespace
