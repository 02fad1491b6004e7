#pragma once
// The rules of the editable lists: which column a click falls in, and the
// filter designer's stage table (F0, Q0, notch frequency and gain per stage):
// which cells may be edited, what an edit stores (a gain is balanced against
// the overall gain), the rows the swap menu offers and the swap itself.

#include <span>
#include <string>
#include <vector>

// The column whose span holds x strictly (left < x < right), with its left
// edge; -1 when x is on a boundary or beyond the columns.
struct ListColumnHit {
  int column = -1;
  int left = 0;
};
ListColumnHit ColumnAtX(std::span<const int> widths, int x);

// Cell kinds of a list's columns.
inline constexpr int kCellFixed = 0;
inline constexpr int kCellClick = 1;
inline constexpr int kCellText = 2;

struct FilterStage {
  double f0 = 0;
  double q0 = 0;
  double fn = 0;    // notch frequency; 0 when the stage has none
  double gain = 1;  // linear
  int circuitKind = 0;
};

// What the stage table reads of the design.
struct StageDesign {
  std::vector<FilterStage> stages;
  double overallGain = 1;  // linear
  int mode = 0;            // 0-3
  int responseType = 0;
  bool optionBit = false;
  bool oddOrder = false;
  // With an odd order, the last stage is a first-order one (low-pass and
  // high-pass designs), without a Q0 of its own.
  bool lowOrHighPass = true;
  bool modified = false;
};

struct StageColumns {
  int circuit = -1;
  int gain = -1;
  int f0 = -1;
  int q0 = -1;
  int fn = -1;
};

// The texts of a stage's F0, Q0 and FN cells ("%.16g", or "." where the
// stage has no such value).
struct StageRowTexts {
  std::string f0, q0, fn;
};
StageRowTexts StageRowCells(const StageDesign& design, int row);

bool StageCellEditable(const StageDesign& design, const StageColumns& columns, std::span<const int> kinds, int column,
                       int row);

// An edit's value g stored: F0, Q0 and FN into the stage; a gain in dB as the
// stage's linear gain, another row then balanced so that the product stays
// the overall gain (a single stage takes the overall gain). Returns the rows
// whose gain cells changed, with their dB values.
struct GainCell {
  int row;
  double dB;
};
std::vector<GainCell> StoreStageValue(StageDesign& design, const StageColumns& columns, std::span<const int> kinds,
                                      int column, int row, double value);

// The rows the swap menu of a cell offers ("Swap with Stage %d", command 200
// + row); empty when the cell offers none.
std::vector<int> SwapMenuRows(const StageDesign& design, const StageColumns& columns, std::span<const int> kinds,
                              int column, int row);
// F0 and Q0 swap together; FN alone.
void SwapStages(StageDesign& design, const StageColumns& columns, int column, int a, int b);
