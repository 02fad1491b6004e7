#pragma once
// The common base of the Go To sheets: a property sheet without Apply whose
// buttons read "Left", "Right" and "Close"; each Left or Right press moves
// that cursor and the sheet stays open. The first sheet of a kind opens
// with its top-right corner at the main window's, below the menu bar; later
// ones where the last one was left. While it has the keyboard the plot
// keys of the view behind it (tags, measures, F6, Ctrl+Home) still act on
// the plot.

#include "platform/property_sheet.h"

class QPushButton;

class CCursorSheet : public CPropertySheet2 {
 public:
  // Left; Right is the sheet's OK button and Close its Cancel button, so
  // that Enter and Esc reach them as they reach OK and Cancel.
  static constexpr int kLeftButton = 105;

  CCursorSheet(const QString& caption, RememberedPosition* position, QWidget* parent);
  ~CCursorSheet() override;

 protected:
  // Unless the position was remembered, the top-right corner at the main
  // window's, lowered by its menu bar.
  void PlaceWindow(const RememberedPosition& position);
  // OK reads Right, Cancel Close, and Left stands before Right.
  void CreateCursorButtons();
  QPushButton* LeftButton() const;
  QPushButton* RightButton() const;
  // A key of the plot-key table, typed anywhere in the sheet, goes to the
  // view first.
  bool eventFilter(QObject* watched, QEvent* event) override;
};
