#pragma once
// The circuit view fed editing sequences: the mouse and keys of the view
// target together with the Edit menu, the region commands, page commands,
// stacking, colour and font, Move Text, text-area typing, and Undo and Redo.
// Afterwards the circuit must save and read back to the same file, every
// undo step must apply, undoing them all must give back the circuit as it
// was read and redoing them all the circuit as the sequence left it.

#include <string>

void RunCircuitEditing(const std::string& input, const std::string& folder);
