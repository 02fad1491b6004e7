#pragma once
// The Go to X and Go to Y sheets: a value page and the buttons "Left",
// "Right" and "Close". Left and Right each step that cursor of the selected
// curve to the next place where the curve reaches the value; the sheet stays
// open for the next press. The first sheet opens with its top-right corner
// at the main window's, below the menu bar; later ones where the last one
// was left. The typed value is there again in the next sheet.

#include <QLineEdit>

#include "platform/property_sheet.h"
#include "plots/plot_cursors.h"

class CGoToValuePage : public CPropertyPage2 {
 public:
  CGoToValuePage();
  QString Text() const { return edit_->text(); }
  void SetText(const QString& text) { edit_->setText(text); }
  // The value is typed at once.
  void FocusValue() { edit_->setFocus(); }

 private:
  QLineEdit* edit_;
};

class CGoToSheet : public CPropertySheet2 {
 public:
  // Left; Right is the sheet's OK button, Close its Cancel button.
  static constexpr int kLeftButton = 105;

  // command: Go to X (17182) or Go to Y (17183).
  CGoToSheet(PlotCursors& cursors, int command, QWidget* parent);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
  // Enter closes the sheet as Close does.
  void OnOK() override;
  void OnCancel() override;

 private:
  void PlaceBelowMenuBar();
  void MoveCursor(int cursor);

  PlotCursors& cursors_;
  int command_;
  CGoToValuePage page_;
};
