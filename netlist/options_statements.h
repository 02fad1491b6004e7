#pragma once
// .OPTIONS statements of a circuit applied to the simulator options before a
// run: NAME[=value] items; unknown names become model warnings of kind 4.

class CircuitTextArea;
class SpiceCircuit;

// The options that the run reads besides the engine's SimulatorOptions.
struct RunOptions {
  double maxTimeStep = 0;  // MAXTIMESTEP: the smallest positive value given, 0 none
  int numdgt = -1;         // NUMDGT, text windows only
};
RunOptions& RunOptionValues();

// top 1: the statements of scopes 0 and 1 (NUMDGT reset first); top 0: those
// of the expanded scopes, of which only MAXTIMESTEP applies. 0, or 15055
// after the message.
int ApplyOptionsStatements(SpiceCircuit& circuit, bool top, bool textWindow);

// After a run of a circuit whose options changed: the option whose
// program-wide value is `option` gets its value ("%g" or "%d") in every
// top-scope .OPTIONS statement that names it, on the schematic and in the
// text; when none names it a ".OPTIONS NAME=value" line is added to the text.
void WriteOptionsStatement(SpiceCircuit& circuit, CircuitTextArea& text, const void* option);
