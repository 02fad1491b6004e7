#pragma once
// Plays the records of a Windows metafile (from its 18-byte standard header
// on) into a drawing context, mapped from the metafile's window (its window
// origin and extent records, else the given box) onto a rectangle: pens,
// brushes and fonts made, selected and deleted, move and line, rectangle,
// round rectangle, ellipse, polyline, polygon, and text in its colour over its
// background or transparent. Other records are
// skipped; a record whose size runs past the end, or an object index outside
// the table, stops the playing.

#include <string>

#include "core/rect.h"

class DrawContext;

// False when a bad record stopped it.
bool PlayWindowsMetafile(DrawContext& context, const std::string& records, const Rect& box, const Rect& dest);
