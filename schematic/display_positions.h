#pragma once
// Reset display positions (17456): node labels and the value labels of a run
// moved away from their anchors go back to them, and value labels marked
// hidden show again. The drawing is repainted only when something changed.

class CCirDraw;

inline constexpr int kCmdResetDisplayPositions = 17456;

// True when a label moved back or shows again.
bool ResetDisplayPositions(CCirDraw& view);
