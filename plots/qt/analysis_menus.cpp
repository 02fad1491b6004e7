/*
 * Exchanges pop-ups of the main menu bar for the analysis menus and puts the old ones back
 * afterwards. Swap records what it removed and inserted, and Restore uses those records to undo
 * it. The menus are built from constant tables; each item carries its command number as action
 * data, sends it to the command router when triggered, and has its state read from the router
 * whenever its menu opens.
 */
#include "plots/qt/analysis_menus.h"

#include <QMenu>
#include <QMenuBar>
#include <iterator>
#include <span>

#include "core/message_table.h"
#include "plots/qt/plot_child_windows.h"
#include "plots/qt/plot3d_window.h"
#include "plots/qt/probe_menus.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"

namespace {

// The analysis kind is added to this number: kind 1 loads message 13981, the AC title.
constexpr int kKindTitle = 13980;  // "&Transient", "&AC", "&DC"

// The analysis menu of each kind.
constexpr AnalysisMenuItem kAnalysisItems[] = {
    {"&Run\tF2", cmd::kRun},
    {"&Limits...\tF9", cmd::kLimits},
    {"Stepping...\tF11", cmd::kStepping},
    {"&Optimize...\tCtrl+F11", cmd::kOptimize},
    {"", 0},
    {"Analysis &Window\tF4", cmd::kAnalysisWindow},
    {"&Watch\tCtrl+W", cmd::kWatch},
    {"&Breakpoints...\tAlt+F9", cmd::kBreakpoints},
    {"&3D Window", cmd::kAdd3D},
    {"Add &Performance Window", cmd::kAddPerformance},
    {"", 0},
    {"&Numeric Output\tF5", cmd::kNumericOutput},
    {"State &Variables...\tF12", cmd::kStateVariables},
    {"DS&P Parameters...", cmd::kDspParameters},
    {"&Data Points...", cmd::kDataPoints},
    {"", 0},
    {"E&xit Analysis", cmd::kExitAnalysis},
};

// The closing separator divides these items from the two sub-menus that Swap appends after them.
constexpr AnalysisMenuItem kScopeItems[] = {
    {"&Auto Scale\tF6", cmd::kAutoScale},
    {"&Restore Limits\tCtrl+Home", cmd::kScrollHome},
    {"Zoom &In\tCtrl+Num+", cmd::kZoomIn},
    {"Zoom &Out\tCtrl+Num-", cmd::kZoomOut},
    {"", 0},
    {"&Select Mode", cmd::kSelectMode},
    {"S&cale Mode\tF7", cmd::kScaleMode},
    {"C&ursor Mode\tF8", cmd::kCursorMode},
    {"", 0},
    {"&Previous Curve", cmd::kPreviousCurve},
    {"&Next Curve", cmd::kNextCurve},
    {"", 0},
};

// The look of the plot of this analysis kind and the curves' common Y scales.
constexpr AnalysisMenuItem kScopeOptionItems[] = {
    {"&Data Points", cmd::kShowDataPoints},
    {"&Tokens", cmd::kShowTokens},
    {"&Ruler", cmd::kShowRuler},
    {"&Plus Mark", cmd::kShowPlusMark},
    {"&Horizontal Axis Grids", cmd::kShowHorizontalAxis},
    {"&Vertical Axis Grids", cmd::kShowVerticalAxis},
    {"&Minor Log Grids", cmd::kShowMinorLogGrids},
    {"&Baseline", cmd::kShowBaseline},
    {"Horizontal &Cursor", cmd::kHorizontalCursor},
    {"", 0},
    {"Same &Y Scales", cmd::kSameYScales},
    {"&Align Cursors", cmd::kAlignCursors},
};

// The trackers, the graphic objects and the cursor tools.
constexpr AnalysisMenuItem kScopeToolItems[] = {
    {"Cursor T&racker\tCtrl+Shift+C", cmd::kTrackerCursor},
    {"&Intercept Tracker\tCtrl+I", cmd::kTrackerIntercept},
    {"&Mouse Tracker\tCtrl+M", cmd::kTrackerMouse},
    {"", 0},
    {"&Text Mode\tCtrl+T", cmd::kTextMode},
    {"&Line Mode", cmd::kLineMode},
    {"Rect&angle Mode", cmd::kRectangleMode},
    {"&Diamond Mode", cmd::kDiamondMode},
    {"&Ellipse Mode", cmd::kEllipseMode},
    {"Ar&c Mode", cmd::kArcMode},
    {"&Pie Mode", cmd::kPieMode},
    {"Pol&ygon Mode", cmd::kClosedPolygon},
    {"Ta&g Mode", cmd::kTagMode},
    {"Remove All &Objects", cmd::kRemoveAllText},
    {"", 0},
    {"Go to &X...\tCtrl+Shift+X", cmd::kGoToX},
    {"Go to &Y...\tCtrl+Shift+Y", cmd::kGoToY},
    {"Go to Per&formance...", cmd::kGoToPerformance},
    {"Go to &Branch...", cmd::kGoToBranch},
    {"", 0},
    {"T&humbnail Plot", cmd::kThumbnailPlot},
    {"Label &Branches...", cmd::kLabelWaveform},
    {"Label &Points...", cmd::kLabelPoints},
    {"&Normalize\tCtrl+N", cmd::kNormalize},
    {"", 0},
    {"Tag &Left Cursor\tCtrl+L", cmd::kTagLeft},
    {"Tag Rig&ht Cursor\tCtrl+R", cmd::kTagRight},
    {"Tag Hori&zontal\tCtrl+Shift+H", cmd::kTagHorizontal},
    {"Tag &Vertical\tCtrl+Shift+V", cmd::kTagVertical},
};

// The cursor functions: where the cursor keys jump to.
constexpr AnalysisMenuItem kCursorFunctionItems[] = {
    {"Next Simulation &Data Point", cmd::kNextSimulationDataPoint},
    {"Next &Interpolated Data Point", cmd::kNextInterpolatedDataPoint},
    {"&Peak", cmd::kPeak},
    {"&Valley", cmd::kValley},
    {"&High", cmd::kHigh},
    {"&Low", cmd::kLow},
    {"In&flection", cmd::kInflection},
    {"&Global High", cmd::kGlobalHigh},
    {"Global Lo&w", cmd::kGlobalLow},
    {"", 0},
    {"&Top\tAlt+Home", cmd::kTop},
    {"&Bottom\tAlt+End", cmd::kBottom},
    {"", 0},
    {"&Same Branch", cmd::kSameBranch},
};

// The Add and Delete items are only placeholders here: PutWindowList replaces both with the
// Histograms pop-up.
constexpr AnalysisMenuItem kMonteCarloItems[] = {
    {"&Options...", cmd::kMonteCarloOptions},
    {"&Add Histogram", cmd::kAddMonteCarlo},
    {"&Delete Histograms", cmd::kDeleteMonteCarlo},
    {"", 0},
    {"&Statistics", cmd::kMonteCarloStatistics},
};

// Label Points names the analysis variable of the kind.
constexpr const char* kLabelPointsTexts[] = {"Label Time &Points...", "Label Frequency &Points...",
                                             "Label Input Sweep &Points..."};

// The window lists: the item of the Add command becomes a pop-up of Add
// and Delete with, from position 2, the windows of the list.
struct WindowListMenu {
  const char* title;
  // Their command numbers also serve to find the items in the finished menu that the pop-up
  // replaces.
  AnalysisMenuItem add, remove;
  // The window at index n gets the command firstWindow + n.
  int firstWindow;
  // Called at each opening of the pop-up, so the list follows windows opened and closed meanwhile.
  std::vector<std::string> (*titles)();
};
constexpr WindowListMenu kPerformanceWindowsMenu = {
    "&Performance Windows", {"&Add Performance Window...", cmd::kAddPerformance},
    {"&Delete Performance Windows...", cmd::kDeletePerformance}, cmd::kFirstPerformanceWindow, PerformanceWindowTitles};
constexpr WindowListMenu kHistogramsMenu = {"&Histograms", {"&Add Histogram", cmd::kAddMonteCarlo},
                                            {"&Delete Histograms", cmd::kDeleteMonteCarlo}, cmd::kFirstMonteCarloWindow,
                                            HistogramWindowTitles};

// Compared with the bar's texts character for character, including the mnemonic mark. The order
// must be that of the bar from left to right, because Swap walks the table backwards.
constexpr const char* kLeavingTitles[] = {"&Component", "&Analysis", "&Design"};

QAction* FindPopup(QMenuBar& bar, const char* title) {
  for (QAction* action : bar.actions())
    if (action->menu() != nullptr && action->text() == QString::fromUtf8(title)) return action;
  return nullptr;
}

// The Help menu is found by position, as the last entry of the bar. An empty bar gives null, and
// inserting before null appends.
QAction* HelpAction(QMenuBar& bar) {
  const QList<QAction*> actions = bar.actions();
  return actions.isEmpty() ? nullptr : actions.back();
}

// A separator for command 0.
void AddItem(QMenu& menu, const AnalysisMenuItem& item) {
  if (item.command == 0) {
    menu.addSeparator();
    return;
  }
  QAction* action = menu.addAction(QString::fromUtf8(item.text));
  // The handler captures the number, not the item: BuildWindowListMenu passes items from a local
  // array that is gone when the user clicks.
  const int command = item.command;
  action->setData(command);
  QObject::connect(action, &QAction::triggered, [command] { Commands().Dispatch(command, CommandSource::kMenu); });
}

// The sub-menu goes with its menu.
void AddSubmenu(QMenu& menu, QMenu* submenu) {
  // The window flags are passed on because setParent without them would clear the pop-up type and
  // make the sub-menu an ordinary child widget.
  submenu->setParent(&menu, submenu->windowFlags());
  menu.addMenu(submenu);
}

// Add 3D Window stands for the "3D Window" pop-up with the window list.
void InsertPlot3dMenu(QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (action->data().toInt() != cmd::kAdd3D) continue;
    QMenu* popup = BuildPlot3dMenu();
    popup->setParent(&menu, popup->windowFlags());
    // The pop-up is inserted while the placeholder is still there, as the placeholder marks the
    // position.
    menu.insertMenu(action, popup);
    menu.removeAction(action);
    return;
  }
}

