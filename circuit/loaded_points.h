#pragma once
// Checks that every circuit loader applies to the coordinates and orientations
// it reads.

#include <cstdint>

// LoadOptions bit: no legality checks of points and orientations.
inline constexpr std::uint32_t kLoadNoChecks = 0x0002;

// The least and greatest coordinate a circuit file holds; an editor keeps the
// points it makes within them, since a load moves any other point to (10, 10).
inline constexpr std::int32_t kLeastFileCoordinate = 1;
inline constexpr std::int32_t kGreatestFileCoordinate = 32000;

// True unless 0 < x <= 32000 and 0 < y <= 32000.
bool IsIllegalPoint(std::int32_t x, std::int32_t y);
// Unless the options have kLoadNoChecks, an illegal point becomes (10, 10) and
// the illegal-coordinates flag is raised.
void CheckLoadedPoint(std::int32_t& x, std::int32_t& y, std::uint32_t loadOptions);
// An orientation outside 0..7 without kLoadNoChecks.
bool IsIllegalOrientation(int orientation, std::uint32_t loadOptions);

// The loader's illegal-coordinates flag (program-wide, one load at a time).
extern bool IllegalCoordinatesFound;
