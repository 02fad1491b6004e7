#pragma once
// Which client pixels of a window a bitmap capture takes: the whole client
// area (less the scroll bars where the window has them) or the region box,
// cut to the client area and to the screen's work area.

#include "core/rect.h"
#include "shell/document_view.h"

class CCirDraw;

struct CaptureGeometry {
  Rect client;              // client area, client pixels
  Rect region;              // the region box in client pixels; empty: whole window
  bool trimScrollBars = false;
  int scrollBarWidth = 0;   // vertical bar
  int scrollBarHeight = 0;  // horizontal bar
  Point screenOrigin;       // client (0, 0) on the screen
  Rect workArea;            // screen pixels
};

// The client rectangle to copy; false when nothing is left of it.
bool CaptureSourceRect(const CaptureGeometry& geometry, Rect& source);
// The region box of a circuit view in client pixels of its active pane, one
// pixel wider and taller than its converted corners; empty without a box.
Rect CircuitRegionClientRect(const CCirDraw& view);
