#pragma once
// The results of node numbering that the painter reads: one NodeLabel per node
// and per analog/digital converter node, and one ConnectionPoint per occupied
// grid point and per attached node label.

#include <array>
#include <cstdint>

#include "core/rect.h"

// NodeLabel::labelClass
inline constexpr std::uint8_t kAnalogLabel = 0;
inline constexpr std::uint8_t kDigitalLabel = 1;
inline constexpr std::uint8_t kFreeLabelSlot = 99;

// NodeLabel::converter
inline constexpr std::uint8_t kNoConverter = 0;
inline constexpr std::uint8_t kAtoDConverter = 1;
inline constexpr std::uint8_t kDtoAConverter = 2;

struct NodeLabel {
  std::int32_t anchorX = 0;
  std::int32_t anchorY = 0;
  std::uint8_t labelClass = kFreeLabelSlot;
  std::uint8_t converter = kNoConverter;
  std::int32_t valueIndex = -1;
  std::int32_t node = 0;
  std::int32_t runWord = 0;
  std::int16_t page = 0;
  double storedValue = 0.0;
  std::int32_t offsetX = 0;
  std::int32_t offsetY = 0;
  std::int32_t selected = 0;
  Rect drawn;
};

// ConnectionPoint::kind
inline constexpr std::int16_t kPointPlain = 0;     // one or two ends or pins
inline constexpr std::int16_t kPointJunction = 1;  // three or more
inline constexpr std::int16_t kPointNodeLabel = 3;

struct ConnectionPoint {
  // Grid coordinates; 32 bits so that no position is cut.
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int16_t kind = kPointPlain;
  std::int16_t page = 0;
  std::int32_t labelHere = 0;
  std::array<std::int32_t, 4> drawn{};
};
