#pragma once
// The circuit window's bitmap commands: 17206 copies what the window shows
// to the clipboard, 17219 the part inside the region box, and 17222 saves
// the window as a .BMP file chosen in the Save Picture dialog.

#include <QImage>

class CircuitWindowView;

void RegisterCircuitPictureCommands(CircuitWindowView& view);
// CaptureBitmap: the window repainted with every object and without the
// region box, its pixels (the whole client area or the region box) copied
// out; a null image when nothing of it is on the screen.
QImage CaptureCircuitBitmap(CircuitWindowView& view, bool region);
