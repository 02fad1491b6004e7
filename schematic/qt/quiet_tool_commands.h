#pragma once
// Transfer Function (Alt+5) on the active circuit or text window, outside
// analysis mode.

void RegisterQuietToolCommands();
