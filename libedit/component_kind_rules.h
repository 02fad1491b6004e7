#pragma once
// What a device kind means to the component editor's fields: the attribute a
// part's name can be copied into, the attribute a part can show, and the
// labels of the two counts.

#include <string_view>

// "MODEL" or "TIMING MODEL" for kinds with a model type, "FILE" for Macro,
// "NAME" for Subckt; empty for other kinds.
std::string_view AssignedAttributeName(int kind);
// "MODEL" or "TIMING MODEL" for kinds with a model type, else empty.
std::string_view ModelAttributeName(int kind);
// The attribute that shows what defines the part (LAPLACE, TABLE, ...); empty
// when the kind has none or names its pins by letter.
std::string_view DisplayAttributeName(int kind);
// "Address", "Inputs", "Bits" or empty (the first count is hidden).
std::string_view FirstCountLabel(int kind);
// "Outputs", "Width" or empty (the second count is hidden).
std::string_view SecondCountLabel(int kind);
// Macro, Subckt, LOGICEXP, PINDLY and CONSTRAINT keep their own pin names.
bool HasStoredPinNames(int kind);
