#pragma once
// The circuit file's sections of the performance plot, 3D plot and Monte Carlo
// histogram windows. Reading one window section adds a window to the
// document's list of its kind; writing writes every window of every kind.

class CircuitFileStream;

int TransferPerformanceSection(CircuitFileStream& stream);
// Reading only: a plot of the performance window read last (dropped when the
// analysis is skipped or no performance window precedes it); performance
// windows write their plots themselves.
int TransferPerformanceWaveFormSection(CircuitFileStream& stream);
int TransferGraph3DSection(CircuitFileStream& stream);
int TransferMonteCarloSection(CircuitFileStream& stream);
