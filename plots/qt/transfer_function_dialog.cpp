/*
 * Lets the user enter an output expression and an input source, runs the computation and shows its
 * three results. The entries are handed to the computation and to the circuit's settings before it
 * runs, and the results come back through its fields. RunTransferFunctionDialog owns the
 * computation and repeats the dialog while it ends with kReopen, carrying the results and the
 * expression into the next round. While a computation is busy, commands are ignored.
 */
#include "plots/qt/transfer_function_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/analysis_mode.h"
#include "analysis/transfer_function.h"
#include "netlist/spice_circuit.h"
#include "platform/control_id.h"

namespace {

constexpr int kTextWindow = 2;

RememberedPosition transferFunctionPosition;

// The order is shared with the captions in the constructor and with the array ShowFields receives:
// index 0 is the transfer function, 1 the input impedance, 2 the output impedance.
constexpr int kFieldIds[] = {CTransferFunctionDialog::kTransferFunctionId, CTransferFunctionDialog::kInputImpedanceId,
                             CTransferFunctionDialog::kOutputImpedanceId};

// NoInsert keeps Return from adding typed text to the list, which is filled by code alone, and
// without a completer the text stays as typed. setEditable has to come first, since a combo has no
// line edit before it.
QComboBox* EditableCombo(int id, int length) {
  auto* combo = WithControlId(new QComboBox, id);
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->lineEdit()->setMaxLength(length);
  return combo;
}

// These settings belong to the circuit's document, so the source and the recent outputs outlive
// the dialog.
TransferFunctionSettings& Settings(SpiceCircuit& circuit) { return circuit.document.analysis.transferFunction; }

}  // namespace

CTransferFunctionDialog::CTransferFunctionDialog(TransferFunctionComputation& computation, SpiceCircuit& circuit,
                                                 bool textCircuit, const std::array<std::string, 3>& shown,
                                                 std::function<void()> showChanges, QWidget* parent)
    : CComputationDialog(kTemplateId, &transferFunctionPosition, parent),
      computation_(computation),
      circuit_(circuit),
      textCircuit_(textCircuit),
      shown_(shown),
      showChanges_(std::move(showChanges)) {
  setWindowTitle(tr("Transfer Function"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  output_ = EditableCombo(kOutputId, kOutputLength);
  source_ = EditableCombo(kSourceId, kSourceLength);
  const std::pair<QString, QComboBox*> named[] = {{tr("&Output Expression"), output_},
                                                  {tr("&Input Source Name"), source_}};
  for (int row = 0; row < 2; ++row) {
    auto* label = new QLabel(named[row].first);
    label->setBuddy(named[row].second);
    grid->addWidget(label, row, 0);
    grid->addWidget(named[row].second, row, 1);
  }
  const QString captions[] = {tr("Transfer Function"), tr("Input Impedance"), tr("Output Impedance")};
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(new QLabel(captions[i]), 2 + i, 0);
    auto* field = WithControlId(new QLineEdit, kFieldIds[i]);
    field->setReadOnly(true);
    grid->addWidget(field, 2 + i, 1);
  }
  layout->addLayout(grid);
  layout->addWidget(WithControlId(new QCheckBox(tr("&Place Text")), kPlaceTextId));
  auto* buttons = new QHBoxLayout;
  AddCalculateCloseHelp(*buttons, kCalculateId, kCloseId);
  layout->addLayout(buttons);
}

void CTransferFunctionDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  for (const std::string& name : computation_.InputSourceNames()) source_->addItem(QString::fromStdString(name));
  FillOutputs();
  // The texts are set after the lists are filled, because the first item added to an empty combo
  // becomes current and would replace the text.
  output_->setEditText(QString::fromStdString(computation_.outputExpression));
  source_->setEditText(QString::fromStdString(Settings(circuit_).inputSource));
  auto* place = FindControlAs<QCheckBox>(this, kPlaceTextId);
  place->setEnabled(!textCircuit_);
  // On a text circuit the box is unchecked whatever the computation holds, and disabled as well.
  place->setChecked(!textCircuit_ && computation_.placeText);
  ShowFields(shown_);
  output_->setFocus();
}

// The recent output expressions, the latest first.
void CTransferFunctionDialog::FillOutputs() {
  // Clearing an editable combo empties its text too, so a caller has to set the text again
  // afterwards.
  output_->clear();
  for (const std::string& output : Settings(circuit_).outputs)
    if (!output.empty()) output_->addItem(QString::fromStdString(output));
}

void CTransferFunctionDialog::ShowFields(const std::array<std::string, 3>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) SetItemText(kFieldIds[i], QString::fromStdString(fields[i]));
}

void CTransferFunctionDialog::OnCommand(int id) {
  if (Busy()) return;
  if (id == kCalculateId) return Calculate();
  if (id == kCloseId) return Close();
  CDialog2::OnCommand(id);
}

// The output is kept in a local variable because FillOutputs wipes the combo; the same trimmed
// text is put back once the list is rebuilt. Results are shown and showChanges_ is called whatever
// code came back, and only then does kReopen end the dialog.
void CTransferFunctionDialog::Calculate() {
  const QString output = output_->currentText().trimmed();
  computation_.outputExpression = output.toStdString();
  computation_.placeText = FindControlAs<QCheckBox>(this, kPlaceTextId)->isChecked();
  Settings(circuit_).inputSource = source_->currentText().trimmed().toStdString();
  int code = 0;
  RunBusy([this, &code] { code = computation_.ComputeTransferFunction(); });
  shown_ = computation_.fields;
  ShowFields(shown_);
  FillOutputs();
  output_->setEditText(output);
  if (showChanges_) showChanges_();
  if (code == kReopen) EndDialog(kReopen);
}

// Expression and source are stored here too, so entries typed but never calculated are kept. They
// are set before computation_.Close(), which can then work with them.
void CTransferFunctionDialog::Close() {
  computation_.outputExpression = output_->currentText().trimmed().toStdString();
  Settings(circuit_).inputSource = source_->currentText().trimmed().toStdString();
  computation_.Close();
  EndDialog(kIdCancel);
}

void RunTransferFunctionDialog(SpiceCircuit& circuit, CircuitAnalysis& analysis, AnalysisView& view,
                               const std::function<void()>& showChanges) {
  const bool textCircuit = analysis.buildSettings.windowType == kTextWindow;
  std::array<std::string, 3> shown;
  std::string output;  // what the failed computation was asked for
  // Each round starts with a new computation. If Calculate gets kReopen (4), DoModal returns 4 and
  // the loop goes on; Close returns kIdCancel and ends it.
  for (int result = CTransferFunctionDialog::kReopen; result == CTransferFunctionDialog::kReopen;) {
    TransferFunctionComputation computation(circuit, analysis, view);
    // Empty in the first round, so the computation keeps the expression it starts with.
    if (!output.empty()) computation.outputExpression = output;
    // Declared after the computation, to which it holds a reference, and therefore destroyed
    // before it.
    CTransferFunctionDialog dialog(computation, circuit, textCircuit, shown, showChanges);
    result = dialog.DoModal();
    shown = computation.fields;
    output = computation.outputExpression;
  }
}
