#pragma once
// The circuit view fed mouse, key and Edit-menu sequences: every input byte
// run drives the view's handlers on a fixture circuit, after which every
// coordinate must lie within the drawing and every undo step must apply.

#include <string>

void RunCircuitView(const std::string& input, const std::string& folder);
