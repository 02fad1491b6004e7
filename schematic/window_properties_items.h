#pragma once
// The colour and font rows of the Window Properties sheet: those of a circuit
// window on its circuit's properties, of a text window on its text area, and,
// without a window, the same rows on the program's defaults for new windows.

#include <vector>

#include "shell/color_font_items.h"

class CCirDraw;
class CCTDraw;

std::vector<ColorFontItem> CircuitColorItems(CCirDraw& view);
std::vector<ColorFontItem> TextColorItems(CCTDraw& view);
// The rows of a window type (1 circuit, 2 text) on the defaults.
std::vector<ColorFontItem> DefaultColorItems(int windowType);
