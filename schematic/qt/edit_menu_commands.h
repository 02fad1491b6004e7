#pragma once
// The Edit menu's commands of a window with a text area (circuit and text
// windows): Cut, Copy, Paste, Clear and Select All where the window's rule
// offers them, Undo and Redo where its undo rule allows and a step is there.

#include <functional>

#include "shell/command_router.h"

class CCTDraw;

void RegisterEditMenuCommands(CCTDraw& view, CommandTable& table, CommandRule offered, std::function<bool()> undoAllowed);
