// The command catalogue held against the program as it runs: every command a
// menu, a key or a tool button names has a handler in some window, and every
// handler a window registers can be reached by the user, from a menu, a key,
// a button, or one of the few other ways listed here.

#include <QApplication>
#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <span>
#include <string>

#include "analysis/analysis_kind.h"
#include "devices/device_families.h"
#include "expr/expression_engine.h"
#include "filter/qt/filter_sheet.h"
#include "libedit/qt/component_editor_dialog.h"
#include "libedit/qt/shape_editor_dialog.h"
#include "libedit/qt/package_editor_dialog.h"
#include "netlist/lbr_document.h"
#include "plots/qt/analysis_menus.h"
#include "plots/qt/analysis_window.h"
#include "schematic/qt/analysis_entry.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/library_windows_qt.h"
#include "schematic/qt/model_library_window.h"
#include "schematic/qt/model_limits_dialog.h"
#include "schematic/qt/text_window.h"
#include "shell/accelerators.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/command_strings.h"
#include "plots/qt/plot3d_window.h"
#include "shell/demo_player.h"
#include "shell/main_menu.h"
#include "shell/qt/calculator_window.h"
#include "shell/tool_button_table.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

// Commands that no static menu, key table or button names, and the way the
// user reaches each of them.
struct OtherWayIn {
  int first;
  int last;
  const char* how;
};
const OtherWayIn kOtherWaysIn[] = {
    {kExitCommand, kExitCommand, "Exit, added at the end of the File menu when it opens"},
    {kFirstWindowCommand, kMoreWindowsCommand, "the window list at the end of the Windows menu"},
    {DemoPlayer::kShowMessageCommand, DemoPlayer::kShowMessageCommand, "posted by the demo player"},
    {cmd::kFirstPerformanceWindow, cmd::kFirstPerformanceWindow + 9, "the performance windows listed in their menu"},
    {cmd::kFirstMonteCarloWindow, cmd::kFirstMonteCarloWindow + 9, "the histograms listed in their menu"},
    {cmd::kFirst3DWindow, cmd::kFirst3DWindow + 9, "the window list of the 3D Window pop-up"},
};

// Commands that a menu, key or button names and whose windows are not built
// yet (the README's "Not there yet"): the stepping and optimizer dialogs, the
// 3D window, the Monte Carlo options, the plot tools, the component and
// shape editors, ... Each leaves this list when its handler comes.
const int kNotBuiltYet[] = {
    cmd::kOverlap,
    cmd::kIncludedShape,
    cmd::kShapeText,
    cmd::kHorizontalCursor,
    cmd::kShowDataPoints,
    cmd::kShowRuler,
    cmd::kShowTokens,
    cmd::kShowHorizontalAxis,
    cmd::kShowVerticalAxis,
    cmd::kShowBaseline,
    cmd::kShowPlusMark,
    cmd::kTrackerCursor,
    cmd::kTrackerIntercept,
    cmd::kTrackerMouse,
    cmd::kAlignCursors,
};

bool NotBuiltYet(int id) {
  return std::find(std::begin(kNotBuiltYet), std::end(kNotBuiltYet), id) != std::end(kNotBuiltYet);
}

bool ReachedOtherwise(int id) {
  for (const OtherWayIn& way : kOtherWaysIn)
    if (id >= way.first && id <= way.last) return true;
  return false;
}

void AddMenu(const MenuPopup& popup, std::map<int, std::string>& ways) {
  for (const MenuItem& item : popup.items) {
    if (item.submenu != nullptr) AddMenu(*item.submenu, ways);
    if (item.command != 0) ways.emplace(item.command, "the " + std::string(popup.title) + " menu");
  }
}

