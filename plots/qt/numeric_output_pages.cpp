/*
 * Implements two sheet pages: one edits the numeric output's header texts and column delimiter,
 * the other saves plotted waveforms to a user file and deletes stored ones. The header page works
 * through a NumericHeaderEdits object on the document's window state, which is told whether the
 * sheet ended with OK or Cancel. The waveform page lists the sheet's working records, but reads
 * the view's plot groups and the chosen run when it saves. Both fill their controls in
 * OnInitDialog, after the constructor has built them.
 */
#include "plots/qt/numeric_output_pages.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "analysis/analysis_view.h"
#include "analysis/user_waveform_file.h"
#include "core/program_folders.h"
#include "platform/control_id.h"
#include "platform/doc_file_dialog.h"
#include "platform/list_select_dialog.h"
#include "plots/qt/plot_sheet_context.h"
#include "plots/waveform_page_rules.h"

namespace {

// The order is fixed: entry i belongs to the radio button with id kDelimiterTabId + i, so Other,
// at index 4, has to land on kDelimiterOtherId.
const char* const kDelimiterNames[] = {"Tab", "Semicolon", "Comma", "Space", "Other"};
const char* const kHeaderNames[] = {"Left", "Center", "Right"};
constexpr int kMaxFileName = 260;
constexpr int kWaveformFilter = 10141;
constexpr int kDeleteHelpId = 15708;

}  // namespace

CG2DNumOutPage::CG2DNumOutPage(PlotSheetContext& context)
    : CPropertyPage2(kTemplateId, tr("Header")),
      context_(context),
      edits_(context.view.Document().window),
      delimiters_(new QButtonGroup(this)),
      other_(WithControlId(new QLineEdit, kOtherDelimiterId)) {
  auto* layout = new QGridLayout(this);
  for (int i = 0; i < 3; ++i) {
    layout->addWidget(new QLabel(tr(kHeaderNames[i])), 0, i);
    headers_[static_cast<std::size_t>(i)] = WithControlId(new QPlainTextEdit, kFirstHeaderId + i);
    layout->addWidget(headers_[static_cast<std::size_t>(i)], 1, i);
  }
  auto* row = new QHBoxLayout;
  for (int i = 0; i < 5; ++i) {
    auto* button = WithControlId(new QRadioButton(tr(kDelimiterNames[i])), kDelimiterTabId + i);
    delimiters_->addButton(button, kDelimiterTabId + i);
    row->addWidget(button);
  }
  other_->setMaxLength(1);
  row->addWidget(other_);
  layout->addLayout(row, 2, 0, 1, 3);
  connect(delimiters_, &QButtonGroup::idClicked, this, [this](int id) { ChooseDelimiter(id); });
  // Typing a delimiter selects Other by itself. textEdited fires for user input only, so the
  // setText in OnInitDialog does not count as a choice.
  connect(other_, &QLineEdit::textEdited, this, [this] { ChooseDelimiter(kDelimiterOtherId); });
}

void CG2DNumOutPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  const auto texts = edits_.Texts();
  for (std::size_t i = 0; i < 3; ++i) headers_[i]->setPlainText(QString::fromStdString(texts[i]));
  // The delimiter is stored as a character code. DelimiterButton turns it into a radio id, and
  // only for Other is the character itself shown in the edit.
  const int delimiter = context_.view.Document().window.numOutDelimiter;
  const int button = DelimiterButton(delimiter);
  delimiters_->button(button)->setChecked(true);
  if (button == kDelimiterOtherId) other_->setText(QString(QChar(delimiter)));
}

// Serves both the radios and the edit for the other delimiter. Checking the button in code sends
// no idClicked, so this does not call itself again. The page becomes modified only when edits_
// returns true for the choice.
void CG2DNumOutPage::ChooseDelimiter(int button) {
  delimiters_->button(button)->setChecked(true);
  if (edits_.ChooseDelimiter(button, other_->text().toStdString())) SetModified(true);
}

void CG2DNumOutPage::OnOK() {
  // The header edits get their texts in OnInitDialog. For a page that was not created there is
  // nothing entered to store, and empty edits must not replace the headers.
  if (!created) return;
  std::array<std::string, 3> texts;
  for (std::size_t i = 0; i < 3; ++i) texts[i] = headers_[i]->toPlainText().toStdString();
  edits_.OnOK(texts);
}

void CG2DNumOutPage::OnCancel() {
  // Passes the cancel on only if the page was created and the sheet has not already ended with OK,
  // so accepted edits are not undone.
  if (created && !context_.endedOk) edits_.OnCancel();
}

