#pragma once
// A performance-function call as its parts (function, curve, Boolean
// condition, numeric arguments) and its text form "Name(curve,Boolean,N,...)".
// Older circuit files store the parts; newer ones the text.

#include <array>
#include <string>
#include <string_view>

struct PerformanceSpec {
  int function = 0;           // row of the performance-function table
  int curve = 0;              // entry of the chooser's curve list; -1 none
  std::string curveText;      // the chosen curve's Y expression; empty until chosen
  std::string boolean = "1";  // the condition under which the function reads the curve
  std::array<double, 3> arguments{1, 1, 2};  // in the order of the function's argument names
};

// The defaults: function 0, curve 0, no curve text, Boolean "1", arguments 1, 1, 2.
void InitPerformanceSpec(PerformanceSpec& spec);

// The call the user built last (Go To Performance and its chooser), while
// the program runs; new performance plots start from it.
PerformanceSpec& RememberedPerformanceCall();

// The call's text: the name, "(", the curve ("?" without one); when the
// function takes more than the curve, "," and the Boolean ("1" when empty) and
// "," with each argument the function names ("%.8g"); then ")".
std::string FormatPerformanceCall(const PerformanceSpec& spec);

// The row of a function name without regard to case, or -1; the short names
// "Peak", "Low", "High" and "Valley" of older files name Peak_Y, Low_Y, High_Y
// and Valley_Y.
int FindPerformanceFunctionByName(std::string_view name);

// The number of numeric arguments a function's row names (0 to 3).
int PerformanceArgumentCount(int function);
