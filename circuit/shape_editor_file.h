#pragma once
// The shape library that the shape editor shows. Merges and conversions of old
// libraries put the shapes they make into it.

#include "circuit/shape_file.h"

// An index into ShapeFiles; kept (clamped to the listed files) when the editor closes.
extern int ShapeEditorFileIndex;

// The listed library of ShapeEditorFileIndex, clamped to the list; null when
// no shape library is listed.
ShapeFile* ShapeEditorFile();
