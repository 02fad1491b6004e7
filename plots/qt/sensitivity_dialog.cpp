/*
 * Lets the user choose output expressions and circuit parameters, runs the sensitivity computation
 * on them and shows the figures in a table. The choices live in the circuit's SensitivitySettings
 * rather than in the widgets, and Multiple(), TypeFlag() and Parameters() are read from there on
 * each call. A change of type refills the names and then the parameters, a change of name or mode
 * only the parameters, and SyncEntries carries the list selection back into the entries. While
 * filling_ is set, the signals of a refill do not reach the entries. RunSensitivityDialog builds
 * computation and dialog anew for as long as the result is kReopen.
 */
#include "plots/qt/sensitivity_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/sensitivity.h"
#include "analysis/step_candidates.h"
#include "netlist/spice_circuit.h"
#include "platform/control_id.h"

namespace {

constexpr int kColumns = 3;

// One object for all openings, since RunSensitivityDialog builds a new dialog on each pass.
RememberedPosition sensitivityPosition;

// The type radios and the candidate type each stands for.
constexpr struct {
  int id;
  int flag;
  // Only marked for translation here; the constructor passes it through tr() when it makes the
  // radio.
  const char* text;
} kTypes[] = {
    {CSensitivityDialog::kComponentId, kStepComponent, QT_TRANSLATE_NOOP("CSensitivityDialog", "Component")},
    {CSensitivityDialog::kModelId, kStepModel, QT_TRANSLATE_NOOP("CSensitivityDialog", "Model")},
    {CSensitivityDialog::kSymbolicId, kStepSymbolic, QT_TRANSLATE_NOOP("CSensitivityDialog", "Symbolic")},
};

QListWidget* List(int id, QAbstractItemView::SelectionMode mode) {
  auto* list = WithControlId(new QListWidget, id);
  list->setSelectionMode(mode);
  return list;
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Selects the item of that text, else the first; none in an empty list.
void SelectItem(QListWidget& list, const QString& text) {
  // An empty text matches no named item and so ends at the first one, which is how callers ask for
  // the default. item(0) is null in an empty list.
  const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
  QListWidgetItem* item = !found.isEmpty() ? found.front() : list.item(0);
  if (item != nullptr) list.setCurrentItem(item);
}

}  // namespace

CSensitivityDialog::CSensitivityDialog(SensitivityComputation& computation, SpiceCircuit& circuit, QWidget* parent)
    : CComputationDialog(kTemplateId, &sensitivityPosition, parent), computation_(computation), circuit_(circuit) {
  setWindowTitle(tr("Sensitivity"));
  auto* layout = new QVBoxLayout(this);
  table_ = WithControlId(new QTableWidget(kTransferOutputCount, kColumns), kTableId);
  table_->setHorizontalHeaderLabels({tr("Output"), tr("Sensitivity"), tr("Sensitivity (%/%)")});
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // ShowTable writes into these result cells without a null check, so they have to exist from the
  // start. With ItemIsEnabled as the sole flag they cannot be edited or selected; the cells of
  // column 0 come in OnInitDialog with the default flags, which allow editing.
  for (int row = 0; row < kTransferOutputCount; ++row)
    for (int column = 1; column < kColumns; ++column) {
      auto* item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled);
      table_->setItem(row, column, item);
    }
  layout->addWidget(table_);
  auto* input = new QGroupBox(tr("Input Variable"));
  auto* inputLayout = new QHBoxLayout(input);
  // The two parameter lists sit side by side in the layout, and ApplyMode shows the one that fits
  // the mode.
  names_ = List(kNamesId, QAbstractItemView::SingleSelection);
  single_ = List(kParameterId, QAbstractItemView::SingleSelection);
  multiple_ = List(kParametersId, QAbstractItemView::ExtendedSelection);
  inputLayout->addWidget(names_);
  inputLayout->addWidget(single_);
  inputLayout->addWidget(multiple_);
  auto* choices = new QVBoxLayout;
  auto* types = new QGroupBox;
  auto* typeLayout = new QVBoxLayout(types);
  for (const auto& type : kTypes) {
    auto* radio = WithControlId(new QRadioButton(tr(type.text)), type.id);
    typeLayout->addWidget(radio);
    // clicked comes from the user alone, so the setChecked calls in OnInitDialog do not run
    // TypeClicked or mark the document modified.
    connect(radio, &QRadioButton::clicked, this, [this, flag = type.flag] { TypeClicked(flag); });
  }
  choices->addWidget(types);
  // Radio buttons exclude each other within one parent, so the modes need a group box apart from
  // the types.
  auto* modes = new QGroupBox;
  auto* modeLayout = new QVBoxLayout(modes);
  for (auto [id, text] : {std::pair{kSingleId, tr("Single")}, std::pair{kMultipleId, tr("Multiple")}}) {
    auto* radio = WithControlId(new QRadioButton(text), id);
    modeLayout->addWidget(radio);
    connect(radio, &QRadioButton::clicked, this, [this] { ModeClicked(); });
  }
  choices->addWidget(modes);
  choices->addWidget(MakeButton(kAllOnId, tr("All On")));
  choices->addWidget(MakeButton(kDefaultId, tr("&Default")));
  choices->addWidget(MakeButton(kAllOffId, tr("All Off")));
  inputLayout->addLayout(choices);
  layout->addWidget(input);
  auto* buttons = new QHBoxLayout;
  AddCalculateCloseHelp(*buttons, kCalculateId, kCloseId);
  layout->addLayout(buttons);
  // The text of the current parameter is taken before FillParameters clears the list, so a
  // parameter of the same name stays chosen under the new owner. In multiple mode the entries need
  // no sync here: those of the previous name stay, and those of the new one are selected from
  // them.
  connect(names_, &QListWidget::currentRowChanged, this, [this] {
    if (filling_) return;
    FillParameters(Parameters()->currentItem() ? Parameters()->currentItem()->text() : QString());
    if (!Multiple()) SyncEntries();
  });
  for (QListWidget* list : {single_, multiple_})
    connect(list, &QListWidget::itemSelectionChanged, this, [this] {
      if (!filling_) SyncEntries();
    });
}

