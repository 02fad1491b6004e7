#pragma once
// The rules the attribute dialog applies to what the user types: model names,
// gate letters, attribute names, the names it makes up for new attributes and
// which attributes the user may delete.

#include <cstdint>
#include <string>
#include <string_view>

#include "circuit/circuit_object.h"

// MODEL, TIMING MODEL and I/O MODEL.
bool IsModelAttributeKind(std::int32_t kind);

// A typed model name: every character other than a letter, a digit or one of
// $ % * + - / _ is dropped ("MY MODEL.2" gives "MYMODEL2").
std::string CleanModelName(std::string_view typed);

// A typed GATE value: its first character upper-cased, "A" when that is no
// letter A-Z.
std::string CleanGateValue(std::string_view typed);

// A typed attribute name: trimmed, inner blanks made '_' (not in
// "I/O MODEL"), every ',' and '=' removed.
std::string CleanAttributeName(std::string_view typed);

// The base name followed by the first number 1, 2, ... that no attribute of
// the part bears (case-blind).
std::string MakeUniqueAttributeName(const CircuitObject& part, std::string_view base);

// Neither PART nor one of the nine attribute slots of the part's device kind.
bool IsDeletableAttribute(const CircuitObject& part, const Attribute& attribute);
