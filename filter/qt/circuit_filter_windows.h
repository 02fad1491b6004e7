#pragma once
// The filter generation's windows in the program: circuit windows of the
// main window, found, made, filled, shown and closed for the designer.

#include <memory>

#include "filter/filter_windows.h"

namespace filter {

// One per open designer: it keeps that designer's preview circuit.
std::unique_ptr<FilterWindows> MakeCircuitFilterWindows();

}  // namespace filter
