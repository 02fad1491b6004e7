/*
 * Chooses the text that stands for a node in a written netlist. Two file-level variables, the
 * export flag and the dialect, are set together by SetNetlistExportMode and read by
 * ExportNodeName, so the mode has to be set before names are asked for. With the flag on, the
 * choice runs from ground through labels and interface names down to the bare number.
 */
#include "netlist/export_node_name.h"

#include "circuit/circuit_document.h"
#include "core/text_search.h"
#include "netlist/circuit_checks.h"

namespace {

int dialect = kDialectPspice;
bool exportFlag = false;

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

bool IsInterfaceName(std::string_view name) {
  // Six characters leave at least one in front of the five-character suffix, so a bare "$ATOD"
  // does not count.
  return name.size() >= 6 && (EndsWithNoCase(name, "$ATOD") || EndsWithNoCase(name, "$DTOA"));
}

bool IsLevelPin(std::string_view text, std::span<const std::string> pins) {
  for (const std::string& pin : pins)
    if (EqualsNoCase(pin, text)) return true;
  return false;
}

const GridText* NodeLabelOf(const CircuitDocument& circuit, int node, int level,
                            std::span<const std::string> levelPins) {
  for (const GridText& text : circuit.gridTexts) {
    if (!text.IsNodeLabel() || text.node != node || text.scope != level) continue;
    // A label that is no pin name is passed over, not taken as a failure: a later label on the
    // same node can still match.
    if (level > 1 && !IsLevelPin(text.text, levelPins)) continue;
    return &text;
  }
  return nullptr;
}

}  // namespace

int SpiceDialect() { return dialect; }

bool NetlistExportFlag() { return exportFlag; }

void SetNetlistExportMode(bool on, int newDialect) {
  exportFlag = on;
  dialect = newDialect;
}

std::string ExportNodeName(const CircuitDocument& circuit, int node, int level,
                           std::span<const std::string> levelPins) {
  if (!exportFlag) return NodeNameByNumber(node);
  if (node == 0) return "0";
  if (dialect != kDialectSpice2G)
    if (const GridText* label = NodeLabelOf(circuit, node, level, levelPins)) return label->text;
  const std::string tableName = NodeNameByNumber(node);
  if (IsInterfaceName(tableName)) return tableName;
  return std::to_string(node);
}
