#pragma once
// Font (17452) of the 3D and histogram windows: the font chooser on the
// window's plot font (TrueType faces only), enabled while the window has
// data; a changed font redraws the window.

#include <functional>

class FramedView;
struct FontSpec;

void RegisterPlotFontCommand(FramedView& window, FontSpec& font, std::function<bool()> ready,
                             std::function<void()> changed);
