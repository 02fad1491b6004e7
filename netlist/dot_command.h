#pragma once
// The table of dot statements: name, help topic, where each is valid and its
// handler. The SPICE reader dispatches dot lines through it; statement help
// searches it.

#include <span>
#include <string_view>

class SpiceCircuit;

// Flag bits of a row.
inline constexpr int kDotInSchematicText = 1;  // valid in the text area of a schematic
inline constexpr int kDotInSpiceText = 2;      // the SPICE reader accepts it
inline constexpr int kDotInDefinitions = 4;    // also handled while a definition is expanded

// A handler takes the circuit and the statement; its tokens are in the
// reader's token list.
using DotCommandHandler = int (*)(SpiceCircuit& circuit, std::string_view line);

struct DotCommand {
  std::string_view name;  // without the dot, upper case
  int helpId;             // 0 none
  int flags;
  DotCommandHandler handler;  // null: accepted, nothing to do
};

// The 36 rows, in table order.
std::span<const DotCommand> DotCommandTable();

// The row whose name equals the word exactly among the rows with the flag
// bit; null when none.
const DotCommand* FindDotCommand(std::string_view name, int flagBit);

// Runs the row of the line's first token (after its dot) among the rows the
// SPICE reader accepts. No row: 10905 "Unknown command." and 15055. A row
// without handler, or without kDotInDefinitions while a definition is
// expanded, gives 0; a handler's 15055 first points the error location at
// the line.
int DispatchDotCommand(SpiceCircuit& circuit, std::string_view line);

// The help topic of a statement line (F1 on the line): for a dot statement
// the topic of its row among the rows with the flag bit (the word after the
// dot compared without regard to case, followed by white space, the line's
// end or "("); for a device line 6000 plus the first device kind of its
// letter; 0 for none.
int StatementHelpTopic(std::string_view line, int flagBit);
