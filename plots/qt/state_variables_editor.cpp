/*
 * Shows the engine's state variables in three columns and writes edits back to it through the
 * function table kKinds. Rows are fixed widgets and the scroll bar decides which items they show:
 * Refresh and EditLeft both work out the item as scroll value + row + 1, so the two must stay in
 * step. Zero, Read and Write change or save the whole set and end in Changed. openEditor holds the
 * one modeless editor, which the free functions at the end open, refresh and close.
 */
#include "plots/qt/state_variables_editor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/state_variable_file.h"
#include "analysis/state_variables.h"
#include "circuit/circuit_document.h"
#include "engine/engine_state.h"
#include "core/report_width.h"
#include "engine/transient_run.h"
#include "platform/control_id.h"
#include "platform/doc_file_dialog.h"

namespace {

// Null while no editor is open. Set in ShowStateVariablesEditor, cleared in
// CloseStateVariablesEditor and, for other ways of closing, in the destructor.
CStateVariablesEditor* openEditor = nullptr;

// The three kinds of item: their captions, their counts, names, values and
// edits.
struct StateKind {
  const char* caption;
  int names, values;
  // Items count from 1. Refresh calls name and format for items past the count as well, because
  // the kinds share one set of rows, so both have to accept such numbers; edit is called only
  // within the count.
  int (*count)();
  std::string (*name)(int);
  std::string (*format)(int);
  void (*edit)(int, std::string_view);
};

const StateKind kKinds[] = {
    {QT_TRANSLATE_NOOP("CStateVariablesEditor", "Node Voltages"), CStateVariablesEditor::kNodeNames,
     CStateVariablesEditor::kNodeValues, StateNodeCount, NodeName, FormatNodeVoltage, EditNodeVoltage},
    {QT_TRANSLATE_NOOP("CStateVariablesEditor", "Inductor Currents"), CStateVariablesEditor::kInductorNames,
     CStateVariablesEditor::kInductorValues, StateInductorCount, InductorName, FormatInductorCurrent,
     EditInductorCurrent},
    {QT_TRANSLATE_NOOP("CStateVariablesEditor", "Digital Levels"), CStateVariablesEditor::kDigitalNames,
     CStateVariablesEditor::kDigitalValues, StateDigitalNodeCount, StateDigitalNodeName, FormatDigitalLevel,
     EditDigitalLevel},
};

RememberedPosition editorPosition;

constexpr int kTopFilter = 10144;  // "State Variable (*.TOP)|*.top|"

}  // namespace

