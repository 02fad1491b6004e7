// The expression menus of the analysis windows: part entries in columns of
// ten with consecutive ids, and the operators with "&" doubled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/expression_name_menu.h"
#include "expr/expression_names.h"

namespace {

constexpr int kResistanceOpcode = 19;
constexpr int kDcKind = 2;
constexpr std::uint32_t kResistorVariables = 0x8001;

// Returns two entries more than count; neither of them may produce a resistor row.
std::vector<NameMenuPart> Resistors(int count) {
  std::vector<NameMenuPart> parts;
  for (int i = 1; i <= count; ++i) parts.push_back({"R" + std::to_string(i), kResistorVariables});
  parts.push_back({"", kResistorVariables});  // a part without a name is passed over
  // Shares bit 0x8000 with the resistors and differs in the low bits, so the shared bit alone must
  // not select a part.
  parts.push_back({"C1", 0x8002});
  return parts;
}

TEST(ExpressionNameMenu, PartEntriesFillColumnsOfTen) {
  const std::vector<NameMenuPart> parts = Resistors(25);
  int nextId = 500;
  // nextId is read and advanced: 25 rows take the ids 500 to 524 and leave 525 for the next menu.
  const std::vector<NameMenuRow> rows = FillExpressionNameMenu(kResistanceOpcode, name_menu::kPopup, kDcKind, parts, nextId);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(nextId, 525);
  std::vector<int> columns;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].commandId, 500 + static_cast<int>(i));
    // The first row opens a column whatever its flag says; without that, back() would be called on
    // an empty vector.
    if (i == 0 || rows[i].startsColumn) columns.push_back(0);
    ++columns.back();
  }
  EXPECT_EQ(columns, (std::vector<int>{10, 10, 5}));
  EXPECT_EQ(rows[0].text, "R(R1)");

  int unused = 0;
  const auto listed = FillExpressionNameMenu(kResistanceOpcode, name_menu::kList, kDcKind, parts, unused);
  EXPECT_EQ(listed.size(), 25u);
  EXPECT_EQ(unused, 0) << "a list takes no ids";
  EXPECT_FALSE(listed[10].startsColumn);
}

TEST(ExpressionNameMenu, LongPartNamesAreCutToTheMenuWidth) {
  const std::vector<NameMenuPart> parts = {{std::string(120, 'X'), kResistorVariables}};
  int nextId = 1;
  const auto rows = FillExpressionNameMenu(kResistanceOpcode, name_menu::kList, kDcKind, parts, nextId);
  ASSERT_EQ(rows.size(), 1u);
  // With "R(" and ")" around the 94 characters kept, the entry is 97 long; the cut falls on the
  // name, so the closing parenthesis survives.
  EXPECT_EQ(rows[0].text, "R(" + std::string(94, 'X') + ")");
}

TEST(ExpressionNameMenu, OperatorsOfTheDcAnalysis) {
  int nextId = 100;
  const auto rows = FillExpressionNameMenu(0, name_menu::kOperators, kDcKind, {}, nextId);
  ASSERT_EQ(rows.size(), 25u);
  int breaks = 0;
  bool doubled = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    breaks += rows[i].startsColumn ? 1 : 0;
    // Breaks at 9 and 18 make columns of 9, 9 and 7. Row 0 must not be marked as a break.
    EXPECT_EQ(rows[i].startsColumn, i == 9 || i == 18) << i;
    doubled = doubled || rows[i].text == "&&";
  }
  EXPECT_EQ(breaks, 2);
  EXPECT_TRUE(doubled) << "the \"&\" operator shows as \"&&\"";
}

}  // namespace
