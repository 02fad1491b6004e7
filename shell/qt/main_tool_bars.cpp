/*
 * Builds the frame's tool bars and component palettes and keeps their visibility, enabling and
 * placement in step with the rest of the program. Each bar turns the items of the main button list
 * into actions once; later passes walk the same list again and pair items with actions by index.
 * Whether a bar shows is decided by its shownFlag, which UpdateToolBars reconciles with the
 * buttons left on it. The idle pass updates command states and suspends, restores or rebuilds the
 * palettes. RestoreDockState reads what SaveDockState wrote and falls back to a computed layout
 * for whatever the profile could not place.
 */
#include "shell/qt/main_tool_bars.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <filesystem>

#include "analysis/analysis_kind.h"
#include "circuit/demo_playing.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "platform/status_bar.h"
#include "platform/tool_glyphs.h"
#include "shell/command_router.h"
#include "shell/palette_rules.h"
#include "shell/preference_values.h"
#include "shell/preferences_file.h"
#include "shell/tool_button_table.h"

namespace {

// Holds a bar's own id on the bar and the command number on each button's action. Separators never
// get it, so reading it from them gives 0.
const char* const kCommandProperty = "qvId";
// The document area the palettes stand around at the first start: the
// document client without its top 28 and bottom 4 pixels.
constexpr int kReferenceTopInset = 28;
constexpr int kReferenceBottomInset = 4;
constexpr int kBarBorder = 3;
constexpr int kWriteFailedMessage = 15008;

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString ToolBarSection(int index) { return QStringLiteral("Tool-Bar%1").arg(index); }
QString PaletteSection(int index) { return QStringLiteral("Component-Bar%1").arg(index); }

// Does nothing while there is no status bar or the preferences switch it off.
void ShowBarPrompt(const QString& text) {
  if (MainStatusBar != nullptr && Prefs().statusBar) MainStatusBar->SetText(text);
}

}  // namespace

CMainToolBar::CMainToolBar(int index, QWidget* parent) : QToolBar(parent), index_(index) {
  const QString caption = Text(kMainBarCaptions[static_cast<std::size_t>(index)]);
  setWindowTitle(caption);
  // QMainWindow::saveState and restoreState recognize a tool bar by its object name, so this name
  // must be unique and stay the same between runs.
  setObjectName(ToolBarSection(index));
  setProperty(kCommandProperty, kFirstBarId + index);
  setIconSize(QSize(kGlyphWidth, kGlyphHeight));
  setContentsMargins(kBarBorder, kBarBorder, kBarBorder, kBarBorder);
  // Without mouse tracking Qt sends move events only while a button is held, and event() would not
  // see the pointer pass over the bar.
  setMouseTracking(true);
  for (const BarItem& item : MainBarItems(index)) {
    if (item.command == 0) {
      // A separator takes a place in actions_ too, so that actions_[i] keeps matching item i of
      // MainBarItems.
      actions_.push_back(addSeparator());
      continue;
    }
    QAction* action = addAction(ButtonIcon(item.row), QString());
    const int command = item.command;
    action->setProperty(kCommandProperty, command);
    action->setToolTip(Text(ButtonTipText(command)));
    // The mapping is looked up at each click, not when the bar is made, so a user button given
    // another component needs no new connection.
    connect(action, &QAction::triggered, this,
            [command] { Commands().Dispatch(MapUserButtonCommand(command), CommandSource::kButton); });
    connect(action, &QAction::hovered, this, [command] {
      if (MainStatusBar != nullptr && Prefs().statusBar) MainStatusBar->ShowPrompt(MapUserButtonCommand(command));
    });
    actions_.push_back(action);
  }
}

void CMainToolBar::RefreshIcons() {
  const std::vector<BarItem> items = MainBarItems(index_);
  for (std::size_t i = 0; i < items.size() && i < actions_.size(); ++i)
    if (items[i].command != 0) actions_[i]->setIcon(ButtonIcon(items[i].row));
}

// Relies on MainBarItems giving the items in the order the constructor saw; the double bound only
// guards against lists of different length. Tool tips are set again along with the visibility
// because a button's text can change as well.
void CMainToolBar::UpdateButtons() {
  const std::vector<BarItem> items = MainBarItems(index_);
  for (std::size_t i = 0; i < items.size() && i < actions_.size(); ++i) {
    actions_[i]->setVisible(items[i].shown);
    if (items[i].command != 0) actions_[i]->setToolTip(Text(ButtonTipText(items[i].command)));
  }
  hasShown_ = HasShownButton(items);
}

