#include "schematic/qt/text_find_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "schematic/cct_draw.h"

namespace {

RememberedPosition findPosition;
RememberedPosition replacePosition;

QComboBox* MakeCombo(QWidget* parent, int id) {
  auto* combo = WithControlId(new QComboBox(parent), id);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMinimumContentsLength(30);
  return combo;
}

void Fill(QComboBox* combo, const RecentList& recent, const std::string& current) {
  combo->clear();
  for (int i = 0; i < recent.Size(); ++i) {
    if (!recent.Name(i).empty()) combo->addItem(QString::fromStdString(recent.Name(i)));
  }
  combo->setEditText(QString::fromStdString(current));
}

std::string Text(const QComboBox* combo) { return combo->currentText().toStdString(); }

}  // namespace

CTextFindDialog::CTextFindDialog(CCTDraw& view, int templateId, QWidget* parent)
    : CDialog2(templateId, templateId == kReplaceDialog ? &replacePosition : &findPosition, parent), view_(view) {
  const bool replace = templateId == kReplaceDialog;
  setWindowTitle(replace ? "Replace" : "Find");
  auto* fields = new QFormLayout;
  search_ = MakeCombo(this, kSearchCombo);
  fields->addRow("Find what:", search_);
  if (replace) {
    replace_ = MakeCombo(this, kReplaceCombo);
    fields->addRow("Replace with:", replace_);
  }
  wholeWord_ = WithControlId(new QCheckBox("Match whole word only", this), kWholeWordCheck);
  fields->addRow(wholeWord_);
  auto* buttons = new QHBoxLayout;
  if (replace) {
    buttons->addWidget(MakeButton(kFindNextButton, "Find Next"));
    buttons->addWidget(MakeButton(kReplaceButton, "Replace"));
    buttons->addWidget(MakeButton(kReplaceAllButton, "Replace All"));
    buttons->addWidget(MakeButton(kCloseButton, "Close"));
    result_ = WithControlId(new QLabel(this), kResultLine);
    fields->addRow(result_);
    connect(search_, &QComboBox::editTextChanged, this, [this] { EnableSearchButtons(); });
  } else {
    QPushButton* ok = MakeButton(kIdOk, "OK");
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(MakeButton(kIdCancel, "Cancel"));
  }
  buttons->addWidget(MakeButton(kIdHelp, "Help"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
}

void CTextFindDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  FillCombos();
  wholeWord_->setChecked(TextSearch().wholeWord);
  if (IsReplace()) EnableSearchButtons();
}

void CTextFindDialog::FillCombos() {
  const TextSearchState& state = TextSearch();
  Fill(search_, state.recentSearch, state.searchText);
  if (IsReplace()) Fill(replace_, state.recentReplace, state.replaceText);
}

// Find Next and Replace need a search text; Replace All stays enabled.
void CTextFindDialog::EnableSearchButtons() {
  const bool any = !search_->currentText().isEmpty();
  FindControl(this, kFindNextButton)->setEnabled(any);
  FindControl(this, kReplaceButton)->setEnabled(any);
}

void CTextFindDialog::StoreTexts() {
  const std::string replace = IsReplace() ? Text(replace_) : std::string();
  StoreSearchTexts(Text(search_), IsReplace() ? &replace : nullptr, wholeWord_->isChecked());
  FillCombos();
}

void CTextFindDialog::OnOK() {
  StoreTexts();
  EndDialog(kIdOk);
}

void CTextFindDialog::OnCommand(int id) {
  const TextSearchState& state = TextSearch();
  switch (id) {
    case kFindNextButton:
      StoreTexts();
      FindNext(view_, state.searchText, nullptr, true);
      return;
    case kReplaceButton:
      StoreTexts();
      FindNext(view_, state.searchText, &state.replaceText, true);
      return;
    case kReplaceAllButton:
      StoreTexts();
      result_->setText(QString::fromStdString(ReplaceAllResultText(ReplaceAll(view_, state.searchText, state.replaceText))));
      return;
    case kCloseButton: EndDialog(kIdCancel); return;
    default: CDialog2::OnCommand(id);
  }
}

bool QtTextFindDialogs::RunFind(CCTDraw& view) {
  CTextFindDialog dialog(view, kFindDialog);
  return dialog.DoModal() == kIdOk;
}

void QtTextFindDialogs::RunReplace(CCTDraw& view) {
  CTextFindDialog dialog(view, kReplaceDialog);
  dialog.DoModal();
}
