#pragma once
// Program-wide settings the circuit operations read. The shell fills them from
// the preferences; tests set them directly.

#include <cstdint>

#include "core/font_record.h"

// Bits of CircuitSettings::globalSettings.
inline constexpr std::uint32_t kSettingNodeSnap = 0x40;
inline constexpr std::uint32_t kSettingTextIncrement = 0x8000;

struct CircuitSettings {
  FontSpec defaultAttributeFont;
  int attributeLineSpacing = 12;
  std::uint32_t globalSettings = 0;
  // Editing skips numbering of circuits with at least this many objects.
  int nodesRecalculationThreshold = 1000000;
  // The program's number format for values shown on the schematic.
  int numberDigits = 3;
  // Grid divisions of a plot axis.
  int gridDivisions = 5;
  char numberStyle = 0;
};

CircuitSettings& GlobalCircuitSettings();
