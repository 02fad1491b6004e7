#include "shell/qt/title_block_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

#include "platform/control_id.h"

CTitleBlockPage::CTitleBlockPage(TitleBlock& block)
    : CPropertyPage2(kTemplateId, QStringLiteral("Основная надпись")), edit_(block),
      oneTitle_(WithControlId(new QCheckBox(QStringLiteral("1-а надп."), this), kOneTitleId)),
      border_(WithControlId(new QCheckBox(QStringLiteral("Рамка"), this), kBorderId)),
      shown_(WithControlId(new QCheckBox(QStringLiteral("Осн.надпись"), this), kShownId)) {
  auto* layout = new QFormLayout(this);
  for (int i = 0; i < 5; ++i) {
    fields_[static_cast<std::size_t>(i)] = WithControlId(new QLineEdit(this), kFirstFieldId + i);
    layout->addRow(QStringLiteral("Поле %1").arg(i + 1), fields_[static_cast<std::size_t>(i)]);
  }
  layout->addRow(oneTitle_);
  layout->addRow(border_);
  layout->addRow(shown_);
}

void CTitleBlockPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  const TitleBlock& block = edit_.Block();
  for (std::size_t i = 0; i < 5; ++i) fields_[i]->setText(QString::fromStdString(block.fields[i]));
  oneTitle_->setChecked(block.oneTitle != 0);
  border_->setChecked(block.border != 0);
  shown_->setChecked(block.shown != 0);
}

void CTitleBlockPage::OnOK() {
  if (!created) return;
  TitleBlock controls;
  for (std::size_t i = 0; i < 5; ++i) controls.fields[i] = fields_[i]->text().toStdString();
  controls.oneTitle = oneTitle_->isChecked() ? 1 : 0;
  controls.border = border_->isChecked() ? 1 : 0;
  controls.shown = shown_->isChecked() ? 1 : 0;
  edit_.Ok(controls);
}

void CTitleBlockPage::OnCancel() { edit_.Cancel(); }
