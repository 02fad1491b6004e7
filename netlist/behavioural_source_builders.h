#pragma once
// Builders of the behavioural sources: function sources (an expression
// value), table sources (input/output pairs), Laplace sources in S or in Z,
// Laplace tables (frequency/magnitude/phase triples) and the
// sample-and-hold; and the two build phases over the expressions they
// leave: compiling them, and the derivatives of the function sources.

#include <string_view>
#include <vector>

class CircuitObject;

// Build the current part of the build state as the device kind. 0 or 15055.
int BuildFunctionSource(CircuitObject& part, int kind);
int BuildTableSource(CircuitObject& part, int kind);
int BuildLaplaceSource(CircuitObject& part, int kind);
int BuildLaplaceTable(CircuitObject& part, int kind);
int BuildSampleHold(CircuitObject& part);

// The bracket and character check of a table text: 0, 10857 with the
// fault in `what` ("Missing" or "Extra") and the bracket, or 10868.
int CheckTableText(std::string_view text, std::string_view& what, char& bracket);
// Reads entries of `width` values each; 0, 10833, or the number reader's code.
int ReadTableEntries(std::string_view text, int width, std::vector<double>& values);

// Every Z standing alone in the text becomes "(EXP(S/(clock)))".
std::string ReplaceZWithExponential(std::string_view text, std::string_view clock);

// Compiles the expressions of the function sources, the Laplace sources
// (with the check that they use S and nothing else) and the sample-and-holds,
// and the AC expressions (FREQ) of the function sources, resistors,
// capacitors and inductors.
// 0 or 15055 after the message for the part.
int CompileBehaviouralExpressions();
// The derivative terms of every function source by each solution variable
// its value reads. 0 or the derivative's status.
int BuildFunctionDerivatives();
