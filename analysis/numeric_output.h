#pragma once
// The numeric output file of the analysis in progress (TNO, ANO, DNO): a
// summary of the analysis settings, model warnings, a legend line per run,
// the operating point tables and one table of the OUTPUT curves per run. One
// analysis runs at a time, so one stream serves every circuit.
// AnalysisRun.NumericOutputRequested says whether the curves are written; a
// failed write clears it for the rest of the run.

#include <string>
#include <string_view>

class AnalysisView;
class ModelCircuit;
class TextStream;

TextStream& NumericOutputStream();

// The circuit's file name with the extension the analysis letter and "NO"
// (AnalysisFileName).
std::string NumericOutputFileName(std::string_view circuitPath, int kind);

// Opens the file's new version and zeroes every group's column widths. 0,
// or the stream's error with the stream closed. What the run writes goes
// under a temporary name until CloseNumericOutputFile.
int OpenNumericOutputFile(AnalysisView& view, std::string_view path);

// The run's output takes the file's place; a run that wrote nothing (one
// stopped before its first point, one without OUTPUT curves) or failed to
// write leaves the file of the last run that did. The stream's status.
int CloseNumericOutputFile();

// The header, summary and model warnings of the first run, the run's legend
// line and, with withOperatingPoint, the operating point tables. `models` is
// the circuit whose model statements the warnings name (may be null).
void WriteNumericOutput(AnalysisView& view, bool withOperatingPoint, const ModelCircuit* models);

// The value tables of the run that just ended, `rowCount` rows each.
void WriteNumericOutputTables(AnalysisView& view, int rowCount);

// After each run (and its transform): the tables with the analysis's Number
// of Points as their rows; none for a transient run of the operating point
// only.
void WriteRunNumericOutputTables(AnalysisView& view);

// A note of the run (the options it relaxed to converge) as a line of its
// own after what the run wrote so far; nothing while the run writes neither
// curves nor operating point tables.
void WriteNumericOutputNote(AnalysisView& view, std::string_view note);

// The temperature warnings of the model list, at the end of the whole run.
void WriteNumericOutputTrailer(TextStream& stream, const ModelCircuit* models);

// The page header lines of the analysis window's texts, with $analysis and
// the program's macros expanded. The stream's status.
int WriteAnalysisPageHeader(AnalysisView& view, TextStream& out);

// Deletes the file when it is empty (errors ignored).
void RemoveEmptyNumericOutputFile(std::string_view path);
