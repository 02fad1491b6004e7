#pragma once
// The readable source of the stage drawings (data/filter_stages.txt), which
// the build turns into FILTER.BIN. A block per macro:
//
//   macro LS
//     text In 0 10                       a grid text at (x, y)
//     wire 0 10 4 10                     a wire between two points
//     resistor R1 4 10 0 [px py vx vy]   kind, PART name, position, orientation
//     opamp X1 14 11 4                   and optional attribute text offsets
//     ground 10 16 0
//   end
//   alias PSE LSE                        a second name for a drawing above
//
// Kinds: resistor, capacitor, inductor, pulse, ground, opamp. Without offsets
// a part's PART text goes above (or right of) it and its VALUE below that.
// '#' starts a comment line.

#include <string>
#include <string_view>

#include "filter/stage_macros.h"

namespace filter {

// 0, or 5355 with the line and what is wrong in `error`.
int ParseStageMacroSource(std::string_view text, StageMacroFile& file, std::string& error);

}  // namespace filter
