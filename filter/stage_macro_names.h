#pragma once
// The names the designer gives its choices, and which stage macro draws
// which stage: tables indexed by the presence of transmission zeros, the
// circuit topology and the filter type. A name that begins with "*" marks a
// combination that does not exist.

#include <array>
#include <string_view>

#include "filter/filter_design.h"

namespace filter {

inline constexpr std::array<std::string_view, kTypeCount> kTypeNames = {"Low-Pass", "High-Pass", "Bandpass", "Notch",
                                                                        "Delay"};
inline constexpr std::array<std::string_view, kResponseCount> kResponseNames = {
    "Butterworth", "Chebyshev", "Bessel", "Elliptic", "Inverse Chebyshev"};
// 0-7 the active topologies, 8 "Mixed", 9 and 10 the passive boards.
inline constexpr std::array<std::string_view, 11> kTopologyNames = {
    "Sallen-Key", "MFB", "Tow-Thomas", "Fleischer-Tow", "KHN", "Acker-Mossberg", "DABP", "Tow-Thomas 2",
    "Mixed",      "Standard", "Dual"};

// The macro of a stage (zeros 0 or 1, topology 0-8, type 0-4); "" outside the tables.
std::string_view StageMacroName(Variant variant, int zeros, int topology, int type);
// The special last stage of odd band-pass ("PM") and notch ("RME") designs with zeros.
std::string_view OddBandLastStageMacroName(int type);
// "LODD1".."LODD3" and "HODD1".."HODD3" by the odd-stage choice.
std::string_view FirstOrderStageMacroName(int type, int choice);
// 0 "NULL", 1 "GADJ".
std::string_view GainAdjustStageMacroName(int choice);
// The terminating section of an odd passive ladder; "" for Delay.
std::string_view LadderEndMacroName(int type, int board);

// True when the name marks no macro.
inline bool IsMissingMacro(std::string_view name) { return name.empty() || name.front() == '*'; }

}  // namespace filter
