/*
 * Gives two kinds of edit their right click: one takes the focus and reports its control id, the
 * other opens a menu made by a shared builder.
 */
#include "platform/edit_box.h"

#include <QMouseEvent>

#include "platform/control_id.h"

namespace {

ExpressionMenuBuilder& Builder() {
  static ExpressionMenuBuilder builder;
  return builder;
}

}  // namespace

void SelectAllText(QLineEdit& edit) { edit.selectAll(); }

void CNotifyEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    setFocus();
    if (rightClicked) rightClicked(ControlId(this));
  }
  CEditBox::mousePressEvent(event);
}

void SetExpressionMenuBuilder(ExpressionMenuBuilder builder) { Builder() = std::move(builder); }

void CMenuEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) return CEditBox::mousePressEvent(event);
  setFocus();
  // The menu is built once per edit and kept, so a builder installed later affects only edits
  // without one.
  if (!menu_ && Builder()) menu_ = Builder()(*this);
  if (menu_) menu_->exec(event->globalPosition().toPoint());
}
