/*
 * Keeps one modeless calculator window in step with its CalculatorSession. A command copies the
 * widgets into a CalculatorFields, lets the session change that copy, and Show() writes it back.
 * The format control reaches the style buttons and the digit box through the NumberFormatItems
 * overrides, which hold back the spin box's signals so that a value set by code does not return as
 * a user's edit. The file-level pointer, set by the constructor and cleared by the destructor,
 * limits the program to one window.
 */
#include "shell/qt/calculator_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "shell/command_router.h"
#include "shell/frame_state.h"

namespace {

constexpr int kCalculatorCommand = 17330;

RememberedPosition calculatorPosition;
// Does not own the window, which deletes itself on closing.
CCalculatorDlg* openCalculator = nullptr;

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

}  // namespace

CCalculatorDlg::CCalculatorDlg() : CDialog2(kTemplate, &calculatorPosition, nullptr) {
  setWindowTitle(tr("Calculator"));
  setModal(false);
  history_ = WithControlId(new QComboBox(this), kHistoryBox);
  history_->setEditable(true);
  // Enter in the edit line adds no item of its own: the list's items come from FillHistory()
  // alone.
  history_->setInsertPolicy(QComboBox::NoInsert);
  history_->setMinimumContentsLength(40);
  // The combo has already put the picked expression into its edit line, so only the variable has
  // to be written back.
  connect(history_, &QComboBox::activated, this, [this] {
    CalculatorFields fields = Fields();
    session_.HistorySelected(fields);
    variable_->setText(Text(fields.variable));
  });
  result_ = WithControlId(new QPlainTextEdit(this), kResult);
  result_->setReadOnly(true);
  auto* formatGroup = new QGroupBox(tr("Format"), this);
  auto* formatRow = new QHBoxLayout(formatGroup);
  const QString styleLabels[] = {tr("Scientific"), tr("Engineering"), tr("General")};
  for (int i = 0; i < 3; ++i) {
    // The ids run on from kScientificId, so the labels must stand in the order of the ids.
    styles_[i] = WithControlId(new QRadioButton(styleLabels[i], this), CNumFormatCtrl::kScientificId + i);
    const int id = CNumFormatCtrl::kScientificId + i;
    // clicked comes from the user only; CheckRadioButton() can set the buttons without starting a
    // command.
    connect(styles_[i], &QRadioButton::clicked, this, [this, id] { OnCommand(id); });
    formatRow->addWidget(styles_[i]);
  }
  formatRow->addWidget(new QLabel(tr("Digits"), this));
  digits_ = WithControlId(new QSpinBox(this), CNumFormatCtrl::kDigitsEditId);
  // valueChanged also fires when code sets the value, hence the signal blockers in the setters
  // below. The handler reads variable_ through Fields(), so the value must not change before that
  // field is made.
  connect(digits_, &QSpinBox::valueChanged, this, [this] {
    CalculatorFields fields = Fields();
    session_.DigitsChanged(fields);
    Show(fields);
  });
  formatRow->addWidget(digits_);
  variable_ = WithControlId(new QLineEdit(this), kVariable);
  auto* variableRow = new QHBoxLayout;
  variableRow->addWidget(new QLabel(tr("Differentiate with respect to"), this));
  variableRow->addWidget(variable_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MakeButton(kDifferentiate, tr("Differentiate")));
  QPushButton* compute = MakeButton(kCompute, tr("Compute"));
  compute->setDefault(true);
  buttons->addWidget(compute);
  buttons->addWidget(MakeButton(kClose, tr("&Close")));
  buttons->addWidget(MakeButton(kIdHelp, tr("&Help...")));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(history_);
  layout->addWidget(result_);
  layout->addWidget(formatGroup);
  layout->addLayout(variableRow);
  layout->addLayout(buttons);
  openCalculator = this;
}

CCalculatorDlg::~CCalculatorDlg() {
  // The constructor takes the pointer over unconditionally, so a window clears it only while it is
  // still the one registered.
  if (openCalculator == this) openCalculator = nullptr;
}

void CCalculatorDlg::OnInitDialog() {
  CDialog2::OnInitDialog();
  ModelessToolDialog = this;
  // Attached before the first Fields(), which reads the number format through format_.
  format_.Attach(*this, TheCalculator().format, 0);
  CalculatorFields fields = Fields();
  session_.Open(fields);
  FillHistory();
  Show(fields);
}

