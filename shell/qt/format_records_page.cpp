/*
 * Edits number formats on copies: working_[i] belongs to records_[i], and both keep that order.
 * SetRecords builds the controls, OnInitDialog fills the copies, a button edits its own copy, and
 * OnOK writes the copies back through the live pointers.
 */
#include "shell/qt/format_records_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/number_format_control.h"
#include "platform/control_id.h"
#include "platform/number_format_dialog.h"

CFormatRecordsPage::CFormatRecordsPage(int templateId, const QString& caption) : CPropertyPage2(templateId, caption) {}

void CFormatRecordsPage::SetRecords(std::vector<ScaleFormatRecord> records, QBoxLayout& layout) {
  records_ = std::move(records);
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const int row = static_cast<int>(i);
    auto* button = WithControlId(new QPushButton("Format..."), records_[i].buttonId);
    button->setAutoDefault(false);  // Return keeps meaning OK
    // The button keeps the index, not a reference, because OnInitDialog empties and refills
    // working_.
    connect(button, &QPushButton::clicked, this, [this, i] { EditFormat(i); });
    grid->addWidget(new QLabel(records_[i].label), row, 0);
    grid->addWidget(button, row, 1);
    grid->addWidget(WithControlId(new QLabel, records_[i].staticId), row, 2);
  }
  // Column 3 holds nothing and takes the spare width, which keeps the controls together at the
  // left.
  grid->setColumnStretch(3, 1);
  layout.addLayout(grid);
}

void CFormatRecordsPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  working_.clear();
  for (const ScaleFormatRecord& record : records_) working_.push_back(*record.live);
  Describe();
}

void CFormatRecordsPage::Describe() {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    FindControlAs<QLabel>(this, records_[i].staticId)->setText(QString::fromStdString(CNumFormatCtrl::Describe(working_[i])));
  }
}

void CFormatRecordsPage::EditFormat(std::size_t record) {
  NumberFormatDialog dialog(this, working_[record]);
  // Any answer but OK leaves the page unmarked and its texts as they were.
  if (dialog.DoModal() != kIdOk) return;
  SetModified(true);
  Describe();
}

const NumberFormat* CFormatRecordsPage::WorkingFormat(int buttonId) const {
  // Until the page opens working_ is empty; the second bound then gives null instead of a read
  // past its end.
  for (std::size_t i = 0; i < records_.size() && i < working_.size(); ++i)
    if (records_[i].buttonId == buttonId) return &working_[i];
  return nullptr;
}

void CFormatRecordsPage::OnOK() {
  // Without OnInitDialog there are no copies to write, and the loop would index an empty vector.
  if (!created) return;
  for (std::size_t i = 0; i < records_.size(); ++i) *records_[i].live = working_[i];
}
