/*
 * Builds a grid of radio buttons from kAttrDisplayRows and turns the checked button of each row
 * into a row value for the rules object. OnAttributeDisplay creates the rules on the view first,
 * then the window that refers to them, and runs it modally. The window writes the row values only
 * on OK.
 */
#include "schematic/qt/attr_display_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "platform/translated_text.h"

namespace {

// One static position shared by every instance, so the next dialog finds what the last one left.
RememberedPosition& Position() {
  static RememberedPosition position;
  return position;
}

constexpr std::array<const char*, 3> kColumnHeaders = {
    QT_TRANSLATE_NOOP("Quarvel", "No Change"), QT_TRANSLATE_NOOP("Quarvel", "On"), QT_TRANSLATE_NOOP("Quarvel", "Off")};
// Same column order as the headers, as ids in the constructor and as buttons_; a column index
// means the same in each.
constexpr std::array<int, 3> kColumnValues = {kRowUnchanged, kRowOn, kRowOff};

}  // namespace

CAttrDisplayDialogWindow::CAttrDisplayDialogWindow(CAttrDisplayDialog& rules, QWidget* parent)
    : CDialog2(CAttrDisplayDialog::kTemplateId, &Position(), parent), rules_(rules) {
  setWindowTitle(tr("Attribute Display"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (int column = 0; column < 3; ++column) {
    grid->addWidget(new QLabel(WindowText(kColumnHeaders[static_cast<std::size_t>(column)]), this), 0, column + 1,
                    Qt::AlignCenter);
  }
  for (int row = 0; row < kAttrDisplayRowCount; ++row) {
    const AttrDisplayRow& entry = kAttrDisplayRows[static_cast<std::size_t>(row)];
    grid->addWidget(new QLabel(WindowText(entry.label), this),
                    row + 1, 0);
    // Radio buttons with one parent exclude each other, so without a group per row a choice in one
    // row would clear the others.
    auto* group = new QButtonGroup(this);
    const std::array<int, 3> ids = {entry.unchangedId, entry.onId, entry.offId};
    for (int column = 0; column < 3; ++column) {
      auto* button = WithControlId(new QRadioButton(this), ids[static_cast<std::size_t>(column)]);
      group->addButton(button);
      grid->addWidget(button, row + 1, column + 1, Qt::AlignCenter);
      buttons_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = button;
    }
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* ok = MakeButton(kIdOk, tr("OK"));
  ok->setDefault(true);  // Enter in an edit presses it
  buttons->addWidget(ok);
  buttons->addWidget(MakeButton(kIdCancel, tr("Cancel")));
  layout->addLayout(buttons);
}

void CAttrDisplayDialogWindow::OnInitDialog() {
  CDialog2::OnInitDialog();
  rules_.OnInitDialog();
  // Column 0 is "No Change": OK on an untouched dialog gives kRowUnchanged for each row.
  for (auto& row : buttons_) row[0]->setChecked(true);
}

void CAttrDisplayDialogWindow::OnOK() {
  for (std::size_t row = 0; row < buttons_.size(); ++row) {
    for (std::size_t column = 0; column < 3; ++column) {
      if (buttons_[row][column]->isChecked()) rules_.rows[row] = kColumnValues[column];
    }
  }
  // The rules read the rows and supply the dialog's result, so the rows are filled first.
  EndDialog(rules_.OnOK());
}

void OnAttributeDisplay(CCirDraw& view, QWidget* parent) {
  CAttrDisplayDialog rules(view);
  CAttrDisplayDialogWindow dialog(rules, parent);
  dialog.DoModal();
}
