/*
 * Turns the kept .IC and .NODESET statements, and the initial values given on capacitors and
 * inductors, into table entries and then into the engine's records. PassInitialConditionsToEngine
 * drives it: it clears both tables, has each statement parsed by a StatementReader, adds the
 * device values and copies the entries out. Nodes and devices must be built by then, since entries
 * refer to node records and device records. The first statement that fails ends the run, with the
 * engine's table empty and its two flags 0.
 */
#include "netlist/initial_conditions.h"

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/parse_value.h"
#include "core/status_codes.h"
#include "core/string_list.h"
#include "engine/device_lists.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "expr/define_names.h"
#include "netlist/device_line.h"
#include "netlist/node_table.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_reader.h"

namespace {

constexpr int kNodeNotDefined = 10924;
constexpr int kDigitalStateExpected = 10925;
constexpr int kInductorNotDefined = 10926;
constexpr int kValueExpected = 10927;
// The position in this string is the stored state, so the order matters: '0' gives 0, '1' gives 3
// and '?' gives 6.
constexpr std::string_view kDigitalStates = "0RF1XZ?";

// A cursor over the tokens of one statement. The index starts at 1, past the statement keyword,
// and ReadTarget and ReadValue on success leave it at the first token they did not use, so
// ReadStatement can call them in turn.
struct StatementReader {
  SpiceCircuit& circuit;
  const std::string& text;
  int scope;
  StringList tokens;
  std::size_t index = 1;

  const std::string& Token(std::size_t at) const { return tokens[at]; }

  int Fail(int code, std::string_view value = {}) {
    ReportMessage("tE", text, code, value);
    return status::kAlreadyReported;
  }

  int FindNode(const std::string& name, int& record) {
    // The name within the scope is tried first, so a subcircuit's own node wins over a node with
    // the same plain name.
    record = NameHash(ScopedName(name, scope));
    if (record < 0) record = NameHash(name);
    if (record >= 0) return status::kOk;
    ReportMessage("MtE", "Node:", name, text, kNodeNotDefined);
    return status::kAlreadyReported;
  }

  // Looks only in the statement's own scope, without the fallback FindNode has. The part name is
  // compared in upper case, so the name must arrive in upper case too.
  const CircuitObject* FindInductor(std::string_view name) const {
    for (const CircuitObject& part : circuit.document.objects) {
      if (part.scope == scope && part.DeviceKindNumber() == device_kind::kInductor &&
          GetPartAttributeUpper(&part, kAttrPart) == name) {
        return &part;
      }
    }
    return nullptr;
  }

  // The target in parentheses after V, I or D.
  int ReadTarget(InitialConditionItem& entry) {
    // Skips the letter and the "(", both already checked by ReadStatement. For V(A,B)=5 the index
    // goes from 1 to 3 for A, finds the comma at 4, reads B at 5 and the ")" at 6, and ends at 7
    // on the "=".
    index += 2;
    const std::string first = Token(index++);
    if (entry.kind == 'I') {
      entry.inductor = FindInductor(first);
      if (!entry.inductor) return Fail(kInductorNotDefined);
    } else if (const int code = FindNode(first, entry.node1)) {
      return code;
    }
    if (entry.kind == 'V' && Token(index) == ",") {
      if (const int code = FindNode(Token(index + 1), entry.node2)) return code;
      index += 2;
    }
    if (Token(index++) != ")") return Fail(kExpecting, ")");
    return status::kOk;
  }

