/*
 * Edits the curve rows of an analysis state and answers questions about menus, option boxes and
 * enabled fields from the same state. A range cell is cut into range, grid and bold texts when
 * stored and joined again when shown, so the two directions must agree on the order of the parts.
 * Linear axes and chart types spread over a plot group, and deleting a row also corrects the row
 * indexes held by the plot groups.
 */
#include "analysis/limits_grid.h"

#include <algorithm>
#include <array>

#include "analysis/analysis_kind.h"
#include "analysis/curve_rows.h"
#include "analysis/plot_group.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "engine/number_lists.h"

namespace {

constexpr int kChartTypes = 3;
// The same two bits are read from the options word for AC and from the sweep type words for DC.
// Zero means Auto for the AC step and for DC variable 1, but None for DC variable 2.
constexpr int kStepMethodMask = 0x3000;
constexpr int kStateVariablesMask = 0xc00;
// Both bits of the step mask are set, so a word must be masked before it is compared with this
// value.
constexpr int kListStep = 0x3000;
// These two are positions in the DC field table and must follow its order.
constexpr std::size_t kDcVariable2Name = 1;
constexpr std::size_t kDcVariable1Name = 3;

// Does not check the kind; callers do so first, directly or through ValidRow.
std::vector<CurveRow>& Rows(AnalysisState& state, int kind) { return state.kinds[static_cast<std::size_t>(kind)].curveRows; }

// The kind is tested first because it indexes state.kinds in the last condition.
bool ValidRow(const AnalysisState& state, int kind, int index) {
  return IsAnalysisKind(kind) && index >= 0 &&
         index < static_cast<int>(state.kinds[static_cast<std::size_t>(kind)].curveRows.size());
}

std::string Trimmed(std::string text) { return TrimSpaces(text); }

// Comparing before storing lets callers tell a real edit from a cell that was left as it was.
bool Store(std::string& target, std::string text) {
  if (target == text) return false;
  target = std::move(text);
  return true;
}

// The range texts of a row's X (column 3) or Y (column 4) axis.
struct RangeTexts {
  // The pointers lead into the row itself, so they hold only while that row stays where it is in
  // memory.
  std::string* range;
  std::string* grid;
  std::string* bold;
};
RangeTexts RangeOf(CurveRow& row, int column) {
  if (column == kCellXRange) return {&row.xRange, &row.rangeGridX, &row.rangeBoldX};
  return {&row.yRange, &row.rangeGridY, &row.rangeBoldY};
}

// The first four parts of the text at commas outside parentheses; `commas`
// counts the commas found among them.
std::array<std::string, 4> TopLevelParts(std::string_view text, int& commas) {
  std::array<std::string, 4> parts;
  std::string rest(text);
  commas = 0;
  // Each round takes the whole remaining text, and the split then cuts it down to the part before
  // the comma; a shorter part thus means a comma was found. "10,0,.5" gives 10, 0, .5 and an empty
  // part with two commas. Text after a fourth comma is dropped.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    parts[i] = std::move(rest);
    const std::size_t before = parts[i].size();
    rest = SplitTopLevelComma(parts[i]);
    if (parts[i].size() < before) ++commas;
    else break;
  }
  // Trimming waits until the cutting is done, since a part shortened by lost blanks would
  // otherwise count as a comma.
  for (std::string& part : parts) TrimSpaces(part);
  return parts;
}

bool SetRangeCell(CurveRow& row, int column, std::string_view text) {
  int commas = 0;
  const std::array<std::string, 4> parts = TopLevelParts(text, commas);
  // "10,0,.5" stores the range "10,0" and the grid ".5". A text without a comma is stored as it
  // is, with no low end added.
  const std::string range = commas > 0 ? parts[0] + "," + parts[1] : parts[0];
  const RangeTexts r = RangeOf(row, column);
  bool changed = Store(*r.range, range);
  // With |= all three stores run even after one has reported a change. Missing parts are empty, so
  // typing a bare range clears the grid and bold texts.
  changed |= Store(*r.grid, parts[2]);
  changed |= Store(*r.bold, parts[3]);
  return changed;
}

bool SamePlotGroup(const CurveRow& a, const CurveRow& b) { return a.plotGroup == b.plotGroup; }

int StepMethod(const AnalysisKindState& state) { return state.limits.options & kStepMethodMask; }

bool IsTemp(std::string text) { return EqualsNoCase(TrimSpaces(text), "TEMP"); }

// Case is ignored and the first spelling met is the one kept; empty texts are left out.
void AddDistinct(std::vector<std::string>& items, const std::string& text) {
  if (text.empty()) return;
  for (const std::string& item : items)
    if (EqualsNoCase(item, text)) return;
  items.push_back(text);
}

}  // namespace