// Separators (command 0) and hidden buttons are skipped. A user button that maps to 0 has no
// command behind it and is disabled.
void CMainToolBar::UpdateCommandStates() {
  for (QAction* action : actions_) {
    const int command = action->property(kCommandProperty).toInt();
    if (command == 0 || !action->isVisible()) continue;
    const int mapped = MapUserButtonCommand(command);
    action->setEnabled(mapped != 0 && Commands().IsEnabled(mapped));
    const bool checked = Commands().IsChecked(mapped);
    // An action is checkable only while its command is checked, so an ordinary button never stays
    // pressed after a click. Checkable comes first because a check mark counts only on a checkable
    // action.
    action->setCheckable(checked);
    action->setChecked(checked);
  }
}

// Over the bar where no button is, the prompt names the bar.
bool CMainToolBar::event(QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    const auto* move = static_cast<QMouseEvent*>(event);
    if (actionAt(move->position().toPoint()) == nullptr) ShowBarPrompt(Text(BarPromptText(windowTitle().toStdString())));
  }
  return QToolBar::event(event);
}

// The frame is the parent of the bars and palettes and so deletes them; the arrays only point to
// them. The bars are made and updated before the palettes exist, which works because
// UpdateToolBars touches the bars alone. The break puts the palettes in a row below.
MainToolBars::MainToolBars(QMainWindow& frame) : frame_(frame) {
  for (int i = 0; i < kMainBarCount; ++i) {
    bars_[static_cast<std::size_t>(i)] = new CMainToolBar(i, &frame);
    frame.addToolBar(Qt::TopToolBarArea, bars_[static_cast<std::size_t>(i)]);
  }
  UpdateToolBars();
  frame.addToolBarBreak();
  for (int n = 1; n <= kPaletteCount; ++n) {
    auto* palette = new CComponentPalette(n, &frame);
    palettes_[static_cast<std::size_t>(n - 1)] = palette;
    frame.addToolBar(Qt::TopToolBarArea, palette);
    // At first start every palette is hidden until the user shows it.
    palette->shownFlag = false;
    palette->Rebuild();
  }
  // Taken after the palettes were built, so the first idle pass rebuilds them only if the
  // libraries changed since.
  libraries_ = ComponentLibrarySignature();
}

// isHidden tells whether the palette itself was hidden, whatever the state of the main window, so
// the flag comes out right even before the frame is on screen.
void MainToolBars::TogglePalette(int number) {
  CComponentPalette& palette = Palette(number);
  palette.shownFlag = palette.isHidden();
  palette.setVisible(palette.shownFlag);
}

bool MainToolBars::PaletteEnabled(int number) const {
  return Palette(number).HasComponents() && CurrentAnalysisKind == kNoAnalysis;
}

void MainToolBars::UpdateToolBars() {
  for (CMainToolBar* bar : bars_) {
    bar->UpdateButtons();
    // This can only clear the flag. A bar whose last button was switched off goes to false and
    // stays there when a button returns (false && true), until ToggleAll, RestoreDefaults or
    // another caller sets the flag again.
    bar->shownFlag = bar->shownFlag && bar->HasShownButtons();
    bar->setVisible(bar->shownFlag);
  }
}

bool MainToolBars::AnyVisible() const {
  return std::any_of(bars_.begin(), bars_.end(), [](const CMainToolBar* bar) { return !bar->isHidden(); });
}

// Showing sets every flag first and lets UpdateToolBars take it back from bars without a shown
// button, so an empty bar does not appear.
void MainToolBars::ToggleAll() {
  const bool show = !AnyVisible();
  for (CMainToolBar* bar : bars_) {
    bar->shownFlag = show;
    if (!show) bar->hide();
  }
  if (show) UpdateToolBars();
}

void MainToolBars::RestoreDefaults() {
  SetDefaultToolBarButtons(0, MainButtonList(), true, &UserButtons().names);
  ResolveUserComponentButtons();
  // The flags must be set before UpdateToolBars, which never raises them, and DockInRow must come
  // last, since it measures the bars by their final flags and buttons.
  for (CMainToolBar* bar : bars_) bar->shownFlag = true;
  UpdateToolBars();
  DockInRow();
}

