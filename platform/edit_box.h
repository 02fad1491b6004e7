#pragma once
// The program's edit controls: CEditBox, the plain edit; CNotifyEdit, which
// tells its owner of a right click (with its control id); and CMenuEdit,
// whose right click opens the expression menu of names to insert, made on
// first use by the builder the analysis windows install (without one there
// is no menu).

#include <QLineEdit>
#include <QMenu>
#include <functional>
#include <memory>

class CEditBox : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
};

// Selects the whole text and scrolls the caret into view.
void SelectAllText(QLineEdit& edit);

class CNotifyEdit : public CEditBox {
 public:
  using CEditBox::CEditBox;
  std::function<void(int controlId)> rightClicked;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// Makes the expression menu of an edit: its items insert into the edit.
using ExpressionMenuBuilder = std::function<std::unique_ptr<QMenu>(QLineEdit& edit)>;
void SetExpressionMenuBuilder(ExpressionMenuBuilder builder);

class CMenuEdit : public CEditBox {
 public:
  using CEditBox::CEditBox;
  QMenu* Menu() const { return menu_.get(); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::unique_ptr<QMenu> menu_;
};
