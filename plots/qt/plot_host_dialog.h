#pragma once
// The modeless dialog that hosts a plot view (the thumbnail plot; the filter
// response and device characteristic plots build on it too): it opens
// beside its parent window, remembers its size in its owner's variables,
// gives commands and the focus to the view first, and closes through one
// virtual operation (OK, Cancel, the close box).

#include "platform/dialog_base.h"

class CPlotHostDialog : public CDialog2 {
 public:
  // position: the remembered position of this kind of dialog.
  CPlotHostDialog(RememberedPosition* position, QWidget* parent);
  ~CPlotHostDialog() override;

  // The view the dialog shows, filling it; the dialog takes it over.
  void SetHostedView(QWidget* view);
  QWidget* HostedView() const { return view_; }
  // The owner's variables that keep the size between openings.
  void SetSavedSize(int* width, int* height) {
    savedWidth_ = width;
    savedHeight_ = height;
  }
  // Remembers the position and size, then destroys the window.
  virtual void SaveSizeAndClose();

 protected:
  // Beside the parent, inside the work area; the view gets the focus.
  void OnInitDialog() override;
  void OnOK() override { SaveSizeAndClose(); }
  void OnCancel() override { SaveSizeAndClose(); }
  void focusInEvent(QFocusEvent* event) override;
  // A command of the dialog (its close command 23) or of its view.
  void OnCommand(int id) override;

 private:
  RememberedPosition* position_;
  QWidget* view_ = nullptr;
  int* savedWidth_ = nullptr;
  int* savedHeight_ = nullptr;
};
