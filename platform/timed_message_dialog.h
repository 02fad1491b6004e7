#pragma once
// A message that closes itself: template 3890 (the text in static 101 and
// OK) shown for the "Warning Time" preference in seconds. With a warning time
// of 0 nothing is shown. Constructing it runs it.

#include <QString>
#include <QTimer>

#include "platform/dialog_base.h"

class CTimedMessageDialog : public CDialog2 {
 public:
  static constexpr int kTextId = 101;
  static constexpr int kTimerId = 500;

  CTimedMessageDialog(QWidget* parent, int templateId, const QString& text);
  // The dialog's result; 0 when it was not shown.
  int Result() const { return result_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override { OnClose(); }
  void OnCancel() override { OnClose(); }

 private:
  void OnClose();

  QTimer timer_;
  int result_ = 0;
};
