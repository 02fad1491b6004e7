#include "plots/qt/go_to_sheet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/message_reporter.h"
#include "platform/control_id.h"
#include "plots/go_to_cursor.h"

namespace {

constexpr int kValuePage = 17182;
constexpr int kValueEdit = 10;

// Where the last Go To sheet was left, while the program runs.
RememberedPosition goToPosition;

QString CaptionOf(int command) {
  return command == kGoToX ? QCoreApplication::translate("CGoToSheet", "Go to X")
                           : QCoreApplication::translate("CGoToSheet", "Go to Y");
}

}  // namespace

CGoToValuePage::CGoToValuePage() : CPropertyPage2(kValuePage, tr("Value")) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Value")));
  edit_ = WithControlId(new QLineEdit, kValueEdit);
  edit_->setMaxLength(19);
  layout->addWidget(edit_);
  layout->addStretch();
}

CGoToSheet::CGoToSheet(PlotCursors& cursors, int command, QWidget* parent)
    : CPropertySheet2(CaptionOf(command), &goToPosition, parent), cursors_(cursors), command_(command) {
  AddPage(page_);
  HideApply();
  page_.SetText(QString::fromStdString(RememberedGoToText(command_)));
  // OK becomes Right and Cancel Close, with Left before them.
  auto* right = qobject_cast<QPushButton*>(FindControl(this, kIdOk));
  auto* close = qobject_cast<QPushButton*>(FindControl(this, kIdCancel));
  if (right == nullptr || close == nullptr) return;
  right->setText(tr("Right"));
  close->setText(tr("Close"));
  if (QWidget* help = FindControl(this, kIdHelp)) help->hide();
  QPushButton* left = MakeButton(kLeftButton, tr("Left"));
  if (auto* row = qobject_cast<QHBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout()))
    row->insertWidget(row->indexOf(right), left);
}

void CGoToSheet::OnInitDialog() {
  CPropertySheet2::OnInitDialog();
  if (goToPosition.x == -1 || goToPosition.y == -1) PlaceBelowMenuBar();
  page_.FocusValue();
}

void CGoToSheet::PlaceBelowMenuBar() {
  auto* main = qobject_cast<QMainWindow*>(parentWidget() != nullptr ? parentWidget()->window() : nullptr);
  if (main == nullptr) return;
  const QRect client = main->geometry();
  const int menuHeight = main->menuBar() != nullptr ? main->menuBar()->height() : 0;
  const int frameWidth = frameGeometry().width();
  move(client.right() + 1 - frameWidth, client.top() + menuHeight);
}

void CGoToSheet::OnCommand(int id) {
  if (id == kIdOk) return MoveCursor(1);
  if (id == kLeftButton) return MoveCursor(0);
  CPropertySheet2::OnCommand(id);
}

void CGoToSheet::MoveCursor(int cursor) {
  switch (GoToValue(cursors_, command_, page_.Text().toStdString(), cursor)) {
    case GoToResult::kIllegalState: ReportMessage("%EError Illegal state."); return;
    case GoToResult::kNotReached: QApplication::beep(); return;
    default: return;
  }
}

void CGoToSheet::OnOK() { OnCancel(); }

void CGoToSheet::OnCancel() {
  RememberedGoToText(command_) = page_.Text().toStdString();
  CPropertySheet2::OnCancel();
}
