#pragma once
// The analysis tools that need the circuit itself: Transfer Function (Alt+5)
// and Sensitivity (Alt+6) on the active circuit or text window outside
// analysis mode, the Optimizer (Ctrl+F11) on the circuit in analysis mode.

void RegisterQuietToolCommands();
