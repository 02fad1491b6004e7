#pragma once
// The program's own message box (template 1023): the message text (101), the
// detail list (109), the buttons of the style, "&Help..." when help.qv7 has a
// text for the message and "&Syntax..." when the help system has a context
// for it, and the check box 112 that switches a question off. Every message
// of the reporter reaches the user through it; tests answer it by script
// through core's message interfaces.

#include <QString>
#include <vector>

#include "core/composed_message.h"
#include "core/message_context.h"
#include "platform/dialog_base.h"

class QCheckBox;
class QPlainTextEdit;

class CMessageDlg : public CDialog2 {
 public:
  static constexpr int kTemplateId = 1023;
  static constexpr int kTextId = 101;
  static constexpr int kDetailListId = 109;
  static constexpr int kHelpPaneId = 10;
  static constexpr int kShowAgainId = 112;

  explicit CMessageDlg(const ComposedMessage& message, QWidget* parent = nullptr);

 protected:
  void OnInitDialog() override;
  void OnCommand(int id) override;
  void OnCancel() override;

 private:
  void BuildButtons(class QHBoxLayout& row, const ComposedMessage& message);
  void ToggleHelp();

  int code_;
  int offsetX_, offsetY_;
  int* showAgain_;
  std::vector<int> buttons_;
  QCheckBox* showAgainBox_ = nullptr;
  QPlainTextEdit* helpPane_ = nullptr;
  QString helpText_;
  bool helpCounted_ = false;
};

// The reporter's dialog on the windows: runs CMessageDlg over the active window.
class QtMessageDialog : public MessageDialog {
 public:
  int Run(const ComposedMessage& message) override;
};
