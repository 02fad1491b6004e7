/*
 * Turns the text of a Go to X or Go to Y sheet, or the cursor's own X for a branch change, into a
 * value and a column slot, then has PlotCursors search the run for it. The outcome goes back as a
 * GoToResult.
 */
#include "plots/go_to_cursor.h"

#include "core/parse_value.h"
#include "engine/run_helpers.h"

namespace {

// The sheets' edits take 19 characters.
constexpr std::size_t kValueLength = 19;
constexpr int kStrengthBit = 0x8;

}  // namespace

std::string& RememberedGoToText(int command) {
  static std::string x, y;
  return command == kGoToY ? y : x;
}

bool DigitalGoToValue(const std::string& text, double& value) {
  if (text.size() != 1) return false;
  const int index = DigitalStateIndex(text[0]);
  if (index < 0) return false;
  // Without a strength bit the state would count as floating: '1' has index 3 and becomes 11.
  value = index | kStrengthBit;
  return true;
}

GoToResult GoToValue(PlotCursors& cursors, int command, const std::string& typed, int cursor, int run) {
  const PlotGroup* group = cursors.SelectedCurve();
  const std::string text = typed.substr(0, kValueLength);
  const auto c = static_cast<std::size_t>(cursor);
  const bool branch = command == kGoToBranch;
  if (group == nullptr || (text.empty() && !branch)) return GoToResult::kEmpty;
  const bool y = command == kGoToY;
  double value = 0;
  if (branch) {
    value = group->CursorX[c];
  } else if (y && group->Digital != 0) {
    if (!DigitalGoToValue(text, value)) return GoToResult::kIllegalState;
  } else {
    value = ParseValue(text);
  }
  const int slot = (group->ChartType != 0 ? kChartRealSlot : 0) + (y ? 1 : 0);
  // Starting one point past the cursor keeps a repeated search from finding the place it already
  // stands on.
  const bool moved = cursors.SetCursorAtValue(cursors.Selected(), value, cursor, slot, group->CursorOffset[c] + 1,
                                              run < 0 ? group->CursorRun[c] : run);
  return moved ? GoToResult::kMoved : GoToResult::kNotReached;
}