bool SetCurveCell(CurveRow& row, int column, std::string_view text) {
  switch (column) {
    case kCellPlotGroup: {
      const std::string trimmed = Trimmed(std::string(text));
      // Only the first character after trimming counts, so " 2a" gives group 2; a blank text gives
      // 0, which stands for no group.
      const char group = trimmed.empty() ? 0 : trimmed[0];
      if (row.plotGroup == group) return false;
      row.plotGroup = group;
      return true;
    }
    case kCellX: return Store(row.xExpression, std::string(text));
    case kCellY: return Store(row.yExpression, std::string(text));
    case kCellXRange:
    case kCellYRange: return SetRangeCell(row, column, text);
    default: return false;
  }
}

std::string GetCurveCellText(const CurveRow& row, int column) {
  switch (column) {
    case kCellPlotGroup: return row.plotGroup ? std::string(1, row.plotGroup) : std::string();
    case kCellX: return row.xExpression;
    case kCellY: return row.yExpression;
    case kCellXRange:
    case kCellYRange: {
      const bool x = column == kCellXRange;
      const std::string& grid = x ? row.rangeGridX : row.rangeGridY;
      const std::string& bold = x ? row.rangeBoldX : row.rangeBoldY;
      std::string text = x ? row.xRange : row.yRange;
      if (grid.empty() && bold.empty()) return text;
      // The grid has to be the third part when the text is stored again. Range "10" with grid "2"
      // shows as "10,0,2"; as "10,2" the 2 would come back as the low end. An empty grid still
      // gets its comma when a bold text follows.
      if (text.find(',') == std::string::npos) text += ",0";
      text += "," + grid;
      if (!bold.empty()) text += "," + bold;
      return text;
    }
    default: return {};
  }
}

