#include "platform/edit_list_ctrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace {

// Column 0 answers clicks, 1 and 2 are edited, 3 is fixed.
class ClickList : public CEditListCtrl {
 public:
  ClickList() {
    AddColumn("Circuit", 60, 1);
    AddColumn("F0", 80, 2);
    AddColumn("Q0", 80, 2);
    AddColumn("Note", 80, 0);
    for (int row = 0; row < 3; ++row) {
      PutCell(0, row, QString("S%1").arg(row + 1));
      PutCellDouble(1, row, 1000.5 * (row + 1));
      SetCellDouble(2, row, 0.25);
      SetCellText(3, row, "fixed");
    }
    resize(400, 200);
    show();
  }
  void OnCellClick(int left) override { clicks.push_back(left); }
  std::vector<int> clicks;
  QPoint CellPoint(int x, int row) const { return {x, visualItemRect(topLevelItem(row)).center().y()}; }
};

}  // namespace

TEST(EditListCtrl, AClickEditsTheCellItFallsIn) {
  ClickList list;
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CellPoint(100, 1));
  ASSERT_TRUE(list.Editing());
  EXPECT_EQ(list.EditedColumn(), 1);
  EXPECT_EQ(list.EditedRow(), 1);
  EXPECT_EQ(list.Editor()->text().toStdString(), "2001");
  EXPECT_EQ(list.Editor()->selectedText().toStdString(), "2001");
  // Typed text is kept when the right button ends the edit.
  list.Editor()->clear();
  QTest::keyClicks(list.Editor(), "3k");
  QTest::mouseClick(list.viewport(), Qt::RightButton, {}, list.CellPoint(10, 0));
  EXPECT_FALSE(list.Editing());
  EXPECT_EQ(list.GetCellText(1, 1).toStdString(), "3k");
  // An edit left unchanged leaves the cell as it was.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CellPoint(180, 2));
  ASSERT_TRUE(list.Editing());
  list.EndEdit();
  EXPECT_EQ(list.GetCellText(2, 2).toStdString(), "0.25");
}

TEST(EditListCtrl, BoundariesFixedColumnsAndClickColumns) {
  ClickList list;
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CellPoint(140, 0));
  EXPECT_FALSE(list.Editing());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CellPoint(250, 0));
  EXPECT_FALSE(list.Editing());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CellPoint(20, 2));
  EXPECT_FALSE(list.Editing());
  EXPECT_EQ(list.clicks, std::vector<int>{0});
}
