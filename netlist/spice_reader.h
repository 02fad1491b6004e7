#pragma once
// The SPICE text reader: reads a text circuit line by line, hands each
// logical line outside a .SUBCKT body to the device-line readers and the dot
// statements, and keeps the state shared by them (one reading at a time).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/string_list.h"

class CircuitObject;
class SpiceCircuit;
struct ComponentEntry;

inline constexpr int kComponentCacheSize = 10;

struct SpiceReaderState {
  StringList tokens;  // the tokens of the line being handled
  std::string unfoldedLine;  // the line in its case as written (file names)
  CircuitObject* currentPart = nullptr;
  int temporaryComponentCounter = 1;
  std::array<const ComponentEntry*, kComponentCacheSize> componentCache{};  // most recent first
  std::array<int, 3> printPlotCounters{};  // per analysis kind
  int printPlotStatementCount = 0;
  bool transientSeen = false;
  bool operatingPointSeen = false;
  bool loadOperatingPoint = false;  // a .LOADOP statement was read
  bool skipInductorLoops = false;   // a .SKIP_L_LOOP statement was read
  // Set while the models of a circuit are gathered or its definitions are
  // read again outside a run (no questions are asked then).
  bool gatheringDefinitions = false;
  bool useInitialConditions = false;  // UIC on a .TRAN statement
  // .IC and .NODESET statements with their scopes, made initial values after
  // the parts are built.
  std::vector<std::pair<std::string, int>> initialConditionStatements;
};

SpiceReaderState& SpiceReader();

// Prepares a series of readings: counters zeroed, the cache cleared, every
// stream closed, the token list made ready. 0.
int BeginSpiceReading();
// Ends the series: long token buffers released, every stream popped, the
// cache cleared.
void EndSpiceReading();
void ClearComponentCache();

// Reads the circuit's text (its `text` under its `title`) into the circuit:
// the first line is the title and is dropped; reading stops at a top-level
// ".END"; .SUBCKT bodies are collected into `subcircuits`, not read. Every
// include stream is popped on return. 0 or the first failure (reported).
int ReadSpiceText(SpiceCircuit& circuit);

// Handles the line whose tokens are in the reader's token list: device lines
// by their letter, dot lines by the dot-command table, empty and "*" lines
// ignored; anything else is 10905 "Unknown command." and 15055.
int DispatchSpiceLine(SpiceCircuit& circuit, std::string_view line);

// Points the error location at a line (from 0) of a file or window text.
void SetStatementJumpTarget(std::string_view fileName, int line);
// Points it at the current logical line of the innermost stream.
void PointJumpTargetAtLine();

// Reports a message code about the current line with "File:", "Line:" and
// "Text:" (the line cut at its first line feed) rows; the values fill the
// message's %s. Returns 15055.
int ReportLineError(int code, std::string_view line, std::string_view value = {});
