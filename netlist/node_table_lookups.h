#pragma once
// Lookups over the run's node table by name or by node number, with the scope
// and domain (0 analog, 1 digital, -1 either) a caller wants.

#include <cstdint>
#include <string>
#include <string_view>

// The record of a node name at a scope, or -1. A name whose last part is "0"
// is ground (record 0); otherwise the name is upper-cased (scope below 2) or
// qualified by its scope, and looked up in the name index, or record by record
// when the index gives another domain or is not built.
int FindNodeIndex(std::string_view name, int scope, int domain);
// The node number of that record, or -1.
std::int32_t FindNodeNumber(std::string_view name, int scope, int domain);
// The name of a node: the last record of that number, domain and scope, else
// the last of that number and domain. With strip, a name of a deeper scope
// loses its scope's name and dot; otherwise the part after the last dot.
// Empty when no record has the number.
std::string NodeNameByNumber(std::int32_t node, int scope, int domain, bool strip);
// The first record of that number, domain and scope gives the part of its
// name after the last dot; else the first of that number and domain gives its
// whole name. Empty when none has the number.
std::string NodeNameByNumberAt(std::int32_t node, int scope, int domain);

// The node number (for a noise run) of a node name of the built circuit (case ignored); -1
// when there is no such node.
int NoiseNodeByName(std::string_view name);
