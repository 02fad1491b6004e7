#pragma once
// Combo boxes whose entries are drawn samples of line styles (solid, "Dash",
// "Dot", "DashDot", "DashDotDot"), fill patterns (solid, then the six
// hatches) or line ends (none, filled arrow, open arrow); the item data of an
// entry is its code.

#include <QComboBox>

#include "shell/font_page_rules.h"

class CStyleCombo : public QComboBox {
 public:
  explicit CStyleCombo(StyleComboKind kind);
  StyleComboKind Kind() const { return kind_; }
  // Fills the entries and selects the one of the code (the first when there
  // is none).
  void FillLineStyles(int selection);
  void FillPatterns(int code);
  void FillArrowStyles(int selection);
  // The code of the selection, -1 for none.
  int GetSelCode() const;

 protected:
  // The selection field shows the selected entry's sample.
  void paintEvent(QPaintEvent* event) override;

 private:
  void Fill(int code);
  StyleComboKind kind_;
};
