/*
 * Turns the tokens of one device line into a part of the circuit. ReadDeviceLine finds or makes a
 * component for the device kind, creates the part, registers its nodes and stores the rest of the
 * line as model and value. The tokens, the component cache and the part in progress are shared
 * through SpiceReader, so these steps must run in that order, one line at a time. A token index
 * passed along rests on the first token not yet used, and an empty token marks the end of the
 * line.
 */
#include "netlist/device_line.h"

#include <algorithm>

#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/part_attributes.h"
#include "core/format_text.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "expr/scope_table.h"
#include "netlist/include_stack.h"
#include "netlist/node_table.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_reader.h"

namespace {

// Attribute names built from a prefix and a name are cut to this length.
constexpr std::size_t kMaxScopeAttributeName = 100;

constexpr std::uint16_t kTemporaryComponentMask = 0x10;

const std::string& Token(std::size_t index) { return SpiceReader().tokens[index]; }

void PutInCache(const ComponentEntry* entry) {
  auto& cache = SpiceReader().componentCache;
  std::move_backward(cache.begin(), cache.end() - 1, cache.end());
  cache.front() = entry;
}

// In "Q1 1 2 3 4 QX" token 4 is a number and QX follows it, so 4 is a substrate node. With nothing
// after it, the number is left to be the model name.
bool IsNpnNumericSubstrate() {
  return IsDigitToken(SpiceReader().tokens, 4) && !Token(5).empty();
}

// "[" and "]" around token 5 of a Q line: the substrate node stands alone.
bool TakeBracketedSubstrate() {
  StringList& tokens = SpiceReader().tokens;
  if (tokens[4] != "[" || tokens[6] != "]") return false;
  // The closing bracket goes first, as removing token 4 would shift it. "Q1 C B E [ S ] QX"
  // becomes "Q1 C B E S QX", with S as the fourth node.
  tokens.RemoveAt(6);
  tokens.RemoveAt(4);
  return true;
}

int PinCountOf(const ComponentEntry& entry) { return static_cast<int>(entry.pins.size()); }

}  // namespace

// Kind 0 is a request to empty the cache. The cache holds bare pointers, so it has to be emptied
// before the entries it points to are freed.
const ComponentEntry* FindComponentByKind(int kind) {
  auto& cache = SpiceReader().componentCache;
  if (kind == 0) {
    ClearComponentCache();
    return nullptr;
  }
  for (const ComponentEntry* entry : cache) {
    if (entry && entry->kind == kind) return entry;
  }
  for (const ComponentFile& file : ComponentFiles) {
    for (const ComponentEntry& entry : file.entries) {
      if (entry.kind != kind) continue;
      PutInCache(&entry);
      return &entry;
    }
  }
  return nullptr;
}

const ComponentEntry* FindComponentByKindCached(SpiceCircuit& circuit, int kind) {
  if (kind == 0) {
    ClearComponentCache();
    return nullptr;
  }
  // The circuit's own components are searched ahead of the cache, so that they win over a shared
  // entry of the same kind.
  for (const ComponentEntry& entry : circuit.ownComponents.entries) {
    if (entry.kind != kind) continue;
    PutInCache(&entry);
    return &entry;
  }
  return FindComponentByKind(kind);
}

ComponentEntry* NewTemporaryComponent(SpiceCircuit& circuit, int kind) {
  const DeviceKind* row = FindDeviceKind(kind);
  if (!row) return nullptr;
  ComponentFile& file = circuit.ownComponents;
  ComponentEntry* entry = file.entries.AddNew(file.entries.Count() + 1);
  InitComponentEntry(*entry);
  entry->mask |= kTemporaryComponentMask;
  entry->kind = kind;
  int& counter = SpiceReader().temporaryComponentCounter;
  // Letter R with the counter at 7 gives "R7$" and leaves the counter at 8. The entry joins
  // ownComponents, where the next line of this kind finds it instead of making another.
  SetComponentName(*entry, FormatText("%c%d$", static_cast<char>(row->letter), counter++));
  SetComponentMemo(*entry, "");
  ++file.temporaryCount;
  if (row->pinCount > 0) ResizeComponentPins(*entry, row->pinCount);
  return entry;
}

const ComponentEntry* ComponentForKind(SpiceCircuit& circuit, int kind) {
  if (const ComponentEntry* entry = FindComponentByKindCached(circuit, kind)) return entry;
  return NewTemporaryComponent(circuit, kind);
}

