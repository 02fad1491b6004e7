#include "circuit/loaded_points.h"

bool IllegalCoordinatesFound = false;

bool IsIllegalPoint(std::int32_t x, std::int32_t y) { return !(x > 0 && x <= 32000 && y > 0 && y <= 32000); }

void CheckLoadedPoint(std::int32_t& x, std::int32_t& y, std::uint32_t loadOptions) {
  if ((loadOptions & kLoadNoChecks) != 0 || !IsIllegalPoint(x, y)) return;
  x = 10;
  y = 10;
  IllegalCoordinatesFound = true;
}

bool IsIllegalOrientation(int orientation, std::uint32_t loadOptions) {
  return (orientation < 0 || orientation > 7) && (loadOptions & kLoadNoChecks) == 0;
}
