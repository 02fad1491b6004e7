#pragma once
// The Tip of the Day: the pane shows the current tip (its first line as the
// title, in bold), Next and Previous step through them, Close moves on by one
// so that the next start shows the next tip, and the check box keeps whether
// a tip shows at start-up.

#include <QWidget>

#include "platform/dialog_base.h"

class QCheckBox;

class CTipPane : public QWidget {
 public:
  void SetTip(const QString& text);
  const QString& Title() const { return title_; }
  const QString& Body() const { return body_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  QString body_;
};

class CTipDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 6500;
  static constexpr int kCloseId = 8;
  static constexpr int kNextId = 6501;
  static constexpr int kShowAtStartId = 6502;
  static constexpr int kPreviousId = 6503;

  explicit CTipDialog(QWidget* parent = nullptr);
  const CTipPane& Pane() const { return *pane_; }

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
  void OnCancel() override;

 private:
  void LoadCurrentTip();
  void KeepShowAtStart();

  CTipPane* pane_;
  QCheckBox* showAtStart_;
};
