#pragma once
// The Graphics tool button (17584) of the drawing windows: a press on it,
// picture or arrow, opens the graphics pop-up of the drawing modes under it,
// and the mode chosen there goes to the window as its mode command. The
// button is checked while a drawing mode of the pop-up is the mode.

class FramedView;
class QToolButton;

void RegisterGraphicsMenu(FramedView& view);
// The pop-up of that button for the view; the mode chosen, 0 for none.
int ShowGraphicsMenu(FramedView& view, QToolButton& button);
