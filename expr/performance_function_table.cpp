/*
 * Holds one row per performance function, read by name lookup, call formatting and operand
 * counting. Row order must match the PerformanceKind enumerators, because evaluation switches on
 * the same number that indexes the table. Too few rows would still compile and leave empty ones at
 * the end; too many would not. The operand count is the curve, the Boolean and one per label, so
 * Width has 4, while Phase_Margin takes the curve alone and has 1.
 */
#include "expr/performance_functions.h"

namespace {

using Labels = std::array<std::string_view, 3>;
using Defaults = std::array<int, 3>;
using Help = std::array<int, 2>;

}  // namespace

// The index of a row is the function's kind; its expression code is 520 + kind.
const std::array<PerformanceFunctionInfo, kPerformanceFunctionCount> PerformanceFunctions = {{
    {"Rise_Time", Labels{"N", "Low", "High"}, Defaults{1, 1, 2}, 2, 5, Help{20560, 20561}},
    {"Fall_Time", Labels{"N", "Low", "High"}, Defaults{1, 1, 2}, 2, 5, Help{20562, 20563}},
    {"Peak_X", Labels{"N"}, Defaults{1}, 1, 3, Help{}},
    {"Peak_Y", Labels{"N"}, Defaults{1}, 1, 3, Help{}},
    {"Valley_X", Labels{"N"}, Defaults{1}, 1, 3, Help{}},
    {"Valley_Y", Labels{"N"}, Defaults{1}, 1, 3, Help{}},
    {"Peak_Valley", Labels{"N"}, Defaults{1}, 2, 3, Help{}},
    {"Period", Labels{"N"}, Defaults{1}, 2, 3, Help{}},
    {"Frequency", Labels{"N"}, Defaults{1}, 2, 3, Help{}},
    {"Width", Labels{"N", "Level"}, Defaults{1, 2}, 2, 4, Help{20564}},
    {"High_X", Labels{}, Defaults{}, 1, 2, Help{}},
    {"High_Y", Labels{}, Defaults{}, 1, 2, Help{}},
    {"Low_X", Labels{}, Defaults{}, 1, 2, Help{}},
    {"Low_Y", Labels{}, Defaults{}, 1, 2, Help{}},
    {"X_Level", Labels{"N", "Y Level"}, Defaults{1, 1}, 1, 4, Help{20565}},
    {"Y_Level", Labels{"N", "X Level"}, Defaults{1, 1}, 1, 4, Help{20566}},
    {"X_Delta", Labels{"N", "Y Low", "Y High"}, Defaults{1, 1, 2}, 2, 5, Help{20567, 20568}},
    {"Y_Delta", Labels{"N", "X Low", "X High"}, Defaults{1, 1, 2}, 2, 5, Help{20569, 20570}},
    {"X_Range", Labels{"N", "Y Low", "Y High"}, Defaults{1, 1, 2}, 2, 5, Help{20571, 20572}},
    {"Y_Range", Labels{"N", "X Low", "X High"}, Defaults{1, 1, 2}, 2, 5, Help{20573, 20574}},
    {"Slope", Labels{"N", "X Value"}, Defaults{1, 1}, 2, 4, Help{20575}},
    {"Phase_Margin", Labels{}, Defaults{1}, 1, 1, Help{}},
}};

int PerformanceFunctionOperandCount(int functionCode) {
  const int kind = functionCode - kFirstPerformanceFunctionCode;
  // Code 529 gives kind 9, Width, and so 4; 519 and 542 fall outside and must stop here, since the
  // array index is unchecked.
  if (kind < 0 || kind >= kPerformanceFunctionCount) return 0;
  return PerformanceFunctions[kind].expressionArgumentCount;
}
