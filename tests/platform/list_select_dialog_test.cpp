/*
 * Runs the list dialog modally, with a queued lambda acting as the user, and checks the row
 * numbers and the position it leaves behind.
 */
#include "platform/list_select_dialog.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "platform/control_id.h"

namespace {

TEST(ListSelectDialog, ReturnsTheChosenItemsInListOrder) {
  CListSelectDialog dialog(14602);
  dialog.caption = "Delete 3D Window";
  dialog.items = {"3D 1", "3D 2", "3D 3"};
  dialog.initialSelection = 1;
  // Queued before DoModal blocks, so the lambda runs inside the modal loop, once the controls
  // exist.
  QTimer::singleShot(0, [&] {
    auto* list = FindControlAs<QListWidget>(&dialog, CListSelectDialog::kListId);
    EXPECT_EQ(dialog.windowTitle(), "Delete 3D Window");
    EXPECT_EQ(list->count(), 3);
    EXPECT_TRUE(list->item(1)->isSelected());
    // Row 1 is already selected through initialSelection; adding row 2 keeps it, hence the results
    // 1 and 2.
    list->item(2)->setSelected(true);
    FindControlAs<QPushButton>(&dialog, kIdOk)->click();
  });
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.Results(), (std::vector<int>{1, 2}));

  CListSelectDialog all;
  all.items = {"a", "b"};
  all.selectAll = true;
  QTimer::singleShot(0, [&] { FindControlAs<QPushButton>(&all, kIdOk)->click(); });
  all.DoModal();
  EXPECT_EQ(all.Results(), (std::vector<int>{0, 1}));
}

TEST(ListSelectDialog, AllUsesShareOnePosition) {
  {
    CListSelectDialog first;
    QTimer::singleShot(0, [&] {
      first.move(120, 140);
      FindControlAs<QPushButton>(&first, kIdCancel)->click();
    });
    EXPECT_EQ(first.DoModal(), kIdCancel);
    EXPECT_TRUE(first.Results().empty());
  }
  // The first dialog is destroyed by now, so its position has to be kept outside the object.
  CListSelectDialog second;
  second.show();
  EXPECT_EQ(second.pos(), QPoint(120, 140));
}

}  // namespace