CStateVariablesEditor::CStateVariablesEditor(AnalysisView& view, CircuitDocument& document, QWidget* parent)
    : CDialog2(kTemplateId, &editorPosition, parent), view_(view), document_(document), rowCount_(StateRowCount()) {
  setWindowTitle(tr("State Variables Editor"));
  // The window deletes itself on closing; nobody else owns it.
  setAttribute(Qt::WA_DeleteOnClose);
  const int shown = std::min(rowCount_, kRows);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(WithControlId(new QLabel, kTitleId));
  auto* groups = new QHBoxLayout;
  const bool dc = view.analysisKind == kDcAnalysis;
  for (int k = 0; k < 3; ++k) {
    const StateKind& kind = kKinds[k];
    auto* group = new QGroupBox(tr(kind.caption));
    auto* grid = new QGridLayout(group);
    for (int row = 0; row < shown; ++row) {
      grid->addWidget(WithControlId(new QLabel, kind.names + row), row, 0);
      auto* edit = WithControlId(new QLineEdit, kind.values + row);
      edit->setReadOnly(dc);
      grid->addWidget(edit, row, 1);
      // Captures the row, not the item, since the item behind a row changes with scrolling.
      connect(edit, &QLineEdit::editingFinished, this, [this, k, row] { EditLeft(k, row); });
    }
    groups->addWidget(group);
  }
  scroll_ = WithControlId(new QScrollBar(Qt::Vertical), kScrollId);
  // With 20 rows the value runs from 0 to 12, and at 12 the eighth row shows item 12 + 7 + 1 = 20.
  // With 5 rows the range is 0 to 0 and the bar is hidden.
  scroll_->setRange(0, std::max(rowCount_ - kRows, 0));
  // One less than the rows shown, so a page keeps one item in sight: items 1 to 8 are followed by
  // 8 to 15.
  scroll_->setPageStep(kPage);
  scroll_->setVisible(rowCount_ > kRows);
  groups->addWidget(scroll_);
  layout->addLayout(groups);
  connect(scroll_, &QScrollBar::valueChanged, this, [this] { Refresh(); });
  auto* buttons = new QHBoxLayout;
  const std::pair<int, QString> kButtons[] = {{kCloseId, tr("&Close")}, {kZeroId, tr("Zero")},  {kReadId, tr("Read")},
                                              {kWriteId, tr("Write")},  {kPrintId, tr("Print")}, {kIcId, tr(".IC")},
                                              {kIdHelp, tr("&Help...")}};
  for (const auto& [id, text] : kButtons) {
    QPushButton* button = MakeButton(id, text);
    // In a DC analysis Close, Print and Help stay enabled.
    button->setEnabled(!dc || (id != kZeroId && id != kReadId && id != kWriteId && id != kIcId));
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  // Needs the scroll bar and all row controls in place, as it finds them by id.
  Refresh();
}

CStateVariablesEditor::~CStateVariablesEditor() {
  // Compares first, because after CloseStateVariablesEditor a new editor may already be registered
  // while this one still waits for deletion.
  if (openEditor == this) openEditor = nullptr;
}

// Row r shows item s + r of each kind; an edit is enabled within its count.
void CStateVariablesEditor::Refresh() {
  const int shown = std::min(rowCount_, kRows);
  for (const StateKind& kind : kKinds)
    for (int row = 0; row < shown; ++row) {
      const int item = scroll_->value() + row + 1;
      SetItemText(kind.names + row, QString::fromStdString(kind.name(item)));
      SetItemText(kind.values + row, QString::fromStdString(kind.format(item)));
      // With 3 inductors and the bar at 0, the first three inductor edits are enabled and the ones
      // below are not, even if the nodes fill all eight rows.
      FindControl(this, kind.values + row)->setEnabled(item <= kind.count());
    }
  SetItemText(kTitleId, QString::fromStdString(
                            StateVariablesTitle(view_.analysisKind, Engine.CurrentTime, TransientRun.Tmin)));
}

void CStateVariablesEditor::EditLeft(int k, int row) {
  const StateKind& kind = kKinds[k];
  const int item = scroll_->value() + row + 1;
  // editingFinished also comes when nothing was typed, so rows past the count and read-only DC
  // values are turned away here.
  if (item > kind.count() || view_.analysisKind == kDcAnalysis) return;
  kind.edit(item, ItemText(kind.values + row).toStdString());
  // Shows the value as format gives it after the edit, in place of the typed text.
  SetItemText(kind.values + row, QString::fromStdString(kind.format(item)));
}

void CStateVariablesEditor::Changed() {
  StateVariablesChanged = true;
  Refresh();
}

void CStateVariablesEditor::OnCommand(int id) {
  switch (id) {
    case kCloseId: return CloseStateVariablesEditor();
    case kZeroId:
      ZeroStateVariables();
      return Changed();
    case kReadId:
    case kWriteId: {
      const bool write = id == kWriteId;
      // Suggests a name derived from the document's path; cancelling the file dialog leaves the
      // state variables and the changed flag as they were.
      std::string path = StateFileName(view_.documentPath);
      if (!RunFileDialog(!write, this, {}, path, kTopFilter,
                         write ? tr("Save States Variables") : tr("Open States Variables")))
        return;
      write ? WriteStateVariables(view_, path) : ReadStateVariables(view_, path);
      return Changed();
    }
    case kPrintId:
      PrintStateVariables(view_, Engine.CurrentTime, TransientRun.Tmin);
      return;
    case kIcId:
      AppendIcStatements(view_, document_, ReportWidth);
      return;
    default: CDialog2::OnCommand(id);
  }
}

CStateVariablesEditor* StateVariablesEditor() { return openEditor; }

void ShowStateVariablesEditor(AnalysisView& view, CircuitDocument& document) {
  // Also keeps the constructor from building an editor without rows.
  if (StateRowCount() == 0) return;
  // An editor that is already open keeps the view and document it was made with; the arguments
  // count only for a new one.
  if (openEditor == nullptr) {
    openEditor = new CStateVariablesEditor(view, document);
    ModelessToolDialog = openEditor;
  }
  openEditor->show();
  openEditor->raise();
  openEditor->activateWindow();
}

void CloseStateVariablesEditor() {
  CStateVariablesEditor* editor = openEditor;
  // Cleared before the window goes, so StateVariablesEditor() no longer returns it and a second
  // call does nothing.
  openEditor = nullptr;
  if (editor != nullptr) editor->DestroyModeless();
}

void RefreshStateVariablesEditor() {
  // May be called at any time, with or without an open editor.
  if (openEditor != nullptr) openEditor->Refresh();
}
