#pragma once
// The Breakpoints dialog (Alt+F9): the breakpoints of the current analysis
// kind in a list with a check box per row and a trailing empty row on which
// a new one is typed; the edit box below holds the selected one's text, and
// typing there edits it (an emptied text removes it). Remove and Remove All
// work on the dialog's copy; OK takes the copy, every row's check box
// included, into the circuit and compiles the checked ones (an error is
// reported with its text and loses its check).

#include "circuit/analysis_state.h"
#include "platform/dialog_base.h"

class AnalysisView;
class CMenuEdit;
class QListWidget;

class CBreakpointDlg : public CDialog2 {
 public:
  static constexpr int kTemplateId = 1080;
  static constexpr int kListId = 1081;
  static constexpr int kRemoveId = 1085;
  static constexpr int kRemoveAllId = 1086;
  static constexpr int kEditId = 1087;

  explicit CBreakpointDlg(AnalysisView& view, QWidget* parent = nullptr);
  const BreakpointList& Working() const { return working_; }

 protected:
  void OnInitDialog() override;
  void OnOK() override;
  void OnCommand(int id) override;

 private:
  void FillList();
  void Select(int row);
  void ShowSelectedText();
  void TextChanged(const QString& text);
  void TakeCheckBoxes();
  void MarkModified();

  AnalysisView& view_;
  BreakpointList working_;
  QListWidget* list_ = nullptr;
  CMenuEdit* edit_ = nullptr;
};

// Command 17179: runs the dialog on the view's kind.
void EditBreakpoints(AnalysisView& view);
