#pragma once
// A key press of the toolkit as the key tables read it: virtual-key codes
// (letters and digits as their upper-case characters) with the Shift, Ctrl and
// Alt modifiers. Keys the tables cannot name give key 0.

#include <QKeyEvent>

#include "shell/accelerators.h"

KeyStroke KeyStrokeOf(const QKeyEvent& event);
KeyStroke KeyStrokeOf(int qtKey, Qt::KeyboardModifiers modifiers);
