// The expression menu of the limits window and what its items put into a
// cell.

#include "analysis/expression_menu.h"

#include <gtest/gtest.h>

#include <set>

#include "analysis/analysis_kind.h"
#include "deck_view_fixture.h"
#include "expr/define_table.h"
#include "expr/expression_names.h"
#include "expr/name_lookups.h"

namespace {

// Names run from N1 up to the count itself, so Nodes(3) gives N1, N2 and N3, and Nodes(0) gives an
// empty list.
std::vector<std::string> Nodes(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("N" + std::to_string(i));
  return names;
}

// Depth first: an item is compared before its own popup, and the first match in menu order wins.
// The result points into the vector that was searched, so it may be kept only while that menu
// lives; a search of a temporary menu can do no more than compare the result with null.
const ExpressionMenuItem* Find(const std::vector<ExpressionMenuItem>& items, std::string_view text) {
  for (const ExpressionMenuItem& item : items) {
    if (item.text == text) return &item;
    if (const ExpressionMenuItem* found = Find(item.items, text)) return found;
  }
  return nullptr;
}

// With 25 nodes the menu gets a single item whose text ends in dots and whose id is that of the
// list. With 12 nodes the same call makes a popup holding the names themselves.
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
  // Index i holds node 12 - i, so the first column runs from V(N12) to V(N3) and the break at
  // index 10 puts V(N2) at the head of the second.
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].startsColumn, i == 10) << i;

  menu.clear();
  // Without nodes not even an empty popup may be added.
  AddNodeNameMenu(menu, 'D', "Digital States", {}, kDigitalStateList, nextId);
  EXPECT_TRUE(menu.empty());
  // The list window's entries run from the first node to the last, the reverse of the popup's
  // order.
  EXPECT_EQ(VariableListEntries('V', Nodes(2)), (std::vector<std::string>{"V(N1)", "V(N2)"}));
}

TEST(ExpressionMenuTest, ItemsInsertNamesOperatorsAndFunctions) {
  ExpressionMenuSources sources;
  sources.kind = kTransientAnalysis;
  sources.withExpand = true;
  sources.analogNodes = Nodes(3);
  const ExpressionMenu menu = BuildExpressionMenu(sources);
  EXPECT_EQ(menu.items.front().id, kExpandItem);
  // Goes the way a click does: the label only finds the item, and the command sees nothing but its
  // id. A label that is not in the menu gives a default edit instead of a read through null.
  const auto command = [&](std::string_view text, std::string_view cell, std::string_view x) {
    const ExpressionMenuItem* item = Find(menu.items, text);
    return item ? ExpressionMenuCommand(menu, item->id, cell, x) : ExpressionMenuEdit{};
  };
  // Names go in as they read and an operator gets a blank on each side. A function takes over the
  // whole cell: the old content, trimmed, becomes its first argument, or "?" if the cell was
  // empty. So " V(A)>1 " with IF gives IF(V(A)>1,?,?), and SUM on an empty cell gives SUM(?,T),
  // with T coming from the X expression passed along.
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
  // The id of a list is answered with a request to open it, even though three nodes are few enough
  // for a popup. An id that belongs to nothing, such as 999, must leave the cell alone.
  EXPECT_EQ(ExpressionMenuCommand(menu, kNodeVoltageList, "", "T").action, ExpressionMenuEdit::kOpenList);
  EXPECT_EQ(ExpressionMenuCommand(menu, 999, "", "T").action, ExpressionMenuEdit::kNone);
  EXPECT_EQ(Find(menu.items, "NOISE"), nullptr) << "AC only";
  sources.kind = kAcAnalysis;
  EXPECT_NE(Find(BuildExpressionMenu(sources).items, "ONOISE"), nullptr);
}


// Collects ids from all depths, parents before their children. The range is half open:
// kFirstNameItem is already the first id of the names and does not count as a function.
std::vector<int> FunctionIds(const std::vector<ExpressionMenuItem>& items) {
  std::vector<int> ids;
  for (const ExpressionMenuItem& item : items) {
    if (item.id >= kFirstFunctionItem && item.id < kFirstNameItem) ids.push_back(item.id);
    const std::vector<int> inner = FunctionIds(item.items);
    ids.insert(ids.end(), inner.begin(), inner.end());
  }
  return ids;
}