template <std::size_t N>
QMenu* Build(const char* title, const AnalysisMenuItem (&items)[N]) {
  return BuildCommandMenu(title, items, static_cast<int>(N));
}

QMenu* BuildWindowListMenu(const WindowListMenu& list) {
  const AnalysisMenuItem items[] = {list.add, list.remove};
  QMenu* menu = BuildCommandMenu(list.title, items, 2);
  // The list is captured by value, and the menu as context object ends the connection with the
  // menu. Qt calls handlers in the order of connection, so this one runs after the state update of
  // BuildCommandMenu; the window items it makes keep the default enabled state.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, list] {
    const QList<QAction*> actions = menu->actions();
    // Positions 0 and 1 are Add and Delete; everything after them was made by the previous
    // opening. The list of actions is a copy, so removing from the menu does not disturb the loop.
    for (qsizetype i = 2; i < actions.size(); ++i) {
      menu->removeAction(actions[i]);
      delete actions[i];
    }
    const std::vector<std::string> titles = list.titles();
    // The limit keeps the numbers within the block of commands that starts at firstWindow; the
    // third window gets firstWindow + 2.
    for (std::size_t n = 0; n < titles.size() && n < static_cast<std::size_t>(kMaxPlotChildWindows); ++n) {
      const int command = list.firstWindow + static_cast<int>(n);
      QAction* action = menu->addAction(QString::fromStdString(ShortMenuTitle(titles[n])));
      action->setData(command);
      QObject::connect(action, &QAction::triggered, [command] { Commands().Dispatch(command, CommandSource::kMenu); });
    }
  });
  return menu;
}