SensitivitySettings& CSensitivityDialog::Settings() const { return circuit_.document.analysis.sensitivity; }
QListWidget* CSensitivityDialog::Parameters() const { return Multiple() ? multiple_ : single_; }
// Read from the settings, not from the radio, so ModeClicked has to store the new mode before it
// calls anything that depends on it.
bool CSensitivityDialog::Multiple() const { return Settings().multiple != 0; }
int CSensitivityDialog::TypeFlag() const { return Settings().paramType; }

void CSensitivityDialog::MarkModified() { circuit_.document.MarkModified(); }

void CSensitivityDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  // A computation that does not open ends the dialog before any control is filled; the result is
  // not kReopen, so RunSensitivityDialog stops as well.
  if (!computation_.Open()) return EndDialog(kIdCancel);
  SensitivitySettings& settings = Settings();
  for (int row = 0; row < kTransferOutputCount; ++row)
    table_->setItem(row, 0, new QTableWidgetItem(Text(settings.outputs[static_cast<std::size_t>(row)])));
  // Component is tested before Model, and a type with neither bit shows as Symbolic.
  const int type = settings.paramType & kStepComponent ? kComponentId
                   : settings.paramType & kStepModel   ? kModelId
                                                       : kSymbolicId;
  FindControlAs<QRadioButton>(this, type)->setChecked(true);
  FindControlAs<QRadioButton>(this, Multiple() ? kMultipleId : kSingleId)->setChecked(true);
  const QString name = settings.entries.empty() ? QString() : Text(settings.entries.front().name);
  // Only single mode with exactly one entry names a parameter to select; in multiple mode
  // FillParameters takes the selection from the entries.
  const QString param = !Multiple() && settings.entries.size() == 1 ? Text(settings.entries.front().param) : QString();
  // The mode comes first, then the names, then the parameters, because FillParameters reads the
  // current name.
  ApplyMode();
  FillNames(name);
  FillParameters(param);
  if (!Multiple() || settings.entries.empty()) SyncEntries();
}