// Every function of the menu is one the expressions know, and every function
// a plot expression can use (outside the device quantities, the performance
// functions and the pin-delay functions) has an item.
TEST(ExpressionMenuTest, TheFunctionGroupsHoldEveryFunctionOfAPlot) {
  ExpressionMenuSources sources;
  const ExpressionMenu menu = BuildExpressionMenu(sources);
  // Opcodes are gathered rather than names, so that two names for one operation need only one item
  // between them.
  std::set<int> opcodes;
  for (const int id : FunctionIds(menu.items)) {
    // The lookup goes exactly two levels below "&Functions", group and then function. A function
    // id placed elsewhere or deeper leaves the pointer null, and the assertion ends the test
    // before the item is read.
    const ExpressionMenuItem* item = nullptr;
    for (const ExpressionMenuItem& group : Find(menu.items, "&Functions")->items)
      for (const ExpressionMenuItem& function : group.items)
        if (function.id == id) item = &function;
    ASSERT_NE(item, nullptr) << id;
    EXPECT_GT(FindFunctionEntry(item->text), 0) << item->text;
    // Rows without a name are passed over before the comparison, and rows that take no arguments
    // do not count, so a plain variable of the same name cannot stand in for a function.
    for (const ExpressionName& row : ExpressionNames)
      if (row.name && row.minArgs > 0 && item->text == row.name) opcodes.insert(row.opcode);
  }
  constexpr std::uint32_t kAnalyses = 0x7;
  constexpr int kFirstDeviceFamily = 11, kLastDeviceFamily = 41;
  // The opposite direction: walks the table of names and asks for an item for every function row
  // that is not excluded below.
  for (const ExpressionName& row : ExpressionNames) {
    if (!row.name || row.precedence != kFunctionPrecedence || !(row.analyses & kAnalyses)) continue;
    // Both ends belong to the excluded range, so opcodes 11 and 41 are skipped while 10 and 42
    // still need an item.
    if (row.opcode >= kFirstDeviceFamily && row.opcode <= kLastDeviceFamily) continue;
    // Compared for equality, not as a mask: a row that is valid in one of these domains and in
    // another as well still has to have an item.
    if (row.domains == context_bits::kPinDelay || row.domains == context_bits::kTwoState) continue;
    EXPECT_TRUE(opcodes.count(row.opcode)) << row.name << " has no item";
  }
}

// User waveform files: a CurveX and a CurveY popup with a popup per file,
// whose items go into the cell as they read; the 10th file starts a column.
TEST(ExpressionMenuTest, CurvesOfTheWaveformFilesComeUnderCurveXAndCurveY) {
  ExpressionMenuSources sources;
  for (int f = 0; f < 10; ++f) {
    CurveFileMenu file{"W" + std::to_string(f) + ".USR", {}};
    // Three lists in step: the waveform labels, then the X text and the Y text of each. Entry 1 of
    // every list belongs to waveform B.
    file.waveforms = {{"A", "B"}, {"CurveX(\"W\",\"A\")", "CurveX(\"W\",\"B\")"},
                      {"CurveY(\"W\",\"A\")", "CurveY(\"W\",\"B\")"}};
    sources.curveFiles.push_back(std::move(file));
  }
  const ExpressionMenu menu = BuildExpressionMenu(sources);
  const ExpressionMenuItem* curves = Find(menu.items, "&Curve");
  ASSERT_NE(curves, nullptr);
  ASSERT_EQ(curves->items.size(), 2u);
  EXPECT_EQ(curves->items[0].text, "CurveX");
  EXPECT_EQ(curves->items[1].text, "CurveY");
  ASSERT_EQ(curves->items[1].items.size(), 10u);
  // The break comes at index 9, the tenth file, whereas the node popup above breaks at index 10.
  for (std::size_t f = 0; f < 10; ++f) EXPECT_EQ(curves->items[0].items[f].startsColumn, f == 9) << f;
  // The path is CurveY, then the first file, then its second waveform.
  const ExpressionMenuItem& item = curves->items[1].items[0].items[1];
  EXPECT_EQ(item.text, "CurveY(\"W\",\"B\")");
  // Curve items own the half-open id range from firstCurveId to endId, which is how a command can
  // tell them from the other items.
  EXPECT_GE(item.id, menu.firstCurveId);
  EXPECT_LT(item.id, menu.endId);
  const ExpressionMenuEdit edit = ExpressionMenuCommand(menu, item.id, "", "T");
  EXPECT_EQ(edit.action, ExpressionMenuEdit::kInsert);
  EXPECT_EQ(edit.text, item.text) << "no blanks around a curve";
  EXPECT_EQ(Find(BuildExpressionMenu({}).items, "&Curve"), nullptr) << "no files, no menu";
}

