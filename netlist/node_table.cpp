/*
 * Keeps the run's nodes in two structures that change together: a vector of records, and a map
 * from a name to its record index. RegisterNodeName cleans the name, looks for a record it may
 * share, and otherwise goes on to GlobalNodeIndex or NewRecord. NewRecord appends the record and
 * enters its name in the map, and ClearNodeTable empties both, because an index left in the map
 * would point into a vector that no longer holds it.
 */
#include "netlist/node_table.h"

#include <unordered_map>

#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "expr/define_names.h"

namespace {

constexpr std::string_view kGround = "0";
constexpr std::string_view kNotConnected = "$D_NC";

std::unordered_map<std::string, int>& NameIndex() {
  static std::unordered_map<std::string, int> index;
  return index;
}

bool IsGlobalName(std::string_view name) {
  return name == kGround || name.starts_with("$G_") || name == "$D_HI" || name == "$D_LO" || name == "$D_X";
}

// Records of a name other than ground start at index 1; record 0 becomes
// ground the first time any record is made.
int NewRecord(const std::string& name, int scope, std::int32_t number) {
  // The index is the size before the append. On an empty table the name "A" with number -1 gets
  // index 1 and node number 1, and record 0 becomes ground.
  NodeTable& table = RunNodeTable();
  if (table.records.empty()) table.records.resize(1);
  const bool ground = name == kGround;
  const int index = ground ? 0 : static_cast<int>(table.records.size());
  if (!ground) table.records.emplace_back();
  if (number == -1) {
    number = ++table.highestNumber;
  } else if (number > table.highestNumber) {
    table.highestNumber = number;
  }
  // Taken only after emplace_back, since growth of the vector would leave an earlier reference
  // dangling.
  NodeRecord& groundRecord = table.records[0];
  if (groundRecord.name.empty()) {
    groundRecord = NodeRecord{std::string(kGround), 0, 1, -1, 0};
    NameHashInsert(kGround, 0);
  }
  if (!ground) {
    table.records[static_cast<std::size_t>(index)] =
        NodeRecord{name, number, static_cast<std::int16_t>(scope), -1, 0};
    // A repeated name overwrites its map entry, so the index leads to the newest record while
    // older ones stay in the vector.
    NameHashInsert(name, index);
  }
  return index;
}

int GlobalNodeIndex(const std::string& name, int scope, std::int32_t number) {
  NodeTable& table = RunNodeTable();
  const int existing = NameHash(name);
  // A "$G_" name bound in an inner scope keeps its global record; the number the caller gave is
  // kept as a pair instead of making a second record.
  if (scope != 1 && name.starts_with("$G_") && existing >= 0) {
    if (number != -1) table.scopeMappings.AddScopeMapping(number, table.records[static_cast<std::size_t>(existing)].number);
    return existing;
  }
  if ((number == -1 || number == 0) && existing >= 0) return existing;
  return NewRecord(name, 1, number);
}

}  // namespace

NodeTable& RunNodeTable() {
  static NodeTable table;
  return table;
}

void ClearNodeTable() {
  RunNodeTable() = NodeTable{};
  NameIndex().clear();
}

int NameHash(std::string_view name) {
  const auto& index = NameIndex();
  const auto found = index.find(std::string(name));
  return found == index.end() ? -1 : found->second;
}

int NameHashInsert(std::string_view name, int index) {
  NameIndex()[std::string(name)] = index;
  return status::kOk;
}

std::size_t NameHashBuilt() { return NameIndex().size(); }

int RegisterNodeName(std::string& name, int& index, int scope, std::int32_t number, bool newEntry, bool reuse,
                     const CircuitObject* part) {
  index = -1;
  if (name.starts_with('[')) {
    if (name.size() < 2 || !name.ends_with(']')) {
      ReportMessage("NE", part, kExpecting, "]");
      return status::kAlreadyReported;
    }
    name = name.substr(1, name.size() - 2);
  }
  std::string scoped = ScopedName(name, scope);
  if (name == kGround) {
    RunNodeTable().groundReferenced = true;
    number = 0;
  }
  // "$D_NC" skips this lookup, which is what gives each mention a new record. For ground the
  // number has just been set to 0, so the lookup is always tried.
  if (name != kNotConnected && (number == -1 || number == 0 || reuse)) {
    const int existing = NameHash(scoped);
    if (existing >= 0) {
      index = existing;
      return status::kOk;
    }
  }
  if ((!newEntry || name == kGround) && IsGlobalName(name)) {
    index = GlobalNodeIndex(ScopedName(name, 1), scope, number);
    return status::kOk;
  }
  index = NewRecord(scoped, scope, number);
  return status::kOk;
}
