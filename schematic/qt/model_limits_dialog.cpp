/*
 * Shows the limits of the analog model types, eight parameters at a time, and lets the minimum and
 * maximum be edited. The chosen type and the scroll position together decide which parameter a row
 * stands for. Texts come from editor_ and go back to it when an edit loses the focus or OK is
 * pressed, after which the rows are read from editor_ again. OK and Cancel settle the editor first
 * and then end the dialog.
 */
#include "schematic/qt/model_limits_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "circuit/model_type.h"
#include "core/message_reporter.h"
#include "netlist/model_limits_report.h"
#include "netlist/model_type_description.h"
#include "netlist/model_value_text.h"
#include "platform/control_id.h"
#include "shell/command_router.h"
#include "shell/frame_state.h"

namespace {

constexpr int kLimitsCommand = 20600;
constexpr int kSanityCommand = 17313;

// Each run of the command builds a new dialog, so the position is kept here, outside the dialog,
// and handed to CDialog2 by pointer.
RememberedPosition limitsPosition;
// The type shown at the last close.
int lastRow = 0;

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

}  // namespace

CModelLimitsDlg::CModelLimitsDlg(QWidget* parent) : CDialog2(kTemplate, &limitsPosition, parent) {
  setWindowTitle("Model Parameter Limits");
  types_ = WithControlId(new QListWidget(this), kTypeList);
  for (int type = 0; type < kModelTypeCount; ++type) {
    // Skipped types make list rows and type numbers drift apart: if type 1 were not analog, row 1
    // would hold type 2. The item therefore carries its type, and CurrentType reads that instead
    // of the row.
    if (ModelTypeRow(type).modelClass != model_class::kAnalog) continue;
    auto* item = new QListWidgetItem(Text(ModelTypeDescription(type)), types_);
    item->setData(Qt::UserRole, type);
  }
  // SelectType needs scrollBar_ and the row controls, which are created further down, so no row
  // may become current before the constructor is done. OnInitDialog makes the first choice.
  connect(types_, &QListWidget::currentRowChanged, this, [this] { SelectType(); });
  auto* rows = new QGridLayout;
  rows->addWidget(new QLabel("Parameter", this), 0, 0);
  rows->addWidget(new QLabel("Default", this), 0, 1);
  rows->addWidget(new QLabel("Minimum", this), 0, 2);
  rows->addWidget(new QLabel("Maximum", this), 0, 3);
  for (int row = 0; row < kRows; ++row) {
    const std::size_t slot = static_cast<std::size_t>(row);
    // Every column has a block of eight ids: names 20602 to 20609, defaults from 20610, minimums
    // from 20618 and maximums from 20626 to 20633, followed by the scroll bar at 20634. A larger
    // kRows needs these blocks moved apart.
    names_[slot] = WithControlId(new QLabel(this), kFirstName + row);
    defaults_[slot] = WithControlId(new QLabel(this), kFirstDefault + row);
    minimums_[slot] = WithControlId(new QLineEdit(this), kFirstMinimum + row);
    maximums_[slot] = WithControlId(new QLineEdit(this), kFirstMaximum + row);
    minimums_[slot]->installEventFilter(this);
    maximums_[slot]->installEventFilter(this);
    rows->addWidget(names_[slot], row + 1, 0);
    rows->addWidget(defaults_[slot], row + 1, 1);
    rows->addWidget(minimums_[slot], row + 1, 2);
    rows->addWidget(maximums_[slot], row + 1, 3);
  }
  scrollBar_ = WithControlId(new QScrollBar(Qt::Vertical, this), kScrollBar);
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this] { FillRows(); });
  rows->addWidget(scrollBar_, 1, 4, kRows, 1);
  auto* buttons = new QHBoxLayout;
  QPushButton* ok = MakeButton(kIdOk, "OK");
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(MakeButton(kIdCancel, "Cancel"));
  buttons->addWidget(MakeButton(kDefault, "Default"));
  buttons->addWidget(MakeButton(kIdHelp, "Help"));
  auto* body = new QHBoxLayout;
  body->addWidget(types_);
  body->addLayout(rows, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addLayout(buttons);
}

void CModelLimitsDlg::OnInitDialog() {
  CDialog2::OnInitDialog();
  types_->setCurrentRow(std::clamp(lastRow, 0, types_->count() - 1));
  // setCurrentRow signals only when the row changes, so this call fills the rows in either case.
  SelectType();
}

int CModelLimitsDlg::CurrentType() const {
  const QListWidgetItem* item = types_->currentItem();
  return item ? item->data(Qt::UserRole).toInt() : 0;
}