// The number of step lists picks template and title: 10 lists still use the normal page, 11 take
// the wide one. The base is built first, so these expressions use the context parameter, as
// context_ is not set yet.
CG2DWaveformPage::CG2DWaveformPage(PlotSheetContext& context, std::string circuitTitle)
    : CPlotPage(SaveWaveformStepLists(context.view) > 10 ? kWideTemplateId : kTemplateId,
                SaveWaveformStepLists(context.view) > 10 ? tr("Save Waveforms") : tr("Save Waveform"), context.view,
                context.view.WindowType(), SaveWaveformStepLists(context.view)),
      context_(context),
      circuitTitle_(std::move(circuitTitle)),
      list_(WithControlId(new QListWidget, kListId)),
      shown_(WithControlId(new QLabel, kShownId)),
      name_(WithControlId(new QLineEdit, kNameId)),
      file_(WithControlId(new QLineEdit, kFileId)) {
  // The run to save may differ by its temperature alone.
  Choices().forceTemperature = 1;
  auto* layout = new QGridLayout(this);
  layout->addWidget(list_, 0, 0, 4, 2);
  layout->addWidget(shown_, 0, 2, 1, 2);
  layout->addWidget(new QLabel(tr("Name")), 1, 2);
  layout->addWidget(name_, 1, 3);
  layout->addWidget(new QLabel(tr("File")), 2, 2);
  layout->addWidget(file_, 2, 3);
  file_->setMaxLength(kMaxFileName);
  auto* buttons = new QHBoxLayout;
  auto* browse = WithControlId(new QPushButton(tr("Browse...")), kBrowseId);
  auto* save = WithControlId(new QPushButton(tr("Save")), kSaveId);
  auto* remove = WithControlId(new QPushButton(tr("Delete...")), kDeleteId);
  for (QPushButton* b : {browse, save, remove}) buttons->addWidget(b);
  layout->addLayout(buttons, 3, 2, 1, 2);
  AddRunChoiceControls(*layout, 4);
  layout->setRowStretch(6, 1);
  connect(list_, &QListWidget::currentRowChanged, this, [this] { ShowWaveform(); });
  connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
  connect(save, &QPushButton::clicked, this, [this] { Save(); });
  connect(remove, &QPushButton::clicked, this, [this] { Delete(); });
}

void CG2DWaveformPage::OnInitDialog() {
  CPlotPage::OnInitDialog();
  file_->setText(QString::fromStdString(ProposedUserFile(circuitTitle_)));
  // row_ has to be initialised from the view before ShowRunChoices puts it into the lists;
  // SelectedRun later reads the lists back into the same object.
  row_.Init(context_.view);
  ShowRunChoices(row_);
  FillWaveformList(*list_, context_.records.working, 0);
  // Called directly so that the texts match the current row whether or not filling the list sent
  // currentRowChanged.
  ShowWaveform();
}

void CG2DWaveformPage::ShowWaveform() {
  const int row = list_->currentRow();
  // currentRow is -1 when nothing is selected, for example in an empty list; the texts then stay
  // as they are.
  if (row < 0 || row >= static_cast<int>(context_.records.working.size())) return;
  const PlotGroup& record = context_.records.working[static_cast<std::size_t>(row)];
  shown_->setText(QString::fromStdString(record.yText));
  name_->setText(QString::fromStdString(ProposedWaveformName(record)));
}

void CG2DWaveformPage::Browse() {
  CFileDialog dialog(false, kWaveformFilter, this);
  dialog.setDirectory(QString::fromStdString(GetFirstFolder(kDataFolders)));
  // Proposes a name derived from what the edit holds now. The edit changes only if the dialog is
  // accepted with a file selected.
  dialog.selectFile(QString::fromStdString(ProposedUserFile(file_->text().toStdString())));
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    file_->setText(dialog.selectedFiles().front());
}

// The run the temperature and parameter lists choose.
int CG2DWaveformPage::SelectedRun() {
  // Reads the lists into row_ first, because ChosenRun works from row_ and not from the controls.
  ReadRunChoices(row_);
  return ChosenRun(context_.view, row_);
}

void CG2DWaveformPage::Save() {
  const int row = list_->currentRow();
  // Here the row indexes the view's plotGroups, so it is checked against plottedCount and not
  // against the size of the working records.
  if (row < 0 || row >= context_.view.plottedCount) return;
  const std::string file = file_->text().toStdString();
  std::string name = name_->text().trimmed().toStdString();
  SaveWaveformToUserFile(context_.view, file, SelectedRun(), context_.view.plotGroups[static_cast<std::size_t>(row)],
                         name);
  file_->setText(QString::fromStdString(file));
}

// Asks with a list of the names stored in the file. Without names no dialog opens, and anything
// but OK deletes nothing. The vector that filled the dialog goes on to DeleteStoredWaveforms
// together with the results, so both refer to the same list.
void CG2DWaveformPage::Delete() {
  const std::string file = file_->text().toStdString();
  const std::vector<std::string> names = StoredWaveformNames(context_.view, file);
  if (names.empty()) return;
  CListSelectDialog dialog(kDeleteHelpId, this);
  dialog.caption = tr("Delete Waveform");
  dialog.items = names;
  if (dialog.DoModal() != kIdOk) return;
  DeleteStoredWaveforms(context_.view, file, names, dialog.Results());
}
