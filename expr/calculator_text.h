#pragma once
// The one-shot evaluation of an expression text: compile, evaluate once and
// format the value, or the error, as text. The calculator uses it, and the
// schematic for the grid texts that begin with "=".

#include <cstddef>
#include <string>
#include <string_view>

struct NumberFormat;

// Compiles the text once (for the run's analysis when run data exist, else
// outside a run; digital names allowed while digital data exist), evaluates
// it and writes the value into `out`: a digital value in its radix, else the
// real part by the format's digits and style, then for a complex value the
// imaginary part ("+" before a positive one) and "*j". With showErrors a
// compile error is reported (addressed to `owner`) and `out` left empty;
// without it, and for every evaluation error, `out` holds the message text
// (at most outSize - 1 characters). Returns 0, 15055 (reported) or the
// message code whose text `out` holds.
int EvaluateExpressionText(const void* owner, const NumberFormat& format, std::string& out, std::size_t outSize,
                           std::string_view text, bool showErrors);

// Expands the .define names of the text (the current circuit's, the active
// circuit window's or the global include file's) and evaluates it with the
// calculator's number format; with a variable (a text of at most
// variableSize - 1 characters) it differentiates instead, and an empty
// variable is filled with the one the derivative chose. Returns the status of
// the expansion, the derivative or the evaluation.
int CalculateText(const void* owner, std::string& out, std::size_t outSize, std::string_view text, bool showErrors,
                  std::string* variable, std::size_t variableSize);
