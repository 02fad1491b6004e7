#include "plots/qt/color_grid_menu.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QWidgetAction>

#include "platform/control_id.h"
#include "platform/qt_slot_pens.h"

namespace {

constexpr int kSlotsPerColumn = 8;
constexpr int kSwatch = 16;   // pixels of a square item
constexpr int kInset = 2;     // the swatch leaves this much of its item free

QIcon Swatch(int slot) {
  QPixmap pixmap(kSwatch, kSwatch);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.fillRect(kInset, kInset, kSwatch - 2 * kInset, kSwatch - 2 * kInset, QtSlotBrush(slot).color());
  return QIcon(pixmap);
}

}  // namespace

QWidget* BuildColorGrid(std::function<void(int slot)> chosen, QWidget* parent) {
  auto* grid = new QWidget(parent);
  auto* layout = new QGridLayout(grid);
  layout->setSpacing(0);
  layout->setContentsMargins(kInset, kInset, kInset, kInset);
  for (int slot = 0; slot < kColorMenuSlots; ++slot) {
    auto* button = WithControlId(new QToolButton, kFirstColorItem + slot);
    button->setIcon(Swatch(slot));
    button->setIconSize(QSize(kSwatch, kSwatch));
    button->setAutoRaise(true);
    QObject::connect(button, &QToolButton::clicked, grid, [chosen, slot] { chosen(slot); });
    layout->addWidget(button, slot % kSlotsPerColumn, slot / kSlotsPerColumn);
  }
  return grid;
}

int ChooseColorSlot(const QPoint& at) {
  QMenu menu;
  int chosenSlot = -1;
  auto* action = new QWidgetAction(&menu);
  action->setDefaultWidget(BuildColorGrid([&](int slot) {
    chosenSlot = slot;
    menu.close();
  }));
  menu.addAction(action);
  menu.exec(at);
  return chosenSlot;
}