// The command of each menu item, key and tool button, with where it is. The
// keys of table 501 are the text editor's own, which it handles itself.
std::map<int, std::string> StaticWaysIn() {
  std::map<int, std::string> ways;
  for (const MenuPopup& popup : MainMenu()) AddMenu(popup, ways);
  for (const AnalysisMenuItem& item : AnalysisMenuItems()) ways.emplace(item.command, "an analysis menu");
  for (int table = kAppLastKeys; table <= kAnalysisPlotKeys; ++table)
    if (table != kTextEditorKeys)
      for (const AcceleratorRow& row : AcceleratorTable(table))
        ways.emplace(row.command, "key table " + std::to_string(table));
  for (const ToolButtonDef& button : ToolButtonTable())
    if (button.group != kGroupNone) ways.emplace(button.command, "tool button " + std::string(button.key));
  return ways;
}

// The stroke a menu text names after its tab ("Ctrl+Shift+F", "Del",
// "Ctrl+Num+", "Alt+F9"); key 0 for a name this does not know.
KeyStroke StrokeOfMenuKey(std::string text) {
  KeyStroke stroke;
  const std::pair<std::string, int> modifiers[] = {{"Ctrl+", kKeyCtrl}, {"Shift+", kKeyShift}, {"Alt+", kKeyAlt}};
  for (bool taken = true; taken;) {
    taken = false;
    for (const auto& [name, modifier] : modifiers) {
      if (!text.starts_with(name)) continue;
      stroke.modifiers |= modifier;
      text.erase(0, name.size());
      taken = true;
    }
  }
  const std::map<std::string, int> named = {
      {"Del", kVkDelete}, {"Num+", kVkNumPlus}, {"Num-", kVkNumMinus}, {"Home", kVkHome}, {"End", kVkEnd}};
  if (const auto found = named.find(text); found != named.end()) {
    stroke.key = found->second;
  } else if (text.size() == 1) {
    stroke.key = text[0];
  } else if (text.size() <= 3 && text[0] == 'F') {
    stroke.key = FunctionKey(std::stoi(text.substr(1)));
  }
  return stroke;
}

// Whether some key table gives the stroke that command.
bool SomeTableGives(KeyStroke stroke, int command) {
  for (int table = kAppLastKeys; table <= kAnalysisPlotKeys; ++table)
    if (TranslateAccelerator(table, stroke) == command) return true;
  return false;
}

class CommandCatalogueTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    InstallExpressionEngine();
    InstallDeviceFamilies();
    RegisterTextWindows();
    RegisterModelLibraryWindows();
    RegisterModelLimitsCommands();
    RegisterLibraryWindows();
    RegisterCalculatorCommand();
    RegisterShapeEditorCommand();
    RegisterAnalysisEntry();
    RegisterComponentEditorCommands();
    RegisterPackageEditorCommand();
    RegisterFilterDesignerCommands();
    Start();
  }
  void TearDown() override {
    if (CurrentAnalysisWindow() != nullptr) Commands().Dispatch(cmd::kExitAnalysis);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainWindowFixture::TearDown();
  }
  // The rows of the table, under the name of the window that holds them.
  void Collect(const CommandTable& table, const std::string& window) {
    for (const CommandRow& row : table.Rows()) rows.push_back({row.first, row.last, window});
  }
  // The handlers of the main window and of every kind of document window:
  // circuit, text, model library and, with an analysis open, the plot.
  void CollectEveryWindow() {
    Collect(Commands().Main(), "the main window");
    Collect(Frame().ActiveView()->ViewCommands(), "the circuit window");
    int error = 0;
    auto* text = dynamic_cast<TextWindowView*>(OpenTextFile(Example("rc_step.ckt"), text_open::kMaximized, error));
    ASSERT_NE(text, nullptr);
    Collect(text->ViewCommands(), "the text window");
    LbrDocument library(folder.Path("models.lbr"));
    ASSERT_EQ(library.Save(), 0);
    Collect(OpenLbrWindow(library.Path())->ViewCommands(), "the model library window");
    Frame().ActivateFrame(text->Frame());
    ASSERT_TRUE(Commands().Dispatch(cmd::kTransient));
    ASSERT_NE(CurrentAnalysisWindow(), nullptr);
    Collect(Commands().Main(), "the main window in an analysis");
    Collect(CurrentAnalysisWindow()->ViewCommands(), "the analysis window");
    Plot3dWindow plot3d(CurrentAnalysisWindow()->View(), std::make_unique<Plot3dView>());
    Collect(plot3d.ViewCommands(), "the 3D window");
  }
  bool Handled(int id) const {
    for (const Row& row : rows)
      if (id >= row.first && id <= row.last) return true;
    return false;
  }

  struct Row {
    int first;
    int last;
    std::string window;
  };
  std::vector<Row> rows;
};

}  // namespace

