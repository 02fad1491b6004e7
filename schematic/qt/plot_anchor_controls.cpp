/*
 * Shows a TextAnchorChoice in two radio buttons and a curve list, and writes the user's choices
 * back to it. Bind connects the record, and until then Show does nothing. A radio click changes
 * the record, refreshes all three controls through Show and then calls the owner; a pick in the
 * list stores just its index.
 */
#include "schematic/qt/plot_anchor_controls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QRadioButton>

#include "platform/control_id.h"

PlotAnchorControls::PlotAnchorControls(QWidget& parent, int listId)
    : row_(new QHBoxLayout),
      absolute_(WithControlId(new QRadioButton(QCoreApplication::translate("Quarvel", "Absolute"), &parent), kTextAbsolute)),
      relative_(WithControlId(new QRadioButton(QCoreApplication::translate("Quarvel", "Relative"), &parent), kTextRelative)),
      curves_(WithControlId(new QComboBox(&parent), listId)) {
  row_->addWidget(absolute_);
  row_->addWidget(relative_);
  row_->addWidget(curves_, 1);
}

void PlotAnchorControls::Bind(TextAnchorChoice& choice, const PlotObjectFrame& frame, std::function<void()> changed) {
  // The record and the frame are kept by address, and the handlers capture this object, so all
  // three must stay in place while the buttons can be clicked.
  choice_ = &choice;
  // Taken once here: every later click on Relative passes the state at binding, not the current
  // one.
  const bool wasAbsolute = !choice.relative;
  // The clicked and activated signals come from the user and not from the setters in Show, so
  // refreshing does not call these handlers again.
  QObject::connect(absolute_, &QRadioButton::clicked, absolute_, [this, changed] {
    ChooseAbsolute(*choice_);
    Show();
    changed();
  });
  QObject::connect(relative_, &QRadioButton::clicked, relative_, [this, &frame, wasAbsolute, changed] {
    ChooseRelative(frame, *choice_, wasAbsolute);
    Show();
    changed();
  });
  QObject::connect(curves_, &QComboBox::activated, curves_, [this, changed](int index) {
    choice_->selection = index;
    changed();
  });
  Show();
}

void PlotAnchorControls::Show() {
  if (choice_ == nullptr) return;
  absolute_->setChecked(!choice_->relative);
  relative_->setChecked(choice_->relative);
  absolute_->setEnabled(choice_->radiosEnabled);
  relative_->setEnabled(choice_->radiosEnabled);
  curves_->clear();
  for (const auto& [name, curve] : choice_->curves) curves_->addItem(QString::fromStdString(name), curve);
  curves_->setCurrentIndex(choice_->selection);
  curves_->setEnabled(choice_->listEnabled);
}
