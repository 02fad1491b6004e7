/*
 * Maps a stage's variant, zeros, topology and filter type to the name of the macro that draws it.
 * The general lookup goes through constant tables, while separate functions name the special
 * stages: first-order, last odd band, gain adjustment and ladder end. Callers can pass a result to
 * IsMissingMacro, which catches both the empty and the starred names.
 */
#include "filter/stage_macro_names.h"

namespace filter {

namespace {

constexpr int kTableTopologies = 9;
using MacroRow = std::array<std::string_view, kTypeCount>;
using MacroHalf = std::array<MacroRow, kTableTopologies>;

// Rows are topologies 0 to 8 and columns the types in the order of kTypeNames, so [1][2] is "PM".
constexpr MacroHalf kActiveAllPole = {{
    {"LS", "HS", "PS", "RS", "**"},
    {"LM", "HM", "PM", "**", "AM"},
    {"LT", "**", "PT", "RT", "AT"},
    {"LF", "HF", "PF", "RF", "AF"},
    {"LK", "HK", "PK", "RK", "**"},
    {"LA", "**", "PA", "RA", "AA"},
    {"**", "**", "PD", "**", "AD"},
    {"LX", "LX", "LX", "LX", "LX"},
    {"XX", "XX", "XX", "**", "**"},
}};
constexpr MacroRow kNone = {"***", "***", "***", "***", "***"};
constexpr MacroHalf kActiveZeros = {{
    {"LSE", "HSE", "PSE", "RSE", "***"},
    kNone,
    kNone,
    {"LFE", "HFE", "PFE", "RFE", "***"},
    kNone,
    kNone,
    kNone,
    {"LXE", "LXE", "LXE", "LXE", "***"},
    {"XXX", "XXX", "XXX", "***", "***"},
}};
constexpr std::array<MacroRow, 2> kLadders = {{
    {"P_LS", "P_HS", "P_PS", "P_NS", "**"},
    {"P_LD", "P_HD", "P_PD", "P_ND", "**"},
}};
constexpr std::array<std::string_view, 10> kLadderEnds = {"P_LS_E", "P_HS_E", "P_PS_E", "P_NS_E", "",
                                                          "P_LD_E", "P_HD_E", "P_PD_E", "P_ND_E", ""};

}  // namespace

std::string_view StageMacroName(Variant variant, int zeros, int topology, int type) {
  if (zeros < 0 || zeros > 1 || topology < 0 || topology >= kTableTopologies || type < 0 || type >= kTypeCount)
    return "";
  // For the passive boards 0 and 1 zeros is range-checked but does not affect the name. Other
  // topologies use the active tables: zeros 1, topology 3, type 1 gives "HFE".
  if (variant == Variant::kPassive && topology <= 1) return kLadders[topology][type];
  return (zeros ? kActiveZeros : kActiveAllPole)[topology][type];
}

std::string_view OddBandLastStageMacroName(int type) { return type == kNotch ? "RME" : kActiveAllPole[1][2]; }

std::string_view FirstOrderStageMacroName(int type, int choice) {
  constexpr std::array<std::string_view, 3> kLow = {"LODD1", "LODD2", "LODD3"};
  constexpr std::array<std::string_view, 3> kHigh = {"HODD1", "HODD2", "HODD3"};
  if (choice < 0 || choice > 2) return "";
  // Every type but high-pass takes the low-pass names.
  return type == kHighPass ? kHigh[choice] : kLow[choice];
}

std::string_view GainAdjustStageMacroName(int choice) { return choice == 1 ? "GADJ" : "NULL"; }

std::string_view LadderEndMacroName(int type, int board) {
  if (type < 0 || type >= kTypeCount || board < 0 || board > 1) return "";
  // Five entries per board: type 2 on board 1 is index 7, "P_PD_E".
  return kLadderEnds[type + 5 * board];
}

}  // namespace filter
