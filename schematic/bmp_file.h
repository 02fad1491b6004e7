#pragma once
// .BMP files: our reader of the packed DIBs pictures use (info or core header,
// 1, 4, 8, 24 or 32 bits, uncompressed, bottom-up or top-down).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/dib_file.h"

// False for bytes that are no readable bitmap; the image is then empty.
bool ReadBmpBytes(const std::string& bytes, DrawImage& image);
// LoadBitmapFile: the file read with ReadBmpBytes.
bool LoadBitmapFile(std::string_view fileName, DrawImage& image);
