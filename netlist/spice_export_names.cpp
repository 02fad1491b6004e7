// Device and node names of the SPICE export: every device gets a name that
// begins with its SPICE letter and clashes with no other part of its scope;
// nodes are written as their net labels (PSpice, SPICE3) or numbers.

#include <cctype>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "core/format_text.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_to_number.h"
#include "netlist/circuit_checks.h"
#include "netlist/node_table.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_export.h"

namespace {

// Every function here reads the dialect and the circuit from the shared export state, so names are
// valid only for the export now set up there.
bool Is2G() { return SpiceExport().settings.dialect == kDialectSpice2G; }

bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// The SPICE3 letters are tested before the table, so kinds 35, 37 and 48 get them whatever their
// row says. An unknown kind gives a blank, which SpiceDeviceName takes to mean "put no letter in
// front".
char DeviceLetter(int kind) {
  if (SpiceExport().settings.dialect == kDialectSpice3) {
    if (kind == 35 || kind == 37) return 'B';
    if (kind == 48) return 'Z';
  }
  const DeviceKind* row = FindDeviceKind(kind);
  return row ? static_cast<char>(row->letter) : ' ';
}

// The parts of a scope that are devices: no connector kinds, not the null kind.
bool IsScopeDevice(const CircuitObject& object, int scope) {
  if (!object.IsPart() || object.scope != scope) return false;
  const int kind = object.DeviceKindNumber();
  const DeviceKind* row = FindDeviceKind(kind);
  return row && kind != 0 && row->pinNameId != kPinNamesLettered;
}

// The size test comes first because the subtraction in substr would wrap for a text shorter than
// the tail.
bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

// Both suffixes have five characters, so the minimum of six asks for at least one character before
// the '$'.
bool IsInterfaceNodeName(std::string_view name) {
  return name.size() >= 6 && (EndsWithNoCase(name, "$ATOD") || EndsWithNoCase(name, "$DTOA"));
}

// Looks at the objects of all scopes; 0 when none has a node.
int HighestNode(const SpiceCircuit& circuit) {
  int highest = 0;
  for (const CircuitObject& object : circuit.document.objects)
    for (const std::int32_t node : object.nodes) highest = std::max(highest, node);
  return highest;
}

}  // namespace

// Net labels are searched before the node table, so a label wins when both hold the name. The
// match ignores case, and -1 means that no node of the scope has the name.
int ExportNodeOfName(std::string_view name, int scope) {
  const SpiceCircuit& circuit = *SpiceExport().circuit;
  for (const GridText& text : circuit.document.gridTexts)
    if (text.IsNodeLabel() && text.scope == scope && text.node >= 0 && EqualsNoCase(text.text, name)) return text.node;
  for (const NodeRecord& record : RunNodeTable().records)
    if (record.scope == scope && EqualsNoCase(record.name, name)) return record.number;
  return -1;
}

namespace {

// A number is also taken when it does not exceed the highest node, since unlabelled nodes are
// written as numbers: with highest node 12, "7" and "12" are in use and "13" is free.
bool NodeNameInUse(std::string_view name, int scope) {
  if (ExportNodeOfName(name, scope) >= 0) return true;
  const bool number = !name.empty() && std::all_of(name.begin(), name.end(), IsDigitChar);
  return number && TextToLongLong(name) <= HighestNode(*SpiceExport().circuit);
}

// '.', '_' and '$' are not in the set, so a name such as $G_DPWR stays one word.
bool IsOperatorChar(char c) { return std::string_view(" +-*/^()[]{},=<>!&|~'\"").find(c) != std::string_view::npos; }

// Names of the statement and expression writers during an export.
class ExportNaming : public SpiceNaming {
 public:
  // No part and kind 0 make this a lookup: no letter is added, no new name is invented and nothing
  // is stored.
  std::string DeviceName(std::string_view name) const override { return SpiceDeviceName(name, nullptr, 0, 1); }
  // A name that belongs to no node passes through unchanged.
  std::string NodeName(std::string_view name, int scope) const override {
    const int node = ExportNodeOfName(name, scope);
    return node >= 0 ? SpiceNodeName(node, scope) : std::string(name);
  }
  // Asks the labels alone; unlike ExportNodeOfName it does not go on to the node table.
  int NetLabelNode(std::string_view name, int scope) const override {
    for (const GridText& text : SpiceExport().circuit->document.gridTexts)
      if (text.IsNodeLabel() && text.scope == scope && text.node >= 0 && EqualsNoCase(text.text, name))
        return text.node;
    return -1;
  }
  // The flag is kept in the export state, not in this object, which therefore can be const and
  // shared.
  void NeedPowerFunction() const override { SpiceExport().powerFunctionUsed = true; }
};

}  // namespace

const SpiceNaming& ExportSpiceNaming() {
  static const ExportNaming naming;
  return naming;
}

// Before a SPICE name has been assigned this yields the plain part name, without the device
// letter.
std::string PartExportName(const CircuitObject& part) {
  const std::string_view spiceName = GetPartAttribute(&part, kAttrSpiceName);
  return std::string(spiceName.empty() ? GetPartAttribute(&part, kAttrPart) : spiceName);
}

