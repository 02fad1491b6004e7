/*
 * Builds a window's bar of command buttons, keeps their states current and places them by hand,
 * without a Qt layout. When CopyButtons returns true, items_ and widgets_ run in step, one widget
 * for each item at the same index, and the other methods rely on that pairing. LayOut has to
 * follow, as it gives the buttons their positions and the bar its depth. A command table has to be
 * set before CopyButtons, which decides from it which buttons can be checked; states and clicks
 * then go to that table instead of the program's router.
 */
#include "shell/qt/window_tool_bar.h"

#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>

#include "core/option_bits.h"
#include "platform/status_bar.h"
#include "platform/tool_glyphs.h"
#include "shell/command_router.h"
#include "shell/preference_values.h"
#include "shell/qt/tool_button_drop_down.h"
#include "shell/shell_flags.h"

namespace {

constexpr int kButtonWidth = 23;
constexpr int kButtonHeight = 22;
constexpr int kSeparatorWidth = 5;
constexpr int kBorder = 3;
constexpr int kOptionToolBarLocked = 0x200;

struct CheckRange {
  int first, last;
};
// The mode and display commands show as pressed buttons.
constexpr CheckRange kCheckRanges[] = {{17561, 17586}, {18400, 18407}, {18670, 18678}};

// Both ends of a range count: 17586 is a mode, 17587 is not.
bool ChecksLikeAMode(int command) {
  for (const CheckRange& range : kCheckRanges) {
    if (command >= range.first && command <= range.last) return true;
  }
  return false;
}

// Shows its command's prompt in the status bar when the mouse enters, then passes the event on so
// that the auto-raise look still works.
class BarButton : public QToolButton {
 public:
  explicit BarButton(int command, QWidget* parent) : QToolButton(parent), command_(command) {}

 protected:
  void enterEvent(QEnterEvent* event) override {
    if (MainStatusBar != nullptr && Prefs().statusBar) MainStatusBar->ShowPrompt(command_);
    QToolButton::enterEvent(event);
  }

 private:
  int command_;
};

}  // namespace

CToolBar2::CToolBar2(QWidget* parent) : QWidget(parent) { setProperty("qvId", kBarId); }

bool CToolBar2::CopyButtons(std::span<const ToolBarButton> list) {
  // The old buttons are destroyed here, so a pointer got earlier from Button() must not be kept
  // across this call.
  for (QWidget* widget : widgets_) delete widget;
  widgets_.clear();
  items_ = WindowBarItems(list);
  if (BatchMode != 0 || !HasShownButton(items_)) {
    hide();
    return false;
  }
  for (const BarItem& item : items_) {
    if (item.command == 0) {
      auto* spacer = new QWidget(this);
      spacer->setFixedSize(kSeparatorWidth, kSeparatorWidth);
      widgets_.push_back(spacer);
      continue;
    }
    auto* button = new BarButton(item.command, this);
    // The click handler captures this copy, since item refers into items_, which the next
    // CopyButtons replaces.
    const int command = item.command;
    button->setProperty("qvId", command);
    button->setAutoRaise(true);
    button->setIcon(ButtonIcon(item.row));
    button->setIconSize(QSize(kGlyphWidth, kGlyphHeight));
    // Has to come before AttachToolButtonDropDown, which adds the arrow to the width set here.
    button->setFixedSize(kButtonWidth, kButtonHeight);
    button->setToolTip(QString::fromStdString(ButtonTipText(command)));
    const CommandRow* local = table_ != nullptr ? table_->Find(command) : nullptr;
    // With a table, a button can be checked when its row has a check rule; without one, its
    // command number decides.
    button->setCheckable(table_ != nullptr ? local != nullptr && local->checked : ChecksLikeAMode(command));
    if (table_ == nullptr) AttachToolButtonDropDown(*button, command);
    connect(button, &QToolButton::clicked, this, [this, command] { Dispatch(command); });
    widgets_.push_back(button);
  }
  // Qt does not show children added to a parent that is already visible, so each one is shown or
  // hidden explicitly.
  for (std::size_t i = 0; i < items_.size(); ++i) widgets_[i]->setVisible(items_[i].shown);
  show();
  return true;
}

void CToolBar2::SetTop(bool top) {
  // Only the side is noted here. The buttons stay where they are until the owner, told through
  // onMoved, calls LayOut.
  positionTop_ = top;
  if (onMoved) onMoved();
}

std::vector<int> CToolBar2::ShownCommands() const {
  std::vector<int> commands;
  for (const BarItem& item : items_) {
    if (item.command != 0 && item.shown) commands.push_back(item.command);
  }
  return commands;
}

