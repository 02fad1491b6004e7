#include "schematic/qt/in_place_edit_widget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>

#include "platform/control_id.h"
#include "schematic/cir_clipboard.h"
#include "schematic/text_editor.h"
#include "platform/qt_font.h"
#include "platform/qt_slot_pens.h"
#include "shell/color_table.h"

namespace {

constexpr int kEditControlId = 10;

// The key numbers the rules know: Enter, Escape, End, Home and the arrows.
int KeyNumber(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return kEditKeyEnter;
    case Qt::Key_Escape: return kEditKeyEscape;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: return event.key() & 0xFFFF;
  }
}

QRect ToQRect(const Rect& rect) { return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

}  // namespace

InPlaceEditBox::InPlaceEditBox(CInPlaceEdit& edit, QWidget* parent) : QLineEdit(parent), edit_(edit) {
  WithControlId(this, kEditControlId);
  setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(text); padding: 0px; }"));
  // While the edit runs, text the clipboard gets comes from the box (its keys,
  // its menu or the Edit menu): the program's own, which a later Paste on the
  // drawing does not turn into grid texts.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
    if (edit_.Active()) NoteClipboardText(QGuiApplication::clipboard()->text().toStdString());
  });
}

// A menu opening over the box leaves the edit running: its Edit commands act
// on the box's text.
void InPlaceEditBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() != Qt::PopupFocusReason) edit_.Commit();
}

void InPlaceEditBox::keyPressEvent(QKeyEvent* event) {
  const int key = KeyNumber(*event);
  if (key != kEditKeyEnter && key != kEditKeyEscape) QLineEdit::keyPressEvent(event);
  edit_.OnKeyDown(key);
}

void InPlaceEditBox::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  if (edit_.Active()) edit_.OnKeyUp(KeyNumber(*event));
}

void InPlaceEditHost::Create(const Rect& client, const FontSpec& font, int textSlot, int backgroundSlot,
                             const std::string& text) {
  Destroy();
  box_ = new InPlaceEditBox(edit_, parent_);
  QFont qfont;
  CreateFontFromSpec(qfont, font, 0);
  box_->setFont(qfont);
  QPalette palette = box_->palette();
  palette.setColor(QPalette::Text, ToQColor(ColorTable::Slot(textSlot).rgb));
  palette.setColor(QPalette::Base, ToQColor(ColorTable::Slot(backgroundSlot).rgb));
  box_->setPalette(palette);
  box_->setText(QString::fromStdString(text));
  box_->setGeometry(ToQRect(client));
  box_->show();
  box_->setFocus();
}

std::string InPlaceEditHost::Text() const { return box_ ? box_->text().toStdString() : std::string(); }

// The box goes once its own events are done: a commit runs inside them.
void InPlaceEditHost::Destroy() {
  if (!box_) return;
  InPlaceEditBox* box = box_;
  box_ = nullptr;
  box->hide();
  box->deleteLater();
  if (parent_) parent_->setFocus();
}

int InPlaceEditHost::ClientWidth() const { return box_ ? box_->contentsRect().width() : 0; }

void InPlaceEditHost::Move(const Rect& client) {
  if (!box_) return;
  box_->setGeometry(ToQRect(client));
  box_->update();
}

void InPlaceEditHost::EditCommand(int command) {
  if (!box_) return;
  switch (command) {
    case kCmdEditCut: box_->cut(); break;
    case kCmdEditCopy: box_->copy(); break;
    case kCmdEditPaste: box_->paste(); break;
    case kCmdEditClear: box_->del(); break;
    case kCmdSelectAll:
      box_->selectAll();
      box_->setFocus();
      break;
    default: break;
  }
}
