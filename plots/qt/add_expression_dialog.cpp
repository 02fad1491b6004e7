/*
 * Builds the small dialog around a single line edit and returns what was typed.
 * RunAddExpressionDialog creates it, runs it modally and reads the text while the dialog still
 * exists; the edit holds the menu sources for its whole life.
 */
#include "plots/qt/add_expression_dialog.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "plots/qt/expression_menu_popup.h"

namespace {

// The dialog base receives the address of this object, so it is static: it outlives each dialog
// and is shared by all of them.
RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

// The edit's context menu is the expression menu.
class ExpressionEdit : public QLineEdit {
 public:
  explicit ExpressionEdit(ExpressionMenuSources sources) : sources_(std::move(sources)) {}

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override { EditWithExpressionMenu(*this, sources_, event->globalPos()); }

 private:
  ExpressionMenuSources sources_;
};

}  // namespace

CAddExpressionDialog::CAddExpressionDialog(const std::string& text, ExpressionMenuSources sources, QWidget* parent)
    : CDialog2(kTemplateId, &Position(), parent) {
  setWindowTitle(tr("Add Expression"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(tr("&Y Expression:"));
  layout->addWidget(label);
  edit_ = WithControlId(new ExpressionEdit(std::move(sources)), kEditId);
  // The buddy lets the Y mnemonic of the label move the focus to the edit.
  label->setBuddy(edit_);
  edit_->setText(QString::fromStdString(text));
  edit_->setMinimumWidth(320);
  layout->addWidget(edit_);
  auto* row = new QHBoxLayout;
  row->addStretch();
  AddOkCancelHelp(*row);
  layout->addLayout(row);
  edit_->setFocus();
}

std::string CAddExpressionDialog::Text() const { return edit_->text().trimmed().toStdString(); }

std::optional<std::string> RunAddExpressionDialog(const std::string& text, ExpressionMenuSources sources,
                                                  QWidget* parent) {
  CAddExpressionDialog dialog(text, std::move(sources), parent);
  // Text trims first, so an entry of blanks alone also gives nothing.
  if (dialog.DoModal() != kIdOk || dialog.Text().empty()) return std::nullopt;
  return dialog.Text();
}
