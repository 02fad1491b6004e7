/*
 * Maps a control of the limits window to a prompt id, and a prompt id to its text. The two steps
 * are separate: LimitsPromptId and LimitsOptionPromptId only do arithmetic on ids, and
 * LimitsPromptText searches a sorted constant table. An id without a row passes through the first
 * step unnoticed and ends as an empty text in the second. Nothing here keeps state.
 */
#include "analysis/limits_prompts.h"

#include <algorithm>
#include <iterator>

#include "analysis/analysis_kind.h"

namespace {

// A cell's id is 300 + 100 x row + column, so 30 rows of 5 columns end at 3204, clear of the
// window's own ids, which start at 17110.
constexpr int kFirstCellId = 300;
constexpr int kCellRowStep = 100;
constexpr int kCellColumns = 5;
constexpr int kMostRows = 30;
// Seven fields fit into the step of ten between kinds, so the prompts of one kind do not run into
// those of the next.
constexpr int kFieldCount = 7;
constexpr int kFirstFieldPrompt = 19520;  // + 10 x kind + index
constexpr int kKindPromptStep = 10;
constexpr int kFirstOptionPrompt = 19550;

struct PromptRow {
  int id;
  std::string_view text;
};

// Sorted by id.
constexpr PromptRow kPrompts[] = {
    {17110, "Scales the ranges of the curves to their data after every run"},
    {17111, "Runs the analysis (F2)"},
    {17112, "Adds a curve row after the row with the focus"},
    {17113, "Deletes the curve row with the focus"},
    {17114, "Edits the text of the cell with the focus in a larger window"},
    {17115, "Sets up the stepping of parameters"},
    {17117, "Normal runs, runs saved to a file, or runs retrieved from a saved file"},
    {17118, "How the run starts: from zero, from the state variables read from a file, or from the last run's state"},
    {17119, "How the points of the sweep are spaced"},
    {17120, "Calculates the operating point before the run"},
    {17121, "Calculates the operating point only"},
    {17122, "How the points of variable 2 are spaced; None sweeps variable 1 alone"},
    {17123, "Steps the temperature linearly over a range, or through a list of values"},
    {17126, "The plot group of the curve: 1 to 9, empty for a curve that is not plotted"},
    {17127, "The expression on the horizontal axis"},
    {17128, "The expression on the vertical axis; right-click for the expression menu"},
    {17129, "The horizontal range: high[,low][,grid[,bold grid]], or Auto"},
    {17130, "The vertical range: high[,low][,grid[,bold grid]], or Auto"},
    {17138, "The model parameter variable 1 sweeps"},
    {17139, "The model parameter variable 2 sweeps"},
    {19520, "The end and start time of the run: TMAX[,TMIN]"},
    {19521, "The largest time step the run may take; 0 lets the run choose"},
    {19522, "The interval of the printed points of the numeric output"},
    {19523, "The temperature of the run, or a range or list of temperatures"},
    {19530, "The highest and lowest frequency: FMAX[,FMIN]"},
    {19531, "The number of points of the sweep, or of the printed points"},
    {19532, "The temperature of the run, or a range or list of temperatures"},
    {19533, "The largest change of a curve between two points, in percent of its range"},
    {19534, "The source whose input the noise is referred to, or NONE"},
    {19535, "The node or node pair of the noise output"},
    {19540, "The range of variable 2: final[,initial[,step]]"},
    {19541, "The source, model, parameter or TEMP that variable 2 sweeps"},
    {19542, "The range of variable 1: final[,initial[,step]]"},
    {19543, "The source, model, parameter or TEMP that variable 1 sweeps"},
    {19544, "The interval of the printed points of the numeric output"},
    {19545, "The temperature of the run, or a range or list of temperatures"},
    {19546, "The largest change of a curve between two points, in percent of its range"},
    {19550, "Linear or logarithmic horizontal axis"},
    {19551, "Linear or logarithmic vertical axis"},
    {19552, "The colour of the curve"},
    {19553, "Writes the curve to the numeric output"},
    {19554, "Rectangular, polar or Smith chart"},
};

}  // namespace

// The cell range is tried first, then the limit fields, and what is left keeps its own id.
int LimitsPromptId(int kind, int controlId) {
  const int cell = controlId - kFirstCellId;
  // Id 402 gives cell 102, which is row 1, column 2, and so the header prompt 17128. The test for
  // a negative cell has to come first, since the remainder of a negative number could pass the
  // column test.
  if (cell >= 0 && cell < kMostRows * kCellRowStep && cell % kCellRowStep < kCellColumns)
    return kLimitsFirstHeaderId + cell % kCellRowStep;
  // For kind 1, id 17133 is field 2 and gives 19520 + 10 + 2 = 19532. With a kind that is no
  // analysis kind the field id is returned unchanged, and as the table has no row for it the text
  // is empty.
  const int field = controlId - kLimitsFirstFieldId;
  if (IsAnalysisKind(kind) && field >= 0 && field < kFieldCount) return kFirstFieldPrompt + kKindPromptStep * kind + field;
  return controlId;
}

// The box is not range-checked: boxes 0 to 4 have a text, while 5 gives 19555, which has no row.
int LimitsOptionPromptId(int box) { return kFirstOptionPrompt + box; }

std::string_view LimitsPromptText(int id) {
  // The binary search depends on the order of kPrompts; a row put in the wrong place can make its
  // own or other prompts impossible to find.
  const auto row = std::lower_bound(std::begin(kPrompts), std::end(kPrompts), id,
                                    [](const PromptRow& r, int n) { return r.id < n; });
  // For an id in a gap the search stops at the next larger row, as 17116 does at 17117, so the ids
  // must be compared again. The view returned points at a string literal and stays valid.
  return row != std::end(kPrompts) && row->id == id ? row->text : std::string_view();
}
