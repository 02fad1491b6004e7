/*
 * Turns a property sheet into a Left, Right and Close sheet by relabelling its OK and Cancel
 * buttons and adding a third, and filters the application's events for as long as it exists. The
 * filter offers key presses inside the sheet to the plot commands before the focused control gets
 * them. CreateCursorButtons needs OK and Cancel in place and changes nothing when either is
 * missing.
 */
#include "plots/qt/cursor_sheet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include "platform/control_id.h"
#include "platform/key_strokes.h"
#include "platform/status_bar.h"
#include "shell/accelerators.h"
#include "shell/command_router.h"

CCursorSheet::CCursorSheet(const QString& caption, RememberedPosition* position, QWidget* parent)
    : CPropertySheet2(caption, position, parent) {
  HideApply();
  if (QWidget* help = FindControl(this, kIdHelp)) help->hide();
  // Key events go to the focused child, not to the sheet, so the filter sits on the application;
  // the destructor takes it off again.
  qApp->installEventFilter(this);
}

CCursorSheet::~CCursorSheet() { qApp->removeEventFilter(this); }

bool CCursorSheet::eventFilter(QObject* watched, QEvent* event) {
  auto* target = qobject_cast<QWidget*>(watched);
  if (event->type() == QEvent::KeyPress && target != nullptr && isVisible() && (target == this || isAncestorOf(target))) {
    // The view behind the modal sheet is still the router's active view.
    const int command = TranslateAccelerator(kAnalysisPlotKeys, KeyStrokeOf(*static_cast<QKeyEvent*>(event)));
    // Only a dispatch that returns true swallows the key; otherwise it goes on to the control.
    if (command != 0 && Commands().Dispatch(command, CommandSource::kKey)) return true;
  }
  // Left's id names no prompt of its own.
  if (event->type() == QEvent::Enter && target != nullptr && target == LeftButton() && PromptBar() != nullptr) {
    PromptBar()->SetText({});
    return CDialog2::eventFilter(watched, event);
  }
  return CPropertySheet2::eventFilter(watched, event);
}

void CCursorSheet::PlaceWindow(const RememberedPosition& position) {
  if (position.x != -1 && position.y != -1) return;
  auto* main = qobject_cast<QMainWindow*>(parentWidget() != nullptr ? parentWidget()->window() : nullptr);
  if (main == nullptr) return;
  const QRect frame = main->geometry();
  const int menuHeight = main->menuBar() != nullptr ? main->menuBar()->height() : 0;
  // QRect::right() is left + width - 1, hence the + 1: a main window at x 100 and 800 wide gives
  // 899 + 1, and a sheet 300 wide goes to x 600.
  move(frame.right() + 1 - frameGeometry().width(), frame.top() + menuHeight);
}

void CCursorSheet::CreateCursorButtons() {
  auto* right = qobject_cast<QPushButton*>(FindControl(this, kIdOk));
  auto* close = qobject_cast<QPushButton*>(FindControl(this, kIdCancel));
  if (right == nullptr || close == nullptr) return;
  right->setText(tr("Right"));
  close->setText(tr("Close"));
  QPushButton* left = MakeButton(kLeftButton, tr("Left"));
  left->setFont(right->font());
  // The row of buttons is expected as the last item of the sheet's layout; if it is not a
  // QHBoxLayout, Left is not placed in it.
  if (auto* row = qobject_cast<QHBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout()))
    row->insertWidget(row->indexOf(right), left);
}

QPushButton* CCursorSheet::LeftButton() const { return FindControlAs<QPushButton>(this, kLeftButton); }
QPushButton* CCursorSheet::RightButton() const { return FindControlAs<QPushButton>(this, kIdOk); }
