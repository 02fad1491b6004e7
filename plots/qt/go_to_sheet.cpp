/*
 * Moves a cursor of the selected curve to a typed value, or to another run for Go To Branch. The
 * Left and Right buttons both end in MoveCursor, which gathers the run and the text for GoToValue
 * and leaves the sheet open. OnOK and OnCancel share one way out, where the typed text is kept for
 * the next sheet.
 */
#include "plots/qt/go_to_sheet.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "core/message_reporter.h"
#include "platform/control_id.h"
#include "plots/go_to_cursor.h"

namespace {

constexpr int kIllegalStateMessage = 13616;

constexpr int kValuePage = 17182;
constexpr int kValueEdit = 10;

// Where the last Go To sheet was left, while the program runs.
RememberedPosition goToPosition;

QString CaptionOf(int command) {
  switch (command) {
    case kGoToX: return QCoreApplication::translate("CGoToSheet", "Go to X");
    case kGoToBranch: return QCoreApplication::translate("CGoToSheet", "Go To Branch");
    default: return QCoreApplication::translate("CGoToSheet", "Go to Y");
  }
}

}  // namespace

CGoToValuePage::CGoToValuePage() : CPropertyPage2(kValuePage, tr("Value")) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Value")));
  edit_ = WithControlId(new QLineEdit, kValueEdit);
  edit_->setMaxLength(19);
  layout->addWidget(edit_);
  layout->addStretch();
}

CGoToSheet::CGoToSheet(PlotCursors& cursors, const AnalysisView& analysis, int command, QWidget* parent)
    : CCursorSheet(CaptionOf(command), &goToPosition, parent),
      cursors_(cursors),
      command_(command),
      run_(analysis, cursors) {
  // For Go To Branch the value page exists as a member but is not added, so its text is neither
  // filled in here nor saved on closing.
  if (!Branch()) {
    AddPage(value_);
    value_.SetText(QString::fromStdString(RememberedGoToText(command_)));
  }
  if (analysis.WindowType() == kAnalysisPlotWindow || analysis.WindowType() == kPerformancePlotWindow) AddPage(run_);
  CreateCursorButtons();
}

bool CGoToSheet::Branch() const { return command_ == kGoToBranch; }

void CGoToSheet::OnInitDialog() {
  CCursorSheet::OnInitDialog();
  PlaceWindow(goToPosition);
  if (!Branch()) value_.FocusValue();
}

void CGoToSheet::OnCommand(int id) {
  // The OK id means the right cursor here, so it is taken before the base class sees it.
  if (id == kIdOk) return MoveCursor(1);
  if (id == kLeftButton) return MoveCursor(0);
  CCursorSheet::OnCommand(id);
}

void CGoToSheet::MoveCursor(int cursor) {
  // -1 tells the search that no run was chosen, because the run page has not been shown.
  const int run = run_.Opened() ? run_.SelectedRun() : -1;
  const std::string text = Branch() ? std::string() : value_.Text().toStdString();
  switch (GoToValue(cursors_, command_, text, cursor, run)) {
    case GoToResult::kIllegalState: ReportMessage("E", kIllegalStateMessage); return;
    case GoToResult::kNotReached: QApplication::beep(); return;
    default: return;
  }
}

void CGoToSheet::OnOK() { OnCancel(); }

void CGoToSheet::OnCancel() {
  // The text is filed under the command, the same key the constructor reads it back with.
  if (!Branch()) RememberedGoToText(command_) = value_.Text().toStdString();
  CCursorSheet::OnCancel();
}