CircuitObject* NewTextPartRecord(SpiceCircuit& circuit, const ComponentEntry& component) {
  CircuitObject* part = circuit.document.NewCircuitObject();
  // A text part has no place on a page: x1 holds its line number and page -1 tells it from a drawn
  // part, which SetErrorJumpTarget relies on.
  part->x1 = SpiceIncludeStack().Innermost().LogicalLineStart();
  part->scope = static_cast<std::int16_t>(circuit.LastScopeIndex());
  part->page = -1;
  part->component = &component;
  SetPartAttribute(&circuit.document, *part, kAttrPart, Token(0));
  const DeviceKind* row = FindDeviceKind(component.kind);
  const int pins = row && row->pinCount >= 0 ? row->pinCount : PinCountOf(component);
  part->pinCount = pins;
  part->nodes.assign(static_cast<std::size_t>(std::max(pins, 0)), 0);
  return part;
}

int NewTextPart(SpiceCircuit& circuit, int kind, int& nodeCount, CircuitObject*& part) {
  using namespace device_kind;
  if (kind == kNpn || kind == kNpn4 || kind == kNjfet || kind == kNmos) circuit.polarityPending = true;
  // The bracket test runs first and strips the brackets, so a substrate inside them may have any
  // name, while a bare one must be a number. Either way the caller's nodeCount becomes 4.
  if (kind == kNpn && (TakeBracketedSubstrate() || IsNpnNumericSubstrate())) {
    nodeCount = 4;
    kind = kNpn4;
  }
  const ComponentEntry* component = ComponentForKind(circuit, kind);
  if (!component) return status::kAlreadyReported;
  part = NewTextPartRecord(circuit, *component);
  return status::kOk;
}

int NewTextPartWithNodes(SpiceCircuit& circuit, int kind, std::size_t& index, int count) {
  CircuitObject* part = nullptr;
  if (const int code = NewTextPart(circuit, kind, count, part)) return code;
  SpiceReader().currentPart = part;
  SetPartAttribute(&circuit.document, *part, kSpiceOriginAttribute, "TRUE");
  // ReadNodeToken writes by pin number without a range check, so the list must hold at least count
  // nodes. NewTextPart may just have raised count from 3 to 4.
  if (static_cast<int>(part->nodes.size()) < count) part->nodes.resize(static_cast<std::size_t>(count), 0);
  index = 1;
  return ReadNodeTokens(circuit, *part, index, count);
}

std::optional<std::string> FindScopeInstanceAttribute(SpiceCircuit& circuit, int scope, std::string_view prefix,
                                                      std::string_view name) {
  ScopeTable* scopes = circuit.CircuitScopes();
  if (scopes == nullptr || scope < 0 || scope >= scopes->Count()) return std::nullopt;
  std::string attributeName = std::string(prefix) + " " + std::string(name);
  // With the prefix "$.O" and the blank taking 4 of the 100 characters, names that differ only
  // after their 96th character lead to the same attribute.
  if (attributeName.size() > kMaxScopeAttributeName) attributeName.resize(kMaxScopeAttributeName);
  const Attribute* attribute = FindPartAttribute(scopes->Entry(scope).instancePart, attributeName);
  if (attribute == nullptr) return std::nullopt;
  return std::string(attribute->value.View());
}

void SubstituteOptionalPinNode(SpiceCircuit& circuit, int scope, std::string& token) {
  if (scope <= 1) return;
  if (std::optional<std::string> node = FindScopeInstanceAttribute(circuit, scope, "$.O", token)) token = *node;
}

int ReadNodeToken(SpiceCircuit& circuit, CircuitObject& part, std::size_t& index, int pin) {
  std::string name = Token(index);
  if (name.empty()) {
    ReportMessage("NE", &part, kMissingNodes);
    return status::kAlreadyReported;
  }
  SubstituteOptionalPinNode(circuit, circuit.LastScopeIndex(), name);
  int record = -1;
  if (const int code = RegisterNodeName(name, record, circuit.LastScopeIndex(), -1, false, false, &part)) {
    return code;
  }
  part.nodes[static_cast<std::size_t>(pin)] = record;
  ++index;
  return status::kOk;
}

int ReadNodeTokens(SpiceCircuit& circuit, CircuitObject& part, std::size_t& index, int count) {
  for (int pin = 0; pin < count; ++pin) {
    if (const int code = ReadNodeToken(circuit, part, index, pin)) return code;
  }
  return status::kOk;
}

