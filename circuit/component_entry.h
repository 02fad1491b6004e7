#pragma once
// Component entries: one placeable kind of part as a library defines it, with
// its pins.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/heap_string.h"
#include "core/linked_list.h"

class Shape;

constexpr int kComponentEntryListId = 14;

// A pin: its grid position on the symbol, its label offset in pixels and, for
// the kinds that store their pins (pinNameId 8510), its text: a type letter,
// the name, and for a hidden Macro or Subckt pin a zero and the name of the
// node it is tied to. The text is kept without its final terminator.
struct ComponentPin {
  std::string text;
  int16_t x = 0;
  int16_t y = 0;
  int16_t labelDx = 0;
  int16_t labelDy = 0;
};

// Bits of ComponentEntry::mask.
constexpr uint16_t kMaskPalette = 0x000f;       // the component palette (1-9) that lists it, 0 none
constexpr uint16_t kMaskTemporary = 0x0010;     // made by the SPICE text reader
constexpr uint16_t kMaskFromQv4 = 0x1800;
constexpr uint16_t kMaskPartialIndex = 0x2000;  // taken by a partial index
constexpr uint16_t kMaskOldPinTexts = 0x4000;
constexpr uint16_t kMaskWritten = 0x8000;       // written to the circuit file being saved
// The same bit while the component editor is open: used by an open circuit.
constexpr uint16_t kMaskInUse = 0x8000;

// The fields of an entry, apart from its list links.
struct ComponentEntryData {
  int32_t kind = 0;
  uint16_t mask = 0;
  int16_t group = -1;
  int16_t data1 = 0;
  int16_t data2 = 0;
  HeapString memo;
  int16_t labelOffset[4] = {};  // x1, y1, x2, y2
  int16_t wizardMark = 0;
  HeapString name;
  std::vector<ComponentPin> pins;  // PinCnt is pins.size()
  HeapString shapeName;
  Shape* shape = nullptr;  // the resolved shape, AutoMacroShape or null
  int16_t autoRect[4] = {};  // AutoMacro box: left, top, right, bottom
  double cost = 0;
  double power = 0;
  int32_t useCount = 0;
};

struct ComponentEntry : ListNode<ComponentEntry>, ComponentEntryData {};

using ComponentEntryList = LinkedList<ComponentEntry>;

int16_t PinCount(const ComponentEntry& entry);

void InitComponentEntry(ComponentEntry& entry);
// Frees the texts and pins and zeroes the counts; the release callback of
// every entry list.
void ClearComponentEntry(ComponentEntry& entry);
void CopyComponentEntry(ComponentEntry& destination, const ComponentEntry& source, bool clearFirst);
// As CopyComponentEntry, but the destination keeps its Name and group.
void ReplaceComponentKeepName(ComponentEntry& destination, const ComponentEntry& source);
void SwapComponentEntries(ComponentEntry& a, ComponentEntry& b);
const HeapString& SetComponentName(ComponentEntry& entry, std::string_view text);
const HeapString& SetComponentMemo(ComponentEntry& entry, std::string_view text);
// Sets the shape and, for a shape that is not null, the shape name ("AutoMacro"
// for AutoMacroShape).
void SetComponentShape(ComponentEntry& entry, Shape* shape);
// The Name, and ":" and the memo when there is one; empty for a null entry or
// an unknown kind.
std::string ComponentDisplayName(const ComponentEntry* entry);
