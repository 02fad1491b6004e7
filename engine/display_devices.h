#pragma once
// The digital displays: LEDs and seven-segment displays, whose records let
// a run show the states of the digital nodes on their pins.

#include <array>

#include "engine/device_lists.h"

struct DigitalLedRecord : DeviceRecord {
  int Node = 0;  // the digital node of its pin
};

struct SevenSegmentRecord : DeviceRecord {
  std::array<int, 7> Nodes = {};  // pins 1 to 7
};
