#pragma once
// Compiling an expression text: the caller fills a CompileRequest on its own
// stack, points it at the text and the target, and calls CompileExpression.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expr/compiled_expression.h"

class CircuitObject;

// A compilation's own names: the pin names of a digital device, the variables
// of a derivative. An empty name is a free slot that an unknown word may take
// when the table has values.
struct LocalSymbolTable {
  std::vector<std::string> names;
  std::vector<uint32_t> masks;  // a domain mask per name
  std::vector<double> values;   // one per name, or empty: no values
  bool HasValues() const { return !values.empty(); }
};

// A variable the compiler met, recorded for the derivative's text form.
struct RecordedVariable {
  std::string name;
  const double* address = nullptr;
};

struct CompileRequest {
  const void* owner = nullptr;  // parent window of messages; none: the main frame
  std::string_view text;
  CompiledExpression* target = nullptr;
  uint32_t analysisMask = 0;
  int scope = 1;
  uint32_t optionWord = 0;
  const CircuitObject* part = nullptr;  // messages name the part
  int importCount = 0;
  std::vector<ComplexValue>* imports = nullptr;  // values of imported waveforms
  bool openLimitsOnError = false;
  bool keepMessage = false;  // keep the message pending and return 15060
  std::string seriesVariable;
  bool requestOutputs = false;
  // The expression is a plot curve whose waveform functions are computed on
  // whole curves after the run: RE, IM, MAG, PH, SUM, DEL, RMS and AVG around
  // one take their waveform-domain forms.
  bool waveformForms = false;
  LocalSymbolTable* locals = nullptr;
  std::vector<RecordedVariable>* recordedVariables = nullptr;  // up to 20

  static void Init(CompileRequest& request, std::string_view text, CompiledExpression* target,
                   uint32_t analysisMask, uint32_t optionWord);
  static void SetLocalSymbols(CompileRequest& request, LocalSymbolTable* table);
};

// 0 on success; 15055 when the error was reported; 15060 when it was kept as
// the pending message; 15002 when memory ran out. The target is emptied first;
// on failure it holds whatever tokens were made, and the caller frees it.
int CompileExpression(CompileRequest& request);

// The position in the (upper-cased) text where the last failed compilation
// stopped, for the callers that point at the error.
int CompileErrorPosition();

// The compile of analysis limits, goals and performance texts: the defines
// of the active circuit expanded, signs folded, compiled for the current
// analysis with the performance bit; a text that reads simulation values
// (node values, device quantities, T, F, TEMP) is refused. 0 or 15055 after
// the message.
int CompileDefinedExpression(CompiledExpression& target, std::string_view text, const void* owner);

// Whether a token reads a value of the simulation as it runs: a node value,
// a device quantity, T, F or TEMP.
bool ReadsSimulationValues(const ExpressionToken& token);

// In place: trims the text, folds each run of "+" and "-" signs into one sign
// and collapses runs of blanks.
void FoldExpressionSigns(std::string& text);

// Frees the intermediate arrays the compiler keeps for its nesting levels.
void FreeCompileStack();
