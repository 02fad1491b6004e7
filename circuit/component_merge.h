#pragma once
// Merging another component library into the one the component editor shows:
// a current or QV5 binary library with its companion shape library, or a QV4
// library with its own shape drawings. Components whose name is known anywhere
// are passed over; new ones keep their group path, and the shapes they need go
// into the shape editor's shape library.

#include <string_view>

#include "circuit/component_file.h"

class Shape;

// Asks for the library ("Open Component" in the program folder) and merges
// it; the target's root group when anything was added, else null.
ComponentGroup* MergeComponentLibrary(ComponentFile& target);
// The merge of a named file; the extension decides its layout ("QV4"; "QV5"
// or "CMP"); any other extension merges nothing. Every shape library with a
// path is saved afterwards.
ComponentGroup* MergeComponentLibraryFile(ComponentFile& target, std::string_view path);

// The loaded shape of the name; given an entry, it is linked to it (null too).
Shape* FindShapeAndLink(ComponentEntry* entry, std::string_view name);
// Moves the shape's packed data (the source keeps none), with a copy of its
// name and bounds, into a new shape of the shape editor's library; embedded
// records are linked to the loaded shapes of their names. Null when no shape
// library is listed.
Shape* CopyShapeIntoCurrentFile(Shape& shape);
