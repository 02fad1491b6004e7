/*
 * Decides which cells of the stage table can be edited and carries out the edits on the
 * StageDesign that the caller passes in. StageCellEditable is the central test: the swap menu
 * filters its rows with it, and StoreStageValue uses it to choose the row that absorbs a gain
 * change. StageRowCells shows a dot under the same odd-stage and notch conditions that lock a Q0
 * or FN cell. StoreStageValue does no checking of its own, so the row must be valid before the
 * call.
 */
#include "shell/stage_table_rules.h"

#include <cmath>

#include "core/format_text.h"

namespace {

bool IsLastOddStage(const StageDesign& design, int row) {
  return design.oddOrder && row + 1 == static_cast<int>(design.stages.size());
}

bool LowOrHighPass(const StageDesign& design) { return design.lowOrHighPass; }

std::string Number(double value) { return FormatText("%.16g", value); }

bool KindOccurs(const StageDesign& design, int kind) {
  for (const FilterStage& stage : design.stages)
    if (stage.circuitKind == kind) return true;
  return false;
}

// KindOccurs scans the whole design, so a single stage of a listed kind locks the gain of every
// row, not just its own.
bool GainEditable(const StageDesign& design, int row) {
  const bool band = design.responseType == 3 || design.responseType == 4;
  // For response types 3 and 4 the option bit makes the mode 2 and mode 3 tests both apply,
  // whatever the mode is; one stage of kind 6 or kind 0 then locks the gains.
  const bool opt = band && design.optionBit;
  const bool m2 = design.mode == 2 || opt;
  const bool m3 = design.mode == 3 || opt;
  const bool e = band && (KindOccurs(design, 0) || KindOccurs(design, 3) || KindOccurs(design, 7));
  if ((design.mode == 0 || design.mode == 1) && e) return false;
  if (m2 && (e || KindOccurs(design, 6))) return false;
  if (m3 && (e || KindOccurs(design, 0))) return false;
  const int rows = static_cast<int>(design.stages.size());
  // In modes 0 and 1 an odd number of rows locks the last gain: of three stages, row 2 is fixed.
  // This looks at the row count and not at oddOrder.
  return !((design.mode == 0 || design.mode == 1) && rows % 2 == 1 && row == rows - 1);
}

double ToDb(double linear) { return 20 * std::log10(linear); }

// The product of the non-zero gains of rows first..last.
double GainProduct(const StageDesign& design, int first, int last) {
  // An empty range yields 1, and zero gains are left out because the caller divides by the result.
  double product = 1;
  for (int row = first; row <= last; ++row)
    if (design.stages[static_cast<std::size_t>(row)].gain != 0) product *= design.stages[static_cast<std::size_t>(row)].gain;
  return product;
}

}  // namespace

// With widths 50 and 30, x = 60 gives column 1 with left edge 50, while x = 50 lies on the
// boundary and gives column -1.
ListColumnHit ColumnAtX(std::span<const int> widths, int x) {
  int left = 0;
  for (std::size_t column = 0; column < widths.size(); ++column) {
    const int right = left + widths[column];
    if (left < x && x < right) return {static_cast<int>(column), left};
    left = right;
  }
  return {};
}

StageRowTexts StageRowCells(const StageDesign& design, int row) {
  const FilterStage& stage = design.stages[static_cast<std::size_t>(row)];
  const bool lastOdd = IsLastOddStage(design, row);
  return {Number(stage.f0), lastOdd && LowOrHighPass(design) ? "." : Number(stage.q0),
          stage.fn != 0 && !lastOdd ? Number(stage.fn) : "."};
}

bool StageCellEditable(const StageDesign& design, const StageColumns& columns, std::span<const int> kinds, int column,
                       int row) {
  // Negative columns must be rejected first: an absent column is stored as -1 in StageColumns and
  // would otherwise match the comparisons below.
  if (column < 0 || column >= static_cast<int>(kinds.size()) || kinds[static_cast<std::size_t>(column)] == kCellFixed)
    return false;
  if (row < 0 || row >= static_cast<int>(design.stages.size())) return false;
  if (column == columns.gain) return GainEditable(design, row);
  if (column == columns.q0) return !(IsLastOddStage(design, row) && LowOrHighPass(design));
  // A zero FN means no notch, so an edit can change a notch frequency but not give one to a stage
  // without it.
  if (column == columns.fn) return !IsLastOddStage(design, row) && design.stages[static_cast<std::size_t>(row)].fn != 0;
  return true;
}

std::vector<GainCell> StoreStageValue(StageDesign& design, const StageColumns& columns, std::span<const int> kinds,
                                      int column, int row, double value) {
  FilterStage& stage = design.stages[static_cast<std::size_t>(row)];
  design.modified = true;
  if (column == columns.f0) stage.f0 = value;
  if (column == columns.q0) stage.q0 = value;
  if (column == columns.fn) stage.fn = value;
  if (column != columns.gain) return {};
  const int rows = static_cast<int>(design.stages.size());
  // With a single stage the typed value is discarded and the overall gain takes its place, also in
  // the returned cell.
  if (rows == 1) value = ToDb(design.overallGain);
  stage.gain = std::pow(10.0, value * 0.05);
  std::vector<GainCell> changed = {{row, value}};
  if (rows < 2) return changed;
  // The last row absorbs the change if its gain is editable, otherwise the one before it. When the
  // edited row is itself the balancing one, row 0 takes over that part.
  const int balancing = StageCellEditable(design, columns, kinds, columns.gain, rows - 1) ? rows - 1 : rows - 2;
  const int target = row != balancing ? balancing : 0;
  const double others = row != balancing ? GainProduct(design, 0, balancing - 1) : GainProduct(design, 1, balancing);
  // Example with two editable stages and an overall gain of 10: 6 dB typed in row 0 stores 1.995,
  // so row 1 becomes 10 / 1.995 = 5.012, returned as 14 dB.
  design.stages[static_cast<std::size_t>(target)].gain = design.overallGain / others;
  changed.push_back({target, ToDb(design.stages[static_cast<std::size_t>(target)].gain)});
  return changed;
}

std::vector<int> SwapMenuRows(const StageDesign& design, const StageColumns& columns, std::span<const int> kinds,
                              int column, int row) {
  const bool swappable = column == columns.f0 || column == columns.q0 || column == columns.fn;
  if (!swappable || !StageCellEditable(design, columns, kinds, column, row)) return {};
  std::vector<int> rows;
  for (int other = 0; other < static_cast<int>(design.stages.size()); ++other)
    if (other != row && StageCellEditable(design, columns, kinds, column, other)) rows.push_back(other);
  return rows;
}

void SwapStages(StageDesign& design, const StageColumns& columns, int column, int a, int b) {
  FilterStage& first = design.stages[static_cast<std::size_t>(a)];
  FilterStage& second = design.stages[static_cast<std::size_t>(b)];
  // Gain and circuit kind stay with their rows in either case; only the frequencies and Q0 move.
  if (column == columns.fn) {
    std::swap(first.fn, second.fn);
    return;
  }
  std::swap(first.f0, second.f0);
  std::swap(first.q0, second.q0);
}
