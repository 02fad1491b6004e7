#pragma once
// The Go to X, Go to Y and Go To Branch sheets. Go to X and Go to Y have a
// value page: Left and Right each step that cursor of the selected curve to
// the next place where the curve reaches the value, and the typed value is
// there again in the next sheet. Go To Branch takes the cursor to its own X
// on the run its run page names. Both have the run page in the analysis
// window.

#include <optional>

#include <QLineEdit>

#include "plots/plot_cursors.h"
#include "plots/qt/cursor_sheet.h"
#include "plots/qt/go_to_run_page.h"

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

class CGoToSheet : public CCursorSheet {
 public:
  // command: Go to X (17182), Go to Y (17183) or Go To Branch (17194).
  CGoToSheet(PlotCursors& cursors, const AnalysisView& analysis, int command, QWidget* parent);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
  // Enter closes the sheet as Close does.
  void OnOK() override;
  void OnCancel() override;

 private:
  bool Branch() const;
  void MoveCursor(int cursor);

  PlotCursors& cursors_;
  int command_;
  CGoToValuePage value_;
  CGoToRunPage run_;
};
