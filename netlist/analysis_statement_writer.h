#pragma once
// The analysis limits and curve rows of a circuit written as SPICE
// statements: when a text circuit leaves analysis mode its edited limits go
// back into its text (.TRAN, .AC, .NOISE, .DC, .TEMP, .PLOT, .PRINT). The
// SPICE export writes its statements with the same writers.

#include <optional>
#include <string>
#include <string_view>

#include "netlist/spice_expression.h"

class CircuitTextArea;
class SpiceCircuit;

std::string WriteTranStatement(const SpiceCircuit& circuit);
std::string WriteAcStatement(const SpiceCircuit& circuit);
std::string WriteNoiseStatement(const SpiceCircuit& circuit, const SpiceNaming& naming = DefaultSpiceNaming());
std::string WriteDcStatement(const SpiceCircuit& circuit, const SpiceNaming& naming = DefaultSpiceNaming());
// The .TEMP statement of the current analysis kind.
std::string WriteTempStatement(const SpiceCircuit& circuit);
// Whether the temperature text of a kind lists the temperatures to run at:
// it was read from a .TEMP statement, or its method is List.
bool TemperaturesListed(const SpiceCircuit& circuit, int kind);
// The temperature text of a kind as a .TEMP statement: its values as they
// stand when `listed`, else its one to three numbers (high, low, step) as
// the values of that range.
std::string TempStatementText(std::string_view temperatures, bool listed);

struct PrintPlotRequest {
  int kind = 0;          // analysis kind
  bool expand = false;   // curve expressions expanded through the defines first
  bool allRows = false;  // PRINT: rows without OUTPUT too (the export)
  bool print = false;    // .PRINT, else .PLOT
  char key = '1';        // plot digit or output key
  // Node names written as "[name]" (the export's form). The text window's own
  // statements keep the names as the curve rows give them: the reader drops
  // the brackets again, so they would only change the user's text.
  bool bracketNodes = true;
};

// The .PLOT or .PRINT statement of the rows the request takes, continuation
// lines ("\n+ ") past the WIDTH option counted in `lines`; nothing when no
// row is taken.
std::optional<std::string> WritePrintPlotStatement(SpiceCircuit& circuit, const PrintPlotRequest& request,
                                                   int& lines, const SpiceNaming& naming = DefaultSpiceNaming());

// Every analysis statement of the current kind in the text replaced by the
// ones its limits give now: the old .TEMP, the kind's analysis statement and
// its .PLOT/.PRINT lines are removed (comment lines inside them stay), the
// new ones go before ".END", or before the last line when there is none.
void WriteAnalysisStatements(SpiceCircuit& circuit, CircuitTextArea& text);