// With a part, finds a free name and stores it on the part; without one, resolves a name found in
// some text. For letter 'R', "Load" becomes "RLOAD", and if another device of the scope has that
// name, R1, R2 and so on are tried.
std::string SpiceDeviceName(std::string_view name, CircuitObject* part, int deviceKind, int scope) {
  if (part) {
    // A SPICE name already on the part is final, so a second call for the same part returns the
    // same name.
    const std::string_view given = GetPartAttribute(part, kAttrSpiceName);
    if (!given.empty()) return std::string(given);
  }
  const bool digitName = !name.empty() && IsDigitChar(name[0]);
  // Numbers in a value, such as 10 or 1k, leave here untouched, before the upper-casing and the
  // search.
  if (deviceKind == 0 && digitName) return std::string(name);
  const char letter = DeviceLetter(deviceKind);
  std::string candidate(name);
  // The letter is added only when the name does not begin with it in either case: "r5" becomes
  // "R5", not "RR5".
  if (deviceKind != 0 && letter != ' ' &&
      (candidate.empty() || std::toupper(static_cast<unsigned char>(candidate[0])) != letter))
    candidate.insert(candidate.begin(), letter);
  candidate = CopyUpperCase(candidate);
  int counter = 0;
  bool firstScan = true;
  // A new candidate may equal a device already passed, so each change starts the scan again from
  // the first object; the loop ends after a full pass without a match.
  for (bool clash = true; clash;) {
    clash = false;
    for (CircuitObject& other : SpiceExport().circuit->document.objects) {
      if (&other == part || !IsScopeDevice(other, scope)) continue;
      const std::string_view otherName = GetPartAttribute(&other, kAttrPart);
      const std::string_view otherSpice = GetPartAttribute(&other, kAttrSpiceName);
      // This is how a reference reaches the exported name: "Load" is answered with the "RLOAD"
      // stored on the part of that name.
      if (firstScan && !(part == nullptr && digitName) && !otherSpice.empty() && EqualsNoCase(otherName, name))
        return std::string(otherSpice);
      // Part names count as well as SPICE names, so a generated name does not take one that a
      // device still waiting for its turn carries.
      if (!EqualsNoCase(candidate, otherName) && !EqualsNoCase(candidate, otherSpice)) continue;
      // In a lookup a match is the device itself, not a clash, so the name goes back as it was
      // written.
      if (deviceKind == 0) return std::string(name);
      candidate = FormatText("%c%d", letter, ++counter);
      clash = true;
      break;
    }
    firstScan = false;
  }
  // The flag tells generated names from those the user gave: AssignSpiceNames removes only flagged
  // ones.
  if (part) SetPartAttribute(&SpiceExport().circuit->document, *part, kAttrSpiceName, candidate).flags |= kAttrTemporary;
  return candidate;
}

// The old generated names of all parts go first, in a loop of their own, because the clash scan
// reads the names of the other parts and would otherwise avoid names left from an earlier export.
void AssignSpiceNames(SpiceCircuit& circuit) {
  for (CircuitObject& object : circuit.document.objects) {
    if (!object.IsPart()) continue;
    if (Attribute* old = FindPartAttribute(&object, kAttrSpiceName); old && (old->flags & kAttrTemporary))
      object.attributes.Remove(old);
  }
  for (CircuitObject& object : circuit.document.objects) {
    if (!object.IsPart()) continue;
    const std::string name(GetPartAttribute(&object, kAttrPart));
    if (!name.empty()) SpiceDeviceName(name, &object, object.DeviceKindNumber(), object.scope);
  }
}

// Node 0 is ground and is "0" even when it has a label. Other nodes use their label except in
// SPICE 2G, then a table name ending in $ATOD or $DTOA, and otherwise their number.
std::string SpiceNodeName(int node, int scope) {
  if (node == 0) return "0";
  if (!Is2G()) {
    for (const GridText& text : SpiceExport().circuit->document.gridTexts)
      if (text.IsNodeLabel() && text.scope == scope && text.node == node) return text.text;
  }
  const std::string tableName = NodeNameByNumber(node);
  if (IsInterfaceNodeName(tableName)) return tableName;
  return std::to_string(node);
}

// The counter lives in the export state and goes on from call to call. SPICE 2G ignores the
// prefix: with highest node 12 the search starts at "12", finds it in use and returns "13".
// Elsewhere prefix "N" gives N1, then N2.
std::string UniqueExportNodeName(std::string_view prefix, int scope) {
  SpiceExportState& state = SpiceExport();
  if (state.generatedNodeCounter == 0) state.generatedNodeCounter = Is2G() ? HighestNode(*state.circuit) : 1;
  for (;; ++state.generatedNodeCounter) {
    const std::string candidate = Is2G() ? std::to_string(state.generatedNodeCounter)
                                         : FormatText("%s%d", prefix, state.generatedNodeCounter);
    if (!NodeNameInUse(candidate, scope)) {
      // The returned name is entered in no table that NodeNameInUse reads, so the counter has to
      // move past it here.
      ++state.generatedNodeCounter;
      return candidate;
    }
  }
}

// Operators are copied, names of nodes replaced and other words kept. With a label "out" and
// brackets set, "V(out)" becomes "V([OUT])" in PSpice.
std::string ExportNodeNamesInText(std::string_view text, int scope, bool brackets) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsOperatorChar(text[i])) {
      out += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !IsOperatorChar(text[end])) ++end;
    const std::string_view name = text.substr(i, end - i);
    std::size_t next = end;
    while (next < text.size() && text[next] == ' ') ++next;
    // A word before '(' is a function name, even with blanks between them, and must not be
    // replaced by a node of the same name.
    const int node = next < text.size() && text[next] == '(' ? -1 : ExportNodeOfName(name, scope);
    if (node < 0) {
      out += name;
    } else if (Is2G()) {
      out += std::to_string(node);
    } else {
      const std::string exported = SpiceNodeName(node, scope);
      // Only names get brackets; a node written as a number stays bare.
      out += brackets && !IsDigitChar(exported[0]) ? "[" + exported + "]" : exported;
    }
    i = end;
  }
  return CopyUpperCase(out);
}