// The name handler is silent during the refill, so the parameter list still belongs to the old
// name afterwards; callers have to follow with FillParameters.
void CSensitivityDialog::FillNames(const QString& selected) {
  filling_ = true;
  names_->clear();
  for (const StepNameCandidate& name : StepNameCandidates(circuit_, TypeFlag(), StepPurpose::kOperatingPoint))
    names_->addItem(Text(name.name));
  SelectItem(*names_, selected);
  filling_ = false;
}

// The parameters of the selected name; in multiple mode those with a row
// are selected, in single mode the one given (else the first).
void CSensitivityDialog::FillParameters(const QString& selected) {
  // Without the flag, clearing the list would look like the user deselecting everything, and
  // SyncEntries would drop the entries of this name.
  filling_ = true;
  QListWidget* list = Parameters();
  list->clear();
  // With no current name the parameter list stays empty.
  if (QListWidgetItem* name = names_->currentItem())
    for (const StepCandidate& param : StepParameterCandidates(circuit_, TypeFlag(), name->text().toStdString(),
                                                              StepPurpose::kOperatingPoint, true,
                                                              TypeFlag() == kStepSymbolic))
      list->addItem(Text(param.fieldName));
  if (Multiple())
    SelectRowParameters();
  else
    SelectItem(*list, selected);
  filling_ = false;
}

// Runs with filling_ set by FillParameters. Otherwise the first setSelected would call
// SyncEntries, which erases the entries of items not selected yet, in the very vector this loop
// walks.
void CSensitivityDialog::SelectRowParameters() {
  QListWidgetItem* name = names_->currentItem();
  multiple_->clearSelection();
  if (name == nullptr) return;
  for (const SensitivityEntry& entry : Settings().entries)
    if (entry.name == name->text().toStdString())
      for (QListWidgetItem* item : multiple_->findItems(Text(entry.param), Qt::MatchExactly)) item->setSelected(true);
}

// The rows follow the selection of the parameters of the selected name; in
// single mode the current parameter is the one row.
void CSensitivityDialog::SyncEntries() {
  std::vector<SensitivityEntry>& entries = Settings().entries;
  // In single mode the old entry goes first, even when no name is current, so the entries end up
  // empty or with one row.
  if (!Multiple()) entries.clear();
  QListWidgetItem* name = names_->currentItem();
  if (name == nullptr) return;
  const std::string owner = name->text().toStdString();
  QListWidget* list = Parameters();
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    // In multiple mode only entries of the current name are compared with the list. With R1
    // current, deselecting one of its parameters removes that entry and leaves those of R2 alone.
    const bool chosen = Multiple() ? item->isSelected() : item == list->currentItem();
    const std::string param = item->text().toStdString();
    const auto row = std::find_if(entries.begin(), entries.end(),
                                  [&](const SensitivityEntry& e) { return e.name == owner && e.param == param; });
    if (row != entries.end() && !chosen) entries.erase(row);
    // The type is stored with the row, so entries chosen under another type keep theirs when the
    // type changes.
    if (row == entries.end() && chosen) entries.push_back({owner, param, TypeFlag() | kSensitivityRowFlags});
  }
}

void CSensitivityDialog::ApplyMode() {
  single_->setVisible(!Multiple());
  multiple_->setVisible(Multiple());
  // These three act on the whole set of entries, which only multiple mode has.
  for (int id : {kAllOnId, kDefaultId, kAllOffId}) FindControl(this, id)->setEnabled(Multiple());
}

void CSensitivityDialog::TypeClicked(int flag) {
  Settings().paramType = flag;
  MarkModified();
  // The current name is kept if the new type offers it too, else the first is taken; the parameter
  // starts again at the first in single mode.
  FillNames(names_->currentItem() ? names_->currentItem()->text() : QString());
  FillParameters(QString());
  if (!Multiple()) SyncEntries();
}

