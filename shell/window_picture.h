#pragma once
// A window's contents as a picture: the bytes of a placeable Windows
// metafile (the .WMF file's header and records) or of an enhanced metafile,
// and the picture file written from them.

#include <functional>
#include <string>
#include <string_view>

#include "shell/metafile_draw_context.h"

// The description an enhanced metafile file carries.
inline constexpr std::string_view kMetafileDescription = "QV7";

// The picture's records ended: a placeable file of the box at the units per
// inch, or an enhanced metafile of the frame (hundredths of a millimetre)
// and description.
std::string FinishWindowMetafile(MetafileDrawContext& picture, MetafileFormat format, const Rect& box, int unitsPerInch,
                                 const Rect& frameHundredthsMm, std::string_view description);

// A plot window's picture: the paint draws the client rectangle (device
// pixels from 0, 0) into the picture; a placeable file keeps the client box
// at 1000 units per inch, an enhanced metafile has the client's size at the
// screen's pixels per inch as its frame. Texts are measured by the
// reference.
std::string ClientAreaMetafile(MetafileFormat format, DrawContext& reference, const Rect& client, int pixelsPerInch,
                               std::string_view description, const std::function<void(DrawContext&)>& paint);

// Writes the picture's bytes through a temporary file renamed over the old
// one: 0, or 15008 reported when the file could not be written.
int WriteMetafileFile(std::string_view fileName, const std::string& bytes);
