#pragma once
// Info mode's click on a part: what defines the part opens. A part whose
// kind names a file (a user waveform, a library file, S-parameters) opens
// that file as a text; a macro opens its circuit file; a part that names no
// model opens its attribute dialog.

class CCirDraw;
class CircuitObject;

// Nothing while an analysis is active.
void OpenPartDefinition(CCirDraw& view, CircuitObject& part);
