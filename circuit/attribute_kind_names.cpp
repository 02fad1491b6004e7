/*
 * Maps attribute kind ids to names and back through one table, where the position of a row is its
 * id less one. Both lookups depend on that order, so a row inserted in the middle would shift the
 * id of every row after it.
 */
#include "circuit/attribute_kind_names.h"

#include <array>

#include "core/text_search.h"

namespace {

// Row i is the name of id i + 1.
constexpr std::array<std::string_view, kAttributeKindCount> kAttributeKindNames = {
    "PART",           "VALUE",           "MODEL",           "FILE",
    "NAME",           "TIMING MODEL",    "I/O MODEL",       "MNTYMXDLY",
    "IO_LEVEL",       "POWER NODE",      "GROUND NODE",     "FORMAT",
    "COMMAND",        "TIMESTEP",        "LOGIC",           "PINDELAY",
    "CONSTRAINT",     "DATA",            "TEXT",            "FORMULA",
    "INDUCTORS",      "COUPLING",        "TABLE",           "LAPLACE",
    "FREQ",           "CHEBYSHEV",       "REF",             "EXPRESSION",
    "PARAMS:",        "SIGNAMES",        "TEXT:",           " ISDTOA ",
    " SPICENAME ",    "KEYWORD",         "IS",              "CLOCK FREQUENCY",
    "ZEXP",           "INPUT EXPR",      "SAMPLE EXPR",     "PERIOD",
    " TEMPPART",      "PACKAGE",         "GATE",            "COMPNAME",
    "SLIDER_MIN",     "SLIDER_MAX",      " COMPTEMPNAME",   " CURRENT",
    " CURRENT_GATE",  " CURRENT_DRAIN",  " CURRENT_SOURCE", " CURRENT_BULK",
    " CURRENT_BASE",  " CURRENT_COLL",   " CURRENT_EMIT",   " CURRENT_SUBS",
    " CURRENT_IN",    " CURRENT_OUT",    "NOISE_EXPRESSION", "POWER",
    "COST",
};

}  // namespace

int32_t AttributeKindIdByName(std::string_view name) {
  // Leading and trailing blanks are part of a name: " CURRENT" is found only with its blank.
  // "PART" in row 0 gives id 1 and "COST" in row 60 gives 61.
  for (std::size_t row = 0; row < kAttributeKindNames.size(); ++row) {
    if (EqualsNoCase(kAttributeKindNames[row], name)) return static_cast<int32_t>(row + 1);
  }
  return kAttrNone;
}

std::string_view AttributeKindTableName(int32_t id) {
  // Must come before the cast, since id 0 would become a huge unsigned index.
  if (id < 1 || id > kAttributeKindCount) return {};
  return kAttributeKindNames[static_cast<std::size_t>(id - 1)];
}
