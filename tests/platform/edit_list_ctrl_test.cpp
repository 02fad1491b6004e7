/*
 * Drives the editable list controls and the edit boxes with real mouse clicks and typed keys, then
 * reads the cells back. A click is aimed by x for the column and by the row's own rectangle for y,
 * so the lists are sized and shown before they are clicked. ClickList covers when an edit starts
 * and ends; StageTable ties a list to a filter design and covers edits and swaps that change the
 * design. The last test covers right clicks on single edit boxes.
 */
#include "platform/edit_box.h"
#include "platform/edit_list_ctrl.h"
#include "platform/stage_list_ctrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

// Column 0 answers clicks, 1 and 2 are edited, 3 is fixed.
class ClickList : public CEditListCtrl {
 public:
  ClickList() {
    // The widths put the columns at x 0 to 60, 60 to 140, 140 to 220 and 220 to 300. The x values
    // in the tests depend on this: 20 falls in Circuit, 100 in F0, 180 in Q0 and 250 in Note.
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
  // Row 1 holds 1000.5 * 2 = 2001. The whole text is selected when the edit opens.
  EXPECT_EQ(list.Editor()->text().toStdString(), "2001");
  EXPECT_EQ(list.Editor()->selectedText().toStdString(), "2001");
  // Typed text is kept when the right button ends the edit.
  list.Editor()->clear();
  QTest::keyClicks(list.Editor(), "3k");
  // The right click falls on another cell, yet it ends the running edit and stores the text as
  // typed, with no number check on "3k".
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
  // 140 is exactly where F0 ends and Q0 begins, and a click on that boundary edits neither.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CellPoint(140, 0));
  EXPECT_FALSE(list.Editing());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CellPoint(250, 0));
  EXPECT_FALSE(list.Editing());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CellPoint(20, 2));
  EXPECT_FALSE(list.Editing());
  EXPECT_EQ(list.clicks, std::vector<int>{0});
}

namespace {

// Circuit (click), gain, F0, Q0, FN.
struct StageTable {
  explicit StageTable(int count) {
    for (int i = 0; i < count; ++i) design.stages.push_back({1000.0 * (i + 1), 0.7, 0, 1, 1});
    design.mode = 2;
    design.overallGain = 10;
    list.AddColumn("Circuit", 60, kCellClick);
    list.AddColumn("Gain", 80, kCellText);
    list.AddColumn("F0", 80, kCellText);
    list.AddColumn("Q0", 80, kCellText);
    list.AddColumn("FN", 80, kCellText);
    // The list works on the design through this pointer. The design is declared before the list,
    // so it is built first and destroyed last.
    list.SetDesign(&design, {0, 1, 2, 3, 4});
    for (int i = 0; i < count; ++i) {
      list.PutCell(0, i, "stage");
      list.FillRow(i);
    }
    list.resize(500, 400);
    list.show();
    // The counter is connected after the rows are filled, so it counts changes made by the test
    // and not the setup. It captures this, so a StageTable must stay where it was built.
    list.designChanged = [this] { ++changes; };
  }
  QPoint CellPoint(int x, int row) const { return {x, list.visualItemRect(list.topLevelItem(row)).center().y()}; }
  StageDesign design;
  CStageListCtrl list;
  int changes = 0;
};

}  // namespace

TEST(StageListCtrl, OneStagesGainTakesTheOverallGain) {
  StageTable table(1);
  QTest::mouseClick(table.list.viewport(), Qt::LeftButton, {}, table.CellPoint(100, 0));
  ASSERT_TRUE(table.list.Editing());
  table.list.Editor()->clear();
  QTest::keyClicks(table.list.Editor(), "3");
  table.list.EndEdit();
  // With a single stage the typed 3 does not stand: the cell is refilled from the overall gain of
  // 10, shown as 20. The edit still counts as one change and marks the design modified.
  EXPECT_EQ(table.list.GetCellText(1, 0).toStdString(), "20");
  EXPECT_EQ(table.changes, 1);
  EXPECT_TRUE(table.design.modified);
}

TEST(StageListCtrl, TheSwapMenuOfRow1Of12ListsRows2To12) {
  StageTable table(12);
  const std::unique_ptr<QMenu> menu = table.list.BuildSwapMenu(2, 0);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 11);
  EXPECT_EQ(menu->actions().front()->text().toStdString(), "Swap with Stage 2");
  EXPECT_EQ(menu->actions().back()->text().toStdString(), "Swap with Stage 12");
  // Rows count from 0 and the menu leaves out the row itself, so for row 0 entry 2 is Stage 4. The
  // swap brings its 4000 to row 0 and sends 1000 to row 3.
  menu->actions()[2]->trigger();
  EXPECT_EQ(table.list.GetCellText(2, 0).toStdString(), "4000");
  EXPECT_EQ(table.list.GetCellText(2, 3).toStdString(), "1000");
  // The gain column offers no swap, and the result is null instead of an empty menu.
  EXPECT_EQ(table.list.BuildSwapMenu(1, 0), nullptr);
}

TEST(EditBoxes, ARightClickNotifiesOrOpensTheExpressionMenu) {
  CNotifyEdit notify;
  // The id handed to rightClicked is read from this property.
  notify.setProperty("qvId", 1234);
  int told = 0;
  notify.rightClicked = [&told](int id) { told = id; };
  QTest::mouseClick(&notify, Qt::RightButton);
  EXPECT_EQ(told, 1234);

  int built = 0;
  SetExpressionMenuBuilder([&built](QLineEdit& edit) {
    ++built;
    auto menu = std::make_unique<QMenu>();
    QAction* item = menu->addAction("TIME");
    QObject::connect(item, &QAction::triggered, &edit, [&edit] { edit.insert("TIME"); });
    return menu;
  });
  CMenuEdit edit;
  edit.show();
  for (int i = 0; i < 2; ++i) {
    // The right click blocks while the menu is open, so the choice is queued first. Triggering an
    // action from code does not close the menu, hence the explicit close.
    QTimer::singleShot(0, [&edit] {
      edit.Menu()->actions().front()->trigger();
      edit.Menu()->close();
    });
    QTest::mouseClick(&edit, Qt::RightButton);
  }
  // The box keeps its menu: two openings insert TIME twice but call the builder once.
  EXPECT_EQ(built, 1);
  EXPECT_EQ(edit.text().toStdString(), "TIMETIME");
  // The builder refers to a local counter and would outlive it.
  SetExpressionMenuBuilder(nullptr);
}
