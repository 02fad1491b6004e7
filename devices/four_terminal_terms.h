#pragma once
// What the four-terminal behavioural sources (table, Laplace and Laplace
// table sources) share in their loads: the controlling input, the source
// term of their linearised output and the output current of their power.

#include "engine/behavioural_devices.h"
#include "engine/matrix_reservation.h"

// V(input +) - V(input -), or the control branch's current for the
// current-controlled types.
double ControlInput(const FourTerminalSourceRecord& source);
// The output's constant term: the right-hand side of the own branch for the
// voltage outputs, a current from output + to output - otherwise.
void StampOutputTerm(const FourTerminalSourceRecord& source, double term);
// The output current: the own branch's for the voltage outputs, else the
// value given.
double OutputCurrent(const FourTerminalSourceRecord& source, double currentOutput);
// The source's type and nodes as its matrix elements name them.
ControlledSourceNodes SourceNodes(const FourTerminalSourceRecord& source);
// The power, kept and added to the generated total: -current x output voltage.
void AccountSourcePower(FourTerminalSourceRecord& source, double current);
