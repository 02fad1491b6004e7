#pragma once
// Names of the fixed attribute kinds (the ids of circuit/attribute_kind.h).
// Names compare without regard to case, blanks included; a name that is not in
// the table makes a user attribute.

#include <cstdint>
#include <string_view>

#include "circuit/attribute_kind.h"

inline constexpr int kAttributeKindCount = 61;

// The id of the first row whose name equals the text (case-blind); kAttrNone
// when the name is not in the table.
int32_t AttributeKindIdByName(std::string_view name);
// The table name of an id 1-61; empty for others.
std::string_view AttributeKindTableName(int32_t id);

// The prefix of subcircuit and macro parameter attributes.
inline constexpr std::string_view kParamPrefix = "Param:";
