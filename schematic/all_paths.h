#pragma once
// All Paths (17453): the digital path window for every path of the circuit.
// Offered when the circuit has nodes, no analysis window leads and the
// digital path window is not open already.

class CCirDraw;

inline constexpr int kCmdAllPaths = 17453;

bool CanShowAllPaths(const CCirDraw& view);
void OnAllPaths(CCirDraw& view);
