#pragma once
// Expressions of the program's language written as SPICE text: node
// arguments put in the SPICE form, RE/IM/MAG/PH/GD/DB of a voltage folded
// into the suffixed name (MAG(V(1)) is VM(1)), internal names given their
// SPICE names (LN is LOG, LOG is LOG10). The analysis statement writer and
// the SPICE export share it.

#include <optional>
#include <string>
#include <string_view>

class GridText;
class SpiceCircuit;
class StringList;

// How the conversion names nodes and devices. By default as written: the
// names of a text circuit are SPICE names already. The export gives its own.
class SpiceNaming {
 public:
  virtual ~SpiceNaming() = default;
  virtual std::string DeviceName(std::string_view name) const { return std::string(name); }
  virtual std::string NodeName(std::string_view name, int /*scope*/) const { return std::string(name); }
  // The node number of the net label of that name in the scope; -1 none.
  virtual int NetLabelNode(std::string_view /*name*/, int /*scope*/) const { return -1; }
  virtual bool IsDigitalNode(std::string_view /*name*/, int /*scope*/) const { return false; }
  // The text uses POWER, which a PSpice or SPICE3 netlist must define.
  virtual void NeedPowerFunction() const {}
};

const SpiceNaming& DefaultSpiceNaming();

// Flags of ExpressionToSpice.
namespace spice_expression {
inline constexpr int kBracketNodeNames = 0x1000;  // non-numeric node names in "[...]"
}  // namespace spice_expression

// Converts the tokens of a line (a statement or an expression) at the scope.
std::string ExpressionToSpice(const StringList& tokens, int scope, int flags,
                              const SpiceNaming& naming = DefaultSpiceNaming());

// The text tokenized and converted; nothing when it cannot be tokenized.
std::optional<std::string> ExpressionTextToSpice(std::string_view text, int scope, int flags,
                                                 const SpiceNaming& naming = DefaultSpiceNaming());

// A statement object's text expanded through the circuit's defines at its
// scope, tokenized and converted; nothing after a failure (reported).
std::optional<std::string> ConvertStatementToSpice(SpiceCircuit& circuit, const GridText& statement,
                                                   const SpiceNaming& naming = DefaultSpiceNaming());
