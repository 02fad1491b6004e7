#pragma once
// Reset display positions (17456): node labels moved away from their anchors
// go back to them. The drawing is repainted only when a label moved.

class CCirDraw;

inline constexpr int kCmdResetDisplayPositions = 17456;

// True when a label moved back.
bool ResetDisplayPositions(CCirDraw& view);
