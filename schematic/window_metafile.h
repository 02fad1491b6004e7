#pragma once
// A circuit window's page as a picture: the page of its active pane drawn
// over the window background into a placeable Windows metafile (the .WMF
// file's bytes) or an enhanced metafile, one picture unit a logical unit of
// the circuit (8 a grid step).

#include <string>
#include <string_view>

#include "shell/window_picture.h"

class CCirDraw;

// The bytes of the picture; empty for a page without content. The screen's
// pixels per inch give the placeable file its units per inch and the enhanced
// metafile its frame; an enhanced metafile written to a file carries the
// description.
std::string CircuitWindowMetafile(CCirDraw& view, DrawContext& reference, MetafileFormat format, int pixelsPerInch,
                                  std::string_view description);