// The Add item of the list becomes its pop-up; its Delete item goes into it.
void PutWindowList(QMenu& menu, const WindowListMenu& list) {
  // Add is only remembered in the loop, since it marks where the pop-up goes, while a Delete item
  // can leave at once. The analysis table has no Delete item and the Monte Carlo table has one;
  // both cases work.
  QAction* add = nullptr;
  for (QAction* action : menu.actions()) {
    if (action->data().toInt() == list.add.command) add = action;
    if (action->data().toInt() == list.remove.command) {
      menu.removeAction(action);
      delete action;
    }
  }
  if (add == nullptr) return;
  QMenu* popup = BuildWindowListMenu(list);
  popup->setParent(&menu, popup->windowFlags());
  menu.insertMenu(add, popup);
  menu.removeAction(add);
  delete add;
}

}  // namespace

// The menu has no parent yet: the caller must give it one or delete it, as Restore does with the
// menus on the bar.
QMenu* BuildCommandMenu(const char* title, const AnalysisMenuItem* items, int count) {
  auto* menu = new QMenu(QString::fromUtf8(title));
  for (int i = 0; i < count; ++i) AddItem(*menu, items[i]);
  // The actions are read at each opening, so items added after this call are updated too. Nothing
  // has to report a state change to the menu.
  QObject::connect(menu, &QMenu::aboutToShow, [menu] {
    for (QAction* action : menu->actions()) {
      const int command = action->data().toInt();
      // Separators and sub-menu entries carry no data, which reads as 0. Sub-menus built by this
      // function update their own items when they open.
      if (command == 0) continue;
      action->setEnabled(Commands().IsEnabled(command));
      const bool checked = Commands().IsChecked(command);
      // An item is checkable only while its command is checked. Qt toggles the mark of a checkable
      // item on a click, and the next opening sets it again from the router.
      action->setCheckable(checked);
      action->setChecked(checked);
    }
  });
  return menu;
}

