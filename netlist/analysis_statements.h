#pragma once
// The analysis statements of a text circuit read into the analysis state of
// its document: .AC, .DC, .TRAN, .NOISE, .PRINT, .PLOT, .TEMP, .TF and
// .SENS. While the circuit keeps its limits (a run is being prepared) the
// analysis and output statements leave the state alone.

#include <string_view>

class SpiceCircuit;

// The analysis kind of the word after .PRINT or .PLOT: TRAN 0, AC and NOISE
// 1, DC 2; -1 for any other word.
int AnalysisKindOfWord(std::string_view word);

int ReadAcStatement(SpiceCircuit& circuit, std::string_view line);
int ReadDcStatement(SpiceCircuit& circuit, std::string_view line);
// Also notes that a transient analysis was asked for, and UIC.
int ReadTranStatement(SpiceCircuit& circuit, std::string_view line);
int ReadNoiseStatement(SpiceCircuit& circuit, std::string_view line);
// The output variables become curve rows of the current analysis kind.
int ReadPrintPlotStatement(SpiceCircuit& circuit, std::string_view line);
int ReadTempStatement(SpiceCircuit& circuit, std::string_view line);
int ReadTfStatement(SpiceCircuit& circuit, std::string_view line);
int ReadSensStatement(SpiceCircuit& circuit, std::string_view line);

// Before a text is read (unless the limits are kept): no curve rows, no
// limit texts, no second DC sweep, "Operating Point" on for the transient
// and AC analyses.
void ResetAnalysisStateForText(SpiceCircuit& circuit);
// After a text was read: rows naming the same expressions merged into one,
// plot groups made digits, AC rows on a logarithmic X and a linear Y axis.
void MergeDuplicateCurveRows(SpiceCircuit& circuit);
// Three default rows for the current analysis kind when it has none.
void AddDefaultCurveRows(SpiceCircuit& circuit);

// Two finishing steps of a text circuit's build. An empty temperature text of
// the current analysis becomes the TNOM option ("%g").
void SetDefaultTemperatureText(SpiceCircuit& circuit);
// With a NUMDGT option above 0, outside the preparation of a run, the curve
// rows of the current analysis show that many digits ("5e").
void ApplyNumdgtToCurveRows(SpiceCircuit& circuit);