  int ReadValue(InitialConditionItem& entry) {
    // The equals sign is optional: "V(A) 5" reads like "V(A)=5".
    if (Token(index) == "=") ++index;
    if (entry.kind == 'D') {
      // A quote may come as a token of its own or attached to the state, so both forms are handled
      // before and after it.
      if (Token(index) == "'") ++index;
      const std::string& token = Token(index);
      // The tokenizer keeps the opening quote of a quoted state ('1) with it.
      std::string_view state = token;
      if (state.starts_with('\'')) state.remove_prefix(1);
      if (state.ends_with('\'')) state.remove_suffix(1);
      // Only a single character is looked up, so an empty state or one like "1X" is refused.
      const std::size_t found = state.size() == 1 ? kDigitalStates.find(state[0]) : std::string_view::npos;
      if (found == std::string_view::npos) return Fail(kDigitalStateExpected, token.empty() ? "nothing" : token);
      entry.state = static_cast<std::uint16_t>(found);
      ++index;
      if (Token(index) == "'") ++index;
      return status::kOk;
    }
    const std::string& value = Token(index);
    int error = 0;
    if (!value.empty()) entry.value = ParseValueOrExpression(value, error);
    if (value.empty() || error != 0) return Fail(kValueExpected, value.empty() ? "nothing" : value);
    ++index;
    return status::kOk;
  }
};

bool SameTarget(const InitialConditionItem& a, const InitialConditionItem& b) {
  if (a.kind != b.kind) return false;
  if (a.kind == 'I') return a.inductor == b.inductor;
  // The order of the nodes counts: V(A,B) and V(B,A) are separate targets.
  return a.node1 == b.node1 && a.node2 == b.node2;
}

void Store(const InitialConditionItem& entry) {
  std::vector<InitialConditionItem>& entries = InitialConditions().entries;
  for (InitialConditionItem& existing : entries) {
    if (!SameTarget(existing, entry)) continue;
    if (entry.origin == kFromNodeset && existing.origin == kFromIc) return;
    // Replaced in place, so there is one entry per statement target and it keeps its position in
    // the table.
    existing = entry;
    return;
  }
  entries.push_back(entry);
}

int ReadStatement(SpiceCircuit& circuit, const std::string& text, int scope) {
  StatementReader reader{circuit, text, scope, {}};
  if (const int code = reader.tokens.Tokenize(text, kTokenizeWords)) return code;
  const std::int16_t origin = text.starts_with(".NODESET") ? kFromNodeset : kFromIc;
  InitialConditionTable& table = InitialConditions();
  (origin == kFromNodeset ? table.hasNodesets : table.hasInitialConditions) = true;
  while (!reader.Token(reader.index).empty()) {
    const std::string& word = reader.Token(reader.index);
    if ((word != "V" && word != "I" && word != "D") || reader.Token(reader.index + 1) != "(") {
      return reader.Fail(kExtraText, word);
    }
    InitialConditionItem entry;
    entry.kind = word[0];
    entry.origin = origin;
    if (const int code = reader.ReadTarget(entry)) return code;
    if (const int code = reader.ReadValue(entry)) return code;
    Store(entry);
  }
  return status::kOk;
}

constexpr std::int16_t kDigitalDomain = 1;

bool IsDigital(const std::vector<NodeRecord>& records, int record) {
  // The range test also turns away the negative result of a failed NameHash, so callers may pass
  // that on unchecked. Record 0 counts as not digital.
  return record > 0 && record < static_cast<int>(records.size()) && records[record].domain == kDigitalDomain;
}

// The record itself when it is digital; for an analog node the digital node
// of its interface ("name$DTOA" or "name$ATOD"); -1 when there is none.
int DigitalRecordOf(const std::vector<NodeRecord>& records, int record) {
  if (record <= 0 || record >= static_cast<int>(records.size())) return -1;
  if (IsDigital(records, record)) return record;
  // "$DTOA" is tried first and wins when both interface nodes exist.
  for (const char* suffix : {"$DTOA", "$ATOD"}) {
    const int twin = NameHash(records[record].name + suffix);
    if (IsDigital(records, twin)) return twin;
  }
  return -1;
}

// The capacitors and inductors whose own value gives an initial condition.
void AddDeviceInitialConditions() {
  InitialConditionTable& table = InitialConditions();
  for (const CapacitorRecord& capacitor : Devices.CapacitorList.As<CapacitorRecord>()) {
    if (!capacitor.IcGiven) continue;
    // Added without Store, so it never replaces a statement's entry. The kind stays 'V' and node1
    // stays 0; the nodes are read through the capacitor pointer, so the device record must outlive
    // the entry.
    InitialConditionItem& entry = table.entries.emplace_back();
    entry.value = capacitor.IcVoltage;
    entry.capacitor = &capacitor;
    table.hasInitialConditions = true;
  }
  for (const InductorRecord& inductor : Devices.InductorList.As<InductorRecord>()) {
    // An inductor without a part is left out, because the part is what identifies the target of an
    // 'I' entry.
    if (!inductor.IcGiven || !inductor.Part) continue;
    InitialConditionItem& entry = table.entries.emplace_back();
    entry.kind = 'I';
    entry.value = inductor.IcCurrent;
    entry.inductor = inductor.Part;
    table.hasInitialConditions = true;
  }
}

// A .IC current gives the inductor its initial current unless it has one.
void ApplyInductorCurrent(const InitialConditionItem& entry) {
  // The loop does not stop at a match, so each record built from the same part gets the current.
  for (InductorRecord& inductor : Devices.InductorList.As<InductorRecord>()) {
    if (inductor.Part != entry.inductor || inductor.IcGiven) continue;
    inductor.IcCurrent = entry.value;
    inductor.IcGiven = 1;
  }
}

}  // namespace

