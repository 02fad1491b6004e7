#pragma once
// Cutting a wire where it crosses the edge of a region box: the wire-cutting
// Clear and Make Macro keep the pieces outside the box.

#include <array>

#include "core/rect.h"
#include "shell/document_view.h"

class CircuitObject;

using WirePieces = std::array<Point, 3>;

// The box is in grid units, its edges inclusive. Returns 0 when both ends lie
// in the box, -1 when the wire crosses no edge, else the number of crossings
// (1 or 2) with the pieces in starts/ends: piece 0 lies outside the box, piece
// 1 inside, and with two crossings piece 2 is the second outside piece.
int SplitWireAtBox(const CircuitObject& wire, const Rect& box, WirePieces& starts, WirePieces& ends);
