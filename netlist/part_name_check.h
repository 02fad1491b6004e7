#pragma once
// The checks a part or node name must pass and the lookup of a part by its
// name: used by the part registration of the build, the statement reader's
// check of placed node names, the stimulus reader and the old circuit reader.

#include <string_view>

class CircuitObject;
class SpiceCircuit;

// Flags of ValidatePartName.
namespace part_name_check {
inline constexpr int kRefuseDuplicate = 0x02;  // a part of that name in the scope refuses it
inline constexpr int kCheckCharacters = 0x08;  // label characters only
inline constexpr int kReport = 0x20;           // the first finding is reported
inline constexpr int kAllowDot = 0x40;         // '.' counts as a label character
inline constexpr int kIdentifier = 0x80;       // as kCheckCharacters, a letter or '_' first; offers renaming
inline constexpr int kSkipReserved = 0x100;    // no test against the expression language's names
}  // namespace part_name_check

// Whether the name must be refused. With kReport one message tells why:
// 10889 a reserved name, 10897 "Illegal character in label '%s'." (10900 for a
// part, or the question 10899 for a drawn part of the top scope outside a
// run, whose Yes asks the run preparation to rename the parts), 10898 or 10896
// a duplicate. `part` is the part being named (never its own duplicate).
bool ValidatePartName(SpiceCircuit& circuit, std::string_view name, int scope, int flags,
                      const CircuitObject* part);

// Set when the user agreed to have the parts renamed; the run preparation
// renames them and builds again.
bool& RenameRequested();

// Whether the text is an identifier: a letter or '_', then letters, digits
// and '_'.
bool IsValidNameStart(std::string_view text);
// Whether the text is not empty and every character a label character (or
// '.' with kAllowDot): names are told from expressions by it.
bool IsPlainName(std::string_view text, int flags);

// The part of the circuit with that name (upper-cased) in the scope, -1 for
// any scope: through the build's part-name index while it holds names, else
// by a scan of the parts. A scoped search matches a part of another scope only
// when the name holds a '.'. Null when none.
CircuitObject* FindPartByName(SpiceCircuit& circuit, std::string_view name, int scope);
