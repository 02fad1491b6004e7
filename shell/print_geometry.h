#pragma once
// Page geometry shared by printing and the previews: the printable offsets,
// the page's rectangle in a preview control, the layout of a preview's page
// area, and the placement of a window's picture on the page.

#include "core/rect.h"
#include "shell/print_device.h"

class DrawContext;

struct PageSize {
  int width = 0;
  int height = 0;
};

// value x numerator / denominator, rounded half away from zero; 0 for a zero
// denominator.
int MulDiv(int value, int numerator, int denominator);

PageSize GetPhysicalPageSize(const PageGeometry& page);
// Where the printable area starts on the paper: half the unprintable width
// and height.
PageSize GetPrintableOffsets(const PageGeometry& page);

// The printable area mapped into a preview control of that size, with the
// text margin of 0.7 inch on the left when asked for.
Rect GetPreviewPageRect(const PageGeometry& page, int controlWidth, int controlHeight, bool margin);
// The rectangle's dotted outline in colour slot 0.
void DrawPreviewPageRect(DrawContext& context, const Rect& rect);

// The page area of a preview in a client area of that size, below and beside
// a button row whose lowest edge is buttonBottom: the largest rectangle of the
// paper's shape, centred in the room left; all the room without a printer.
Rect LayOutPreviewControl(int buttonBottom, int clientWidth, int clientHeight, const PageGeometry* page);

// A view's drawing rectangle on paper: filled with the background slot on a
// colour device; outlined in slot 0 with the border.
void PaintBackground(DrawContext& context, const Rect& rect, int backgroundSlot, bool border);

// A window's picture on the printed page.
struct WindowPicturePlacement {
  Rect source;  // the visible part of the window, in screen pixels; empty: nothing to print
  Rect dest;    // where it goes, in the printable area's dots
};
// The window's rectangle on a screen of that size and resolution, printed on
// the page: stretched by the ratio of the resolutions, shrunk to fit the
// printable area, centred.
WindowPicturePlacement PlaceWindowPicture(const Rect& window, PageSize screen, int screenDpiX, int screenDpiY,
                                          const PageGeometry& page);