QToolButton* CToolBar2::Button(int command) const {
  // Hidden buttons are found too. The command must not be 0, which marks separators, whose widgets
  // are plain spacers and not tool buttons.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].command == command) return static_cast<QToolButton*>(widgets_[i]);
  }
  return nullptr;
}

void CToolBar2::UpdateCommandStates() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].command == 0 || !items_[i].shown) continue;
    auto* button = static_cast<QToolButton*>(widgets_[i]);
    button->setEnabled(Enabled(items_[i].command));
    // Only checkable buttons have a pressed state to bring up to date.
    if (button->isCheckable()) button->setChecked(Checked(items_[i].command));
  }
}

bool CToolBar2::Enabled(int command) const {
  return table_ != nullptr ? table_->IsEnabled(command) : Commands().IsEnabled(command);
}

bool CToolBar2::Checked(int command) const {
  if (table_ == nullptr) return Commands().IsChecked(command);
  const CommandRow* row = table_->Find(command);
  return row != nullptr && row->checked && row->checked(command);
}

void CToolBar2::Dispatch(int command) const {
  if (table_ == nullptr) {
    Commands().Dispatch(command, CommandSource::kButton);
    return;
  }
  // The enable rule is asked again at the click, since the button's look dates from the last
  // UpdateCommandStates.
  if (const CommandRow* row = table_->Find(command); row != nullptr && row->handler && table_->IsEnabled(command))
    row->handler(command);
}

// Top: left to right, a new row when the width is used up. Left: top to
// bottom in the columns the height needs.
void CToolBar2::LayOut(QSize client) {
  int shown = 0;
  int widest = kButtonWidth;  // a button with a drop-down arrow is wider
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i].shown || items_[i].command == 0) continue;
    ++shown;
    // One wide button widens every column, so that its arrow does not run into the next one.
    widest = std::max(widest, widgets_[i]->width());
  }
  const int columns = positionTop_ ? 0 : LeftBarColumns(shown, widest, kButtonHeight, client.width(), client.height());
  // Rounded up, so the last column may be shorter: 17 buttons in 3 columns give (17 + 2) / 3 = 6,
  // placed as 6, 6 and 5.
  const int perColumn = columns > 0 ? (shown + columns - 1) / columns : 0;
  // A column has no separators.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Set afresh on each call, so separators hidden at the left come back when the bar returns to
    // the top.
    widgets_[i]->setVisible(items_[i].shown && (positionTop_ || items_[i].command != 0));
  }
  int x = kBorder, y = kBorder, inColumn = 0, extent = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Asks whether the widget would show if the bar did, so the layout also works while the bar
    // itself is hidden.
    if (!widgets_[i]->isVisibleTo(this)) continue;
    QWidget* widget = widgets_[i];
    const bool separator = items_[i].command == 0;
    if (positionTop_) {
      const int width = separator ? kSeparatorWidth : widget->width();
      // With a client width of 60 the limit is 57: two buttons of 23 end at 49, and the third
      // would end at 72, so it starts a row at x 3, y 25. The second test keeps a button wider
      // than the window from leaving an empty row before it.
      if (x + width > client.width() - kBorder && x > kBorder) {
        x = kBorder;
        y += kButtonHeight;
      }
      widget->move(x, y);
      x += width;
      extent = y + kButtonHeight;
      continue;
    }
    if (inColumn == perColumn) {
      inColumn = 0;
      y = kBorder;
      x += widest;
    }
    widget->move(x, y);
    y += kButtonHeight;
    ++inColumn;
    extent = x + widest;
  }
  // Only the bar's depth is fixed: its length follows the window, so that
  // the window (and the view beside the bar) can become narrower or
  // shorter than the bar last was.
  if (positionTop_) {
    setMinimumSize(0, extent + kBorder);
    setMaximumSize(QWIDGETSIZE_MAX, extent + kBorder);
  } else {
    setMinimumSize(extent + kBorder, 0);
    setMaximumSize(extent + kBorder, QWIDGETSIZE_MAX);
  }
}

// Between the buttons (not on one) the bar moves to the other side, unless
// the options lock it.
void CToolBar2::mouseDoubleClickEvent(QMouseEvent* event) {
  if (OptionBits & kOptionToolBarLocked) return;
  // On a gap or a spacer the cast below gives null, and both count as between the buttons.
  QWidget* under = childAt(event->position().toPoint());
  if (qobject_cast<QToolButton*>(under) != nullptr) return;
  SetTop(!positionTop_);
}
