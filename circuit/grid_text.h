#pragma once
// GridText: a text placed on the grid of a schematic page (a node label, a
// statement, a note or a Flag), or a statement line the netlist readers add.

#include <cstdint>
#include <string>

#include "circuit/circuit_object.h"
#include "circuit/object_style.h"
#include "core/font_record.h"
#include "core/linked_list.h"

// Text flags.
inline constexpr std::uint8_t kGridTextFlag = 0x01;       // a Flag marker
inline constexpr std::uint8_t kGridTextNodeLabel = 0x02;  // a plain name

class GridText : public ListNode<GridText> {
 public:
  GridText() { style.colour = kNoColour; }

  // Unique for the process, like a circuit object's (Find keeps its place by it).
  const std::uint64_t identity = NextObjectIdentity();
  ObjectStyle style;
  std::int16_t page = 0;  // -1: a statement line read from a text
  std::string text;
  std::string shownValue;  // run time
  std::string sourcePath;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t node = -1;
  FontSpec font;
  std::uint8_t textFlags = 0;
  std::int16_t scope = 1;

  bool IsFlag() const { return (textFlags & kGridTextFlag) != 0; }
  bool IsNodeLabel() const { return (textFlags & kGridTextNodeLabel) != 0; }
  bool Selected() const { return (style.state & kStateSelected) != 0; }
};
