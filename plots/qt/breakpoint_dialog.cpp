/*
 * Edits the breakpoints of the current analysis kind on a working copy. Typing and the Remove
 * buttons change the copy, after which the list is rebuilt from it and a row selected again; OnOK
 * reads the check boxes back, replaces the view's list and compiles it. Cancel leaves the view's
 * list as it was.
 */
#include "plots/qt/breakpoint_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "platform/control_id.h"
#include "platform/edit_box.h"
#include "plots/breakpoint_edits.h"

namespace {

BreakpointList& KindList(AnalysisView& view) {
  return view.Document().breakpoints[static_cast<std::size_t>(std::clamp(view.analysisKind, 0, 2))];
}

}  // namespace

CBreakpointDlg::CBreakpointDlg(AnalysisView& view, QWidget* parent)
    : CDialog2(kTemplateId, nullptr, parent), view_(view), working_(KindList(view)) {
  setWindowTitle(tr("Breakpoints"));
  // Makes checks as long as texts, since both are read with one index; entries added here are 0,
  // unchecked.
  working_.checks.resize(working_.texts.size());
  auto* layout = new QVBoxLayout(this);
  list_ = WithControlId(new QListWidget, kListId);
  layout->addWidget(list_);
  edit_ = WithControlId(new CMenuEdit, kEditId);
  layout->addWidget(edit_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MakeButton(kRemoveId, tr("&Remove")));
  buttons->addWidget(MakeButton(kRemoveAllId, tr("Remove &All")));
  AddOkCancelHelp(*buttons);
  layout->addLayout(buttons);
  connect(list_, &QListWidget::currentRowChanged, this, [this](int) { ShowSelectedText(); });
  // textEdited reports the user's typing but not setText, so ShowSelectedText can fill the edit
  // without coming back into TextChanged.
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) { TextChanged(text); });
}

void CBreakpointDlg::OnInitDialog() {
  CDialog2::OnInitDialog();
  FillList();
  Select(0);
  ShowSelectedText();
  edit_->setFocus();
}

// One checkable row per breakpoint, then the trailing row without a box.
void CBreakpointDlg::FillList() {
  // Clearing the list moves the current row, and the signal would make ShowSelectedText overwrite
  // the text being typed.
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (std::size_t i = 0; i < working_.texts.size(); ++i) {
    auto* row = new QListWidgetItem(QString::fromStdString(working_.texts[i]), list_);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(working_.checks[i] != 0 ? Qt::Checked : Qt::Unchecked);
  }
  // With two breakpoints this is row 2, equal to texts.size(), which ShowSelectedText shows as an
  // empty edit.
  new QListWidgetItem(QString(), list_);
}

void CBreakpointDlg::Select(int row) {
  const QSignalBlocker quiet(list_);
  list_->setCurrentRow(row);
}

void CBreakpointDlg::ShowSelectedText() {
  const int row = list_->currentRow();
  const bool breakpoint = row >= 0 && row < static_cast<int>(working_.texts.size());
  edit_->setText(breakpoint ? QString::fromStdString(working_.texts[static_cast<std::size_t>(row)]) : QString());
}

void CBreakpointDlg::TextChanged(const QString& text) {
  const int row = list_->currentRow();
  const QListWidgetItem* item = row >= 0 ? list_->item(row) : nullptr;
  const bool checked = item != nullptr && item->checkState() == Qt::Checked;
  // Worked out first, because the call below may change the number of texts.
  const bool removes = text.isEmpty() && row >= 0 && row < static_cast<int>(working_.texts.size());
  const int select = TypeBreakpointText(working_, row, text.toStdString(), checked);
  if (select < 0) return;
  FillList();
  Select(select);
  // After other typing the edit already holds the text, and setting it again would move the caret
  // to the end.
  if (removes) ShowSelectedText();
  MarkModified();
}

void CBreakpointDlg::OnCommand(int id) {
  if (id == kRemoveId) {
    const int select = RemoveBreakpoint(working_, list_->currentRow());
    FillList();
    Select(select);
  } else if (id == kRemoveAllId) {
    working_ = BreakpointList{};
    FillList();
    Select(0);
  } else {
    CDialog2::OnCommand(id);
    return;
  }
  ShowSelectedText();
  MarkModified();
}

// The boxes the user toggled count, also on the row that stayed selected.
void CBreakpointDlg::TakeCheckBoxes() {
  for (std::size_t i = 0; i < working_.texts.size(); ++i)
    working_.checks[i] = list_->item(static_cast<int>(i))->checkState() == Qt::Checked ? 1 : 0;
}

void CBreakpointDlg::OnOK() {
  TakeCheckBoxes();
  // Freeing comes while the view still holds the old list, compiling once it holds the new one.
  view_.FreeBreakpoints();
  KindList(view_) = working_;
  // A breakpoint that does not compile has been reported and lost its check;
  // the dialog closes all the same.
  view_.CompileBreakpoints();
  CDialog2::OnOK();
}

void CBreakpointDlg::MarkModified() {
  if (view_.markModified) view_.markModified();
}

void EditBreakpoints(AnalysisView& view) {
  if (!IsAnalysisKind(view.analysisKind)) return;
  CBreakpointDlg dialog(view);
  // The result is not needed: OnOK has already stored the list in the view.
  dialog.DoModal();
}