// Reads the tables, not the live menus, so it needs no earlier Swap. Separators of the tables
// above are dropped, the probe items of kinds 0 to 2 follow as they come, and duplicates are not
// removed.
std::vector<AnalysisMenuItem> AnalysisMenuItems() {
  using Items = std::span<const AnalysisMenuItem>;
  std::vector<AnalysisMenuItem> found;
  for (const Items items : {Items(kAnalysisItems), Items(kScopeItems), Items(kScopeOptionItems),
                            Items(kScopeToolItems), Items(kCursorFunctionItems), Items(kMonteCarloItems)})
    for (const AnalysisMenuItem& item : items)
      if (item.command != 0) found.push_back(item);
  for (int kind = 0; kind < 3; ++kind)
    for (const AnalysisMenuItem& item : ProbeMenuItems(kind)) found.push_back(item);
  return found;
}

// If the menus are still swapped, Restore works on the bar here, so the bar must outlive this
// object.
AnalysisMenus::~AnalysisMenus() { Restore(); }

// The bar does not take ownership of an inserted menu; the list records it so that Restore can
// delete it.
void AnalysisMenus::Insert(QMenu* menu, QAction* before) {
  bar_->insertMenu(before, menu);
  inserted_.push_back(menu);
}

void AnalysisMenus::Swap(QMenuBar& bar, int kind, bool probe) {
  // A second call changes nothing, even with another kind or mode; Restore has to come first.
  if (Swapped()) return;
  bar_ = &bar;
  // The later pop-ups go first, so that each one's neighbour is the one it
  // goes back before.
  for (auto title = std::rbegin(kLeavingTitles); title != std::rend(kLeavingTitles); ++title) {
    QAction* action = FindPopup(bar, *title);
    if (action == nullptr) continue;
    const QList<QAction*> actions = bar.actions();
    const auto at = actions.indexOf(action);
    // With Component, Analysis, Design and Help side by side, each of the three records Help,
    // because its right neighbour has already left. A null neighbour means the end of the bar.
    removed_.push_back({action, at + 1 < actions.size() ? actions[at + 1] : nullptr});
    bar.removeAction(action);
  }
  // Looked up only after the removals, so that it cannot be one of the leaving pop-ups. Each new
  // menu goes directly before it, so they stand in the order of the Insert calls.
  QAction* help = HelpAction(bar);
  if (probe) {
    Insert(BuildProbeMenu(), help);
    Insert(BuildProbeAxisMenu(kind, true), help);
    Insert(BuildProbeAxisMenu(kind, false), help);
  } else {
    QMenu* analysis = Build(LoadTextRaw(kKindTitle + kind).c_str(), kAnalysisItems);
    PutWindowList(*analysis, kPerformanceWindowsMenu);
    InsertPlot3dMenu(*analysis);
    Insert(analysis, help);
  }
  QMenu* scope = Build("&Scope", kScopeItems);
  AddSubmenu(*scope, Build("O&ptions", kScopeOptionItems));
  AddSubmenu(*scope, Build("Cursor &Functions", kCursorFunctionItems));
  scope->addSeparator();
  // The tools go straight into the Scope menu, after the sub-menus, and the update handler already
  // connected covers them.
  for (const AnalysisMenuItem& item : kScopeToolItems) AddItem(*scope, item);
  // A kind outside 0 to 2 keeps the general text of the table; kind 1 gives "Label Frequency
  // Points...".
  if (kind >= 0 && kind < static_cast<int>(std::size(kLabelPointsTexts)))
    for (QAction* action : scope->actions())
      if (action->data().toInt() == cmd::kLabelPoints) action->setText(kLabelPointsTexts[kind]);
  Insert(scope, help);
  // Probe mode has no Monte Carlo menu.
  if (probe) return;
  QMenu* monteCarlo = Build("&Monte Carlo", kMonteCarloItems);
  PutWindowList(*monteCarlo, kHistogramsMenu);
  Insert(monteCarlo, help);
}

void AnalysisMenus::Restore() {
  if (!Swapped()) {
    removed_.clear();
    return;
  }
  // The new menus leave before the old pop-ups return. Deleting a menu also deletes the sub-menus
  // parented to it.
  for (QMenu* menu : inserted_) {
    bar_->removeAction(menu->menuAction());
    delete menu;
  }
  inserted_.clear();
  // Backwards, the last one removed returns first: Component goes before Help, then Analysis
  // before Help, then Design before Help, which gives the old order again.
  for (auto entry = removed_.rbegin(); entry != removed_.rend(); ++entry) bar_->insertAction(entry->before, entry->action);
  removed_.clear();
  bar_ = nullptr;
}
