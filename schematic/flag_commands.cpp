/*
 * Lists the circuit's non-empty flag texts as menu items and brings the chosen one into view. An
 * item's id is its position in the list, and a command looks that position up in a freshly built
 * list, so the flags must keep their order between opening the menu and choosing.
 */
#include "schematic/flag_commands.h"

#include "circuit/circuit_document.h"
#include "schematic/cir_draw.h"

namespace {

bool IsListed(const GridText& text) { return text.IsFlag() && !text.text.empty(); }

// Both end ids are usable, hence the 1.
constexpr std::size_t kFlagMenuLimit = kLastFlagMenuId - kFirstFlagMenuId + 1;

}  // namespace

std::vector<GridText*> ListFlags(CircuitDocument& circuit) {
  std::vector<GridText*> flags;
  for (GridText& text : circuit.gridTexts) {
    if (IsListed(text)) flags.push_back(&text);
  }
  return flags;
}

bool HasListedFlag(const CircuitDocument& circuit) {
  for (const GridText& text : circuit.gridTexts) {
    if (IsListed(text)) return true;
  }
  return false;
}

std::vector<FlagMenuItem> FlagMenuItems(CircuitDocument& circuit) {
  std::vector<FlagMenuItem> items;
  for (const GridText* flag : ListFlags(circuit)) {
    if (items.size() == kFlagMenuLimit) break;
    const int index = static_cast<int>(items.size());
    // Index 0 is excluded because 0 % n is 0 and would break the column before the first item.
    items.push_back({kFirstFlagMenuId + index, flag->text, index > 0 && index % kFlagMenuColumn == 0});
  }
  return items;
}

std::vector<FlagMenuItem> OpenFlagMenu(CCirDraw& view) {
  // Remembered for the command, which arrives later with only an id.
  view.menuPane = view.GetActivePane();
  return FlagMenuItems(view.Circuit());
}

void ShowFlagInPane(CCirDraw& view, const GridText& flag, int pane) {
  // The flag's page is shown first, then the pane is centred on its point.
  view.ShowTabInPane(pane, flag.page);
  view.CenterPaneOn({flag.x, flag.y}, pane, false);
}

bool OnFlagMenuCommand(CCirDraw& view, int id) {
  if (view.Hooks().InPlaceEditActive()) view.Hooks().FinishInPlaceEdit();
  const std::vector<GridText*> flags = ListFlags(view.Circuit());
  const int index = id - kFirstFlagMenuId;
  // Rejects ids outside the current list.
  if (index < 0 || index >= static_cast<int>(flags.size())) return false;
  ShowFlagInPane(view, *flags[static_cast<std::size_t>(index)], view.menuPane);
  return true;
}
