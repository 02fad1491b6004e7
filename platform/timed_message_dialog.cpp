/*
 * Builds a small message box and runs it inside its own constructor, until a button, a cancel or
 * the timer ends it through OnClose.
 */
#include "platform/timed_message_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/control_id.h"
#include "shell/preference_values.h"

CTimedMessageDialog::CTimedMessageDialog(QWidget* parent, int templateId, const QString& text)
    : CDialog2(templateId, nullptr, parent) {
  if (!(Prefs().warningTime > 0)) return;
  auto* layout = new QVBoxLayout(this);
  auto* label = WithControlId(new QLabel(text), kTextId);
  label->setTextFormat(Qt::PlainText);
  layout->addWidget(label);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(MakeButton(kIdOk, "OK"));
  row->addStretch();
  layout->addLayout(row);
  // As a member, the timer is destroyed before the QObject base deletes its children, so having a
  // parent does not delete it twice.
  timer_.setParent(this);  // found by its name, as the timer of the dialog
  timer_.setObjectName(QString("timer %1").arg(kTimerId));
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &CTimedMessageDialog::OnClose);
  result_ = DoModal();
}

void CTimedMessageDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  // A warning time beyond the timer's range waits as long as it can.
  const double milliseconds = std::min(Prefs().warningTime * 1000, 2147483647.0);
  // A time of 2.5 seconds gives 2500 milliseconds.
  timer_.start(static_cast<int>(std::lround(milliseconds)));
}

void CTimedMessageDialog::OnClose() {
  // Stopped first, so the timeout cannot end the dialog a second time.
  timer_.stop();
  EndDialog(kIdOk);
}