// One right of the other at the top, a bar that would pass the window's right
// edge starting the next row.
void MainToolBars::DockInRow() {
  std::vector<int> widths;
  // A hidden bar counts as 0 wide and so takes no room in the row.
  for (const CMainToolBar* bar : bars_) widths.push_back(bar->shownFlag ? bar->sizeHint().width() : 0);
  const std::vector<bool> breaks = BarRowBreaks(widths, frame_.width());
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    CMainToolBar* bar = bars_[i];
    // Each bar is taken out and added again in index order, which is what puts the bars in
    // sequence. Its old break goes first, or it would stay behind and split the new rows.
    if (frame_.toolBarBreak(bar)) frame_.removeToolBarBreak(bar);
    frame_.removeToolBar(bar);
    if (breaks[i]) frame_.addToolBarBreak(Qt::TopToolBarArea);
    frame_.addToolBar(Qt::TopToolBarArea, bar);
    // removeToolBar hides the bar, so its visibility has to be set again from the flag.
    bar->setVisible(bar->shownFlag);
  }
}

// Meant to run often: the palettes are rebuilt only when the library signature differs from the
// last one seen, and suspended or restored only when a slot's condition changes.
void MainToolBars::UpdateCommandStates() {
  for (CMainToolBar* bar : bars_) {
    if (bar->isVisible()) bar->UpdateCommandStates();
  }
  if (std::vector<std::string> libraries = ComponentLibrarySignature(); libraries != libraries_) {
    libraries_ = std::move(libraries);
    for (CComponentPalette* palette : palettes_) palette->Rebuild();
  }
  const std::array<bool, CComponentPalette::kSuspensionSlots> wanted = {CurrentAnalysisKind != kNoAnalysis, DemoPlaying};
  for (int slot = 0; slot < CComponentPalette::kSuspensionSlots; ++slot) {
    // Acts on the change alone. When an analysis starts, wanted is {true, false} against {false,
    // false}, so only slot 0 is suspended; the following passes find both equal and do nothing.
    if (wanted[static_cast<std::size_t>(slot)] == suspended_[static_cast<std::size_t>(slot)]) continue;
    if (wanted[static_cast<std::size_t>(slot)]) {
      SuspendComponentPalettes(slot);
    } else {
      RestoreComponentPalettes(slot);
    }
  }
}

// Recording the slot keeps the idle pass from suspending twice. That pass also has the last word:
// a slot suspended from elsewhere is restored at the next pass if its condition does not hold.
void MainToolBars::SuspendComponentPalettes(int slot) {
  suspended_[static_cast<std::size_t>(slot)] = true;
  for (CComponentPalette* palette : palettes_) palette->Suspend(slot);
}

void MainToolBars::RestoreComponentPalettes(int slot) {
  suspended_[static_cast<std::size_t>(slot)] = false;
  for (CComponentPalette* palette : palettes_) palette->Restore(slot);
}

// For preferences at folder/prefs.dat this gives folder/qvrl.ini. An empty result is accepted by
// both SaveDockState, which then writes nothing, and RestoreDockState, which uses the default
// layout.
std::string MainToolBars::ProfilePath() {
  if (PreferencesPath().empty()) return {};
  const std::filesystem::path preferences(PreferencesPath());
  return (preferences.parent_path() / "qvrl.ini").string();
}

int MainToolBars::SaveDockState(const std::string& path) const {
  if (path.empty()) return status::kOk;
  const QString file = QString::fromStdString(path);
  QSettings profile(file, QSettings::IniFormat);
  // Drops all old keys, so no record of an earlier save survives beside the new ones.
  profile.clear();
  for (const CMainToolBar* bar : bars_) {
    profile.beginGroup(ToolBarSection(bar->Index()));
    // Besides naming the bar, BarID marks the record as present: RestoreSavedState ignores a bar's
    // Visible value without it.
    profile.setValue("BarID", CMainToolBar::kFirstBarId + bar->Index());
    profile.setValue("Visible", bar->isHidden() ? 0 : 1);
    profile.endGroup();
  }
  for (const CComponentPalette* palette : palettes_) {
    profile.beginGroup(PaletteSection(palette->Number() - 1));
    profile.setValue("BarID", CComponentPalette::kFirstBarId + palette->Number() - 1);
    profile.setValue("Visible", palette->isHidden() ? 0 : 1);
    profile.endGroup();
  }
  // Without a primary screen the size is Qt's invalid one, and -1 is written for both measures.
  const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
  profile.beginGroup("General-Summary");
  profile.setValue("Bars", 0);
  profile.setValue("ToolBars", kMainBarCount);
  profile.setValue("CompBars", kPaletteCount);
  profile.setValue("ScreenCX", screen.width());
  profile.setValue("ScreenCY", screen.height());
  profile.setValue("State", frame_.saveState());
  profile.endGroup();
  // QSettings writes lazily; sync forces the file out now, so that status() below can tell of a
  // failed write.
  profile.sync();
  if (profile.status() == QSettings::NoError) return status::kOk;
  ReportMessage("E", kWriteFailedMessage, path);
  return status::kAlreadyReported;
}

