/*
 * Runs the colour grid as a modal popup: the cell handler records the slot and closes the menu,
 * which ends exec so that the slot can be returned.
 */
#include "plots/qt/color_grid_menu.h"

#include <QMenu>
#include <QWidgetAction>

#include "platform/color_grid.h"

int ChooseColorSlot(const QPoint& at, int current) {
  QMenu menu;
  int chosenSlot = -1;
  int colour = current;
  ColorArrayItems items(&colour);
  auto* grid = new ColorGrid(kFirstColorItem, 0, false);
  grid->AttachButtons(&items);
  grid->RefreshSelection();
  grid->cellClicked = [&](int cell) {
    chosenSlot = cell;
    menu.close();
  };
  auto* action = new QWidgetAction(&menu);
  action->setDefaultWidget(grid);
  menu.addAction(action);
  menu.exec(at);
  return chosenSlot;
}
