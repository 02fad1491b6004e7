/*
 * Builds the probe menus from tables that pair a text with a command id. The axis menus are put
 * together at run time: AxisItems walks the id ranges in the kind's default probe settings and
 * looks up a text for each id. ProbeMenuItems joins the same tables and vectors into one flat
 * list, so an item added to them reaches both the menus and the list.
 */
#include "plots/qt/probe_menus.h"

#include <QMenu>
#include <string_view>

#include "analysis/probe_settings.h"
#include "shell/command_ids.h"

namespace {

// An empty text with command 0 is a separator. Exit has to stay last with a separator before it,
// because BuildProbeMenu finds its insertion point by counting from the end.
constexpr AnalysisMenuItem kProbeItems[] = {
    {"&Run\tF2", cmd::kRun},
    {"&New Run", kProbeRerun},
    {"", 0},
    {"&Add Expression...", kProbeAddExpression},
    {"&Delete Curves...", kProbeDeleteCurves},
    {"Delete A&ll Curves\tCtrl+F9", kProbeDeleteAll},
    {"", 0},
    {"&One Curve", kProbeOneTrace},
    {"&Many Curves", kProbeManyTraces},
    {"", 0},
    {"&Save All", kProbeSaveAll},
    {"Save &Voltages and Currents", kProbeSaveVoltagesAndCurrents},
    {"", 0},
    {"Se&parate Analog and Digital", kProbeSeparate},
    {"", 0},
    {"E&xit Analysis", cmd::kExitAnalysis},
};

// Indexed by group offset, so the range of graph group ids may not hold more than these nine.
constexpr const char* kGraphGroupTexts[] = {"&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9"};

// The item text of a variable's letter.
struct LetterText {
  char letter;
  const char* text;
};
constexpr LetterText kLetterTexts[] = {
    {'V', "&Voltage"},     {'I', "&Current"},    {'E', "&Energy"},     {'P', "&Power"},
    {'R', "&Resistance"},  {'Q', "C&harge"},     {'C', "C&apacitance"}, {'X', "&Flux"},
    {'L', "&Inductance"},  {'B', "&B Field"},    {'H', "H Fiel&d"},    {'T', "&Time"},
    {'1', "I&nput Noise"}, {'2', "&Output Noise"}, {'F', "&Frequency"},
};

struct FunctionText {
  std::string_view name;
  const char* text;
};
constexpr FunctionText kFunctionTexts[] = {
    {"MAG", "&Magnitude"}, {"DB", "&DB"}, {"PH", "P&hase"}, {"GD", "G&roup Delay"}, {"RE", "R&eal"}, {"IM", "&Imaginary"},
};

constexpr AnalysisMenuItem kScaleItems[2][2] = {
    {{"&Linear", kProbeHorizontalLinear}, {"Lo&g", kProbeHorizontalLog}},
    {{"&Linear", kProbeVerticalLinear}, {"Lo&g", kProbeVerticalLog}},
};

// Null for a letter without a row; AxisItems then leaves that id out of the menu.
const char* TextOfLetter(char letter) {
  for (const LetterText& row : kLetterTexts)
    if (row.letter == letter) return row.text;
  return nullptr;
}

const char* TextOfFunction(std::string_view name) {
  for (const FunctionText& row : kFunctionTexts)
    if (row.name == name) return row.text;
  return nullptr;
}

// The axis's variables, then (in AC) its functions, then its scales.
std::vector<AnalysisMenuItem> AxisItems(int kind, bool vertical) {
  const ProbeSettings& defaults = DefaultProbeSettings(kind);
  const ProbeAxis& axis = vertical ? defaults.vertical : defaults.horizontal;
  std::vector<AnalysisMenuItem> items;
  // Index 0 of first and last bounds the variables, index 1 the functions. Both ends belong to the
  // range: 10 to 12 would give three ids.
  for (int id = axis.first[0]; id <= axis.last[0]; ++id)
    if (const char* text = TextOfLetter(ProbeVariableLetter(kind, id))) items.push_back({text, id});
  // The separator is added together with the functions, so a kind without them does not get two
  // separators in a row.
  if (defaults.selectionCount > 1) {
    items.push_back({"", 0});
    for (int id = axis.first[1]; id <= axis.last[1]; ++id)
      if (const char* text = TextOfFunction(ProbeFunctionName(id))) items.push_back({text, id});
  }
  items.push_back({"", 0});
  for (const AnalysisMenuItem& item : kScaleItems[vertical ? 1 : 0]) items.push_back(item);
  return items;
}

std::vector<AnalysisMenuItem> GraphGroupItems() {
  std::vector<AnalysisMenuItem> items;
  for (int group = 0; group < kProbeLastGraphGroup - kProbeFirstGraphGroup + 1; ++group)
    items.push_back({kGraphGroupTexts[group], kProbeFirstGraphGroup + group});
  return items;
}

QMenu* Build(const char* title, const std::vector<AnalysisMenuItem>& items) {
  return BuildCommandMenu(title, items.data(), static_cast<int>(items.size()));
}

}  // namespace

QMenu* BuildProbeMenu() {
  QMenu* menu = BuildCommandMenu("&Probe", kProbeItems, static_cast<int>(std::size(kProbeItems)));
  // The plot groups follow Separate, before Exit.
  QMenu* groups = Build("&Graph Group", GraphGroupItems());
  // insertMenu does not take ownership, so the parent makes the submenu go away with the menu. The
  // window flags are passed along because setParent without them would turn the pop-up into a
  // plain child widget.
  groups->setParent(menu, groups->windowFlags());
  const QList<QAction*> actions = menu->actions();
  // With one action per table row, the second from the end is the separator before Exit, and the
  // groups land between Separate and that separator.
  menu->insertMenu(actions[actions.size() - 2], groups);
  return menu;
}

QMenu* BuildProbeAxisMenu(int kind, bool vertical) {
  return Build(vertical ? "&Vertical" : "&Horizontal", AxisItems(kind, vertical));
}

std::vector<AnalysisMenuItem> ProbeMenuItems(int kind) {
  std::vector<AnalysisMenuItem> items(std::begin(kProbeItems), std::end(kProbeItems));
  for (const std::vector<AnalysisMenuItem>& more : {GraphGroupItems(), AxisItems(kind, true), AxisItems(kind, false)})
    items.insert(items.end(), more.begin(), more.end());
  // Removes the table's separators and also those that AxisItems put in.
  std::erase_if(items, [](const AnalysisMenuItem& item) { return item.command == 0; });
  return items;
}
