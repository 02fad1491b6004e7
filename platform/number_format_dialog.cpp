/*
 * Puts the number-format controls on a window and lets the logic behind them work by control id
 * instead of by widget. AddNumberFormatControls makes the controls, WindowNumberFormatItems turns
 * calls on ids into calls on the widgets that carry them, and NumberFormatDialog joins both to its
 * logic and adds the sample. The controls must exist before the logic receives the items, because
 * the items pass over an id they can't find without any report.
 */
#include "platform/number_format_dialog.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "platform/translated_text.h"

namespace {

// A spin box whose edit is a control of its own (the digit-count edit).
class DigitSpin : public QSpinBox {
 public:
  using QSpinBox::lineEdit;
};

// nth counts down only on entries whose id matches, since the right side of && is skipped for the
// others. TemplateText(-1, 2) passes two entries with id -1 and returns the third. No match gives
// an empty string.
QString TemplateText(int id, int nth = 0) {
  for (const auto& item : CNumFormatDlg::kTemplateTexts) {
    if (item.id == id && nth-- == 0) return WindowText(item.text);
  }
  return {};
}

// The group box and the label texts of template 154, in order (id -1).
enum UnaddressedText { kFormatGroup, kDigitsLabel, kSampleGroup };

}  // namespace

void AddNumberFormatControls(QWidget& window, QBoxLayout& layout, int base) {
  auto* group = new QGroupBox(TemplateText(-1, kFormatGroup), &window);
  auto* rows = new QVBoxLayout(group);
  for (const int id : {CNumFormatCtrl::kScientificId, CNumFormatCtrl::kEngineeringId, CNumFormatCtrl::kGeneralId}) {
    rows->addWidget(WithControlId(new QRadioButton(TemplateText(id)), base + id));
  }
  auto* digits = new QHBoxLayout;
  digits->addWidget(new QLabel(TemplateText(-1, kDigitsLabel)));
  // The inner edit gets an id of its own, so ItemText can find the typed digits as a QLineEdit;
  // DigitSpin exists because QSpinBox keeps lineEdit protected.
  auto* spin = WithControlId(new DigitSpin, base + CNumFormatCtrl::kDigitsSpinId);
  WithControlId(spin->lineEdit(), base + CNumFormatCtrl::kDigitsEditId);
  digits->addWidget(spin);
  rows->addLayout(digits);
  layout.addWidget(group);
}

void WindowNumberFormatItems::CheckRadioButton(int firstId, int lastId, int checkedId) {
  // Qt refuses to uncheck the checked button of an exclusive group, so the old choice goes only
  // when the new one is checked. With general on and scientific wanted, 5801 is checked first and
  // that clears 5803.
  for (int id = firstId; id <= lastId; ++id) {
    if (auto* button = FindControlAs<QAbstractButton>(&window_, id)) button->setChecked(id == checkedId);
  }
}

bool WindowNumberFormatItems::IsButtonChecked(int id) const {
  const auto* button = FindControlAs<QAbstractButton>(&window_, id);
  return button && button->isChecked();
}

void WindowNumberFormatItems::SetSpinRange(int spinId, int low, int high) {
  if (auto* spin = FindControlAs<QSpinBox>(&window_, spinId)) spin->setRange(low, high);
}

void WindowNumberFormatItems::SetSpinPosition(int spinId, int position) {
  // setValue clamps to the current range, so the range has to be set first: in 0-16 a position of
  // 20 becomes 16.
  if (auto* spin = FindControlAs<QSpinBox>(&window_, spinId)) spin->setValue(position);
}

std::string WindowNumberFormatItems::ItemText(int id) const {
  if (const auto* edit = FindControlAs<QLineEdit>(&window_, id)) return edit->text().toStdString();
  if (const auto* label = FindControlAs<QLabel>(&window_, id)) return label->text().toStdString();
  return {};
}

void WindowNumberFormatItems::SetItemText(int id, std::string_view text) {
  // A string_view need not end in a null character, so the length is passed along.
  const QString value = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
  if (auto* edit = FindControlAs<QLineEdit>(&window_, id)) edit->setText(value);
  if (auto* label = FindControlAs<QLabel>(&window_, id)) label->setText(value);
}

NumberFormatDialog::NumberFormatDialog(QWidget* parent, NumberFormat& spec)
    : CDialog2(CNumFormatDlg::kTemplateId, nullptr, parent), logic_(spec) {
  setWindowTitle(TemplateText(0));
  auto* layout = new QVBoxLayout(this);
  AddNumberFormatControls(*this, *layout, 0);
  auto* sampleGroup = new QGroupBox(TemplateText(-1, kSampleGroup));
  auto* sampleRow = new QVBoxLayout(sampleGroup);
  sampleRow->addWidget(WithControlId(new QLabel, CNumFormatDlg::kSampleId));
  layout->addWidget(sampleGroup);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(MakeButton(kIdOk, TemplateText(kIdOk)));
  buttons->addWidget(MakeButton(kIdCancel, TemplateText(kIdCancel)));
  layout->addLayout(buttons);
  // The sample follows every change of the digits and every style click.
  connect(FindControlAs<QSpinBox>(this, CNumFormatCtrl::kDigitsSpinId), &QSpinBox::textChanged, this,
          [this] { logic_.OnSpecChange(); });
  for (const int id : {CNumFormatCtrl::kScientificId, CNumFormatCtrl::kEngineeringId, CNumFormatCtrl::kGeneralId}) {
    // clicked comes only from the user; CheckRadioButton's setChecked doesn't raise it, so styles
    // set by the logic don't come back as changes.
    connect(FindControlAs<QAbstractButton>(this, id), &QAbstractButton::clicked, this,
            [this] { logic_.OnSpecChange(); });
  }
  // Comes last because the logic works on the finished controls. The spin box is already
  // connected, so a digit count that changes in this call also runs OnSpecChange.
  logic_.OnInitDialog(items_);
}

void NumberFormatDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  FindControl(this, CNumFormatCtrl::kDigitsEditId)->setFocus();
}

void NumberFormatDialog::OnOK() { EndDialog(logic_.OnOK()); }
