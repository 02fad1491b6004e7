#include "schematic/qt/region_copy_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <span>

#include "platform/control_id.h"
#include "platform/translated_text.h"

namespace {

RememberedPosition stepPosition;
RememberedPosition mirrorPosition;

struct DirectionButton {
  int id;
  const char* text;
};
// In the order each dialog shows them.
constexpr DirectionButton kStepDirections[] = {
    {kRegionHorizontal, QT_TRANSLATE_NOOP("Quarvel", "Horizontal")},
    {kRegionVertical, QT_TRANSLATE_NOOP("Quarvel", "Vertical")},
    {kRegionBoth, QT_TRANSLATE_NOOP("Quarvel", "Both")}};
constexpr DirectionButton kMirrorDirections[] = {{kRegionVertical, QT_TRANSLATE_NOOP("Quarvel", "Vertical")},
                                                 {kRegionHorizontal, QT_TRANSLATE_NOOP("Quarvel", "Horizontal")}};

}  // namespace

CRegionCopyDialogWindow::CRegionCopyDialogWindow(CRegionCopyDialog& fields, QWidget* parent)
    : CDialog2(fields.TemplateId(), fields.HasCount() ? &stepPosition : &mirrorPosition, parent), fields_(fields) {
  const bool step = fields.HasCount();
  setWindowTitle(step ? tr("Step Box") : tr("Mirror"));
  auto* group = new QGroupBox(step ? tr("Direction") : tr("Reflection"), this);
  auto* groupLayout = new QVBoxLayout(group);
  for (const DirectionButton& row : step ? std::span<const DirectionButton>(kStepDirections)
                                         : std::span<const DirectionButton>(kMirrorDirections)) {
    auto* button = WithControlId(new QRadioButton(WindowText(row.text), group), row.id);
    directions_.addButton(button, row.id);
    groupLayout->addWidget(button);
  }
  copyTexts_ = WithControlId(new QCheckBox(tr("Copy Text"), this), kRegionCopyTextsBox);
  auto* fieldsLayout = new QFormLayout;
  fieldsLayout->addRow(group);
  fieldsLayout->addRow(copyTexts_);
  if (step) {
    count_ = WithControlId(new QLineEdit(this), kRegionCountEdit);
    fieldsLayout->addRow(tr("Number of Steps"), count_);
  }
  auto* buttons = new QHBoxLayout;
  AddOkCancelHelp(*buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fieldsLayout);
  layout->addLayout(buttons);
}

void CRegionCopyDialogWindow::OnInitDialog() {
  CDialog2::OnInitDialog();
  if (QAbstractButton* button = directions_.button(fields_.direction)) button->setChecked(true);
  copyTexts_->setChecked(fields_.copyTexts);
  if (count_ != nullptr) count_->setText(QString::fromStdString(fields_.countText));
}

void CRegionCopyDialogWindow::OnOK() {
  if (directions_.checkedId() > 0) fields_.direction = directions_.checkedId();
  fields_.copyTexts = copyTexts_->isChecked();
  if (count_ != nullptr) fields_.countText = count_->text().toStdString();
  EndDialog(kIdOk);
}

int QtRegionDialogRunner::Run(CRegionCopyDialog& dialog) {
  CRegionCopyDialogWindow window(dialog, parent_);
  return window.DoModal() == kIdOk ? dialog.OnOK() : dialog.OnCancel();
}
