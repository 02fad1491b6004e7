#pragma once
// Enhanced metafiles (.EMF): the header checked, and the records played into
// a drawing context, mapped from the picture's bounds (or the window its
// records set) onto a rectangle: pens, brushes and stock objects made,
// selected and deleted; moves and lines, polylines and polygons of 32- and
// 16-bit points, rectangles, round rectangles, ellipses, arcs, pies and
// texts. Other records are skipped; a record whose size runs past the end,
// or an object index outside the table, stops the playing.

#include <string>
#include <string_view>

#include "core/rect.h"

class DrawContext;

// The picture's bounds (device units, right and bottom one past the last
// pixel); false for bytes that are no enhanced metafile.
bool ReadEnhancedMetafileHeader(const std::string& bytes, Rect& bounds);
// The file's bytes and bounds; false when it cannot be read or is no
// enhanced metafile.
bool LoadEnhancedMetafile(std::string_view fileName, std::string& bytes, Rect& bounds);
// False when a bad record stopped it.
bool PlayEnhancedMetafile(DrawContext& context, const std::string& bytes, const Rect& dest);