InitialConditionTable& InitialConditions() {
  static InitialConditionTable table;
  return table;
}

void ClearInitialConditions() { InitialConditions() = InitialConditionTable{}; }

int BuildInitialConditionTable(SpiceCircuit& circuit) {
  for (const auto& [text, scope] : SpiceReader().initialConditionStatements) {
    if (const int code = ReadStatement(circuit, text, scope)) return code;
  }
  AddDeviceInitialConditions();
  return status::kOk;
}

int PassInitialConditionsToEngine(SpiceCircuit& circuit) {
  // Store merges into whatever the table holds, so entries of an earlier run have to go first.
  ClearInitialConditions();
  Engine.InitialConditionTable.clear();
  Engine.HasInitialConditions = Engine.HasNodesets = 0;
  if (const int code = BuildInitialConditionTable(circuit)) return code;
  const InitialConditionTable& table = InitialConditions();
  const std::vector<NodeRecord>& records = RunNodeTable().records;
  // Record 0 and records out of range become node number 0; an absent second node is thereby
  // measured against node 0.
  const auto numberOf = [&records](int record) {
    return record > 0 && record < static_cast<int>(records.size()) ? records[record].number : 0;
  };
  for (const InitialConditionItem& entry : table.entries) {
    if (entry.kind == 'I') {
      // Entries made from an inductor's own value also come through here, as their origin defaults
      // to kFromIc, but change nothing because IcGiven is already set. A .NODESET current has no
      // effect on the inductor.
      if (entry.origin == kFromIc) ApplyInductorCurrent(entry);
      continue;
    }
    // A voltage names an analog node, a digital state a digital one (or the
    // digital side of the interface at an analog node).
    const int node1 = entry.kind == 'D' ? DigitalRecordOf(records, entry.node1) : entry.node1;
    // Drops, without a message, a voltage on a digital node and a digital state with no digital
    // node. A capacitor's entry passes: its node1 is 0, which is neither negative nor digital.
    if (node1 < 0 || IsDigital(records, node1) != (entry.kind == 'D')) continue;
    InitialConditionEntry& out = Engine.InitialConditionTable.emplace_back();
    out.Kind = entry.kind;
    out.Value = entry.value;
    out.State = static_cast<short>(entry.state);
    out.Node1 = entry.capacitor ? entry.capacitor->NodePlus : numberOf(node1);
    out.Node2 = entry.capacitor ? entry.capacitor->NodeMinus : numberOf(entry.node2);
    out.FromNodeset = entry.origin == kFromNodeset;
  }
  Engine.HasInitialConditions = table.hasInitialConditions ? 1 : 0;
  Engine.HasNodesets = table.hasNodesets ? 1 : 0;
  return status::kOk;
}
