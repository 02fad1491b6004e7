#pragma once
// The New dialog: a circuit, a text or a model library, each with its picture
// beside it; a click on a picture chooses its kind. It opens on the last
// choice and remembers the one made with OK.

#include <array>

#include "platform/dialog_base.h"
#include "shell/file_dialog_rules.h"

class QRadioButton;

class CNewFileDialog : public CDialog2 {
 public:
  static constexpr int kTemplateId = 11400;

  explicit CNewFileDialog(QWidget* parent = nullptr);
  // After OK: the file type key of the choice (1, 2 or 3).
  int Choice() const { return NewFileChoiceType(choice_); }
  // A click on the picture of the choice.
  void PictureClicked(int choice);

 protected:
  void OnOK() override;

 private:
  std::array<QRadioButton*, 3> buttons_{};
  int choice_ = 0;
};

// Command 11400: the dialog, then an empty document of the chosen kind.
void RunNewFileCommand(QWidget* parent);
