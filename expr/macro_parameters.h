#pragma once
// The parameters of a macro instance: the FILE text that names the macro and
// may pass positional arguments ("AMP(1K,2)"), the macro's .PARAMETERS
// declaration ("(R, G=1)") and the binding of one to the other.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct MacroParameter {
  std::string name;
  std::optional<std::string> defaultValue;
};

struct MacroParameterDeclaration {
  std::vector<MacroParameter> parameters;
  std::string text;  // the declared lists as written, for messages; empty for none
  bool seen = false;
};

// A FILE text split: the file name before "(" and, when the text has a list,
// its arguments.
struct MacroCall {
  std::string fileName;
  bool positional = false;
  std::vector<std::string> arguments;
  std::string listText;  // the text from "(" on, empty without a list
};

// 0, or 10874 "%EBad parameters '%s'." (not reported) when the list does not
// close.
int SplitMacroFileText(std::string_view fileText, MacroCall& call);

// Reads one ".PARAMETERS" line into the declaration. A list in parentheses
// adds its pieces (each a name, optionally "=" and a default); a line without
// a list is accepted only after a first declaration. 0, or 10872 "%EBad '%s'."
// (not reported) for a list that does not close or a stray line. A line of
// another keyword is no error and changes nothing.
int ReadParametersStatement(std::string_view line, MacroParameterDeclaration& declaration);

struct BoundMacroParameter {
  std::string name;
  std::string value;
};

struct MacroParameterBinding {
  std::vector<BoundMacroParameter> values;
  int countedDefaults = 0;   // defaults used beyond the supplied arguments
  std::string missing;       // the parameter without value or default
};

// The "Param:<name>" attribute of the instance; nothing when it has none.
using NamedParameterLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Positional mode takes argument i when it is given and not empty, else the
// default; named mode the Param: attribute when not empty, else the default.
// 0, or 10871 "%EMissing value for '%s'." (not reported) with `missing` set.
int BindMacroParameters(const MacroParameterDeclaration& declaration, const MacroCall& call,
                        const NamedParameterLookup& named, MacroParameterBinding& binding);

// In positional mode: whether the supplied arguments plus the counted
// defaults differ from the declared parameters (10873).
bool ParameterCountMismatch(const MacroParameterDeclaration& declaration, const MacroCall& call,
                            const MacroParameterBinding& binding);
