#pragma once
// The state variables: the analog node voltages, the inductor currents and
// the digital node levels of the engine at the present point, as the State
// Variables editor shows and edits them, prints them and turns them into .IC
// statements. Row i of the editor shows item i of each kind.

#include <string>
#include <string_view>
#include <vector>

class AnalysisView;
class CircuitDocument;

// Set whenever the user changes a value, zeroes, reads or writes the states;
// the run start consults it.
inline bool StateVariablesChanged = false;

int StateNodeCount();
int StateInductorCount();
int StateDigitalNodeCount();
// The editor's rows: the largest of the three counts.
int StateRowCount();

// The names of analog node n, inductor i (1-based, inductor list order) and
// digital node n; empty beyond the counts. A transformer winding without a
// part of its own takes its transformer's name with "_P" or "_S".
std::string NodeName(int node);
std::string InductorName(int i);
std::string StateDigitalNodeName(int node);

// "%+.5e" of the value, or the state character; empty beyond the counts.
std::string FormatNodeVoltage(int node);
std::string FormatInductorCurrent(int i);
std::string FormatDigitalLevel(int node);

// The editor's title: "Operating Point State Variables" for AC and DC and
// before TMIN of a transient run, else "Time =%g".
std::string StateVariablesTitle(int analysisKind, double time, double tmin);

// An edit that lost the focus: a value or expression for voltages and
// currents, a state character of "0RF1XZ?" for digital levels (the node keeps
// its strength). A text that is no value changes nothing.
void EditNodeVoltage(int node, std::string_view text);
void EditInductorCurrent(int i, std::string_view text);
void EditDigitalLevel(int node, std::string_view text);

// Zero: every voltage and current 0, every digital level X.
void ZeroStateVariables();

// The maximum time step of the view's transient limits as a run takes it
// (the step limit, else 2 % of the time range).
double EffectiveMaxStep(const AnalysisView& view);
// Read and Write of the editor: the file (the document's TOP file when path
// is empty). Writing first gives a time step of 0 half the maximum step.
int ReadStateVariables(AnalysisView& view, std::string_view path);
int WriteStateVariables(AnalysisView& view, std::string_view path);

// Print: the listing file (the document's SVV file) shown in a text window.
// 0, or 15055 after the failure was reported.
int PrintStateVariables(AnalysisView& view, double time, double tmin);
// The listing's text without the page header.
std::string StateVariablesListing(int analysisKind, double time, double tmin);

// Up to three statements (.IC V(...), D(...), I(...)); an item that would
// make a line longer than width starts a continuation line "+ ".
std::vector<std::string> BuildIcStatements(int width);
// The .IC command: asks 13660, then appends the statements. True when they
// were appended.
bool AppendIcStatements(AnalysisView& view, CircuitDocument& document, int width);
