#include "schematic/qt/schematic_find_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "platform/translated_text.h"

namespace {

RememberedPosition findPosition;

struct CategoryButton {
  int id;
  const char* label;
};
constexpr CategoryButton kCategoryButtons[] = {
    {kFindPartNames, QT_TRANSLATE_NOOP("Quarvel", "Part Names")},
    {kFindNodeNames, QT_TRANSLATE_NOOP("Quarvel", "Node Names")},
    {kFindAttributes, QT_TRANSLATE_NOOP("Quarvel", "Attributes")},
    {kFindComponents, QT_TRANSLATE_NOOP("Quarvel", "Component Type")},
    {kFindGridTexts, QT_TRANSLATE_NOOP("Quarvel", "Text")},
    {kFindAll, QT_TRANSLATE_NOOP("Quarvel", "All")},
};

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CSchematicFindDialog::CSchematicFindDialog(CCirDraw& view, QWidget* parent)
    : CDialog2(kSchematicFindDialog, &findPosition, parent), controller_(view) {
  setWindowTitle(tr("Find"));
  auto* group = new QGroupBox(tr("Look In"), this);
  auto* radios = new QVBoxLayout(group);
  categories_ = new QButtonGroup(this);
  for (const CategoryButton& button : kCategoryButtons) {
    auto* radio = WithControlId(new QRadioButton(WindowText(button.label), group), button.id);
    categories_->addButton(radio, button.id);
    radios->addWidget(radio);
  }
  search_ = WithControlId(new QComboBox(this), kFindSearchCombo);
  search_->setEditable(true);
  search_->setInsertPolicy(QComboBox::NoInsert);
  search_->setMinimumContentsLength(24);
  candidates_ = WithControlId(new QListWidget(this), kFindCandidateList);
  candidates_->installEventFilter(this);
  exact_ = WithControlId(new QCheckBox(tr("Exact Match"), this), kFindExactCheck);
  QPushButton* find = MakeButton(kFindButton, tr("Find"));
  find->setDefault(true);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(find);
  buttons->addWidget(MakeButton(kFindCloseButton, tr("Close")));
  buttons->addWidget(MakeButton(kIdHelp, tr("Help")));
  buttons->addStretch();
  auto* layout = new QGridLayout(this);
  layout->addWidget(search_, 0, 0);
  layout->addWidget(candidates_, 1, 0, 2, 1);
  layout->addWidget(group, 0, 1, 2, 1);
  layout->addWidget(exact_, 2, 1);
  layout->addLayout(buttons, 0, 2, 3, 1);

  connect(categories_, &QButtonGroup::idClicked, this, [this](int id) {
    controller_.OnRadio(id);
    FillCandidates();
  });
  connect(search_, &QComboBox::activated, this, [this](int index) {
    controller_.OnComboChoice(index);
    ShowFields();
    search_->setFocus();
  });
  connect(exact_, &QCheckBox::toggled, this, [this](bool checked) { controller_.exact = checked; });
  // The selection, not the current row: the list makes its first row current
  // when it takes the focus, which is no pick.
  connect(candidates_, &QListWidget::itemSelectionChanged, this, [this] {
    if (!filling_ && !candidates_->selectedItems().isEmpty()) PickCandidate(candidates_->currentRow());
  });
}

void CSchematicFindDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  controller_.OnInitDialog();
  FillRecent();
  ShowFields();
  search_->setFocus();
  search_->lineEdit()->selectAll();
}

void CSchematicFindDialog::FillRecent() {
  filling_ = true;
  search_->clear();
  for (const RecentSearch& recent : controller_.recent) search_->addItem(Text(recent.text));
  search_->setCurrentIndex(controller_.recentChosen);
  filling_ = false;
}

void CSchematicFindDialog::ShowFields() {
  if (QAbstractButton* radio = categories_->button(controller_.category)) radio->setChecked(true);
  search_->setEditText(Text(controller_.searchText));
  exact_->setChecked(controller_.exact);
  FillCandidates();
}

void CSchematicFindDialog::FillCandidates() {
  filling_ = true;
  candidates_->clear();
  for (const FindCandidate& candidate : controller_.candidates) candidates_->addItem(Text(candidate.text));
  filling_ = false;
}

void CSchematicFindDialog::PickCandidate(int row) {
  controller_.OnPickCandidate(row);
  search_->setEditText(Text(controller_.searchText));
  candidates_->setFocus();
}

void CSchematicFindDialog::OnCommand(int id) {
  switch (id) {
    case kFindButton:
      controller_.category = categories_->checkedId();
      controller_.exact = exact_->isChecked();
      controller_.searchText = search_->currentText().toStdString();
      controller_.OnFind();
      FillRecent();
      search_->setEditText(Text(controller_.searchText));
      return;
    case kFindCloseButton: EndDialog(kIdCancel); return;
    default: CDialog2::OnCommand(id);
  }
}

// Left and Right in the candidate list pick the selected item again.
bool CSchematicFindDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == candidates_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
      PickCandidate(candidates_->currentRow());
      return true;
    }
  }
  return CDialog2::eventFilter(watched, event);
}

void QtSchematicFindDialog::Run(CCirDraw& view) {
  CSchematicFindDialog dialog(view, QApplication::activeWindow());
  dialog.DoModal();
}
