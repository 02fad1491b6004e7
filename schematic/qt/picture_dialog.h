#pragma once
// The picture dialog's window (18800): the file name with its Browse button,
// the frame colour grid, the width combo and the fill colour grid, bound to
// CPictureDlg.

#include "platform/color_grid.h"
#include "platform/dialog_base.h"
#include "schematic/picture_dialog_rules.h"

class QComboBox;
class QLineEdit;

class CPictureDlgWindow : public CDialog2 {
 public:
  CPictureDlgWindow(CPictureDlg& rules, QWidget* parent);

 protected:
  void OnOK() override;
  void OnCommand(int id) override;

 private:
  CPictureDlg& rules_;
  ColorArrayItems colourItems_{&rules_.colour};
  ColorArrayItems fillItems_{&rules_.fillColour};
  QLineEdit* file_;
  QComboBox* width_;
};
