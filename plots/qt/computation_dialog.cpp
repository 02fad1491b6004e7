/*
 * Builds the shared button row and guards a computation that runs on the calling thread. RunBusy
 * raises a flag and disables the controls; Esc and the close box both go through OnCancel, which
 * does nothing while the flag is up.
 */
#include "plots/qt/computation_dialog.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QPushButton>

#include "core/status_sink.h"

void CComputationDialog::AddCalculateCloseHelp(QBoxLayout& row, int calculateId, int closeId) {
  QPushButton* calculate = MakeButton(calculateId, tr("C&alculate"));
  calculate->setDefault(true);
  row.addWidget(calculate);
  row.addWidget(MakeButton(closeId, tr("&Close")));
  row.addWidget(MakeButton(kIdHelp, tr("&Help...")));
}

void CComputationDialog::RunBusy(const std::function<void()>& work) {
  busy_ = true;
  const QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  // Only the controls enabled at this moment are recorded, so one that was greyed before stays
  // greyed after the work.
  QList<QWidget*> enabled;
  for (QWidget* control : controls)
    if (control->isEnabled()) enabled.push_back(control);
  for (QWidget* control : enabled) control->setEnabled(false);
  work();
  for (QWidget* control : enabled) control->setEnabled(true);
  busy_ = false;
  // The runs' progress texts do not outlive them.
  ShowStatusText("");
}

void CComputationDialog::OnCancel() {
  if (!busy_) Close();
}

void CComputationDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  OnCancel();
}
