/*
 * Decides whether a name is acceptable and finds parts by name. ValidatePartName looks for a
 * duplicate first but reports it last, so a reserved name or an illegal character takes precedence
 * and one call gives at most one finding. Lookups go through the build's name index while it holds
 * entries and scan the circuit's objects otherwise. Agreeing to a rename changes no name here: it
 * only sets the flag behind RenameRequested, and the name is still refused.
 */
#include "netlist/part_name_check.h"

#include <algorithm>
#include <string>

#include "circuit/circuit_object.h"
#include "core/char_classes.h"
#include "core/composed_message.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/text_edits.h"
#include "expr/define_circuit.h"
#include "expr/define_names.h"
#include "expr/name_lookups.h"
#include "netlist/part_registration.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_reader.h"

namespace {

using namespace part_name_check;

constexpr int kRenameQuestion = 10899;       // "... Do you want to rename parts?"
constexpr int kIllegalPartLabel = 10900;     // "%EIllegal character in label '%s'."
constexpr int kYesNoStyle = 4;

bool IsLabelCharacter(char c, int flags) {
  return HasCharClass(c, CC_WORD) || ((flags & kAllowDot) && c == '.');
}

bool HasLegalCharacters(std::string_view name, int flags) {
  if (!IsPlainName(name, flags)) return false;
  // IsPlainName has refused an empty name by now, so front() has a character to read.
  return !(flags & kIdentifier) || HasCharClass(name.front(), CC_IDENT_START);
}

// A part drawn on a page of the top scope may be renamed by the run preparation.
void ReportIllegalPartName(SpiceCircuit& circuit, std::string_view name, const CircuitObject& part) {
  const bool drawnAtTop = part.scope == 1 && part.page >= 0;
  // The question is put only outside a run; during one, the same part gets the plain error.
  if (drawnAtTop && !circuit.RunInProgress()) {
    const int style = kYesNoStyle | kStyleErrorIcon;
    if (ReportMessage("SNE", style, &part, kRenameQuestion, name) == kButtonYes) RenameRequested() = true;
    return;
  }
  ReportMessage("NE", &part, kIllegalPartLabel, name);
}

void ReportIllegalName(SpiceCircuit& circuit, std::string_view name, int scope, int flags,
                       const CircuitObject* part) {
  // While the reader is gathering definitions, even a part checked with kIdentifier gets the
  // ordinary label message and no question.
  const bool mayOfferRenaming = (flags & kIdentifier) && part && !SpiceReader().gatheringDefinitions;
  if (mayOfferRenaming) return ReportIllegalPartName(circuit, name, *part);
  if (part) {
    ReportMessage("NE", part, kIllegalLabel, name);
  } else {
    ReportMessage("LE", scope, kIllegalLabel, name);
  }
}

bool MatchesScopedName(const CircuitObject& part, std::string_view scopedName, int scope, bool dotted) {
  // A negative scope or a dotted name skips the scope comparison, and the scoped name alone
  // decides.
  if (!part.IsPart() || (scope >= 0 && part.scope != scope && !dotted)) return false;
  return PartScopedName(&part) == scopedName;
}

}  // namespace

bool& RenameRequested() {
  // One flag for the whole program, handed out by reference: whoever acts on it must also clear
  // it, since nothing here does.
  static bool requested = false;
  return requested;
}

bool IsValidNameStart(std::string_view text) {
  if (text.empty() || !HasCharClass(text.front(), CC_IDENT_START)) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return HasCharClass(c, CC_IDENT); });
}

bool IsPlainName(std::string_view text, int flags) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) { return IsLabelCharacter(c, flags); });
}

CircuitObject* FindPartByName(SpiceCircuit& circuit, std::string_view name, int scope) {
  // Scoped names come from the circuit's own scopes, whichever circuit is
  // active (after a build none is).
  const ActiveDefineCircuitScope active(&circuit);
  const std::string upper = CopyUpperCase(name);
  const std::string scopedName = scope < 0 ? upper : ScopedName(upper, scope);
  // Once the index holds any name, a miss in it is final: the result is null and the objects are
  // not scanned. The dot rule therefore matters only for the scan.
  if (!PartNameIndexEmpty()) return FindPartByScopedName(scopedName);
  const bool dotted = upper.find('.') != std::string::npos;
  for (CircuitObject& part : circuit.document.objects) {
    if (MatchesScopedName(part, scopedName, scope, dotted)) return &part;
  }
  return nullptr;
}

bool ValidatePartName(SpiceCircuit& circuit, std::string_view name, int scope, int flags,
                      const CircuitObject* part) {
  bool duplicate = false;
  if (flags & kRefuseDuplicate) {
    const CircuitObject* found = FindPartByName(circuit, name, scope);
    // A part found under its own name is not a duplicate, so an already named part can be checked
    // again.
    duplicate = found != nullptr && found != part;
  }
  bool refused = false;
  bool report = (flags & kReport) != 0;
  if (flags & (kCheckCharacters | kIdentifier)) {
    if (!(flags & kSkipReserved) && FindPredefinedName(name, false)) {
      ReportMessage("E", kReservedName, name);
      return true;
    }
    if (!HasLegalCharacters(name, flags)) {
      refused = true;
      if (report) ReportIllegalName(circuit, name, scope, flags, part);
      // Silences the duplicate message below, which would be a second finding for the same name.
      report = false;
    }
  }
  if (duplicate && report) {
    if (part) {
      ReportMessage("NE", part, kDuplicatePart);
    } else {
      ReportMessage("LtE", scope, name, kDuplicateDefinition);
    }
  }
  return refused || duplicate;
}
