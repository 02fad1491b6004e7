#pragma once
// The grid points an object occupies, and snapping a point, a dragged object or
// a grid text onto a neighbouring point.

#include <cstdint>
#include <vector>

#include "circuit/shape_geometry.h"

class CircuitDocument;
class CircuitObject;
class GridText;

// "No point" in the snapping and selection-origin operations.
inline constexpr std::int32_t kNoGridPoint = 30000;

// A straight wire: every point from its first end to its second; a diagonal
// wire its two ends; a part its pin positions; other objects none.
std::vector<ShapePoint> GetObjectGridPoints(const CircuitObject& object);
// Moves the point to the nearest grid point (at most one unit away on each
// axis) of a part or wire on the current page; kNoGridPoint when none is near.
std::int32_t SnapToObjectPoint(const CircuitDocument& circuit, ShapePoint& point);
// Moves the object's origin so that its nearest grid point meets a neighbour's.
void SnapObjectToNeighbours(const CircuitDocument& circuit, CircuitObject& object);
void SnapGridTextToObjectPoint(const CircuitDocument& circuit, GridText& text);
