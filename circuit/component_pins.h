#pragma once
// The pins of a component entry: stored pin texts, the pin count a kind
// requires, generated pin names and pin lookup by name.

#include <string>
#include <string_view>

#include "circuit/component_entry.h"

class BinaryStream;

// Resizes the pin table; new pins are empty. Returns 0.
int ResizeComponentPins(ComponentEntry& entry, int n);
void DeleteComponentPin(ComponentEntry& entry, int i);
void CopyComponentPins(ComponentEntry& destination, const ComponentEntry& source);
// A 2-byte length and that many bytes of pin text. 15009 when the length runs
// past the end of the file.
int ReadSmallString(ComponentPin& pin, BinaryStream& stream);
// Bytes of the pin text without its final terminator (type letter included).
int PinTextLength(const ComponentEntry& entry, int i);
// Macro and Subckt pins whose type letter is upper case (hidden pins).
bool IsNamedPinType(const ComponentEntry& entry, int i);
std::string_view SecondPinName(const ComponentEntry& entry, int i);
// The type letter of pin i; 0 when it has no text.
char PinTypeLetter(const ComponentEntry& entry, int i);
// Stores pin i's text with the type letter the kind allows.
void SetComponentPin(ComponentEntry& entry, int i, char type, std::string_view name, const char* secondName);

// The pin count the kind requires; -1 when the counts give none yet, 0 when
// the kind sets none.
int DefaultPinCount(const ComponentEntry& entry);
// Fits the pins to the required count: 0 when it was known, else 1 (with
// tryCounts the first of the count pairs (0,0) (1,0) (0,1) (1,1) that gives
// one is kept).
int FitComponentPins(ComponentEntry& entry, bool tryCounts);
int InputPinCount(const ComponentEntry& entry);
int CountPinsOfType(const ComponentEntry& entry, char letter);

// The name of pin i, in a buffer that the next call overwrites. The generated
// names of digital primitives depend on the pins asked before: ask in pin
// order from 0.
const std::string& GetPinName(const ComponentEntry& entry, int i);
// The first pin whose name equals the text, case-blind; -1 when none.
int FindComponentPin(const ComponentEntry& entry, std::string_view name);
// The same pin count and every pin name of a matched by a different pin name of b.
bool SamePinNames(const ComponentEntry& a, const ComponentEntry& b);
// Name and pins from a macro or subcircuit header line.
int ParseMacroHeader(ComponentEntry& entry, std::string_view header);
