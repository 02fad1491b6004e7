// The popup with column breaks on the offscreen platform: the expression
// name menus in their columns, the arrow keys across them and the choice.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <vector>

#include "expr/expression_name_menu.h"
#include "platform/column_menu.h"

namespace {

constexpr int kResistanceOpcode = 19;
constexpr int kDcKind = 2;
constexpr std::uint32_t kResistorVariables = 0x8001;

// The parts are named R1 up to the count and share one mask. Ids start at firstId, so part n gets
// firstId + n - 1: from 700, R22 has id 721.
std::vector<NameMenuRow> ResistorMenu(int count, int firstId) {
  std::vector<NameMenuPart> parts;
  for (int i = 1; i <= count; ++i) parts.push_back({"R" + std::to_string(i), kResistorVariables});
  return FillExpressionNameMenu(kResistanceOpcode, name_menu::kPopup, kDcKind, parts, firstId);
}

TEST(ColumnMenu, RowsStandInTheirColumnsAndTheArrowsCrossThem) {
  const std::vector<NameMenuRow> rows = ResistorMenu(25, 700);
  ColumnMenu menu(rows);
  // The 25 rows break into columns of 10, 10 and 5. Item takes the column first and counts from
  // zero, so Item(1, 0) is index 10, R11, and Item(2, 4) is index 24, R25.
  ASSERT_EQ(menu.ColumnCount(), 3);
  EXPECT_EQ(menu.RowCount(0), 10);
  EXPECT_EQ(menu.RowCount(1), 10);
  EXPECT_EQ(menu.RowCount(2), 5);
  EXPECT_EQ(menu.Item(1, 0)->text(), "R(R11)");
  EXPECT_EQ(menu.Item(2, 4)->text(), "R(R25)");

  // Choose returns when the menu closes, so the keys are queued beforehand and pressed from inside
  // its event loop.
  QTimer::singleShot(0, [&menu] {
    QWidget* item = QApplication::focusWidget();
    EXPECT_EQ(item, menu.Item(0, 0)) << "the first row has the keyboard";
    QTest::keyClick(item, Qt::Key_Down);
    // Right keeps the row: from row 1 of column 0 it moves to row 1 of column 1, then of column 2,
    // which is index 2 * 10 + 1 = 21.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), menu.Item(1, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), menu.Item(2, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  EXPECT_EQ(menu.Choose(QPoint(10, 10)), 700 + 21) << "R(R22), the second row of the third column";

  // The same menu opens a second time. A result of 0 means no choice, so no row may have the id 0.
  QTimer::singleShot(0, [&menu] { menu.close(); });
  EXPECT_EQ(menu.Choose(QPoint(10, 10)), 0) << "closed without a choice";
}

TEST(ColumnMenu, OperatorsShowTheAmpersandOnce) {
  int nextId = 100;
  const auto rows = FillExpressionNameMenu(0, name_menu::kOperators, kDcKind, {}, nextId);
  ColumnMenu menu(rows);
  EXPECT_EQ(menu.ColumnCount(), 3);
  int items = 0;
  bool ampersand = false;
  for (int column = 0; column < menu.ColumnCount(); ++column) {
    for (int row = 0; row < menu.RowCount(column); ++row) {
      ++items;
      // A button's text keeps "&&", which it draws as one "&".
      ampersand = ampersand || menu.Item(column, row)->text() == "&&";
    }
  }
  EXPECT_EQ(items, 25);
  EXPECT_TRUE(ampersand);
}

}  // namespace
