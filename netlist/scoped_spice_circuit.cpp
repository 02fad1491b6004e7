/*
 * Expands the subcircuit calls of a SPICE text circuit by reading each definition's lines at a
 * scope of their own. ExpandSubcircuit starts the reading; DispatchSpiceLine passes each line, and
 * those of the include files it opens, to the common SPICE reader. The scope travels in
 * readingScope_, set for one line and put back after it, while the include stack must return to
 * the depth it had before that line.
 */
#include "netlist/scoped_spice_circuit.h"

#include <utility>

#include "circuit/attribute_kind.h"
#include "circuit/component_entry.h"
#include "circuit/part_attributes.h"
#include "core/document_registry.h"
#include "core/status_codes.h"
#include "expr/define_table.h"
#include "netlist/device_line.h"
#include "netlist/include_stack.h"
#include "netlist/library_search.h"
#include "netlist/node_table.h"
#include "netlist/spice_lines.h"
#include "netlist/spice_reader.h"

ScopedSpiceCircuit::ScopedSpiceCircuit(CircuitDocument& circuitDocument) : SpiceCircuit(circuitDocument) {
  scopes.Init(this);
}

void ScopedSpiceCircuit::EnsureTopLevelScope() {
  // A table that has entries is left alone, so nested and later calls add to the same scopes.
  if (scopes.Count() == 0) scopes.InitTopLevelScope(false, title, title, this, Defines());
}

bool ScopedSpiceCircuit::FindSubcircuitInLibraries(std::string_view name) {
  LibrarySearch search;
  search.mode = library_search::kSubcircuit;
  search.name = name;
  return ::FindModelInLibraries(*this, search) >= 0;
}

int ScopedSpiceCircuit::ExpandSubcircuit(CircuitObject& call, const SubcircuitDefinition* /*definition*/) {
  EnsureTopLevelScope();
  // Marks where the definition's objects will begin; null means the list is still empty, and the
  // walk below then starts at the head.
  CircuitObject* lastBefore = document.objects.Tail();
  if (const int status = ReadSubcktIntoScope(*this, call, nullptr, false); status != status::kOk) return status;
  // Taken before the inner calls are expanded, because those add scopes and Last() would then name
  // one of theirs.
  const int scope = scopes.Last();
  if (polarityPending) {
    if (const int status = ResolveDevicePolarity(*this, scope, lastBefore); status != status::kOk) return status;
  }
  // The calls of the definition, in the order read; each one's own calls are
  // expanded before the next.
  std::vector<CircuitObject*> calls;
  for (CircuitObject* made = lastBefore != nullptr ? lastBefore->next : document.objects.Head(); made != nullptr;
       made = made->next) {
    if (made->scope == scope && made->DeviceKindNumber() == device_kind::kSubckt) calls.push_back(made);
  }
  // The calls were collected first because an expansion can append to the list just walked. If
  // X1's definition calls X2 and X3, all that X2 opens is read before X3; the first failure ends
  // the whole expansion.
  for (CircuitObject* inner : calls) {
    if (const int status = ExpandSubcircuit(*inner, nullptr); status != status::kOk) return status;
  }
  return status::kOk;
}

std::optional<std::string> ScopedSpiceCircuit::SubcircuitParamsText(CircuitObject& call) {
  return FindSubcktDefinition(*this, call, kAttrParams, false, nullptr);
}

bool ScopedSpiceCircuit::InstanceHasAttribute(int level, std::string_view name) const {
  // Level 1 is the circuit itself and has no calling part to ask.
  if (level < 2 || level >= scopes.Count()) return false;
  return FindPartAttribute(scopes.Entry(level).instancePart, name) != nullptr;
}

std::int32_t ScopedSpiceCircuit::RegisterNodeName(int scope, std::string_view name, std::int32_t node) {
  std::string text(name);
  int index = -1;
  // A name bound to a given node is a record of its own; a name without a
  // node reuses the scope's record of that name.
  if (::RegisterNodeName(text, index, scope, node, node >= 0, node < 0) != status::kOk || index < 0) return -1;
  return RunNodeTable().records[static_cast<std::size_t>(index)].number;
}

// The part's nodes are indexes into the node table here, so the number takes two steps. A pin or
// index out of range gives 0, which is also ground's number.
std::int32_t ScopedSpiceCircuit::PinNodeNumber(const CircuitObject& instance, int pin) const {
  const std::vector<NodeRecord>& records = RunNodeTable().records;
  if (pin < 0 || static_cast<std::size_t>(pin) >= instance.nodes.size()) return 0;
  const int record = instance.nodes[static_cast<std::size_t>(pin)];
  if (record < 0 || static_cast<std::size_t>(record) >= records.size()) return 0;
  return records[static_cast<std::size_t>(record)].number;
}

std::string ScopedSpiceCircuit::PinNodeName(const CircuitObject& instance, int pin) const {
  const std::vector<NodeRecord>& records = RunNodeTable().records;
  if (pin < 0 || static_cast<std::size_t>(pin) >= instance.nodes.size()) return {};
  const int record = instance.nodes[static_cast<std::size_t>(pin)];
  if (record < 0 || static_cast<std::size_t>(record) >= records.size()) return {};
  return records[static_cast<std::size_t>(record)].name;
}

int ScopedSpiceCircuit::DispatchSpiceLine(const LibraryLine& line, int scope) {
  IncludeStack& stack = SpiceIncludeStack();
  const int depthBefore = stack.depth;
  // Between streams the definition's file is the one the line comes from: X
  // lines name it as their FILE, and include files are looked for beside it.
  if (depthBefore < 0) stack.names[0] = scopes.Entry(scope).path;
  const int previous = std::exchange(readingScope_, scope);
  int status = DispatchAtScope(line.text, line.written);
  if (status == status::kOk) status = ReadIncludedLines(depthBefore);
  while (stack.depth > depthBefore) PopIncludeStream();
  // Nothing above returns early, so the old scope comes back after a failure too, once the loop
  // has closed any include files left open.
  readingScope_ = previous;
  return status;
}

int ScopedSpiceCircuit::DispatchAtScope(std::string_view text, std::string_view written) {
  SpiceReaderState& reader = SpiceReader();
  if (const int status = reader.tokens.Tokenize(text, kTokenizeWords); status != status::kOk) return status;
  reader.unfoldedLine = written;
  return ::DispatchSpiceLine(*this, text);
}

int ScopedSpiceCircuit::ReadIncludedLines(int depthBefore) {
  IncludeStack& stack = SpiceIncludeStack();
  std::string text;
  std::string written;
  while (stack.depth > depthBefore) {
    // The innermost stream is looked up on every pass, so a nested include is read to its end
    // before the outer file goes on: from depth 0, two nested files lead to 2 and back to 0.
    const int status = ReadLogicalLine(stack.Innermost(), text, 0, &written);
    // The end of an include file, or its .END, ends only that file.
    if (status == status::kEndOfFile || (status == status::kOk && text == ".END")) {
      PopIncludeStream();
      continue;
    }
    if (status != status::kOk) return status;
    if (text.empty()) continue;
    if (const int dispatched = DispatchAtScope(text, written); dispatched != status::kOk) return dispatched;
  }
  return status::kOk;
}

bool ScopedSpiceCircuit::IsTemporaryComponent(const CircuitObject* part) const {
  return part->component == nullptr || (part->component->mask & kMaskTemporary) != 0;
}

std::optional<std::string_view> ScopedSpiceCircuit::SourceText(std::string_view path) const {
  // Only the circuit's own title is answered with its text; another path gives nothing.
  if (text == nullptr || path != title) return std::nullopt;
  return text->Text();
}
