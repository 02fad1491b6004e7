#include "circuit/loaded_points.h"

bool IllegalCoordinatesFound = false;

bool IsIllegalPoint(std::int32_t x, std::int32_t y) {
  const auto legal = [](std::int32_t value) { return value >= kLeastFileCoordinate && value <= kGreatestFileCoordinate; };
  return !(legal(x) && legal(y));
}

void CheckLoadedPoint(std::int32_t& x, std::int32_t& y, std::uint32_t loadOptions) {
  if ((loadOptions & kLoadNoChecks) != 0 || !IsIllegalPoint(x, y)) return;
  x = 10;
  y = 10;
  IllegalCoordinatesFound = true;
}

bool IsIllegalOrientation(int orientation, std::uint32_t loadOptions) {
  return (orientation < 0 || orientation > 7) && (loadOptions & kLoadNoChecks) == 0;
}
