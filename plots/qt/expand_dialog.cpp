/*
 * Puts a plain-text edit into a dialog with OK and Cancel and hands the result back as an
 * optional.
 */
#include "plots/qt/expand_dialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/control_id.h"

CExpandDialog::CExpandDialog(const QString& caption, const QString& text, const QFont& font, QWidget* parent)
    : CDialog2(kTemplateId, nullptr, parent) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  edit_ = WithControlId(new QPlainTextEdit(text), kEditId);
  edit_->setFont(font);
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(edit_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // Enter belongs to the edit: the buttons are not default ones.
  buttons->addWidget(MakeButton(kIdOk, QStringLiteral("OK")));
  buttons->addWidget(MakeButton(kIdCancel, QStringLiteral("Cancel")));
  layout->addLayout(buttons);
}

QString CExpandDialog::Text() const { return edit_->toPlainText(); }

std::optional<QString> ExpandText(const QString& caption, const QString& text, const QFont& font, QWidget* parent) {
  CExpandDialog dialog(caption, text, font, parent);
  // Cancel gives nullopt, while OK on an emptied edit gives an empty string, so a caller can tell
  // "leave it" from "clear it". The text is read while the dialog, which owns the edit, still
  // exists.
  if (dialog.DoModal() != kIdOk) return std::nullopt;
  return dialog.Text();
}
