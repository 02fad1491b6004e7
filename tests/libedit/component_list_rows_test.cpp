/*
 * Checks the rows that the shape list and the part list show. Both work with marks kept in the
 * components and shapes themselves: ShapeRows must leave these at zero, while PartRows reads the
 * use counts to choose its parts.
 */
#include <gtest/gtest.h>

#include "circuit/shape.h"
#include "libedit/component_list_rows.h"
#include "tests/libedit/editor_fixture.h"

namespace {

TEST_F(EditorTest, ShapeRowsListEachUsedShapeOnceWithItsFirstPart) {
  Open();
  Shape* resistor = Entry("Resistor").shape;
  ASSERT_NE(resistor, nullptr);
  // Three parts with the resistor's shape: the first of them stands for it.
  SetComponentShape(Entry("Capacitor"), resistor);
  SetComponentShape(Entry("Inductor"), resistor);
  // A count left over from earlier use must neither disturb the shape list nor survive it, as the
  // loops at the end check.
  Entry("NPN").useCount = 2;
  std::vector<ListViewRow> rows = ShapeRows(false);
  int withResistor = 0;
  for (const ListViewRow& row : rows) {
    if (row.shape == resistor) {
      ++withResistor;
      EXPECT_EQ(row.columns[1], "Resistor");
    }
    EXPECT_EQ(row.columns[0].find('.'), std::string::npos);
    EXPECT_NE(row.columns[0], "AutoMacro");
  }
  EXPECT_EQ(withResistor, 1);
  EXPECT_TRUE(rows.front().selected);
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) EXPECT_EQ(entry.useCount, 0);
  }
  for (ShapeFile& file : ShapeFiles) {
    for (Shape& shape : file.shapes) EXPECT_EQ(shape.mark, 0);
  }
}

TEST_F(EditorTest, PartRowsShowTheMarkedParts) {
  Open();
  EXPECT_EQ(PartRows(true, true).size(), 1u);  // "Unknown" alone
  Entry("NPN").useCount = 2;
  Entry("PNP").useCount = 1;
  std::vector<ListViewRow> rows = PartRows(true, true);
  ASSERT_EQ(rows.size(), 3u);
  // The entry for an unknown part comes first, but the first real part is the selected row.
  EXPECT_EQ(rows[0].entry, &NotFoundComponent);
  EXPECT_EQ(rows[1].columns, (std::vector<std::string>{"NPN", "NPN"}));
  EXPECT_TRUE(rows[1].selected);
  EXPECT_FALSE(rows[2].selected);
  EXPECT_EQ(ListViewColumns(false), (std::vector<std::string>{"Shape", "Component Name", "Memo"}));
}

}  // namespace
