/*
 * Shows the components of one palette in two controls, a list and a combo, of which the bar's form
 * makes one visible. The index into components_ is also the row in both, and Select() keeps them
 * in step while it makes the pick the component to place. The constructor leaves the palette
 * empty, so Rebuild() must run before it can offer anything. Suspend() and Restore() work in pairs
 * through a slot's flag.
 */
#include "shell/qt/component_palette.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionToolBar>

#include "circuit/component_entry.h"
#include "circuit/component_file.h"
#include "platform/control_id.h"
#include "platform/status_bar.h"
#include "shell/command_strings.h"
#include "shell/preference_values.h"
#include "shell/qt/main_frame.h"
#include "shell/tool_bar_rules.h"

namespace {

constexpr int kPalettePromptString = 17927;
constexpr int kControlInset = 3;

// Used both to draw the controls and to measure their names in ComputeSizes(); with two different
// fonts the widths would not fit.
QFont PaletteFont() {
  QFont font("Liberation Sans");
  font.setPixelSize(12);
  font.setBold(true);
  return font;
}

}  // namespace

CComponentPalette::CComponentPalette(int number, QWidget* parent)
    : QToolBar(parent), number_(number), list_(new QListWidget), combo_(new QComboBox) {
  // Palette 1 becomes Component-Bar0 with id 14950, palette 9 Component-Bar8 with id 14958.
  setObjectName(QStringLiteral("Component-Bar%1").arg(number - 1));
  setProperty("qvId", kFirstBarId + number - 1);
  setContentsMargins(kControlInset, kControlInset, kControlInset, kControlInset);
  // Lets moves without a pressed button reach event(), which shows the prompt.
  setMouseTracking(true);
  WithControlId(list_, kListId);
  WithControlId(combo_, kComboId);
  for (QWidget* control : {static_cast<QWidget*>(list_), static_cast<QWidget*>(combo_)}) {
    control->setFont(PaletteFont());
    control->setToolTip(QString::fromStdString(PaletteTipText(number)));
    // Entering a control is an event of that control, not of the bar, so the bar has to watch for
    // it.
    control->installEventFilter(this);
  }
  listAction_ = addWidget(list_);
  comboAction_ = addWidget(combo_);
  // Fires for rows set by code too, and with -1 when no row is current; the combo's activated
  // comes from the user only.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) Select(row);
  });
  connect(combo_, &QComboBox::activated, this, [this](int index) { Select(index); });
  // Each of the two handlers takes the changed state from its signal and asks the bar for the
  // other one.
  connect(this, &QToolBar::topLevelChanged, this, [this](bool floating) {
    SetListForm(floating || orientation() == Qt::Vertical);
  });
  connect(this, &QToolBar::orientationChanged, this, [this](Qt::Orientation orientation) {
    SetListForm(isFloating() || orientation == Qt::Vertical);
  });
  SetListForm(false);
}

void CComponentPalette::Rebuild() {
  components_ = PaletteComponents(number_);
  setWindowTitle(QString::fromStdString(ComponentPaletteNames()[static_cast<std::size_t>(number_ - 1)]));
  // Filling the controls changes the current row; unblocked, that would run Select(), replacing
  // the component to place and switching the circuit window's mode.
  const QSignalBlocker listBlocker(list_);
  const QSignalBlocker comboBlocker(combo_);
  list_->clear();
  combo_->clear();
  for (const ComponentEntry* entry : components_) {
    const QString name = QString::fromStdString(std::string(entry->name.View()));
    list_->addItem(name);
    combo_->addItem(name);
  }
  // The selection is kept by position, so another component may stand there after the libraries
  // change. CurrentComponent is left as it was.
  if (selected_ < static_cast<int>(components_.size())) {
    list_->setCurrentRow(selected_);
    combo_->setCurrentIndex(selected_);
  }
  ComputeSizes();
  if (components_.empty()) shownFlag = false;
  setVisible(shownFlag);
}