int CModelLimitsDlg::ParamCount() const { return static_cast<int>(ModelParams(CurrentType()).size()); }

void CModelLimitsDlg::SelectType() {
  // Without the blocker, setRange and setValue could each trigger FillRows through valueChanged;
  // the rows are filled once, at the end.
  const QSignalBlocker blocker(scrollBar_);
  // The last position puts the last parameter in the bottom row: 20 parameters give a range of 0
  // to 12, and at 12 the rows show parameters 12 to 19. With eight or fewer there is nothing to
  // scroll.
  scrollBar_->setRange(0, std::max(0, ParamCount() - kRows));
  scrollBar_->setPageStep(kRows);
  scrollBar_->setValue(0);
  FillRows();
}

void CModelLimitsDlg::FillRows() {
  // Disabling an edit that has the focus takes the focus away, and that FocusOut would commit in
  // the middle of the refill. eventFilter ignores it while filling_ is set.
  filling_ = true;
  const int type = CurrentType();
  for (int row = 0; row < kRows; ++row) {
    const std::size_t slot = static_cast<std::size_t>(row);
    const int param = scrollBar_->value() + row;
    // Rows past the last parameter are disabled and blanked, and no parameter is looked up for
    // them: with 5 parameters, rows 5 to 7 are empty.
    const bool used = param < ParamCount();
    for (QWidget* control : {static_cast<QWidget*>(names_[slot]), static_cast<QWidget*>(defaults_[slot]),
                             static_cast<QWidget*>(minimums_[slot]), static_cast<QWidget*>(maximums_[slot])})
      control->setEnabled(used);
    names_[slot]->setText(used ? Text(ModelParamRow(type, param).name) : QString());
    defaults_[slot]->setText(used ? Text(FormatModelValue(ModelParamRow(type, param).defaultValue)) : QString());
    minimums_[slot]->setText(used ? Text(editor_.LimitText(type, param, false)) : QString());
    maximums_[slot]->setText(used ? Text(editor_.LimitText(type, param, true)) : QString());
    // A limit longer than its edit shows its beginning.
    minimums_[slot]->setCursorPosition(0);
    maximums_[slot]->setCursorPosition(0);
  }
  filling_ = false;
}

// The edit must be one of the minimum or maximum edits, since its place in the array gives the
// row. With the scroll bar at 3, the third maximum edit (row 2) sets the maximum of parameter 5.
void CModelLimitsDlg::CommitEdit(QLineEdit* edit) {
  const auto minimum = std::find(minimums_.begin(), minimums_.end(), edit);
  const auto maximum = std::find(maximums_.begin(), maximums_.end(), edit);
  const bool isMaximum = maximum != maximums_.end();
  const int row = static_cast<int>(isMaximum ? maximum - maximums_.begin() : minimum - minimums_.begin());
  const int param = scrollBar_->value() + row;
  if (param >= ParamCount()) return;
  if (!editor_.SetLimitText(CurrentType(), param, isMaximum, edit->text().toStdString())) QApplication::beep();
  // The rows are read back whether or not the text was accepted, so they show what the editor
  // holds and not what was typed.
  FillRows();
}

bool CModelLimitsDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !filling_)
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) CommitEdit(edit);
  return CDialog2::eventFilter(watched, event);
}

void CModelLimitsDlg::OnCommand(int id) {
  if (id != kDefault) {
    CDialog2::OnCommand(id);
    return;
  }
  editor_.Default();
  // FillRows, unlike SelectType, leaves the scroll position where it is.
  FillRows();
}

void CModelLimitsDlg::OnOK() {
  // Enter can press OK while the focus is still in an edit, so no FocusOut has committed its text
  // yet. This must come before editor_.Ok().
  if (QWidget* focused = focusWidget())
    if (auto* edit = qobject_cast<QLineEdit*>(focused)) CommitEdit(edit);
  // A limits file that cannot be written is reported; the edits stay open.
  if (const int status = editor_.Ok()) {
    ReportMessage("E", status, "user.san");
    return;
  }
  lastRow = types_->currentRow();
  EndDialog(kIdOk);
}

void CModelLimitsDlg::OnCancel() {
  editor_.Cancel();
  lastRow = types_->currentRow();
  EndDialog(kIdCancel);
}

void RegisterModelLimitsCommands() {
  const auto idle = [](int) { return !RunInProgress(); };
  Commands().Main().Register(kLimitsCommand, idle, [](int) {
    CModelLimitsDlg dialog;
    dialog.DoModal();
  });
  Commands().Main().Register(kSanityCommand, idle, [](int) { CheckModelLibraryLimits(); });
}
