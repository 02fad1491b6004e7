#pragma once
// The circuit window's page, flag, node-label, colour, font, renaming and
// attribute-display commands, registered on its view.

class CircuitWindowView;

void RegisterCircuitPageCommands(CircuitWindowView& view);
