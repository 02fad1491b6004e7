// The expression menu of the limits window and what its items put into a
// cell.

#include "analysis/expression_menu.h"

#include <gtest/gtest.h>

#include "analysis/analysis_kind.h"

namespace {

std::vector<std::string> Nodes(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("N" + std::to_string(i));
  return names;
}

const ExpressionMenuItem* Find(const std::vector<ExpressionMenuItem>& items, std::string_view text) {
  for (const ExpressionMenuItem& item : items) {
    if (item.text == text) return &item;
    if (const ExpressionMenuItem* found = Find(item.items, text)) return found;
  }
  return nullptr;
}

TEST(ExpressionMenuTest, ManyNodesOpenAListAndFewMakeColumnsOfTen) {
  std::vector<ExpressionMenuItem> menu;
  int nextId = kFirstNameItem;
  AddNodeNameMenu(menu, 'V', "Node Voltages", Nodes(25), kNodeVoltageList, nextId);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].text, "Node Voltages...");
  EXPECT_EQ(menu[0].id, kNodeVoltageList);

  menu.clear();
  AddNodeNameMenu(menu, 'V', "Node Voltages", Nodes(12), kNodeVoltageList, nextId);
  ASSERT_EQ(menu.size(), 1u);
  const std::vector<ExpressionMenuItem>& items = menu[0].items;
  ASSERT_EQ(items.size(), 12u);
  EXPECT_EQ(items.front().text, "V(N12)") << "from the last node to the first";
  EXPECT_EQ(items.back().text, "V(N1)");
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].startsColumn, i == 10) << i;

  menu.clear();
  AddNodeNameMenu(menu, 'D', "Digital States", {}, kDigitalStateList, nextId);
  EXPECT_TRUE(menu.empty());
  EXPECT_EQ(VariableListEntries('V', Nodes(2)), (std::vector<std::string>{"V(N1)", "V(N2)"}));
}

TEST(ExpressionMenuTest, ItemsInsertNamesOperatorsAndFunctions) {
  ExpressionMenuSources sources;
  sources.kind = kTransientAnalysis;
  sources.withExpand = true;
  sources.analogNodes = Nodes(3);
  const ExpressionMenu menu = BuildExpressionMenu(sources);
  EXPECT_EQ(menu.items.front().id, kExpandItem);
  const auto command = [&](std::string_view text, std::string_view cell, std::string_view x) {
    const ExpressionMenuItem* item = Find(menu.items, text);
    return item ? ExpressionMenuCommand(menu, item->id, cell, x) : ExpressionMenuEdit{};
  };
  struct Case {
    std::string_view item, cell;
    ExpressionMenuEdit::Action action;
    std::string_view text;
  } cases[] = {
      {"V(N2)", "", ExpressionMenuEdit::kInsert, "V(N2)"},
      {"TMAX", "", ExpressionMenuEdit::kInsert, "TMAX"},
      {"+", "", ExpressionMenuEdit::kInsert, " + "},
      {"SUM", "", ExpressionMenuEdit::kReplaceAll, "SUM(?,T)"},
      {"IF", " V(A)>1 ", ExpressionMenuEdit::kReplaceAll, "IF(V(A)>1,?,?)"},
      {"CS", "V(A)", ExpressionMenuEdit::kReplaceAll, "CS(V(A),f)"},
      {"SIN", "V(A)", ExpressionMenuEdit::kReplaceAll, "SIN(V(A))"},
  };
  for (const Case& c : cases) {
    const ExpressionMenuEdit edit = command(c.item, c.cell, "T");
    EXPECT_EQ(edit.action, c.action) << c.item;
    EXPECT_EQ(edit.text, c.text) << c.item;
  }
  EXPECT_EQ(ExpressionMenuCommand(menu, kNodeVoltageList, "", "T").action, ExpressionMenuEdit::kOpenList);
  EXPECT_EQ(ExpressionMenuCommand(menu, 999, "", "T").action, ExpressionMenuEdit::kNone);
  EXPECT_EQ(Find(menu.items, "NOISE"), nullptr) << "AC only";
  sources.kind = kAcAnalysis;
  EXPECT_NE(Find(BuildExpressionMenu(sources).items, "ONOISE"), nullptr);
}

}  // namespace
