#pragma once
// The display name of a stepped parameter: "name.parameter", or the name
// alone when the parameter is empty or is "Value" and not forced.

#include <string>

#include "circuit/analysis_state.h"

std::string FormatStepName(const StepSlot& slot, bool force);
