#pragma once
// Recreate Monte Carlo Circuits (File menu): asks for a numeric output file
// and opens a copy of its circuit for every run that failed, each with the
// varied models of its run.

#include <string>

class CircuitDocument;

// Opens the copies into circuit windows; the circuit is taken from an open
// window before the file on disk.
int RecreateFailedCircuitsInWindows(const std::string& outputPath);

void RegisterRecreateMonteCarloCommand();
