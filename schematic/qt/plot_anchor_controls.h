#pragma once
// The anchor controls of a graphic object on a plot: the "Absolute" (201)
// and "Relative" (202) buttons and the list of the plot area's curves, bound
// to a TextAnchorChoice. The text sheet and the object dialog share them.

#include <QHBoxLayout>
#include <functional>

#include "plots/plot_text_anchor.h"

class QComboBox;
class QRadioButton;
class QWidget;

class PlotAnchorControls {
 public:
  // The controls in a row of the parent; the list takes the id.
  PlotAnchorControls(QWidget& parent, int listId);
  QHBoxLayout* Row() const { return row_; }
  // Every choice made goes into the record and is announced.
  void Bind(TextAnchorChoice& choice, const PlotObjectFrame& frame, std::function<void()> changed);
  void Show();

 private:
  QHBoxLayout* row_;
  QRadioButton* absolute_;
  QRadioButton* relative_;
  QComboBox* curves_;
  TextAnchorChoice* choice_ = nullptr;
};
