#pragma once
// The base of every dialog: a modal run counted in ModalDialogDepth, the
// dialog on top in CurrentDialog, a remembered screen position per dialog
// kind, buttons that route their ids to one command handler (OK 1, Cancel 2,
// Help 9 opens the topic of the dialog's template), and the numeric field
// helpers. Dialogs build their controls in code, each with its id in "qvId".

#include <QDialog>
#include <QString>

#include "shell/dialog_rules.h"

class QBoxLayout;

class QPushButton;

// The dialog or sheet on top; null when none is open.
inline QWidget* CurrentDialog = nullptr;

// The one modeless tool dialog (calculator, state variables, digital path or
// thumbnail plot) that gets the dialog keys; null when none is open.
inline QWidget* ModelessToolDialog = nullptr;

// Dialog results besides the button ids.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdHelp = 9;

// Moves a window to its remembered position, or centres it on its owner (on
// the screen without one) when the position is not to be used.
void RestoreWindowPosition(QWidget& window, RememberedPosition* position);

class CDialog2 : public QDialog {
 public:
  CDialog2(int templateId, RememberedPosition* position, QWidget* parent = nullptr);
  // The modeless form: no template (help context 0).
  explicit CDialog2(RememberedPosition* position, QWidget* parent = nullptr) : CDialog2(0, position, parent) {}
  ~CDialog2() override;

  // Runs the dialog modally and returns its result (the id that ended it).
  int DoModal();
  // Saves the position and ends the dialog with any result.
  void EndDialog(int result);
  // Ends a modeless dialog: it closes (and is deleted once its events are
  // done), it is no longer the tool dialog or the dialog on top, and its
  // owner's window comes to the front.
  void DestroyModeless();
  int TemplateId() const { return templateId_; }
  // Enter and Esc (and the close box) run OnOK and OnCancel.
  void accept() override { OnOK(); }
  void reject() override { OnCancel(); }

  // A push button that sends its id to OnCommand.
  QPushButton* MakeButton(int id, const QString& text);
  // OK (the button Enter presses), Cancel and Help, added to the row.
  void AddOkCancelHelp(QBoxLayout& row);

  // The text of a control by id: edits, labels, buttons and combo boxes.
  QString ItemText(int id) const;
  void SetItemText(int id, const QString& text);
  // The control shows the value as "%.8g".
  void SetItemDouble(int id, double value);
  // The value of a control's text (a number with a unit suffix or an
  // expression); error gets the evaluator's code, 0 when it evaluated.
  double GetItemValue(int id, int& error) const;
  // A value within min..max from the control is stored into the target; the
  // control shows the target's value again in every case.
  void GetItemDoubleInRange(double& target, int id, double min, double max);
  void GetItemIntInRange(int& target, int id, int min, int max);

 protected:
  // Runs once, when the dialog is first shown: the dialog becomes the one on
  // top and moves to its position. Derived dialogs call it first.
  virtual void OnInitDialog();
  virtual void OnOK() { EndDialog(kIdOk); }
  virtual void OnCancel() { EndDialog(kIdCancel); }
  // Buttons made with MakeButton arrive here.
  virtual void OnCommand(int id);
  void OnHelp() { ShowHelpTopic(templateId_); }

  void showEvent(QShowEvent* event) override;

 private:
  void SavePosition();

  int templateId_;
  RememberedPosition* position_;
  bool initialised_ = false;
};
