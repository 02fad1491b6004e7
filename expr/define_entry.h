#pragma once
// One symbol of a DefineTable: a .DEFINE macro (plain or function-like), a
// .PARAM parameter or a .FUNC user function, at the scope level where it was
// declared.

#include <optional>
#include <string>
#include <vector>

// Where the statement of an entry came from.
namespace define_source {
constexpr int kNoObject = -1;    // no object to point at: hidden macro lines, generated entries
constexpr int kIncludeFile = 0;  // read from an include file
constexpr int kTextLine = 1;     // a text line of the schematic
constexpr int kScopeFile = 2;    // a line of a file read for a scope
constexpr int kSpiceText = 4;    // a line of SPICE text
constexpr int kSpiceParam = 5;   // a .PARAM or .FUNC statement of SPICE text
constexpr int kSpiceExport = 6;  // entries of the SPICE export
}  // namespace define_source

// Where the name of an entry is replaced.
namespace define_braced {
constexpr int kEverywhere = 0;       // .DEFINE
constexpr int kInBraces = 1;         // .PARAM and .FUNC: only inside {}
constexpr int kExportParameter = 2;  // macro parameters added during netlist export
}  // namespace define_braced

// The tolerance in braces after .DEFINE, as the circuit that owns the
// table applied it: Monte Carlo varies the symbol's value within it.
struct DefineTolerance {
  bool given = false;
  double value = 0.0;    // absolute, from a relative one and the nominal value
  double nominal = 0.0;  // the declared value
  int group = -1;        // 0..9 a shared random value, -1 a private one
  int distribution = 0;  // 0 the analysis's, else 1 Gaussian, 2 uniform, 3 worst case
};

struct DefineEntry {
  std::string name;        // upper case
  std::string scopedName;  // ScopedName(name, level)
  // The body, upper case; after DefineTable::FinishLevel its expanded form.
  // No value (as opposed to an empty one) is never substituted.
  std::optional<std::string> value;
  int argCount = 0;
  bool emptyArgs = false;  // declared with "()" and no arguments
  std::vector<std::string> argNames;
  std::string signature;   // "F(A, B)" as written, or the name alone
  int level = 0;
  bool movedToGlobal = false;  // a braced entry of level 1 stored at level 0
  const void* source = nullptr;  // the text line, part or statement that declared it
  int sourceKind = define_source::kNoObject;
  int bracedKind = define_braced::kEverywhere;
  bool macroParameter = false;  // made from a macro instance's parameters
  bool subcircuitParameter = false;  // a default of a .SUBCKT header
  bool used = false;            // substituted by an expansion
  std::optional<std::string> toleranceText;  // between the braces after .DEFINE
  DefineTolerance tolerance;
  double number = 0.0;          // the value as a number (ApplyParamsToCircuit)
  std::string declaredValue;    // the body as declared, before overrides and expansion

  // Function-like: declared with an argument list, possibly empty.
  bool IsFunctionLike() const { return argCount > 0 || emptyArgs; }

  // Releases every text and the argument names; argCount becomes 0.
  void Free();
};
