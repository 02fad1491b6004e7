/*
 * Fills the gaps in one kind's analysis settings from the node table of the run.
 * FillAnalysisDefaults walks the used curve rows and asks one DefaultCurveNodes object for a node
 * whenever a Y expression is missing, so successive empty rows get successive nodes. Analog nodes
 * are used up before digital ones. Each helper reports whether it really altered a text, and these
 * answers add up to the result.
 */
#include "analysis/analysis_defaults.h"

#include <algorithm>

#include "analysis/analysis_kind.h"
#include "analysis/curve_rows.h"
#include "analysis/limit_fields.h"
#include "core/char_classes.h"
#include "core/format_text.h"
#include "netlist/node_table.h"

namespace {

bool BeginsWithDigit(const std::string& name) { return !name.empty() && HasCharClass(name[0], CC_DIGIT); }

bool IsTopLevel(const NodeRecord& record, int number, int domain) {
  const int recordDomain = record.domain < 0 ? 0 : record.domain;
  return record.number == number && recordDomain == domain && record.scope <= 1 && !record.internal;
}

// Counts internal and subcircuit nodes too, so this is only an upper bound for the search in Next,
// which passes over numbers without a top-level name.
int HighestNode(int domain) {
  int highest = 0;
  for (const NodeRecord& record : RunNodeTable().records)
    if ((record.domain < 0 ? 0 : record.domain) == domain) highest = std::max(highest, record.number);
  return highest;
}

const char* DefaultXExpression(int kind) { return kind == kDcAnalysis ? "DCINPUT1" : kind == kAcAnalysis ? "F" : "T"; }

// The Y expression of a row from the next default node; false when the
// nodes of both domains are used up.
bool DefaultYExpression(DefaultCurveNodes& nodes, int kind, std::size_t index, std::string& y) {
  const bool ac = kind == kAcAnalysis;
  std::string name = nodes.Next(0, ac ? 2 : 1);
  if (!name.empty()) {
    // The row's position picks the form: in AC analysis rows 0 and 1 get the magnitude in decibels
    // and the phase of the same node.
    const char* format = !ac ? "v(%s)" : index % 2 == 0 ? "db(v(%s))" : "ph(v(%s))";
    y = FormatText(format, name);
    return true;
  }
  name = nodes.Next(1, 1);
  if (name.empty()) return false;
  if (!ac) y = FormatText("d(%s)", name);
  return true;
}

bool SetIfEmpty(std::string& text, const std::string& value, bool force = false) {
  if (!text.empty() && !force) return false;
  if (text == value) return false;
  text = value;
  return true;
}

}  // namespace

std::string FindTopLevelNodeName(int number, int domain, bool alphabetic) {
  const std::vector<NodeRecord>& records = RunNodeTable().records;
  std::string numeric;
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    if (!IsTopLevel(*record, number, domain)) continue;
    const bool digit = BeginsWithDigit(record->name);
    // One letter name settles the node whatever the record order: for records "3" and "OUT" of
    // node 3 the alphabetic pass gives "OUT" and the numeric pass nothing, so the node is not
    // offered twice.
    if (!digit) return alphabetic ? record->name : std::string();
    if (numeric.empty()) numeric = record->name;
  }
  return alphabetic ? std::string() : numeric;
}

std::string DefaultCurveNodes::Next(int domain, int step) {
  Cursor& c = cursors_[domain == 1 ? 1 : 0];
  const int highest = HighestNode(domain);
  for (;;) {
    // Numbers start at 1, so node 0 is not offered. With step 2 the counters 0 and 1 both give
    // node 1, and 2 and 3 give node 2.
    const int number = c.counter / step + 1;
    if (number > highest) {
      if (!c.alphabetic) return {};
      c.alphabetic = false;
      c.counter = 0;
      continue;
    }
    std::string name = FindTopLevelNodeName(number, domain, c.alphabetic);
    if (!name.empty()) {
      ++c.counter;
      return name;
    }
    c.counter += step;
  }
}

int FillAnalysisDefaults(AnalysisState& state, int kind, bool keepLimits, bool forceAutoRanges) {
  if (!IsAnalysisKind(kind)) return 0;
  AnalysisKindState& k = state.kinds[static_cast<std::size_t>(kind)];
  bool changed = !keepLimits && FillDefaultLimitTexts(k.limits, kind);
  DefaultCurveNodes nodes;
  for (std::size_t i = 0; i < k.curveRows.size(); ++i) {
    CurveRow& row = k.curveRows[i];
    if (!IsCurveRowUsed(row)) continue;
    if (!keepLimits && row.yExpression.empty()) {
      if (!DefaultYExpression(nodes, kind, i, row.yExpression)) {
        // Out of nodes: the rows still without an expression are no longer plotted.
        for (std::size_t j = i; j < k.curveRows.size(); ++j) {
          CurveRow& rest = k.curveRows[j];
          if (!rest.yExpression.empty() || !rest.plotGroup) continue;
          rest.plotGroup = 0;
          changed = true;
        }
        break;
      }
      // A digital node in AC analysis leaves the expression empty although a node was taken, which
      // is no change.
      changed |= !row.yExpression.empty();
    }
    if (!keepLimits) {
      // The `|=` calls its right side every time; a `||` would stop filling once something had
      // changed.
      changed |= SetIfEmpty(row.xExpression, DefaultXExpression(kind));
      changed |= FillCurveRowFormats(row);
    }
    if (row.aliasId == -1) {
      row.aliasId = NextFreeAliasId(state, kind);
      changed = true;
    }
    changed |= SetIfEmpty(row.xRange, "Auto", forceAutoRanges);
    changed |= SetIfEmpty(row.yRange, "Auto", forceAutoRanges);
  }
  return changed ? 1 : 0;
}