void CSensitivityDialog::ModeClicked() {
  const int multiple = FindControlAs<QRadioButton>(this, kMultipleId)->isChecked() ? 1 : 0;
  // A click on the radio already checked also arrives here and must not mark the document
  // modified.
  if (multiple == Settings().multiple) return;
  // The parameter is read before the mode is stored, because Parameters() switches to the other
  // list with it.
  QListWidgetItem* current = Parameters()->currentItem();
  const QString kept = current ? current->text() : QString();
  Settings().multiple = multiple;
  MarkModified();
  ApplyMode();
  FillParameters(kept);
  // Going to single reduces the entries to the current parameter. Going to multiple keeps the one
  // entry, which FillParameters has just selected.
  if (!Multiple()) SyncEntries();
}

void CSensitivityDialog::StoreOutputs() {
  for (int row = 0; row < kTransferOutputCount; ++row) {
    QTableWidgetItem* item = table_->item(row, 0);
    // A cell without an item stores an empty expression; blanks around the text are dropped.
    Settings().outputs[static_cast<std::size_t>(row)] = item ? item->text().trimmed().toStdString() : std::string();
  }
}

void CSensitivityDialog::ShowTable() {
  for (int row = 0; row < kTransferOutputCount; ++row) {
    const SensitivityTexts& texts = computation_.table[static_cast<std::size_t>(row)];
    table_->item(row, 1)->setText(Text(texts.sensitivity));
    table_->item(row, 2)->setText(Text(texts.normalised));
  }
}

void CSensitivityDialog::OnCommand(int id) {
  if (Busy()) return;
  switch (id) {
    case kCalculateId: return Calculate();
    case kCloseId: return Close();
    case kAllOnId:
    case kDefaultId:
      // The entries are built first, then FillParameters shows those of the current name as the
      // selection.
      computation_.BuildAllSensitivityEntries(id == kAllOnId);
      return FillParameters(QString());
    case kAllOffId:
      // Clears the entries of every name, not just the one shown. The sync that clearSelection
      // sets off finds nothing selected and adds nothing back.
      Settings().entries.clear();
      return multiple_->clearSelection();
    default: CDialog2::OnCommand(id);
  }
}

void CSensitivityDialog::Calculate() {
  // The computation works from the settings, so the edited expressions have to be there before it
  // starts.
  StoreOutputs();
  const QString name = names_->currentItem() ? names_->currentItem()->text() : QString();
  const QString param = Parameters()->currentItem() ? Parameters()->currentItem()->text() : QString();
  int code = 0;
  RunBusy([this, &code] { code = computation_.ComputeSensitivity(); });
  // Leaves the table and lists alone, since the next pass of RunSensitivityDialog makes new ones.
  if (code == kReopen) return EndDialog(kReopen);
  ShowTable();
  FillNames(name);
  FillParameters(param);
  ApplyMode();
}

void CSensitivityDialog::Close() {
  StoreOutputs();
  // If the computation declines to close, the dialog stays open with the expressions already
  // stored.
  if (computation_.Close()) EndDialog(kIdCancel);
}

void RunSensitivityDialog(SpiceCircuit& circuit, CircuitAnalysis& analysis, AnalysisView& view,
                          const SensitivityHosts& hosts) {
  for (int result = CSensitivityDialog::kReopen; result == CSensitivityDialog::kReopen;) {
    // The dialog holds a reference to the computation, so the computation is declared first and
    // destroyed last.
    SensitivityComputation computation(circuit, analysis, view);
    computation.closeOpenDocument = hosts.closeOpenDocument;
    CSensitivityDialog dialog(computation, circuit);
    result = dialog.DoModal();
    // The result is shown before the next pass, while the computation that holds its path still
    // exists.
    if (result == CSensitivityDialog::kReopen && hosts.showResult && !computation.resultPath.empty())
      hosts.showResult(computation.resultPath);
  }
}
