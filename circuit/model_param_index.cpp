// Finding a model parameter by name, with the older names some types accept.

#include <string>

#include "circuit/model_type.h"
#include "core/text_edits.h"

namespace {

using namespace model_type;

// Groups of model types that share a set of aliases.
enum AliasGroup : unsigned {
  kTlineAliases = 1u << 0,
  kBjtAliases = 1u << 1,
  kLevel8Aliases = 1u << 2,
  kLevel4Aliases = 1u << 3,
  kLevel45Aliases = 1u << 4,  // LEVEL 4 and LEVEL 5
};

struct ParamAlias {
  unsigned group;
  std::string_view alias;
  int index;  // the parameter the alias stands for
};

// Tried in this order, after the table's own names.
constexpr ParamAlias kParamAliases[] = {
    {kTlineAliases, "Z0", 0},  // ZO
    {kBjtAliases, "VA", 3},    // VAF
    {kBjtAliases, "IK", 4},    // IKF
    {kBjtAliases, "C2", 5},    // ISE
    {kBjtAliases, "VB", 9},    // VAR
    {kBjtAliases, "C4", 11},   // ISC
    {kBjtAliases, "PE", 22},   // VJE
    {kBjtAliases, "ME", 23},   // MJE
    {kBjtAliases, "PC", 25},   // VJC
    {kBjtAliases, "MC", 26},   // MJC
    {kBjtAliases, "CCS", 28},  // CJS
    {kBjtAliases, "PS", 29},   // VJS
    {kBjtAliases, "MS", 30},   // MJS
    {kBjtAliases, "PT", 40},   // XTI
    {kLevel8Aliases, "JSW", 11},    // JSSW
    {kLevel4Aliases, "WDF", 2},     // W
    {kLevel4Aliases, "TEMP", 29},   // T_ABS
    {kLevel45Aliases, "WVFB", 37},  // VFBW
    {kLevel45Aliases, "LVFB", 36},  // VFBL
    {kLevel45Aliases, "WK1", 43},   // K1W
    {kLevel45Aliases, "LK1", 42},   // K1L
    {kLevel45Aliases, "WK2", 46},   // K2W
    {kLevel45Aliases, "LK2", 45},   // K2L
    {kLevel45Aliases, "WPHI", 40},  // PHIW
    {kLevel45Aliases, "LPHI", 39},  // PHIL
};

unsigned AliasGroupsOf(int modelType) {
  switch (modelType) {
    case kTline:
      return kTlineAliases;
    case kNpn:
    case kPnp:
    case kLpnp:
      return kBjtAliases;
    case kNmosLevel8:
    case kPmosLevel8:
      return kLevel8Aliases;
    case kNmosLevel4:
    case kPmosLevel4:
      return kLevel4Aliases | kLevel45Aliases;
    case kNmosLevel5:
    case kPmosLevel5:
      return kLevel45Aliases;
    default:
      return 0;
  }
}

constexpr std::size_t kMaxParamNameLength = 29;

}  // namespace

int ModelParamIndex(int modelType, std::string_view name) {
  if (name.size() > kMaxParamNameLength) return -1;
  const std::string upper = CopyUpperCase(name);
  const auto params = ModelParams(modelType);
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (params[i].name == upper) return static_cast<int>(i);
  }
  const unsigned groups = AliasGroupsOf(modelType);
  for (const ParamAlias& alias : kParamAliases) {
    if ((alias.group & groups) != 0 && alias.alias == upper) return alias.index;
  }
  return -1;
}
