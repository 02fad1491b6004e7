#pragma once
// The records of a circuit: CircuitObject (a Part, a Wire or a GraphicObject)
// with its Attribute list. The document owns them in its object list; a record
// owns its attributes, node array, picture and AutoMacro pins.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "circuit/object_style.h"
#include "core/font_record.h"
#include "core/linked_list.h"
#include "core/rect.h"
#include "core/short_text.h"

struct ComponentEntry;

// List ids of the records.
inline constexpr int kObjectListId = 1;
inline constexpr int kGridTextListId = 2;
inline constexpr int kAttributeListId = 10;

// Attribute flags.
inline constexpr std::uint16_t kAttrShowName = 0x1000;
inline constexpr std::uint16_t kAttrShowValue = 0x2000;
inline constexpr std::uint16_t kAttrTemporary = 0x8000;

// The kind of an attribute that carries its own name.
inline constexpr std::int32_t kUserAttributeKind = 256;

class Attribute : public ListNode<Attribute> {
 public:
  std::uint16_t flags = 0;
  // An AttributeKindId (1-61), kUserAttributeKind (the name is userName) or 0.
  std::int32_t kind = 0;
  std::string userName;
  ShortText8 value;
  FontSpec font;
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  Rect textRect;  // run time

  bool IsUser() const { return kind == kUserAttributeKind; }
  // Keeps the offset within -1000..1000 on both axes.
  void ClampOffset();
};

// The loaded bitmap of a .BMP picture; the schematic layer derives the
// holder that keeps the pixels.
class BitmapHolder {
 public:
  virtual ~BitmapHolder() = default;
};

// The box of a part drawn as an AutoMacro box, and the grid values of every pin
// (entry order as stored in the file).
struct AutoMacroPins {
  Rect box;
  Rect bounds;
  std::vector<std::array<std::int32_t, 4>> pins;
};

enum CircuitObjectKind : std::int16_t {
  kPart = 0,
  kWire = 1,
  kGraphicObject = 2,
};

// Part style-word bits.
inline constexpr std::uint16_t kPartInsertedByNetlist = 0x80;
// Wire style-word bit: the wire belongs to a digital net.
inline constexpr std::uint16_t kWireDigital = 0x01;

// A number no earlier record of this process has had. Maps that outlive a
// record key it by this number, never by its address: a record made after
// another was freed may take the freed address.
std::uint64_t NextObjectIdentity();

// Bit of a part's style word: the switch is closed (a digital switch is on).
inline constexpr std::uint16_t kPartSwitchClosed = 0x01;

class CircuitObject : public ListNode<CircuitObject> {
 public:
  const std::uint64_t identity = NextObjectIdentity();
  ObjectStyle style;
  std::int16_t kind = kPart;
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  std::int32_t x2 = 0;
  std::int32_t y2 = 0;
  const ComponentEntry* component = nullptr;  // parts only
  std::uint16_t styleWord = 0;  // of a switch part kPartSwitchClosed
  std::uint8_t showCurrent = 1;
  std::uint8_t showPower = 1;
  std::uint8_t showCondition = 1;
  std::uint8_t showPackagePins = 0;
  std::uint8_t showPinMarkers = 0;
  std::int16_t orientation = 0;  // parts and pictures: 0-7
  // Wires: the node of the first end after numbering, -1 before. Kept apart
  // from the orientation so that node numbers keep their 32 bits.
  std::int32_t wireNode = -1;
  std::unique_ptr<BitmapHolder> picture;
  std::int16_t page = 0;
  std::int32_t pinCount = 0;
  std::vector<std::int32_t> nodes;  // parts: node of each pin
  std::int16_t scope = 1;
  std::uint8_t textLayoutPending = 0;
  std::uint8_t boundsPending = 1;
  Rect bounds;
  void* deviceRecord = nullptr;  // run time, owned by the netlist
  std::unique_ptr<AutoMacroPins> autoMacroPins;
  LinkedList<Attribute> attributes;
  void* modelRecord = nullptr;  // run time
  void* extraLink = nullptr;    // run time
  std::string scopedName;
  std::int32_t builtKind = 0;
  // The component name a part was read with when no library has it; the part
  // is saved under this name.
  std::string missingComponentName;

  bool IsPart() const { return kind == kPart; }
  bool IsWire() const { return kind == kWire; }
  bool IsGraphic() const { return kind == kGraphicObject; }
  bool Selected() const { return (style.state & kStateSelected) != 0; }
  // The part's device kind; -1 for a record without component.
  int DeviceKindNumber() const;
};
