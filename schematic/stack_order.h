#pragma once
// Bring to Front (17597) and Send to Back (17598): the one selected object or
// grid text goes to the end of its list, where it is drawn last and lies on
// top, or to its start, under the others. One undo step "To Front" or
// "To Back".

class CCirDraw;
class CircuitDocument;

inline constexpr int kCmdBringToFront = 17597;
inline constexpr int kCmdSendToBack = 17598;

// Exactly one object or grid text is selected, no analysis window leads and
// no mouse drag is half done.
bool CanChangeStackOrder(const CCirDraw& view);
void OnBringToFrontOrBack(CCirDraw& view, int command);

// The selected records of each list move to its end (front) or its start
// (back), keeping their order among themselves.
void ReorderSelection(CircuitDocument& circuit, bool front);
