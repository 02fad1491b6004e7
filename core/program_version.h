#pragma once
// The program's version, as every file, header and title writes it.

#include <string_view>

inline constexpr std::string_view kProgramVersion = "7.0.0";
// What the "$qv" macro of headers and title blocks stands for.
inline constexpr std::string_view kProgramVersionText = "Quarvel 7.0.0";
