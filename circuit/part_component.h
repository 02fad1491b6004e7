#pragma once
// PartComponent: what the circuit records ask of the component a part is made
// of (its name, device kind, flags, pins, label anchors and shape). The
// component library's entries answer it; tests give small fakes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "circuit/shape_geometry.h"

class Shape;

// Bits of the component's flags word (Mask) that placing a part reads.
inline constexpr std::uint16_t kMaskShowModel = 0x40;
inline constexpr std::uint16_t kMaskNameIsModel = 0x80;
inline constexpr std::uint16_t kMaskShowFirstAttribute = 0x800;
inline constexpr std::uint16_t kMaskShowPartName = 0x1000;
inline constexpr std::uint16_t kMaskShowPackagePins = 0x2000;
inline constexpr std::uint16_t kMaskShowPinNames = 0x4000;
// Bits 8-10: the default orientation of a new part.
inline constexpr int DefaultOrientationOfMask(std::uint16_t mask) { return (mask >> 8) & 7; }

class PartComponent {
 public:
  virtual ~PartComponent() = default;

  virtual std::string_view Name() const = 0;
  // Row of DeviceKinds.
  virtual int Kind() const = 0;
  virtual std::uint16_t Mask() const = 0;
  virtual int PinCount() const = 0;
  // Offset of pin i from the part's origin, unturned.
  virtual ShapePoint PinOffset(int pin) const = 0;
  // The pin's stored text; its first character is the pin's type letter.
  virtual std::string_view PinText(int pin) const = 0;
  // The name of pin i (GetPinName); callers ask in pin order from 0.
  virtual std::string PinName(int pin) const = 0;
  // The hidden node's name of a pin with an upper-case type letter.
  virtual std::string SecondPinName(int pin) const = 0;
  // How many leading pins of a digital primitive are inputs.
  virtual int InputPinCount() const = 0;
  // Label Offset: (x1, y1, x2, y2), the anchors of the attribute texts.
  virtual std::array<int32_t, 4> LabelAnchors() const = 0;
  // The resolved shape: a library shape, AutoMacroShape, or null.
  virtual const Shape* GetShape() const = 0;
  virtual double Cost() const = 0;
  virtual double Power() const = 0;

  // Index of the pin with that name (case-blind), or -1.
  int FindPin(std::string_view name) const;
};
