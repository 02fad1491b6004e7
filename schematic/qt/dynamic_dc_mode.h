#pragma once
// Dynamic DC mode (Analysis > Dynamic DC, Alt+4): every circuit window keeps
// a copy of its circuit, and the topmost one shows its operating point beside
// the parts, computed again after each edit. Leaving the mode (the command
// again, a run command, F3 or closing the program) offers to put back each
// circuit changed meanwhile.

class CCirDraw;

// 17607 with its check mark, and the close of the program leaving the mode.
void RegisterDynamicDcMode();
// Ends the mode; asks for every circuit window changed in it whether its
// copy comes back.
void LeaveDynamicDC();
// In the mode, for the topmost window while no run goes on: its operating
// point is computed again and its labels follow.
void RunDynamicDC(CCirDraw& view, int afterChange);