void CComponentPalette::ComputeSizes() {
  const QFontMetrics metrics(PaletteFont());
  int widest = 0;
  for (int i = 0; i < list_->count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(list_->item(i)->text()));
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int room = screen ? screen->availableGeometry().height() : 0;
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // An empty list has no row to measure, so the font's height stands in.
  const int itemHeight = list_->count() > 0 ? list_->sizeHintForRow(0) : metrics.height();
  sizes_ = ComputePaletteSizes(widest, itemHeight, static_cast<int>(components_.size()), room, scrollBar);
  // Always on or always off, never as needed, so that the list follows the computed sizes.
  list_->setVerticalScrollBarPolicy(sizes_.listScrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setFixedSize(sizes_.listWidth, sizes_.listHeight);
  combo_->setFixedWidth(sizes_.comboWidth);
  // At least 1 even when empty; 12 components with 8 rows of room give 8.
  combo_->setMaxVisibleItems(std::max(1, std::min(static_cast<int>(components_.size()), sizes_.rows)));
}

void CComponentPalette::SetListForm(bool list) {
  listForm_ = list;
  // A tool bar shows and hides its widgets through their actions, so the actions are switched and
  // not the controls.
  listAction_->setVisible(list);
  comboAction_->setVisible(!list);
}

void CComponentPalette::Float() {
  if (isFloating() || parentWidget() == nullptr) return;
  // Qt floats a tool bar only when the user drags it out of its dock: the
  // drag is played from the bar's handle to the middle of the main window,
  // where no dock takes it, and let go there.
  const bool hidden = isHidden();
  show();
  QStyleOptionToolBar option;
  initStyleOption(&option);
  // Only a press on the handle starts a drag, and the style decides where the handle is.
  const QPoint handle = style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this).center();
  const QWidget* window = parentWidget()->window();
  const QPoint away = window->mapToGlobal(window->rect().center());
  // The local position is worked out anew for each event, since the bar may have moved during the
  // drag. sendEvent delivers at once, so the drag is over when the last call returns.
  const auto send = [this](QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons) {
    QMouseEvent event(type, mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(this, &event);
  };
  send(QEvent::MouseButtonPress, mapToGlobal(handle), Qt::LeftButton);
  send(QEvent::MouseMove, away, Qt::LeftButton);
  // No buttons here: the argument is the state after the event, when the left one is already up.
  send(QEvent::MouseButtonRelease, away, Qt::NoButton);
  setVisible(!hidden);
}

void CComponentPalette::Select(int index) {
  if (index < 0 || index >= static_cast<int>(components_.size())) return;
  selected_ = index;
  CurrentComponent = components_[static_cast<std::size_t>(index)];
  // Setting the row calls Select() again with the same index; that call finds the row in place, so
  // the nesting stops there. Setting the combo's index does not come back, as activated is not
  // sent for it.
  if (list_->currentRow() != index) list_->setCurrentRow(index);
  if (combo_->currentIndex() != index) combo_->setCurrentIndex(index);
  if (FramedView* view = MainFrame() ? MainFrame()->ActiveView() : nullptr; view && view->Type() == kCircuitView) {
    view->OnModeCommand(kModeComponent);
  }
}

void CComponentPalette::ShowPrompt(bool overControls) {
  if (MainStatusBar == nullptr || !Prefs().statusBar) return;
  // Reads the visible control. Over the controls the text is the selected component's name, or
  // empty without a selection; over the bar itself it is the general prompt with the palette's
  // caption.
  const int index = listForm_ ? list_->currentRow() : combo_->currentIndex();
  QString text;
  if (index >= 0 && index < static_cast<int>(components_.size())) {
    text = QString::fromStdString(ComponentDisplayName(components_[static_cast<std::size_t>(index)]));
  }
  if (!overControls) {
    const std::string_view prompt = CommandString(kPalettePromptString);
    text = QString::fromUtf8(prompt.data(), static_cast<qsizetype>(prompt.size())) + " " + windowTitle();
  }
  MainStatusBar->SetText(text);
}

bool CComponentPalette::event(QEvent* event) {
  if (event->type() == QEvent::MouseMove) ShowPrompt(false);
  return QToolBar::event(event);
}

bool CComponentPalette::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) ShowPrompt(true);
  return QToolBar::eventFilter(watched, event);
}

void CComponentPalette::Suspend(int slot) {
  // A palette that is already hidden leaves its slot unmarked, so Restore() will not bring it up.
  if (isHidden()) return;
  // A docked palette keeps its place and is only greyed.
  if (isFloating()) hide();
  list_->setEnabled(false);
  combo_->setEnabled(false);
  suspended_[static_cast<std::size_t>(slot)] = true;
}

void CComponentPalette::Restore(int slot) {
  if (!suspended_[static_cast<std::size_t>(slot)]) return;
  suspended_[static_cast<std::size_t>(slot)] = false;
  list_->setEnabled(true);
  combo_->setEnabled(true);
  // The user may have switched the palette off meanwhile, so it reappears only if still wanted.
  if (isFloating() && shownFlag) show();
}
