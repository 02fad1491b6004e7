#pragma once
// Packed device-independent bitmaps: the colours and colour-table bytes of a
// DIB header, the 24-bit DIB of a captured image and the .BMP file written
// from a DIB.

#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/draw_context.h"

// Colours and colour-table bytes of a packed DIB header (40-byte info header
// or 12-byte core header).
int DibNumColors(int headerSize, int bitCount, int coloursUsed);
int DibPaletteSize(int headerSize, int bitCount, int coloursUsed);

// A packed 24-bit DIB of the image: a 40-byte header, no colour table and the
// rows bottom first, each padded to four bytes.
std::vector<std::uint8_t> DibFromImage(const DrawImage& image);
// The 14-byte file header and the DIB. 0, or 15008 reported when the file
// could not be written (the old file, if any, is kept).
int WriteDibFile(std::string_view fileName, const std::vector<std::uint8_t>& dib);
