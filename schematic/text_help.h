#pragma once
// Context help in a text area (Alt+F1, and a double click in Help mode).

class CCTDraw;

// A selected plain name within one line is tried as a help keyword; otherwise
// the help of the statement on the selection's line is shown (the rows of
// text windows in a text window, of circuit windows in a circuit window).
void ShowHelpForSelectedWord(CCTDraw& view);
