#pragma once
// .BMP files: our reader of the packed DIBs pictures use (info or core header,
// 1, 4, 8, 24 or 32 bits, uncompressed, bottom-up or top-down) and the writer
// of 24-bit captures.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/draw_context.h"

// False for bytes that are no readable bitmap; the image is then empty.
bool ReadBmpBytes(const std::string& bytes, DrawImage& image);
// LoadBitmapFile: the file read with ReadBmpBytes.
bool LoadBitmapFile(std::string_view fileName, DrawImage& image);

// A packed 24-bit DIB of the image: a 40-byte header, no colour table and the
// rows bottom first, each padded to four bytes.
std::vector<std::uint8_t> DibFromImage(const DrawImage& image);
// The 14-byte file header and the DIB. 0, or 15008 reported when the file
// could not be written (the old file, if any, is kept).
int WriteDibFile(std::string_view fileName, const std::vector<std::uint8_t>& dib);
