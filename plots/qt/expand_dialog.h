#pragma once
// The expand dialog (template 3103): one long cell text of the limits window
// in a multi-line edit (10) that takes Enter and scrolls, in the cell's font;
// OK takes the whole text.

#include <QFont>
#include <QString>
#include <optional>

#include "platform/dialog_base.h"

class QPlainTextEdit;

class CExpandDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 3103;
  static constexpr int kEditId = 10;

  CExpandDialog(const QString& caption, const QString& text, const QFont& font, QWidget* parent = nullptr);
  QString Text() const;

 private:
  QPlainTextEdit* edit_ = nullptr;
};

// Runs the dialog: the text on OK, nothing on Cancel.
std::optional<QString> ExpandText(const QString& caption, const QString& text, const QFont& font, QWidget* parent);