// GoogleTest does not let one suite mix plain tests with tests of a fixture, so the tests that
// need a built circuit have a suite name of their own.
class ExpressionMenuCircuitTest : public DeckViewFixture {};

// The parts of the built netlist give the device quantities of their kinds:
// a few parts make a popup, many an item that opens the list. The symbols
// the user declared make "Symbolics".
TEST_F(ExpressionMenuCircuitTest, PartsGiveDeviceVariablesAndDefinesGiveSymbolics) {
  // Holds no resistor, because both builds below start from this text: the first adds R1, the
  // second R10 to R34 instead.
  std::string deck = "V1 1 0 DC 1\nC1 2 0 1n\n.FUNC TWICE(A,B) {A+B}\n.PARAM RL=1k\n";
  ASSERT_EQ(Build(deck + "R1 1 2 1k\n.TRAN 1u 10u\n"), 0) << MessageText();
  ExpressionMenuSources sources;
  sources.kind = kTransientAnalysis;
  sources.parts = ExpressionMenuParts();
  // The source, the capacitor and the resistor make three; the .FUNC and .PARAM lines are no
  // parts. R1 comes first although its line is the last part of the deck.
  ASSERT_EQ(sources.parts.size(), 3u);
  EXPECT_EQ(sources.parts[0].name, "R1");
  ASSERT_NE(circuit.Defines(), nullptr);
  sources.symbolics = SymbolicNames(*circuit.Defines());
  // A function is listed with its parameters, a plain parameter by name alone.
  EXPECT_EQ(sources.symbolics, (std::vector<std::string>{"TWICE(A,B)", "RL"}));
  ExpressionMenu menu = BuildExpressionMenu(sources);
  const ExpressionMenuItem* voltages = Find(menu.items, "Device Voltages");
  ASSERT_NE(voltages, nullptr);
  const ExpressionMenuItem* r1 = Find(voltages->items, "V(R1)");
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(ExpressionMenuCommand(menu, r1->id, "", "T").text, "V(R1)");
  EXPECT_NE(Find(menu.items, "Capacitances"), nullptr);
  ASSERT_NE(Find(menu.items, "Symbolics"), nullptr);
  EXPECT_EQ(ExpressionMenuCommand(menu, Find(menu.items, "TWICE(A,B)")->id, "", "T").text, "TWICE(A,B)");
  sources.kind = kAcAnalysis;
  EXPECT_EQ(Find(BuildExpressionMenu(sources).items, "Capacitances"), nullptr) << "transient only";

  // Adds 25 resistors, R10 to R34, which with V1 and C1 is enough to turn the popup into a list.
  for (int i = 0; i < 25; ++i) deck += "R" + std::to_string(i + 10) + " 1 2 1k\n";
  ASSERT_EQ(Build(deck + ".TRAN 1u 10u\n"), 0) << MessageText();
  sources.kind = kTransientAnalysis;
  // The sources hold the parts of the earlier netlist until they are gathered again after a build.
  sources.parts = ExpressionMenuParts();
  // This assignment replaces the items that voltages and r1 point into, so neither may be used
  // from here on.
  menu = BuildExpressionMenu(sources);
  const ExpressionMenuItem* many = Find(menu.items, "Device Voltages...");
  ASSERT_NE(many, nullptr);
  // One id ties the item, its command, the caption and the entries together; the caption drops the
  // dots of the item's text.
  EXPECT_EQ(many->id, 205);
  EXPECT_EQ(ExpressionMenuCommand(menu, 205, "", "T").action, ExpressionMenuEdit::kOpenList);
  EXPECT_EQ(ExpressionListCaption(menu, 205), "Device Voltages");
  const std::vector<std::string> entries = ExpressionListEntries(sources, 205);
  EXPECT_GT(entries.size(), 20u);
  EXPECT_NE(std::find(entries.begin(), entries.end(), "V(R34)"), entries.end());
}

}  // namespace
