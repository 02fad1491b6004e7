/*
 * Edits how an animation waits and for how long. EditAnimateOptions fills the dialog from the
 * circuit's window settings and writes them back after OK. In between the dialog works on its own
 * copies, which OnOK replaces once the delay has been accepted, so a cancelled dialog leaves the
 * circuit alone.
 */
#include "plots/qt/animate_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysis/analysis_view.h"
#include "plots/animate_settings.h"
#include "platform/control_id.h"

AnimateDialog::AnimateDialog(int mode, int delay, QWidget* parent)
    : CDialog2(kTemplateId, nullptr, parent), mode_(mode), delay_(delay) {
  setWindowTitle(tr("Animate Options"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(tr("Wait"));
  auto* groupLayout = new QVBoxLayout(group);
  const QString texts[] = {tr("Don't Wait"), tr("Wait for Key"), tr("Wait for Delay")};
  for (int i = 0; i < 3; ++i) {
    // The ids run on from kNoWaitId, so button 1 gets 17362 and button 2 gets 17363; the index is
    // also the stored mode.
    modes_[i] = WithControlId(new QRadioButton(texts[i]), kNoWaitId + i);
    groupLayout->addWidget(modes_[i]);
  }
  layout->addWidget(group);
  auto* row = new QHBoxLayout;
  auto* label = WithControlId(new QLabel(tr("Delay")), kDelayLabelId);
  delayEdit_ = WithControlId(new QLineEdit(QString::fromStdString(AnimateDelayText(delay))), kDelayId);
  row->addWidget(label);
  row->addWidget(delayEdit_);
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  AddOkCancelHelp(*buttons);
  layout->addLayout(buttons);
  // A stored mode outside 0 to 2, such as 5, selects Don't Wait.
  modes_[mode >= 0 && mode <= 2 ? mode : 0]->setChecked(true);
  const auto follow = [this, label] {
    const bool delayed = modes_[2]->isChecked();
    label->setEnabled(delayed);
    delayEdit_->setEnabled(delayed);
  };
  // Sets the first state by hand: the button was checked before the connection existed, so no
  // toggle reports it.
  follow();
  connect(modes_[2], &QRadioButton::toggled, this, follow);
}

void AnimateDialog::OnOK() {
  int error = 0;
  const double seconds = GetItemValue(kDelayId, error);
  int delay = 0;
  if (error != 0 || !AnimateDelayMilliseconds(seconds, delay)) {
    QApplication::beep();
    delayEdit_->setFocus();
    delayEdit_->selectAll();
    return;
  }
  delay_ = delay;
  mode_ = modes_[2]->isChecked() ? 2 : modes_[1]->isChecked() ? 1 : 0;
  CDialog2::OnOK();
}

void EditAnimateOptions(AnalysisView& view) {
  AnalysisWindowSettings& state = view.Document().window;
  AnimateDialog dialog(state.animateWait, state.animateWaitTime);
  if (dialog.DoModal() != kIdOk) return;
  // OK without a change must not mark the circuit modified.
  if (state.animateWait == dialog.Mode() && state.animateWaitTime == dialog.Delay()) return;
  state.animateWait = dialog.Mode();
  state.animateWaitTime = dialog.Delay();
  if (view.markModified) view.markModified();
}
