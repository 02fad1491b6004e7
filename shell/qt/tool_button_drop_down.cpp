/*
 * Keeps one program-wide map from command to handler and press area, and lets tool buttons consult
 * it on a left press. SetToolButtonDropDown has to run before AttachToolButtonDropDown for a
 * command, since attaching leaves a button plain when it finds no entry. An attached button
 * carries an event filter that hands presses to OpenToolButtonDropDown, which looks the handler up
 * afresh.
 */
#include "shell/qt/tool_button_drop_down.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <map>

namespace {

struct DropDown {
  ToolButtonDropDown open;
  DropDownPress press = DropDownPress::kArrow;
};

std::map<int, DropDown>& DropDowns() {
  static std::map<int, DropDown> dropDowns;
  return dropDowns;
}

// Takes the presses on the arrow (or on the whole button) before the button
// would open its (empty) menu or send its command.
class ArrowPress : public QObject {
 public:
  ArrowPress(QToolButton& button, int command, DropDownPress where)
      : QObject(&button), button_(button), command_(command), where_(where) {}

 protected:
  // Returning true swallows the press, so the button neither goes down nor sends its command;
  // false lets it act as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &button_ || event->type() != QEvent::MouseButtonPress) return false;
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton) return false;
    if (where_ == DropDownPress::kArrow && !OnArrow(press->position().toPoint())) return false;
    return OpenToolButtonDropDown(button_, command_);
  }

 private:
  bool OnArrow(const QPoint& at) const {
    QStyleOptionToolButton option;
    // initFrom fills in only general widget state such as the rectangle, so the arrow part and
    // popup feature are set by hand.
    option.initFrom(&button_);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup;
    const QRect arrow =
        button_.style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, &button_);
    return arrow.contains(at);
  }

  QToolButton& button_;
  int command_;
  DropDownPress where_;
};

}  // namespace

void SetToolButtonDropDown(int command, ToolButtonDropDown dropDown, DropDownPress press) {
  // Registering a command again replaces the handler for attached buttons too, but their filters
  // keep the press area copied when they were attached.
  DropDowns()[command] = {std::move(dropDown), press};
}

void AttachToolButtonDropDown(QToolButton& button, int command) {
  const auto found = DropDowns().find(command);
  if (found == DropDowns().end()) return;
  // The arrow shows only for a button with a menu; this one never opens.
  button.setMenu(new QMenu(&button));
  button.setPopupMode(QToolButton::MenuButtonPopup);
  // Grows from the present width, so the caller sets the button's size first: 23 with a 12 pixel
  // indicator becomes 35.
  button.setFixedWidth(button.width() + button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, &button));
  button.installEventFilter(new ArrowPress(button, command, found->second.press));
}

bool OpenToolButtonDropDown(QToolButton& button, int command) {
  const auto found = DropDowns().find(command);
  if (found == DropDowns().end()) return false;
  found->second.open(button);
  return true;
}
