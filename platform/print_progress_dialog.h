#pragma once
// The modeless "Printing" dialog of a running print job (template 209): the
// document line (11000), the printer (11001) and Cancel, which has the focus
// and cancels the job; the window's close box is greyed.

#include <QString>

#include "platform/dialog_base.h"

class CPrintProgressDlg : public CDialog2 {
 public:
  static constexpr int kTemplateId = 209;
  static constexpr int kDocumentLineId = 11000;
  static constexpr int kPrinterNameId = 11001;

  CPrintProgressDlg(const QString& documentLine, const QString& printerName, QWidget* owner);

 protected:
  void OnCancel() override;
};