TEST_F(CommandCatalogueTest, EveryCommandOfAMenuKeyOrButtonHasAHandler) {
  CollectEveryWindow();
  // The component editor's key table goes to the editor's own commands,
  // which its tool bar reaches too.
  ComponentEditorDialog componentEditor;
  Collect(componentEditor.LocalCommands(), "the component editor");
  for (const auto& [id, where] : StaticWaysIn()) {
    // The user's component buttons take the command of their component.
    if (id >= cmd::kFirstUserButton && id < cmd::kFirstUserButton + kUserButtonCount) continue;
    if (NotBuiltYet(id)) {
      EXPECT_FALSE(Handled(id)) << id << " (" << where << ") has its handler now: it leaves the list";
    } else {
      EXPECT_TRUE(Handled(id)) << id << " (" << where << ") has no handler";
    }
  }
}

// The text editor's keys are commands of its own.
TEST_F(CommandCatalogueTest, TheTextEditorTakesEveryCommandOfItsKeys) {
  int error = 0;
  auto* text = dynamic_cast<TextWindowView*>(OpenTextFile(Example("rc_step.ckt"), text_open::kMaximized, error));
  ASSERT_NE(text, nullptr);
  ASSERT_FALSE(text->TextArea().IsReadOnly()) << "a read-only editor takes every command and does nothing";
  for (const AcceleratorRow& row : AcceleratorTable(kTextEditorKeys))
    EXPECT_TRUE(text->TextArea().OnCommand(row.command)) << row.command;
}

TEST_F(CommandCatalogueTest, EveryHandlerHasAWayIn) {
  CollectEveryWindow();
  const std::map<int, std::string> ways = StaticWaysIn();
  std::set<int> unreachable;
  for (const Row& row : rows) {
    for (int id = row.first; id <= row.last; ++id) {
      // A range serves a family of commands; an id of it that no string
      // describes is a gap in the family, not a command.
      if (row.first != row.last && CommandString(id).empty()) continue;
      if (!ways.contains(id) && !ReachedOtherwise(id) && unreachable.insert(id).second)
        ADD_FAILURE() << id << " (" << row.window << ") has a handler and no way in";
    }
  }
}

// A key that a menu item shows is a key of that command in the tables.
TEST(CommandCatalogue, TheKeysTheMenusShowAreTheKeysOfTheirCommands) {
  std::vector<std::pair<std::string, int>> items;
  for (const MenuPopup& popup : MainMenu()) {
    for (const MenuItem& item : popup.items) items.emplace_back(item.text, item.command);
    for (const MenuItem& item : popup.items)
      if (item.submenu != nullptr)
        for (const MenuItem& inner : item.submenu->items) items.emplace_back(inner.text, inner.command);
  }
  for (const AnalysisMenuItem& item : AnalysisMenuItems()) items.emplace_back(item.text, item.command);
  int keys = 0;
  for (const auto& [text, command] : items) {
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos) continue;
    ++keys;
    const KeyStroke stroke = StrokeOfMenuKey(text.substr(tab + 1));
    ASSERT_NE(stroke.key, 0) << text;
    EXPECT_TRUE(SomeTableGives(stroke, command)) << text << " shows a key that does not give " << command;
  }
  EXPECT_GT(keys, 40);
}
