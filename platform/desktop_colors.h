#pragma once
// Colour slots 64-71 mirror the desktop's colours: they are taken from the
// application palette at start-up and again whenever it changes.

#include <QPalette>

#include "shell/color_table.h"

SystemColors DesktopColors(const QPalette& palette);
// Sets slots 64-71 from the application's palette now and after every change
// of it, with their pens and brushes.
void FollowDesktopColors();
