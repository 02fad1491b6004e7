#include "plots/qt/analysis_menus.h"

#include <QMenu>
#include <QMenuBar>
#include <iterator>

#include "core/message_table.h"
#include "shell/command_router.h"

namespace {

constexpr int kKindTitle = 13980;  // "&Transient", "&AC", "&DC"

// The analysis menu of each kind.
constexpr AnalysisMenuItem kAnalysisItems[] = {
    {"&Run\tF2", 16067},
    {"&Limits...\tF9", 16070},
    {"Stepping...\tF11", 18100},
    {"&Optimize...\tCtrl+F11", 18899},
    {"", 0},
    {"Analysis &Window\tF4", 17141},
    {"&Watch\tCtrl+W", 17176},
    {"&Breakpoints...\tAlt+F9", 17179},
    {"Add &3D Window", 14600},
    {"Add &Performance Window", 14570},
    {"", 0},
    {"&Numeric Output\tF5", 17140},
    {"State &Variables...\tF12", 5400},
    {"&Data Points...", 18700},
    {"", 0},
    {"E&xit Analysis", 17143},
};

constexpr AnalysisMenuItem kScopeItems[] = {
    {"&Auto Scale\tF6", 17167},
    {"", 0},
    {"&Select Mode", 17561},
    {"S&cale Mode", 17573},
    {"C&ursor Mode", 17574},
    {"", 0},
    {"&Previous Curve", 768},
    {"&Next Curve", 769},
    {"", 0},
};

// The cursor functions: where the cursor keys jump to.
constexpr AnalysisMenuItem kCursorFunctionItems[] = {
    {"Next Simulation &Data Point", 18670},
    {"Next &Interpolated Data Point", 18671},
    {"&Peak", 18672},
    {"&Valley", 18673},
    {"&High", 18674},
    {"&Low", 18675},
    {"In&flection", 18676},
    {"&Global High", 18677},
    {"Global Lo&w", 18678},
    {"", 0},
    {"&Top\tAlt+Home", 18686},
    {"&Bottom\tAlt+End", 18685},
    {"", 0},
    {"&Same Branch", 17193},
};

constexpr AnalysisMenuItem kMonteCarloItems[] = {
    {"&Options...", 17145},
    {"&Add Histogram", 17144},
    {"&Delete Histograms", 17181},
    {"", 0},
    {"&Statistics", 17160},
};

constexpr AnalysisMenuItem kProbeItems[] = {
    {"&Run\tF2", 16067},
    {"E&xit Analysis", 17143},
};

constexpr const char* kLeavingTitles[] = {"&Component", "&Analysis", "&Design"};

QAction* FindPopup(QMenuBar& bar, const char* title) {
  for (QAction* action : bar.actions())
    if (action->menu() != nullptr && action->text() == QString::fromUtf8(title)) return action;
  return nullptr;
}

QAction* HelpAction(QMenuBar& bar) {
  const QList<QAction*> actions = bar.actions();
  return actions.isEmpty() ? nullptr : actions.back();
}

template <std::size_t N>
QMenu* Build(const char* title, const AnalysisMenuItem (&items)[N]) {
  return BuildCommandMenu(title, items, static_cast<int>(N));
}

}  // namespace

QMenu* BuildCommandMenu(const char* title, const AnalysisMenuItem* items, int count) {
  auto* menu = new QMenu(QString::fromUtf8(title));
  for (int i = 0; i < count; ++i) {
    if (items[i].command == 0) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromUtf8(items[i].text));
    const int command = items[i].command;
    action->setData(command);
    QObject::connect(action, &QAction::triggered, [command] { Commands().Dispatch(command, CommandSource::kMenu); });
  }
  QObject::connect(menu, &QMenu::aboutToShow, [menu] {
    for (QAction* action : menu->actions()) {
      const int command = action->data().toInt();
      if (command == 0) continue;
      action->setEnabled(Commands().IsEnabled(command));
      const bool checked = Commands().IsChecked(command);
      action->setCheckable(checked);
      action->setChecked(checked);
    }
  });
  return menu;
}

AnalysisMenus::~AnalysisMenus() { Restore(); }

void AnalysisMenus::Insert(QMenu* menu, QAction* before) {
  bar_->insertMenu(before, menu);
  inserted_.push_back(menu);
}

void AnalysisMenus::Swap(QMenuBar& bar, int kind, bool probe) {
  if (Swapped()) return;
  bar_ = &bar;
  // The later pop-ups go first, so that each one's neighbour is the one it
  // goes back before.
  for (auto title = std::rbegin(kLeavingTitles); title != std::rend(kLeavingTitles); ++title) {
    QAction* action = FindPopup(bar, *title);
    if (action == nullptr) continue;
    const QList<QAction*> actions = bar.actions();
    const auto at = actions.indexOf(action);
    removed_.push_back({action, at + 1 < actions.size() ? actions[at + 1] : nullptr});
    bar.removeAction(action);
  }
  QAction* help = HelpAction(bar);
  if (probe) {
    Insert(Build("&Probe", kProbeItems), help);
    Insert(new QMenu(QStringLiteral("&Vertical")), help);
    Insert(new QMenu(QStringLiteral("&Horizontal")), help);
  } else {
    Insert(Build(LoadTextRaw(kKindTitle + kind).c_str(), kAnalysisItems), help);
  }
  QMenu* scope = Build("&Scope", kScopeItems);
  QMenu* functions = Build("Cursor &Functions", kCursorFunctionItems);
  functions->setParent(scope, functions->windowFlags());
  scope->addMenu(functions);
  Insert(scope, help);
  if (!probe) Insert(Build("&Monte Carlo", kMonteCarloItems), help);
}

void AnalysisMenus::Restore() {
  if (!Swapped()) {
    removed_.clear();
    return;
  }
  for (QMenu* menu : inserted_) {
    bar_->removeAction(menu->menuAction());
    delete menu;
  }
  inserted_.clear();
  for (auto entry = removed_.rbegin(); entry != removed_.rend(); ++entry) bar_->insertAction(entry->before, entry->action);
  removed_.clear();
  bar_ = nullptr;
}
