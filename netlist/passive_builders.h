#pragma once
// Resistors, capacitors and inductors: a value token (a number or an
// expression) with an optional model, TC=tc1[,tc2] for resistors and IC=value
// for capacitors and inductors.

// Build the current part of the build state.
int BuildResistor();
int BuildCapacitor();
int BuildInductor();
