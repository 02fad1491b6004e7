#pragma once
// Tool buttons with a drop-down arrow beside their picture. A window
// registers a handler for a command; every bar button of that command then
// shows the arrow, a press on the arrow calls the handler with the button
// (which opens its menu at the button's bottom left), and a press on the
// picture sends the command as on any other button, or, for a button whose
// command is its menu, opens the menu too.

#include <functional>

class QToolButton;

using ToolButtonDropDown = std::function<void(QToolButton& button)>;

enum class DropDownPress { kArrow, kWholeButton };

void SetToolButtonDropDown(int command, ToolButtonDropDown dropDown, DropDownPress press = DropDownPress::kArrow);
// The bars call this for every button they make: a command with a drop-down
// gets the arrow and the button grows by its width.
void AttachToolButtonDropDown(QToolButton& button, int command);
// What a press on the button's arrow does (also for tests): false when the
// command has no drop-down.
bool OpenToolButtonDropDown(QToolButton& button, int command);