int AddCurveRow(AnalysisState& state, int kind, int after) {
  if (!IsAnalysisKind(kind)) return -1;
  std::vector<CurveRow>& rows = Rows(state, kind);
  // With three rows, after = -1 gives index 0 and after = 9 gives index 3, which appends.
  const int index = std::clamp(after + 1, 0, static_cast<int>(rows.size()));
  // A first row has none to copy: its axes are linear until the user
  // chooses logarithmic ones.
  CurveRow row = index > 0 ? rows[static_cast<std::size_t>(index - 1)] : CurveRow();
  if (index == 0) row.options = DefaultCurveRowOptions(kind);
  row.options &= kRowOptionBits;
  ApplyDefaultCurveRowStyle(row, index);
  FillCurveRowFormats(row);
  // The copied row still carries the AliasID of its source, so a new one must replace it before
  // the insert.
  row.aliasId = NextFreeAliasId(state, kind);
  for (std::string* range : {&row.xRange, &row.yRange})
    if (range->empty()) *range = "Auto";
  try {
    rows.insert(rows.begin() + index, std::move(row));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return index;
}

bool DeleteCurveRow(AnalysisState& state, int kind, int index, std::vector<PlotGroup>& groups) {
  // The size is read only after ValidRow has accepted the kind, because Rows indexes with it.
  if (!ValidRow(state, kind, index) || Rows(state, kind).size() <= 1) return false;
  RemoveCurveRow(state, kind, index);
  // After row 2 is deleted, a group that referred to row 2 holds -1, one at row 3 moves to 2 and
  // one at row 1 stays.
  for (PlotGroup& group : groups) {
    if (group.curveRow == index) group.curveRow = -1;
    else if (group.curveRow > index) --group.curveRow;
  }
  return true;
}

void ToggleCurveRowOption(AnalysisState& state, int kind, int index, int bit) {
  if (!ValidRow(state, kind, index)) return;
  std::vector<CurveRow>& rows = Rows(state, kind);
  CurveRow& clicked = rows[static_cast<std::size_t>(index)];
  if (bit == kRowOutput) {
    clicked.options ^= kRowOutput;
    return;
  }
  if (bit != kRowLinearX && bit != kRowLinearY) return;
  // The clicked row's old bit decides for the whole group. The rows are set or cleared alike, not
  // flipped one by one, so a group with mixed bits ends up uniform.
  const bool on = (clicked.options & bit) == 0;
  const char group = clicked.plotGroup;
  for (CurveRow& row : rows) {
    if (row.plotGroup != group) continue;
    row.options = on ? row.options | bit : row.options & ~bit;
  }
}

void CycleChartType(AnalysisState& state, int kind, int index) {
  if (!ValidRow(state, kind, index)) return;
  std::vector<CurveRow>& rows = Rows(state, kind);
  CurveRow& clicked = rows[static_cast<std::size_t>(index)];
  clicked.chartType = (clicked.chartType + 1) % kChartTypes;
  // Without this return all rows with no group would compare equal and change along with the
  // clicked one.
  if (!clicked.plotGroup) return;
  for (CurveRow& row : rows)
    if (SamePlotGroup(row, clicked)) row.chartType = clicked.chartType;
}

// kBoxChartType is 4 and the last box, so AC has five boxes and the other kinds have four.
int LimitsOptionBoxCount(int kind) { return kind == kAcAnalysis ? kBoxChartType + 1 : kBoxChartType; }

int LimitsOptionHitTest(int kind, int x, int boxWidth) {
  // Integer division rounds toward zero, so a slightly negative x would otherwise hit box 0, and a
  // width of 0 would divide by zero. At width 16, x = 35 falls into box 2.
  if (x < 0 || boxWidth <= 0) return -1;
  const int box = x / boxWidth;
  return box < LimitsOptionBoxCount(kind) ? box : -1;
}

bool CurveCellEnabled(const CurveRow& row, int column) {
  return row.chartType == 0 || column == kCellPlotGroup || column == kCellY;
}

std::string ExpandedCellText(std::string text) {
  // Each character is replaced on its own, so a CR LF pair becomes two blanks and the length stays
  // the same.
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return text;
}

std::vector<std::string> ChoiceMenuItems(const AnalysisState& state, int kind, int column) {
  std::vector<std::string> items;
  if (column == kCellPlotGroup) {
    items.push_back("None");
    for (char digit = '1'; digit <= '9'; ++digit) items.emplace_back(1, digit);
    return items;
  }
  // The plot group menu is complete before this point and needs no valid kind; the other menus
  // read the rows of the kind.
  if (!IsAnalysisKind(kind) || column < kCellX || column > kCellYRange) return items;
  if (column == kCellXRange || column == kCellYRange) items.push_back("Auto");
  if (column == kCellXRange && kind == kTransientAnalysis) items.push_back("TMAX,TMIN");
  if (column == kCellXRange && kind == kAcAnalysis) items.push_back("FMAX,FMIN");
  if (column == kCellX && kind == kDcAnalysis) items.push_back("DCINPUT1");
  // The fixed items are already in the list, so a row whose range is "auto" does not add a second
  // entry.
  for (const CurveRow& row : state.kinds[static_cast<std::size_t>(kind)].curveRows)
    AddDistinct(items, GetCurveCellText(row, column));
  return items;
}

std::string ChoiceText(const std::vector<std::string>& items, std::size_t item) {
  // Only item 0 is treated this way; a cell text "None" further down the list is returned as it
  // stands.
  if (item >= items.size() || (item == 0 && items[0] == "None")) return {};
  return items[item].substr(0, kChoiceTextLimit);
}

std::optional<bool> PointCountEnabled(const AnalysisKindState& state, int kind, bool probe) {
  if (probe && kind != kAcAnalysis) return std::nullopt;
  const bool output = std::any_of(state.curveRows.begin(), state.curveRows.end(),
                                  [](const CurveRow& row) { return (row.options & kRowOutput) != 0; });
  if (kind != kAcAnalysis) return output;
  // Tested before the output flag counts, so a List step gives false even when a row has OUTPUT.
  if (probe && StepMethod(state) == kListStep) return false;
  return output || StepMethod(state) != 0;
}

bool MaxChangeEnabled(const AnalysisKindState& state, int kind) {
  // DC takes its method from the type word of sweep 1, AC from the options word; other kinds give
  // false.
  if (kind == kDcAnalysis) return (state.limits.sweep1Type & kStepMethodMask) == 0;
  return kind == kAcAnalysis && StepMethod(state) == 0;
}

bool DcTemperatureEnabled(const AnalysisKindState& state) {
  const std::vector<std::string>& texts = state.limits.texts;
  // A list too short to hold the name of variable 1 is not indexed, and the field counts as
  // enabled.
  if (texts.size() <= kDcVariable1Name) return true;
  if (IsTemp(texts[kDcVariable1Name])) return false;
  // A TEMP left in the name of variable 2 counts only while that variable is in use.
  return !(IsTemp(texts[kDcVariable2Name]) && DcVariable2Enabled(state));
}

bool DcVariable2Enabled(const AnalysisKindState& state) { return (state.limits.sweep2Type & kStepMethodMask) != 0; }

bool AcOperatingPointForced(const AnalysisKindState& state) { return (state.limits.options & kStateVariablesMask) == 0; }

// Five rows in a window of nine give 0 instead of -4.
int LimitsScrollRange(int rowCount, int visibleRows) { return std::max(rowCount - visibleRows, 0); }

// With three rows, down from row 2 gives 0 and up from row 0 gives 2; an empty grid gives 0.
int NextLimitsRow(int row, int rowCount, bool down) {
  if (rowCount <= 0) return 0;
  if (down) return row + 1 >= rowCount ? 0 : row + 1;
  return row <= 0 ? rowCount - 1 : row - 1;
}
