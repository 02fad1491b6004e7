#pragma once
// The text entry dialog of a TextEntryRequest: edit 10 (and edit 205 for a
// second text), with the buttons of its template; the pin dialogs
// (3109-3114) add their type buttons, the hidden-pin box and the pair form's
// second name.

#include "platform/dialog_base.h"
#include "shell/text_entry_request.h"

class CTextEntryDialog : public CDialog2 {
 public:
  static constexpr int kEditId = 10;
  static constexpr int kSecondEditId = 205;
  static constexpr int kColourId = 31;
  static constexpr int kFontId = 18022;
  static constexpr int kHiddenId = 5908;
  static constexpr int kNodeLabelId = 5909;
  static constexpr int kInputLabelId = 5906;
  static constexpr int kOutputLabelId = 5907;

  explicit CTextEntryDialog(TextEntryRequest& request);

 protected:
  void OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;

 private:
  void BuildEdits();
  void BuildPinControls();
  void BuildButtons();
  void ChooseRadio(int radio);
  // Edit 10 in the request's font, or its colour, as its options say.
  void ShowRequestFont(QWidget& edit) const;
  // Shows edit 205 and its labels as the form and the hidden box say.
  void ShowSecondField();
  QString FirstText() const;
  int CheckedRadio() const;

  TextEntryRequest& request_;
  bool multiLine_ = false;
};

// Runs the text entry requests of the program in this dialog.
class QtTextEntryRunner : public TextEntryRunner {
 public:
  int Run(TextEntryRequest& request) override;
};
