/*
 * Builds menu and list rows in one pass over the shared name table, in table order, keeping the
 * names whose analyses bits meet the mask of the current analysis. The kept rows go through
 * AddRow, which alone hands out command ids and lets a column start, so the popup modes step
 * nextId on and the other modes leave it as it was.
 */
#include "expr/expression_name_menu.h"

#include <string_view>

#include "expr/expression_bits.h"
#include "expr/expression_names.h"

namespace {

constexpr std::uint32_t kOperatorFlags = 0x4000;
constexpr std::size_t kMenuTextLength = 95;
constexpr int kPartsPerColumn = 10;
constexpr int kOperatorsPerColumn = 9;

// Outside a run the names valid outside one; in a run the bit of its kind.
std::uint32_t AnalysisMask(int analysisKind) {
  return analysisKind < 0 ? analysis_bits::kOutsideRun : 1u << analysisKind;
}

std::string PartEntry(std::string_view rowName, std::string_view partName) {
  // The 95 characters cover the name and the part but not the two brackets: "VB" leaves 93 for the
  // part, and the whole row can reach 97.
  const std::size_t room = kMenuTextLength > rowName.size() ? kMenuTextLength - rowName.size() : 0;
  return std::string(rowName) + "(" + std::string(partName.substr(0, room)) + ")";
}

void AddRow(std::vector<NameMenuRow>& rows, std::string text, bool startsColumn, bool popup, int& nextId) {
  NameMenuRow row;
  row.text = std::move(text);
  row.startsColumn = popup && startsColumn;
  if (popup) row.commandId = nextId++;
  rows.push_back(std::move(row));
}

std::vector<NameMenuRow> OperatorRows(std::uint32_t mask, int& nextId) {
  std::vector<NameMenuRow> rows;
  for (const ExpressionName& name : ExpressionNames) {
    if (!name.name || name.argFlags != kOperatorFlags || !(name.analyses & mask)) continue;
    std::string text;
    for (const char* c = name.name; *c; ++c) text += *c == '&' ? std::string("&&") : std::string(1, *c);
    const int index = static_cast<int>(rows.size());
    AddRow(rows, std::move(text), index > 0 && index % kOperatorsPerColumn == 0, true, nextId);
  }
  return rows;
}

}  // namespace

std::vector<NameMenuRow> FillExpressionNameMenu(int opcode, int mode, int analysisKind,
                                                std::span<const NameMenuPart> parts, int& nextId) {
  const std::uint32_t mask = AnalysisMask(analysisKind);
  if (mode == name_menu::kOperators) return OperatorRows(mask, nextId);
  const bool popup = mode == name_menu::kPopup;
  std::vector<NameMenuRow> rows;
  int partEntries = 0;
  for (const ExpressionName& name : ExpressionNames) {
    if (!name.name || name.opcode != opcode || !(name.analyses & mask)) continue;
    if (name.minArgs == 0 && name.maxArgs == 0) {
      AddRow(rows, name.name, false, popup, nextId);
      continue;
    }
    for (const NameMenuPart& part : parts) {
      if (part.name.empty() || !(part.variableMask & name.deviceMask)) continue;
      // The count runs on across names, so a break falls before the eleventh and twenty-first part
      // entry whichever name they belong to; rows without arguments do not advance it.
      AddRow(rows, PartEntry(name.name, part.name), partEntries > 0 && partEntries % kPartsPerColumn == 0, popup,
             nextId);
      ++partEntries;
    }
  }
  return rows;
}
