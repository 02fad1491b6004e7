#pragma once
// Decoded GIF and JPEG pictures kept by file name, size and modification
// time, so that a repaint does not decode them again; a file that changed is
// decoded again at its next paint.

#include <string>

#include "shell/draw_context.h"

// The picture's pixels through its palette (the transparent colour masked);
// an image without pixels when the file gives none.
const DrawImage& CachedPictureImage(const std::string& fileName);
