#pragma once
// The Go to Flag dialog (template 17318, "Go to Flag"): a sorted list of the
// circuit's flags; OK gives the chosen one, null when none is chosen.

#include "platform/dialog_base.h"

class CCirDraw;
class GridText;
class QListWidget;

class CGoToFlagDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 17318;
  static constexpr int kListId = 17319;
  CGoToFlagDialog(CCirDraw& view, QWidget* parent);
  GridText* Chosen() const { return chosen_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;

 private:
  CCirDraw& view_;
  QListWidget* list_;
  GridText* chosen_ = nullptr;
};

// Runs the dialog and shows the chosen flag in the active pane.
void RunGoToFlag(CCirDraw& view, QWidget* parent);
