#pragma once
// When the circuit window's Edit commands are offered (menu items and tool
// buttons greyed otherwise). With the keyboard in the in-place attribute edit
// or in the text area, Cut and Copy need selected text and Paste text on the
// system clipboard; on the drawing, Cut, Copy and Clear need something
// selected on the page shown, Paste something to paste, Select All something
// on that page, and none of them is offered while an analysis window leads.

class CCirDraw;
class CTxtEdit;

bool CanRunEditCommand(const CCirDraw& view, int command);
// The rule of a text editor alone (a text window's, or the text area's).
bool CanRunTextEditCommand(const CTxtEdit& editor, int command);
