#pragma once
// The header of a .SUBCKT definition bound to an instance: ".SUBCKT", the
// name, the pin names, then "OPTIONAL:", "PARAMS:" and "TEXT:" sections of
// NAME=VALUE assignments in any order (commas between tokens ignored). The
// bindings are temporary attributes of the instance (flag 0x8000):
// "$XP NAME"/"$XT NAME" the instance's own PARAMS:/TEXT: assignments,
// "$.P NAME", "$.T NAME", "$.O NAME" the header's defaults and "$Param NAME"
// every pin name.

#include <cstddef>
#include <string_view>

class CircuitObject;
class StringList;
class SubcktHost;

// Marks an instance assignment that a header default took (0x4000).
inline constexpr unsigned kAttrUsedByHeader = 0x4000;

// Binds the tokens of the header (already upper-cased) to the instance at the
// scope: the pin map, the pin names registered with the instance's nodes,
// the optional pins, the defaults. 0 or 15055 after reporting 10953, 10904,
// 10919, 10909, 10930, 10929 or 11901.
int BindSubcktHeader(SubcktHost& host, CircuitObject& instance, int scope, const StringList& tokens);

// The index of the instance pin the header's pin binds to: by name (10904
// when none matches; -1) for a library component in a macro scope, else the
// position.
int MatchSubcktPin(SubcktHost& host, const CircuitObject& instance, int scope, std::string_view name,
                   int position);

// Reads NAME = VALUE from the token at index on (index moves past it) into
// the attribute "$<first><section> NAME". 0 or 15055.
int ReadSubcktParamAssignment(SubcktHost& host, CircuitObject& instance, int scope, char first, char section,
                              const StringList& tokens, std::size_t& index, bool boundPin);

// A "$Param NAME" attribute with an empty value.
void AddParamNameAttribute(CircuitObject& instance, std::string_view name);
