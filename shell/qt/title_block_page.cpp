/*
 * Edits a title block through a TitleBlockEdit made on it. OnInitDialog copies the block into the
 * controls, OnOK gathers the controls into a fresh TitleBlock and passes it to the edit, and
 * OnCancel lets the edit cancel.
 */
#include "shell/qt/title_block_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

#include "platform/control_id.h"

CTitleBlockPage::CTitleBlockPage(TitleBlock& block)
    : CPropertyPage2(kTemplateId, tr("Title Block")), edit_(block),
      oneTitle_(WithControlId(new QCheckBox(tr("One Title"), this), kOneTitleId)),
      border_(WithControlId(new QCheckBox(tr("Border"), this), kBorderId)),
      shown_(WithControlId(new QCheckBox(tr("Show Title Block"), this), kShownId)) {
  auto* layout = new QFormLayout(this);
  for (int i = 0; i < 5; ++i) {
    // The five fields take consecutive ids from kFirstFieldId, 12802 to 12806, while their labels
    // count from 1.
    fields_[static_cast<std::size_t>(i)] = WithControlId(new QLineEdit(this), kFirstFieldId + i);
    layout->addRow(tr("Field %1").arg(i + 1), fields_[static_cast<std::size_t>(i)]);
  }
  layout->addRow(oneTitle_);
  layout->addRow(border_);
  layout->addRow(shown_);
}

void CTitleBlockPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  const TitleBlock& block = edit_.Block();
  for (std::size_t i = 0; i < 5; ++i) fields_[i]->setText(QString::fromStdString(block.fields[i]));
  // Any nonzero flag shows as checked, and OnOK writes back exactly 0 or 1.
  oneTitle_->setChecked(block.oneTitle != 0);
  border_->setChecked(block.border != 0);
  shown_->setChecked(block.shown != 0);
}

void CTitleBlockPage::OnOK() {
  // The controls get their contents in OnInitDialog. Without this test, a page that was never
  // created would hand over empty fields and cleared flags in place of the block's values.
  if (!created) return;
  TitleBlock controls;
  for (std::size_t i = 0; i < 5; ++i) controls.fields[i] = fields_[i]->text().toStdString();
  controls.oneTitle = oneTitle_->isChecked() ? 1 : 0;
  controls.border = border_->isChecked() ? 1 : 0;
  controls.shown = shown_->isChecked() ? 1 : 0;
  edit_.Ok(controls);
}

void CTitleBlockPage::OnCancel() { edit_.Cancel(); }