// The two fallbacks are independent. A profile with palette records but an unusable State keeps
// the palettes' flags and only docks the bars in rows; a missing file leaves both results false
// and runs both layouts.
void MainToolBars::RestoreDockState(const std::string& path) {
  bool barsPlaced = false;
  if (!RestoreSavedState(path, barsPlaced)) LayOutPalettesAtFirstStart();
  if (!barsPlaced) DockInRow();
}

bool MainToolBars::RestoreSavedState(const std::string& path, bool& barsPlaced) {
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) return false;
  QSettings profile(QString::fromStdString(path), QSettings::IniFormat);
  if (profile.status() != QSettings::NoError) return false;
  for (CMainToolBar* bar : bars_) {
    profile.beginGroup(ToolBarSection(bar->Index()));
    // A bar without a record keeps the flag it has.
    if (profile.value("BarID", 0).toInt() != 0) bar->shownFlag = profile.value("Visible", 1).toInt() != 0;
    profile.endGroup();
  }
  bool palettesSaved = true;
  for (CComponentPalette* palette : palettes_) {
    profile.beginGroup(PaletteSection(palette->Number() - 1));
    // One palette without a record is enough to make the result false, and then all of them are
    // laid out as at the first start.
    palettesSaved = palettesSaved && profile.value("BarID", -1).toInt() != -1;
    palette->shownFlag = profile.value("Visible", 1).toInt() != 0;
    profile.endGroup();
  }
  const QByteArray state = profile.value("General-Summary/State").toByteArray();
  // restoreState returns false for data it does not accept. It also changes the bars' visibility,
  // so UpdateToolBars must follow it for the flags read above to prevail.
  barsPlaced = !state.isEmpty() && frame_.restoreState(state);
  UpdateToolBars();
  for (CComponentPalette* palette : palettes_) palette->Rebuild();
  return palettesSaved;
}

// Does nothing without a central widget, since there is then no area to stand the palettes around.
void MainToolBars::LayOutPalettesAtFirstStart() {
  const QWidget* area = frame_.centralWidget();
  if (area == nullptr) return;
  const QPoint corner = area->mapToGlobal(QPoint(0, 0));
  PaletteRoom room;
  // In screen coordinates, because floating palettes are windows of their own. An area at (100,
  // 200) of 800 by 600 gives left 100, top 228, right 900 and bottom 796.
  room.reference = {corner.x(), corner.y() + kReferenceTopInset, corner.x() + area->width(),
                    corner.y() + area->height() - kReferenceBottomInset};
  room.scrollBarWidth = room.scrollBarHeight = frame_.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  room.captionHeight = frame_.style()->pixelMetric(QStyle::PM_TitleBarHeight);
  std::vector<PaletteExtent> sizes;
  // Without the docks' animation the floating palettes are where the drag
  // let them go at once, and a later move is not undone.
  const bool animated = frame_.isAnimated();
  frame_.setAnimated(false);
  for (CComponentPalette* palette : palettes_) {
    // Floating comes before measuring, so that the sizes are those of the floating palettes and
    // not of docked ones.
    palette->Float();
    palette->adjustSize();
    sizes.push_back({palette->width(), palette->height()});
  }
  frame_.setAnimated(animated);
  // The windows' own word of where the drag left them comes in as events;
  // taken now, it does not undo the places given below.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  const std::vector<PaletteCorner> corners = FirstStartPalettePlaces(room, sizes);
  // Corner i belongs to palette i, as the sizes were collected in the same order. The palettes are
  // moved first and then hidden, ready at their places for when they are shown.
  for (std::size_t i = 0; i < palettes_.size(); ++i) {
    palettes_[i]->move(corners[i].x, corners[i].y);
    palettes_[i]->shownFlag = false;
    palettes_[i]->hide();
  }
}
