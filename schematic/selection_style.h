#pragma once
// Color (17450) and Font (17452) of the circuit window: the colour or font of
// the current attribute (the one last opened on the drawing) and of every
// selected object and grid text, one undo step each. With the keyboard in the
// text area they act on the text area instead.

class CCirDraw;

inline constexpr int kCmdSelectionColor = 17450;
inline constexpr int kCmdSelectionFont = 17452;

// Both commands, while no mouse drag is half done: the text area has the
// keyboard, a grid text is selected, a selected object other than a wire
// exists, or there is a current attribute.
bool CanChangeSelectionStyle(CCirDraw& view);
void ChangeSelectionColor(CCirDraw& view);
void ChangeSelectionFont(CCirDraw& view);
