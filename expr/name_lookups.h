#pragma once
// Read-only lookups over the name table: the first-letter index that the
// compiler scans from, and lookups by name, by opcode and by variable.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ExpressionName;

// The index of the first row whose name begins with the character, kept in a
// byte as the scan start (indexes above 255 wrap around, which only makes a
// scan start earlier). 0 for a character that begins no name.
void BuildFirstLetterIndex();
int FirstRowForLetter(unsigned char letter);

bool IsNameTableVariable(std::string_view name);
std::optional<std::string_view> OpcodeName(int opcode);
std::optional<std::string_view> VariableNameOf(const double* variable);
int OpcodeMaxArgs(int opcode);
bool IsOperatorOpcode(int opcode);
bool OpcodeHasArgs(int opcode);
uint32_t FunctionDeviceMask(std::string_view name);
bool IsFunctionName(std::string_view name);
int NameMinArgs(std::string_view name);
// The number of arguments of a built-in function name; 0 when it is none.
int FindFunctionEntry(std::string_view name);
bool IsDeviceFunctionName(std::string_view name);
bool IsFunctionNameExact(std::string_view text);
bool FindPredefinedName(std::string_view text, bool anyRow);

// The device variables a part offers: for every function row beginning with
// the letter whose deviceMask shares a bit with the part's variableMask, in
// table order, "NAME(PART)"; in an AC analysis with a wrapper given,
// "WRAPPER(NAME(PART))". Returns the count; the texts go to names when given.
int ListPartVariableNames(std::string_view partName, uint32_t variableMask, char letter,
                          std::vector<std::string>* names, std::string_view wrapper, bool ac);
