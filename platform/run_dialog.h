#pragma once
// A dialog that takes the Run key (F2, key table 520), such as the stepping
// and animate dialogs: the key accepts the dialog and then, unless a run is
// already going, posts Run (16067) to the main window.

#include "platform/dialog_base.h"

class QKeyEvent;

class CRunDialog : public CDialog2 {
 public:
  static constexpr int kRunCommand = 16067;

  using CDialog2::CDialog2;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void OnRunCommand();
};
