#pragma once
// The drop-down of the circuit window's Go to Flag tool button (17317): the
// circuit's flags in columns of twenty under the button; choosing one shows
// it centred in the pane that was active when the menu opened.

class QToolButton;
class CircuitWindowView;

void RegisterFlagMenuDropDown();
// The menu of that button for the view; the chosen id (22000 + i), 0 when
// none was chosen or there is no flag.
int ShowFlagMenu(CircuitWindowView& view, QToolButton& button);
