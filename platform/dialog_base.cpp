/*
 * Carries a dialog from its first show to its end. showEvent calls OnInitDialog once, which enters
 * the dialog in CurrentDialog and places it. Buttons made here send their ids through OnCommand,
 * where OK and Cancel join the route of Enter, Esc and the close box in OnOK and OnCancel. Unless
 * a derived class changes those, EndDialog saves the position and then ends the run. A modeless
 * dialog leaves through DestroyModeless instead.
 */
#include "platform/dialog_base.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "core/format_text.h"
#include "core/parse_value.h"
#include "platform/control_id.h"
#include "shell/frame_state.h"

namespace {

constexpr int kMaxFieldText = 100;

QScreen* ScreenOf(const QWidget& window) {
  return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

}  // namespace

void RestoreWindowPosition(QWidget& window, RememberedPosition* position) {
  const QRect screen = ScreenOf(window)->geometry();
  if (const auto point = RestoredPosition(position, screen.width(), screen.height())) {
    window.move(point->x, point->y);
    return;
  }
  const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  const QRect around = owner && owner->isVisible() ? owner->frameGeometry() : ScreenOf(window)->availableGeometry();
  const QSize size = window.frameGeometry().size();
  // With the surrounding area centred at (500, 400), a 300 by 200 window gets its corner at (350,
  // 300).
  window.move(around.center() - QPoint(size.width() / 2, size.height() / 2));
}

CDialog2::CDialog2(int templateId, RememberedPosition* position, QWidget* parent)
    : QDialog(parent), templateId_(templateId), position_(position) {}

CDialog2::~CDialog2() {
  // The globals are plain pointers, so a dialog destroyed in some other way, for instance together
  // with its parent, must take itself out or they would dangle. The comparison leaves another
  // dialog's entry alone.
  if (CurrentDialog == this) CurrentDialog = nullptr;
  if (ModelessToolDialog == this) ModelessToolDialog = nullptr;
}

int CDialog2::DoModal() {
  const ModalDialogScope counted;
  const int result = exec();
  CurrentDialog = nullptr;
  return result;
}

void CDialog2::EndDialog(int result) {
  SavePosition();
  done(result);
}

void CDialog2::DestroyModeless() {
  SavePosition();
  hide();
  // Deletion waits for the event loop, so a button of this dialog can call this from its own
  // click. The pointers are cleared here at once, not only in the later destructor.
  deleteLater();
  if (ModelessToolDialog == this) ModelessToolDialog = nullptr;
  if (CurrentDialog == this) CurrentDialog = nullptr;
  if (QWidget* owner = parentWidget()) {
    owner->window()->raise();
    owner->window()->activateWindow();
  }
}

void CDialog2::SavePosition() { ::SavePosition(position_, {pos().x(), pos().y()}); }

QPushButton* CDialog2::MakeButton(int id, const QString& text) {
  auto* button = WithControlId(new QPushButton(text, this), id);
  // Qt makes push buttons in a dialog auto-default, and a focused one would then take Enter away
  // from OK.
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
  return button;
}

void CDialog2::AddOkCancelHelp(QBoxLayout& row) {
  QPushButton* ok = MakeButton(kIdOk, tr("OK"));
  ok->setDefault(true);
  row.addWidget(ok);
  row.addWidget(MakeButton(kIdCancel, tr("Cancel")));
  row.addWidget(MakeButton(kIdHelp, tr("Help")));
}

void CDialog2::OnCommand(int id) {
  if (id == kIdOk) OnOK();
  if (id == kIdCancel) OnCancel();
  if (id == kIdHelp) OnHelp();
}

void CDialog2::OnInitDialog() {
  CurrentDialog = this;
  RestoreWindowPosition(*this, position_);
}

void CDialog2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog that is hidden and shown again gets another show event; the flag keeps it from being
  // set up and moved a second time.
  if (initialised_) return;
  initialised_ = true;
  OnInitDialog();
}

QString CDialog2::ItemText(int id) const {
  const QWidget* control = FindControl(this, id);
  if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(control)) return text->toPlainText();
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  return {};
}

void CDialog2::SetItemText(int id, const QString& text) {
  QWidget* control = FindControl(this, id);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(text);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->setPlainText(text);
  if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
  if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setText(text);
  // A combo box that is not editable keeps its current choice.
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) combo->setEditText(text);
}

void CDialog2::SetItemDouble(int id, double value) {
  SetItemText(id, QString::fromStdString(FormatText("%.8g", value)));
}

double CDialog2::GetItemValue(int id, int& error) const {
  error = 0;
  // Text beyond the first 100 characters is dropped before parsing.
  return ParseValueOrExpression(ItemText(id).left(kMaxFieldText).toStdString(), error);
}

void CDialog2::GetItemDoubleInRange(double& target, int id, double min, double max) {
  SetItemText(id, QString::fromStdString(TakeDoubleInRange(target, ItemText(id).toStdString(), min, max)));
}

void CDialog2::GetItemIntInRange(int& target, int id, int min, int max) {
  SetItemText(id, QString::fromStdString(TakeIntInRange(target, ItemText(id).toStdString(), min, max)));
}
