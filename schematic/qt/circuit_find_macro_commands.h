#pragma once
// Find, Repeat Find and Make Macro of the circuit window.

class CircuitWindowView;

// The commands of one circuit window.
void RegisterFindAndMacroCommands(CircuitWindowView& view);
// Once at start-up, before the preferences are read: the dialogs behind the
// headless commands and the preferences sections of the recent searches (of
// the schematic and of the text areas, whose Find a circuit window shares).
void RegisterFindAndMacroDialogs();
