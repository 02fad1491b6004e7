/*
 * Edits the rows in items_ in place while the page is open. The list picks a row, the grid writes
 * that row's colour through colours_, and the inherited font controls get its workingFont.
 * OnInitDialog loads the rows and fills the list, so SetItems must come before it; OnOK and
 * OnCancel then write or restore the same rows.
 */
#include "platform/color_font_page.h"

#include <QCursor>
#include <QGridLayout>

#include "platform/control_id.h"

CColorFontPage::CColorFontPage()
    : CFontPage(kTemplateId, tr("Color/Font"), false),
      list_(WithControlId(new QListWidget, kListId)),
      grid_(kFirstCellId, 0, false) {
  auto* grid = static_cast<QGridLayout*>(layout());
  // The list runs down beside the colours as well.
  grid->addWidget(list_, 0, 3, 7, 1);
  grid->addWidget(&grid_, 6, 0, 1, 3, Qt::AlignLeft);
  // Without mouse tracking, itemEntered would come only while a button is held down.
  list_->setMouseTracking(true);
  list_->viewport()->setMouseTracking(true);
  connect(list_, &QListWidget::currentRowChanged, this, [this] {
    grid_.RefreshSelection();
    ShowRow();
  });
  // The grid calls this after storing the new slot in the row, so the colour read here is already
  // the clicked one.
  grid_.cellClicked = [this](int) {
    const int row = SelectedRow();
    if (row < 0) return;
    if (items_[static_cast<std::size_t>(row)].HasFont()) SetColorSlot(items_[static_cast<std::size_t>(row)].colour);
    SetModified(true);
  };
  connect(list_, &QListWidget::itemEntered, this, [this] { ShowControlPrompt(list_); });
}

void CColorFontPage::OnInitDialog() {
  CFontPage::OnInitDialog();
  LoadColorFontItems(items_);
  std::vector<QString> names;
  for (const ColorFontItem& item : items_) names.push_back(QString::fromStdString(item.name));
  {
    // Filling the list changes its current row; blocking its signals keeps ShowRow from running
    // midway, and the call below does it once. List rows match indexes in items_ only while no
    // name is empty, since Attach skips empty names.
    const QSignalBlocker quiet(list_);
    grid_.Attach(list_, names, &colours_, FirstRow());
  }
  list_->viewport()->installEventFilter(this);
  ShowRow();
}

int CColorFontPage::SelectedRow() const {
  const int row = list_->currentRow();
  return row >= 0 && row < static_cast<int>(items_.size()) ? row : -1;
}

void CColorFontPage::SelectRow(int row) { list_->setCurrentRow(row); }

void CColorFontPage::ShowRow() {
  const int row = SelectedRow();
  if (row < 0 || !items_[static_cast<std::size_t>(row)].HasFont()) {
    SetFont(nullptr, 0);
    return;
  }
  ColorFontItem& item = items_[static_cast<std::size_t>(row)];
  SetFont(&item.workingFont, FaceFilterOf(item));
  SetColorSlot(item.colour);
}

void CColorFontPage::WorkingFontChanged() {
  const int row = SelectedRow();
  if (row >= 0 && items_[static_cast<std::size_t>(row)].HasFont()) StoreFont(items_[static_cast<std::size_t>(row)].workingFont);
}

void CColorFontPage::OnOK() {
  // While created is unset, the targets are left alone.
  if (created) WriteColorFontItems(items_);
}

void CColorFontPage::OnCancel() {
  if (created) RestoreColorFontItems(items_);
}

int CColorFontPage::GetHelpControlId(const QWidget* window) const {
  // Mouse events of a list arrive at its viewport, so both widgets count as the list. Elsewhere
  // the font page answers.
  if (window != list_ && window != list_->viewport()) return CFontPage::GetHelpControlId(window);
  const QListWidgetItem* under = list_->itemAt(list_->viewport()->mapFromGlobal(QCursor::pos()));
  const int row = under ? list_->row(under) : -1;
  return row >= 0 && row < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(row)].promptId : 0;
}
