#pragma once
// Which two pins of a transistor a click means: the pair whose connecting
// line passes nearest the click, ordered so that the pin nearer the click
// comes first. Coordinates are schematic grid units.

#include <optional>
#include <utility>
#include <vector>

struct ProbePoint {
  double x = 0;
  double y = 0;
};

// The distance of the click from the line through pins a and b, squared,
// measured to the foot of the perpendicular; 1e30 when the foot or the click
// lies outside both the pins' x range and their y range. nearerFirst tells
// whether a is nearer the click than b.
double DistanceToPinSegment(ProbePoint point, ProbePoint a, ProbePoint b, bool& nearerFirst);

// The pins (indexes into pins) of the nearest pair, nearer pin first; none
// when the click lies more than 4 grid units outside the pins' bounding box
// or no pair counts. Pins marked in notFirst (macro and subcircuit pins
// joined by name) are left out as the first pin of a pair.
std::optional<std::pair<int, int>> FindProbePinPair(const std::vector<ProbePoint>& pins, ProbePoint point,
                                                    const std::vector<bool>& notFirst = {});
