#pragma once
// A filter saved as a macro: its two-pin component "IN"/"OUT" in the library
// "Filter.cmp" (group "Filters", drawn as an AutoMacro box) and the part of
// it placed in the main circuit.

#include <string>

#include "filter/filter_windows.h"

class CircuitDocument;

namespace filter {

inline constexpr std::string_view kFilterLibraryName = "Filter.cmp";

// Checks or adds the component named after the macro path's file title and
// places a part of it in the main circuit at (10, y). 0, or 15055 after
// 13652, 13653, 13654 or 13657.
int CreateFilterMacroPart(CircuitDocument& main, FilterWindows& windows, const std::string& macroPath, int y);

}  // namespace filter
