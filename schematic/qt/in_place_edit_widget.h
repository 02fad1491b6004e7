#pragma once
// The edit box of the in-place attribute edit: a one-line edit with a thin
// border laid over the view, in the text's scaled font and colours. Losing
// the focus commits, as Enter and Escape do.

#include <QLineEdit>
#include <QPointer>

#include "schematic/in_place_edit.h"

class InPlaceEditBox : public QLineEdit {
 public:
  InPlaceEditBox(CInPlaceEdit& edit, QWidget* parent);

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  CInPlaceEdit& edit_;
};

// The window side of CInPlaceEdit on a parent widget.
class InPlaceEditHost : public InPlaceEditWindow {
 public:
  explicit InPlaceEditHost(CInPlaceEdit& edit) : edit_(edit) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  InPlaceEditBox* Box() const { return box_; }

  void Create(const Rect& client, const FontSpec& font, int textSlot, int backgroundSlot,
              const std::string& text) override;
  bool Exists() const override { return box_ != nullptr; }
  std::string Text() const override;
  void Destroy() override;
  int ClientWidth() const override;
  void Move(const Rect& client) override;
  void EditCommand(int command) override;
  bool HasSelectedText() const override { return box_ && box_->hasSelectedText(); }

 private:
  CInPlaceEdit& edit_;
  QWidget* parent_ = nullptr;
  QPointer<InPlaceEditBox> box_;
};
