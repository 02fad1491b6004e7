/*
 * Shows a list of text lines in a modal dialog. The constructor only builds the empty list and the
 * Close button; OnInitDialog fills the list, so the figures are those of the moment the dialog
 * opens. The lines on the program come first, followed by those on the current circuit if there is
 * one.
 */
#include "shell/qt/statistics_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "shell/statistics_lines.h"

namespace {

constexpr int kListWidth = 320;
constexpr int kListHeight = 300;

// One position shared by all instances: it is created at the first call and outlives each dialog,
// which is handed its address.
RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

}  // namespace

CStatisticsDialog::CStatisticsDialog(QWidget* parent) : CDialog2(kTemplateId, &Position(), parent) {
  setWindowTitle(tr("Statistics"));
  auto* layout = new QVBoxLayout(this);
  auto* list = WithControlId(new QListWidget, kListId);
  // Room for a run's figures and a circuit's kinds without scrolling.
  list->setMinimumSize(kListWidth, kListHeight);
  layout->addWidget(list);
  auto* row = new QHBoxLayout;
  row->addStretch();
  QPushButton* close = MakeButton(kCloseId, tr("Close"));
  close->setDefault(true);
  row->addWidget(close);
  layout->addLayout(row);
}

void CStatisticsDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  auto* list = FindControlAs<QListWidget>(this, kListId);
  // Clearing first keeps a repeated initialisation from listing the lines twice.
  list->clear();
  std::vector<std::string> lines = ProgramStatisticsLines(InstalledMemoryBytes());
  // Without circuit statistics the optional is empty and the list ends after the program's lines.
  if (const std::optional<CircuitStatistics> circuit = CurrentCircuitStatistics()) {
    for (std::string& line : CircuitStatisticsLines(*circuit)) lines.push_back(std::move(line));
  }
  for (const std::string& line : lines) list->addItem(QString::fromStdString(line));
}

// Close ends the dialog with the OK result; other commands go to the base class.
void CStatisticsDialog::OnCommand(int id) {
  if (id == kCloseId) {
    EndDialog(kIdOk);
    return;
  }
  CDialog2::OnCommand(id);
}
