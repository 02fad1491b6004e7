#pragma once
// The statements by which the transfer-function and sensitivity dialogs
// leave their settings in a text circuit: ".TF output source" and ".sens"
// with the ten sensitivity outputs. The statement of the top level takes the
// place of the first one already there (every other one of the top level is
// removed; those inside subcircuits stay), else it goes before ".END", else
// at the end of the text.

#include <array>
#include <string>
#include <string_view>

#include "circuit/analysis_state.h"

class CircuitAnalysis;
class CircuitTextArea;

// The text of the circuit when it is a text window (window type 2); null for
// a schematic, whose text area holds no analysis statements of the dialogs.
CircuitTextArea* TextWindowArea(const CircuitAnalysis& analysis);

// ".TF output source"; empty while the output is empty.
std::string TfCommandLine(std::string_view output, std::string_view source);
// ".sens" and a blank before each of the ten outputs (empty ones too).
std::string SensCommandLine(const std::array<std::string, kTransferOutputCount>& outputs);

// which: kKeywordTf or kKeywordSens, the keyword of the statement. Nothing
// during a batch run or for an empty statement.
void WriteAnalysisCommandLine(int which, std::string_view statement, CircuitTextArea& text);
