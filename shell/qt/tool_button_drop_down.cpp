#include "shell/qt/tool_button_drop_down.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <map>

namespace {

std::map<int, ToolButtonDropDown>& DropDowns() {
  static std::map<int, ToolButtonDropDown> dropDowns;
  return dropDowns;
}

// Takes the presses on the arrow before the button would open its (empty)
// menu.
class ArrowPress : public QObject {
 public:
  ArrowPress(QToolButton& button, int command) : QObject(&button), button_(button), command_(command) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &button_ || event->type() != QEvent::MouseButtonPress) return false;
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton || !OnArrow(press->position().toPoint())) return false;
    return OpenToolButtonDropDown(button_, command_);
  }

 private:
  bool OnArrow(const QPoint& at) const {
    QStyleOptionToolButton option;
    option.initFrom(&button_);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup;
    const QRect arrow =
        button_.style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, &button_);
    return arrow.contains(at);
  }

  QToolButton& button_;
  int command_;
};

}  // namespace

void SetToolButtonDropDown(int command, ToolButtonDropDown dropDown) { DropDowns()[command] = std::move(dropDown); }

void AttachToolButtonDropDown(QToolButton& button, int command) {
  if (DropDowns().count(command) == 0) return;
  // The arrow shows only for a button with a menu; this one never opens.
  button.setMenu(new QMenu(&button));
  button.setPopupMode(QToolButton::MenuButtonPopup);
  button.setFixedWidth(button.width() + button.style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, &button));
  button.installEventFilter(new ArrowPress(button, command));
}

bool OpenToolButtonDropDown(QToolButton& button, int command) {
  const auto found = DropDowns().find(command);
  if (found == DropDowns().end()) return false;
  found->second(button);
  return true;
}
