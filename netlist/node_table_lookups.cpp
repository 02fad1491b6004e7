/*
 * Answers questions about the node table without changing it. Searches by name go through the name
 * index first and may fall back to a scan; searches by number always scan, as several records can
 * share one number. FindNodeNumber is FindNodeIndex followed by a read of the record.
 */
#include "netlist/node_table_lookups.h"

#include <optional>

#include "core/text_edits.h"
#include "core/text_search.h"
#include "expr/define_circuit.h"
#include "expr/define_names.h"
#include "netlist/node_table.h"

namespace {

std::string_view AfterLastDot(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

// A record still undecided (-1) matches only a caller that asks for either domain.
bool DomainMatches(const NodeRecord& record, int domain) { return domain == -1 || record.domain == domain; }

// The name without the prefix of its scope ("X1.X2.N3" at the scope "X1.X2"
// gives "N3"); the name unchanged when the prefix is not there.
std::string WithoutScopePrefix(const std::string& name, int scope) {
  DefineCircuit* circuit = ActiveDefineCircuit();
  const std::optional<DefineScope> entry = circuit ? circuit->Scope(scope) : std::nullopt;
  // Without a scope entry, or when the prefix does not match, the part after the last dot is
  // returned. With the scope name "X1", "X1.X2.N3" gives "X2.N3", where AfterLastDot would give
  // "N3".
  if (!entry || entry->name.empty()) return std::string(AfterLastDot(name));
  const std::string prefix = entry->name + ".";
  return name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : std::string(AfterLastDot(name));
}

}  // namespace

int FindNodeIndex(std::string_view name, int scope, int domain) {
  if (AfterLastDot(name) == "0") return 0;
  const std::string wanted = scope < 2 ? CopyUpperCase(name) : ScopedName(name, scope);
  const NodeTable& table = RunNodeTable();
  if (NameHashBuilt() > 0) {
    // A name missing from the index ends the search. One found in the wrong domain goes on to the
    // scan, because the index holds just the latest record of a repeated name.
    const int index = NameHash(wanted);
    if (index < 0) return -1;
    if (DomainMatches(table.records[static_cast<std::size_t>(index)], domain)) return index;
  }
  for (std::size_t i = 0; i < table.records.size(); ++i) {
    const NodeRecord& record = table.records[i];
    if (record.name == wanted && DomainMatches(record, domain)) return static_cast<int>(i);
  }
  return -1;
}

std::int32_t FindNodeNumber(std::string_view name, int scope, int domain) {
  const int index = FindNodeIndex(name, scope, domain);
  return index < 0 ? -1 : RunNodeTable().records[static_cast<std::size_t>(index)].number;
}

std::string NodeNameByNumber(std::int32_t node, int scope, int domain, bool strip) {
  const auto& records = RunNodeTable().records;
  // The first pass insists on the scope and the second drops that condition. Both run backwards,
  // so the latest registered record wins.
  for (const bool wantScope : {true, false}) {
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
      if (record->number != node || !DomainMatches(*record, domain)) continue;
      if (wantScope && record->scope != scope) continue;
      if (strip && scope > 1) return WithoutScopePrefix(record->name, scope);
      return std::string(AfterLastDot(record->name));
    }
  }
  return {};
}

std::string NodeNameByNumberAt(std::int32_t node, int scope, int domain) {
  const auto& records = RunNodeTable().records;
  // Runs forwards, unlike NodeNameByNumber, so the two can name different records of the same
  // node.
  for (const NodeRecord& record : records) {
    if (record.number == node && DomainMatches(record, domain) && record.scope == scope) {
      return std::string(AfterLastDot(record.name));
    }
  }
  for (const NodeRecord& record : records) {
    if (record.number == node && DomainMatches(record, domain)) return record.name;
  }
  return {};
}

int NoiseNodeByName(std::string_view name) {
  if (name == "0") return 0;
  // Compares whole scoped names, so a node inside a subcircuit is found only with its full prefix.
  for (const NodeRecord& record : RunNodeTable().records)
    if (EqualsNoCase(record.name, name)) return record.number;
  return -1;
}