CalculatorFields CCalculatorDlg::Fields() {
  CalculatorFields fields;
  fields.expression = history_->currentText().toStdString();
  fields.variable = variable_->text().toStdString();
  fields.result = result_->toPlainText().toStdString();
  format_.ReadSpec(fields.format);
  // Without a current item the index is -1, which becomes 0, the same as the first entry.
  fields.selectedHistory = std::max(0, history_->currentIndex());
  fields.digitsHaveFocus = digits_->hasFocus();
  return fields;
}

// Writes back the texts and the focus but not the format: the style buttons and the digit box
// change through the NumberFormatItems overrides.
void CCalculatorDlg::Show(const CalculatorFields& fields) {
  if (fields.historyChanged) FillHistory();
  history_->setEditText(Text(fields.expression));
  result_->setPlainText(Text(fields.result));
  variable_->setText(Text(fields.variable));
  if (fields.focusHistory) history_->setFocus();
}

void CCalculatorDlg::FillHistory() {
  // clear() empties the edit line and the first item added becomes current, so the typed text is
  // put aside and restored, with the combo's signals held back meanwhile.
  const QSignalBlocker blocker(history_);
  const QString text = history_->currentText();
  history_->clear();
  for (const CalculatorHistoryEntry& entry : TheCalculator().history.Entries()) history_->addItem(Text(entry.expression));
  history_->setEditText(text);
}

void CCalculatorDlg::OnCommand(int id) {
  CalculatorFields fields = Fields();
  switch (id) {
    case kCompute: session_.Compute(fields); break;
    case kDifferentiate: session_.Differentiate(fields); break;
    case CNumFormatCtrl::kScientificId:
    case CNumFormatCtrl::kEngineeringId:
    case CNumFormatCtrl::kGeneralId: session_.FormatChanged(fields); break;
    case kClose:
      OnCancel();
      // No Show() here: OnCancel() has already given the window up for destruction.
      return;
    default: CDialog2::OnCommand(id); return;
  }
  Show(fields);
}

void CCalculatorDlg::OnCancel() {
  // Cleared before the window goes, and only if no other tool dialog has taken the place since.
  if (ModelessToolDialog == this) ModelessToolDialog = nullptr;
  DestroyModeless();
}

void CCalculatorDlg::CheckRadioButton(int firstId, int lastId, int checkedId) {
  // Both ends are included. Qt ignores unchecking the checked button of an exclusive group, so the
  // old choice gives way when the new one is checked.
  for (int id = firstId; id <= lastId; ++id)
    if (auto* button = FindControlAs<QRadioButton>(this, id)) button->setChecked(id == checkedId);
}

bool CCalculatorDlg::IsButtonChecked(int id) const {
  const auto* button = FindControlAs<QRadioButton>(this, id);
  return button && button->isChecked();
}

void CCalculatorDlg::SetSpinRange(int, int low, int high) {
  // A narrower range can move the value: 12 in a new range of 0 to 9 becomes 9, without a
  // DigitsChanged().
  const QSignalBlocker blocker(digits_);
  digits_->setRange(low, high);
}

void CCalculatorDlg::SetSpinPosition(int, int position) {
  const QSignalBlocker blocker(digits_);
  digits_->setValue(position);
}

std::string CCalculatorDlg::ItemText(int id) const {
  if (id == CNumFormatCtrl::kDigitsEditId) return std::to_string(digits_->value());
  return CDialog2::ItemText(id).toStdString();
}

void CCalculatorDlg::SetItemText(int id, std::string_view text) {
  if (id == CNumFormatCtrl::kDigitsEditId) {
    const QSignalBlocker blocker(digits_);
    // Text that is no number gives 0, which the spin box then moves into its range.
    digits_->setValue(Text(text).toInt());
    return;
  }
  CDialog2::SetItemText(id, Text(text));
}

CCalculatorDlg* OpenCalculatorWindow() { return openCalculator; }

void OpenCalculator() {
  if (openCalculator) {
    openCalculator->raise();
    openCalculator->activateWindow();
    return;
  }
  // The window owns itself: closing it deletes it (DestroyModeless).
  auto* dialog = new CCalculatorDlg;
  dialog->show();
}

void RegisterCalculatorCommand() {
  Commands().Main().Register(
      kCalculatorCommand, [](int) { return !DigitalPathOpen; }, [](int) { OpenCalculator(); },
      [](int) { return openCalculator != nullptr; });
}
