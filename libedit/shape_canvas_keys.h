#pragma once
// The keys of the shape canvas: each sends a command to the editor. Keys that
// are not in the table go to default processing.

#include "shell/accelerators.h"

// The command of the key on the canvas, 0 for none.
int ShapeCanvasKeyCommand(KeyStroke stroke);