// "PWL ( 0 0 1 5 )" comes out as "PWL (0 0 1 5)", and "A = 2" as "A=2". index ends on the empty
// token.
std::string JoinRemainingTokens(std::size_t& index) {
  std::string joined;
  for (; !Token(index).empty(); ++index) {
    const std::string& token = Token(index);
    const std::string& next = Token(index + 1);
    joined += token;
    const bool tight = token == "(" || token == "=" || token == "," || next == ")" || next == "=" ||
                       next == "," || next.empty();
    if (!tight) joined += ' ';
  }
  return joined;
}

int ReadModelAndValue(SpiceCircuit& circuit, std::size_t& index, int kind) {
  CircuitObject& part = *SpiceReader().currentPart;
  const DeviceKind* row = FindDeviceKind(kind);
  // For a kind with an optional model this step is skipped and the remaining tokens all go into
  // the value. A required model that is absent is stored as empty and ends the reading.
  if (row->modelType >= 0 && !(row->digitalFlags & kDigOptionalModel)) {
    const std::string& model = Token(index);
    SetPartAttribute(&circuit.document, part, kAttrModel, model);
    if (model.empty()) return status::kOk;
    ++index;
  }
  std::string value = JoinRemainingTokens(index);
  if (value.empty() || row->attributeSlots[0] == 0) return status::kOk;
  ConvertSpiceExpression(value);
  SetPartAttribute(&circuit.document, part, row->attributeSlots[0], value);
  return status::kOk;
}

int ReadDeviceLine(SpiceCircuit& circuit, int kind, int count) {
  std::size_t index = 0;
  if (const int code = NewTextPartWithNodes(circuit, kind, index, count)) return code;
  // The part is asked for its kind because NewTextPart may have turned kNpn into kNpn4.
  const int actualKind = SpiceReader().currentPart->DeviceKindNumber();
  return ReadModelAndValue(circuit, index, actualKind);
}

int ReadTwoNodeDevice(SpiceCircuit& circuit, int kind) { return ReadDeviceLine(circuit, kind, 2); }

namespace {

bool BeginsNumberOrBrace(std::string_view token) {
  if (token.empty()) return false;
  const char c = token.front();
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == '{';
}

// Each brace group becomes one token: its tokens joined with blanks. One pass
// that moves the merged tokens down, so a line of thousands of braces costs
// time in proportion to its length.
void MergeBraceGroups(std::size_t first) {
  StringList& tokens = SpiceReader().tokens;
  const std::size_t used = tokens.UsedCount();
  std::size_t write = first;
  // write never passes read, so no unread token is overwritten. An unclosed brace takes in the
  // rest of the line.
  for (std::size_t read = first; read < used; ++write) {
    std::string merged = std::move(tokens.Entry(read++).text);
    for (int depth = merged == "{" ? 1 : 0; depth > 0 && read < used; ++read) {
      const std::string& next = tokens[read];
      if (next == "{") ++depth;
      if (next == "}") --depth;
      merged += ' ';
      merged += next;
    }
    tokens.Entry(write).text = std::move(merged);
  }
  // Cleared because the readers stop at the first empty token and would otherwise go on into the
  // leftovers.
  for (; write < used; ++write) tokens.Entry(write).text.clear();
}

std::size_t NonEmptyAfter(std::size_t index) {
  std::size_t count = 0;
  while (!Token(index + 1 + count).empty()) ++count;
  return count;
}

}  // namespace

int ReadCouplingTokens(SpiceCircuit& circuit, CircuitObject& part, std::size_t first) {
  // Merging must come first: "{ K * 2 }" left as five tokens would have four after its opening
  // brace and be taken for an inductor.
  MergeBraceGroups(first);
  std::string inductors;
  std::size_t index = first;
  for (; !Token(index).empty(); ++index) {
    // A token that looks like a number is the coupling only with at most two tokens after it. In
    // "L1 L2 0.9 KX" one follows 0.9, so it ends the list; in "1A LB LC LD 0.9" four follow 1A, so
    // it counts as an inductor.
    if (BeginsNumberOrBrace(Token(index)) && NonEmptyAfter(index) < 3) break;
    if (!inductors.empty()) inductors += ' ';
    inductors += Token(index);
  }
  SetPartAttribute(&circuit.document, part, kAttrInductors, inductors);
  if (Token(index).empty()) return status::kOk;
  SetPartAttribute(&circuit.document, part, kAttrCoupling, Token(index));
  SetPartAttribute(&circuit.document, part, kAttrModel, Token(index + 1));
  return status::kOk;
}
