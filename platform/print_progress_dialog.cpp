/*
 * Shows what is printing and where, and turns its Cancel button into a cancel of the print job.
 */
#include "platform/print_progress_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "shell/print_job.h"

CPrintProgressDlg::CPrintProgressDlg(const QString& documentLine, const QString& printerName, QWidget* owner)
    : CDialog2(nullptr, owner) {
  setWindowTitle(tr("Printing"));
  // CustomizeWindowHint drops the default title bar buttons, and the title hint brings back just
  // the title.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Printing in progress"), this), 0, Qt::AlignHCenter);
  layout->addWidget(WithControlId(new QLabel(documentLine, this), kDocumentLineId), 0, Qt::AlignHCenter);
  layout->addWidget(WithControlId(new QLabel(printerName, this), kPrinterNameId), 0, Qt::AlignHCenter);
  QPushButton* cancel = MakeButton(kIdCancel, tr("&Cancel"));
  layout->addWidget(cancel, 0, Qt::AlignHCenter);
  cancel->setFocus();
}

// Doesn't end the dialog: the base's OnCancel isn't called, only the job is told.
void CPrintProgressDlg::OnCancel() { CancelPrintJob(); }
