#pragma once
// The style keys that every graphic object of a circuit file shares (schematic
// objects, grid texts and the objects on plots): "Locked", "Rounded",
// "Weight", "EndPoint", "CFill", "CBorder", "Pattern" and "Fill Pattern",
// written from file version 6.00 on.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "circuit/object_style.h"

struct KeyValueLine {
  std::string key;
  std::string value;
};

// Reads one style key (upper-cased) of a file of the version into the style
// and the style word; false when the key is none of them.
bool ReadObjectStyleKey(int version, std::string_view key, std::string_view value, ObjectStyle& style,
                        std::uint16_t& styleWord);

// The style keys of an object in the order written; none before version 6.00.
// "CBorder" only when the colour differs from the reference colour.
std::vector<KeyValueLine> ObjectStyleKeys(int version, const ObjectStyle& style, int referenceColour,
                                          std::uint16_t styleWord);

// A colour value as the colour key writer writes it: "NONE" or the number.
std::string ColourValueText(int colour);
