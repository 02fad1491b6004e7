#pragma once
// Info mode's click on a part: what defines the part opens. A part whose
// kind names a file (a user waveform, a library file, S-parameters, the JEDEC
// file of a logic array) opens that file as a text; a macro opens its circuit
// file, else shows the ".MACRO" text of the circuit or of a library, else
// reports the missing file; a STIM, LOGICEXP, PINDLY or CONSTRAINT part shows the ".define" its
// attribute names in the circuit's text area; a subcircuit shows its
// .SUBCKT statement in the file it names; any other part shows the .MODEL
// statement its MODEL names, wherever the circuit found it, and a part
// without one opens its attribute dialog. Info only shows: the click leaves
// no undo step and no modified circuit unless the user changes something in
// that dialog.

class CCirDraw;
class CircuitObject;

// Nothing while an analysis is active.
void OpenPartDefinition(CCirDraw& view, CircuitObject& part);
