#pragma once
// The open filter designer's windows as the demo player brings them to the
// top: set by the designer while its sheet is open, empty otherwise. Each
// says whether there was a window to raise.

#include <functional>

inline std::function<bool()> RaiseFilterDesignerSheet;
inline std::function<bool()> RaiseFilterDesignerPlot;
