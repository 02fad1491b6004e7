/*
 * Turns a node's state into one of six colour slots, folding high levels so the index stays within
 * 0 to 5.
 */
#include "schematic/wire_colours.h"

namespace {

constexpr int kStateKnownBits = 0x1F8;
constexpr int kLevelX = 4;
constexpr int kLevelZ = 5;

}  // namespace

int DigitalWireSlot(const CircuitAppearance& look, int state) {
  int level = (state & kStateKnownBits) != 0 ? state & 7 : kLevelZ;
  if (level > kLevelZ) level = kLevelX;
  return look.digitalStateColours[static_cast<std::size_t>(level)];
}
