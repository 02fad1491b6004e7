#pragma once
// Transfer Function (Alt+5) and Sensitivity (Alt+6) on the active circuit or
// text window, outside analysis mode.

void RegisterQuietToolCommands();
