/*
 * Shows and edits one circuit part: its attributes, display switches, model parameters and source
 * values. The controls pass what the user does to controller_, and Refresh copies the controller's
 * state back into them; filling_ and signal blockers keep that copying from counting as user
 * input. The name and source edits are committed when they lose the focus, and commands that
 * depend on typed text commit the focused field first. A plot window may stand open beside the
 * dialog and reads the working copy through PlotSubject; while it builds, OK, Cancel and the
 * commands do nothing. RunAttributeDialog puts one undo step around the whole dialog for an
 * existing part.
 */
#include "schematic/qt/attribute_dialog.h"

#include <QCursor>
#include <QScreen>
#include <QStyle>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "circuit/model_type.h"
#include "platform/control_id.h"
#include "platform/list_select_dialog.h"
#include "platform/translated_text.h"
#include "platform/doc_file_dialog.h"
#include "schematic/cir_attribute_host.h"
#include "schematic/model_plot.h"
#include "schematic/qt/model_plot_dialog.h"
#include "shell/font_colour_choosers.h"
#include "shell/qt/main_frame.h"
#include "shell/preference_values.h"

namespace {

// Shared by every instance. OnInitDialog takes -1 in both coordinates to mean that no position has
// been remembered yet.
RememberedPosition attributeDialogPosition;

constexpr int kPlotButton = 3022;
constexpr int kSyntaxButton = 3030;
constexpr int kPlotCombo = 3021;
constexpr int kMoreButton = 3019;
constexpr int kAddButton = 3016;
constexpr int kDeleteButton = 3017;
constexpr int kChangeButton = 3040;
constexpr int kNewButton = 1226;
constexpr int kFontButton = 3018;
constexpr int kHelpBarButton = 3056;
constexpr int kBrowseButton = 3059;
constexpr int kPriorButton = 3013;
constexpr int kNextButton = 3014;
constexpr int kUpButton = 3028;
constexpr int kDownButton = 3029;
constexpr int kSourceLine = 3015;
constexpr int kDcEdit = 3036;
constexpr int kAcMagnitudeEdit = 3032;
constexpr int kAcPhaseEdit = 3034;
constexpr int kFormatList = 3038;
// Labels and edits of the source parameters are numbered upwards from these two ids. There is room
// for seven: an eighth label would get 3048, the id of the first edit, and an eighth edit 3055,
// that of the PWL edit.
constexpr int kFirstParamLabel = 3041;
constexpr int kFirstParamEdit = 3048;
constexpr int kPwlEdit = 3055;
constexpr int kIdealButton = 3011;
constexpr int kLossyButton = 3012;
constexpr int kDialogColumns = 3;
constexpr int kDialogMaxEdits = 60;
constexpr int kFirstLossyParam = 4;
constexpr int kLastLossyParam = 8;

struct SwitchRow {
  int id;
  const char* label;
};

// The id is also the key under which the controller gets and sets the switch, and the order here
// decides the place in the Display group.
constexpr std::array<SwitchRow, 6> kSwitches = {{
    {attribute_control::kPinNumbers, QT_TRANSLATE_NOOP("Quarvel", "Pin Numbers")},
    {attribute_control::kPinMarkers, QT_TRANSLATE_NOOP("Quarvel", "Pin Markers")},
    {attribute_control::kPinNames, QT_TRANSLATE_NOOP("Quarvel", "Pin Names")},
    {attribute_control::kCurrents, QT_TRANSLATE_NOOP("Quarvel", "Currents")},
    {attribute_control::kPowers, QT_TRANSLATE_NOOP("Quarvel", "Powers")},
    {attribute_control::kConditions, QT_TRANSLATE_NOOP("Quarvel", "Conditions")},
}};

QString Text(const std::string& text) { return QString::fromStdString(text); }

QLineEdit* MakeEdit(QWidget* parent, int id) { return WithControlId(new QLineEdit(parent), id); }

}  // namespace

CAttributeDialog::CAttributeDialog(AttributeDialogHost& host, CircuitObject& part, int selectMode, bool newPart,
                                   QWidget* parent)
    : CDialog2(kTemplate, &attributeDialogPosition, parent), host_(host), controller_(host, part, selectMode, newPart) {
  BuildControls();
}

// Plot window and grid are child widgets, which the base class would destroy only after
// controller_ and the other members are gone. Both hold callbacks into this dialog, so they are
// dealt with here.
CAttributeDialog::~CAttributeDialog() {
  // The controller goes before the controls: focus changes while they are
  // destroyed must not reach it.
  filling_ = true;
  delete plotWindow_.data();
  grid_->Detach();
}

// Creates the controls and connects them; their contents come later from Refresh. The parts built
// by BuildSourceFields and BuildModelPane must exist before WatchForHelp looks for children.
void CAttributeDialog::BuildControls() {
  attributes_ = WithControlId(new QListWidget(this), attribute_control::kAttributeList);
  attributes_->setMinimumWidth(220);
  connect(attributes_, &QListWidget::itemDoubleClicked, this, [this] { controller_.EditLongValue(); });
  // This signal also comes when the list is cleared or filled by code, with row -1 for no current
  // row; neither may change the selected attribute.
  connect(attributes_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!filling_ && row >= 0) controller_.SelectAttribute(row);
  });

  name_ = MakeEdit(this, attribute_control::kName);
  name_->installEventFilter(this);
  // textEdited comes from typing and not from setText, so Refresh can fill the field without an
  // echo into the controller. The toggled signal of the check boxes does follow setChecked, hence
  // the blockers in Refresh.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) { controller_.EditName(text.toStdString()); });
  showName_ = WithControlId(new QCheckBox(tr("Show"), this), attribute_control::kShowName);
  connect(showName_, &QCheckBox::toggled, this, [this](bool on) { controller_.SetShowName(on); });
  auto* nameGroup = new QGroupBox(tr("Name"), this);
  auto* nameRow = new QHBoxLayout(nameGroup);
  nameRow->addWidget(name_);
  nameRow->addWidget(showName_);

  value_ = WithControlId(new QComboBox(this), attribute_control::kValue);
  value_->setEditable(true);
  // By default Enter would add the typed text to the list of choices.
  value_->setInsertPolicy(QComboBox::NoInsert);
  value_->lineEdit()->installEventFilter(this);
  connect(value_->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { controller_.EditValue(text.toStdString()); });
  connect(value_, &QComboBox::activated, this, [this](int index) {
    if (!filling_) controller_.ChooseValue(value_->itemText(index).toStdString());
  });
  showValue_ = WithControlId(new QCheckBox(tr("Show"), this), attribute_control::kShowValue);
  connect(showValue_, &QCheckBox::toggled, this, [this](bool on) { controller_.SetShowValue(on); });
  auto* valueGroup = new QGroupBox(tr("Value"), this);
  auto* valueRow = new QHBoxLayout(valueGroup);
  valueRow->addWidget(value_, 1);
  valueRow->addWidget(showValue_);

  auto* displayGroup = new QGroupBox(tr("Display"), this);
  auto* displayGrid = new QGridLayout(displayGroup);
  for (std::size_t i = 0; i < kSwitches.size(); ++i) {
    const int id = kSwitches[i].id;
    switches_[i] = WithControlId(new QCheckBox(WindowText(kSwitches[i].label), this), id);
    connect(switches_[i], &QCheckBox::toggled, this, [this, id](bool on) { controller_.SetDisplaySwitch(id, on); });
    // Fills downwards, three to a column: switch 2 stands in row 2 of column 0, switch 3 in row 0
    // of column 1.
    displayGrid->addWidget(switches_[i], static_cast<int>(i % 3), static_cast<int>(i / 3));
  }

  auto* buttons = new QGridLayout;
  const std::array<std::pair<int, QString>, 15> buttonRows = {{{kIdOk, tr("&OK")},
                                                               {kIdCancel, tr("&Cancel")},
                                                               {kAddButton, tr("&Add")},
                                                               {kDeleteButton, tr("&Delete")},
                                                               {kMoreButton, tr("More...")},
                                                               {kChangeButton, tr("Change")},
                                                               {kNewButton, tr("New")},
                                                               {kFontButton, tr("&Font...")},
                                                               {kBrowseButton, tr("Browse...")},
                                                               {kIdHelp, tr("&Help...")},
                                                               {kHelpBarButton, tr("Help Bar")},
                                                               {kPlotButton, tr("Plot")},
                                                               {kSyntaxButton, tr("Syntax...")},
                                                               {kPriorButton, QStringLiteral("<")},
                                                               {kNextButton, QStringLiteral(">")}}};
  // Counts cells, four to a row. After the 15 buttons of the table, "^" takes cell 15 (row 3,
  // column 3) and "V" cell 16 (row 4, column 0); the graph list then spans row 16 / 4 + 1 = 5.
  int cell = 0;
  for (const auto& [id, label] : buttonRows) {
    buttons->addWidget(MakeButton(id, label), cell / 4, cell % 4);
    ++cell;
  }
  buttons->addWidget(MakeButton(kUpButton, "^"), cell / 4, cell % 4);
  ++cell;
  buttons->addWidget(MakeButton(kDownButton, "V"), cell / 4, cell % 4);
  // FindControl returns a plain QWidget, so the button's default state is set through its Qt
  // property.
  FindControl(this, kIdOk)->setProperty("default", true);
  // The button and the graph list stay disabled until FillGraphs finds graphs for the part's kind.
  FindControl(this, kPlotButton)->setEnabled(false);
  graphs_ = WithControlId(new QComboBox(this), kPlotCombo);
  graphs_->setEnabled(false);
  connect(graphs_, &QComboBox::currentIndexChanged, this, [this](int graph) {
    if (!filling_ && PlotDialog() != nullptr && graph >= 0) PlotDialog()->ChooseGraph(graph);
  });
  buttons->addWidget(graphs_, cell / 4 + 1, 0, 1, 4);

  sourceLine_ = WithControlId(new QLabel(this), kSourceLine);
  pane_ = WithControlId(new QPlainTextEdit(this), attribute_control::kTextPane);
  // setPlainText raises this signal too, so filling_ must be set while Refresh fills the pane. The
  // widget separates lines with "\n" and the controller with "\r\n"; Refresh converts the other
  // way.
  connect(pane_, &QPlainTextEdit::textChanged, this, [this] {
    if (!filling_) controller_.EditPane(pane_->toPlainText().replace("\n", "\r\n").toStdString());
  });
  sourceFields_ = BuildSourceFields();
  modelPane_ = BuildModelPane();

  auto* right = new QVBoxLayout;
  right->addWidget(nameGroup);
  right->addWidget(valueGroup);
  right->addWidget(displayGroup);
  right->addLayout(buttons);
  right->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(attributes_, 1);
  top->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(sourceLine_);
  layout->addWidget(pane_);
  layout->addWidget(sourceFields_);
  layout->addWidget(modelPane_);
  helpBar_ = new QStatusBar(this);
  helpBar_->setSizeGripEnabled(false);
  helpBar_->setVisible(Prefs().attributeStatusBar != 0);
  layout->addWidget(helpBar_);
  WatchForHelp();
}

// Finds only children that already exist, so it runs last in BuildControls. Controls without an id
// are passed over. A second installation of the same filter on a control does not make it run
// twice.
void CAttributeDialog::WatchForHelp() {
  for (QWidget* child : findChildren<QWidget*>())
    if (ControlId(child) != 0) child->installEventFilter(this);
  // Without tracking, mouse moves arrive only while a button is held, and the help for a row would
  // not follow the pointer. The viewport, not the list itself, receives these moves.
  attributes_->viewport()->setMouseTracking(true);
  attributes_->viewport()->installEventFilter(this);
}

// The viewport stands for the attribute list, with the row under the pointer added; row is -1
// below the last line and for other controls. Likewise param is -1 unless the id belongs to an
// edit of the parameter grid.
void CAttributeDialog::ShowHelp(QObject* control) {
  int row = -1;
  if (control == attributes_->viewport()) {
    control = attributes_;
    row = attributes_->indexAt(attributes_->viewport()->mapFromGlobal(QCursor::pos())).row();
  }
  const int id = ControlId(control);
  const int param = id >= ParamGridWidget::kFirstEdit ? grid_->Grid().ParamOfEdit(id - ParamGridWidget::kFirstEdit) : -1;
  if (helpBar_->isVisible()) helpBar_->showMessage(Text(controller_.ControlHelp(id, param, row)));
}

// The grid gets names, texts and enabled states through callbacks that ask the controller each
// time, and hands an edited text back through commit to LeaveParam.
QWidget* CAttributeDialog::BuildModelPane() {
  auto* box = new QWidget(this);
  models_ = WithControlId(new QListWidget(box), attribute_control::kModelList);
  // Sorting makes a row differ from the index in ModelNames, so a click passes on the name and not
  // the row.
  models_->setSortingEnabled(true);
  models_->setMaximumWidth(160);
  connect(models_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { controller_.ChooseModel(item->text().toStdString()); });
  ideal_ = WithControlId(new QRadioButton(tr("Ideal"), box), kIdealButton);
  lossy_ = WithControlId(new QRadioButton(tr("Lossy"), box), kLossyButton);
  // clicked follows the user only, unlike toggled, so the setChecked calls in RefreshModelPane do
  // not reach SetLossy.
  connect(ideal_, &QRadioButton::clicked, this, [this] { controller_.SetLossy(false); });
  connect(lossy_, &QRadioButton::clicked, this, [this] { controller_.SetLossy(true); });
  ParamGridWidget::Callbacks callbacks;
  callbacks.count = [this] { return controller_.Model().ParamCount(); };
  callbacks.name = [this](int param) { return controller_.Model().ParamName(param); };
  callbacks.text = [this](int param) { return controller_.Model().ParamText(param); };
  callbacks.enabled = [this](int param) { return ParamEnabled(param); };
  callbacks.commit = [this](int param, const std::string& text) { controller_.LeaveParam(param, text); };
  grid_ = new ParamGridWidget(std::move(callbacks), kDialogMaxEdits, kDialogColumns, kDialogMaxEdits, box);
  auto* side = new QVBoxLayout;
  side->addWidget(models_, 1);
  side->addWidget(ideal_);
  side->addWidget(lossy_);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(side);
  layout->addWidget(grid_, 1);
  return box;
}

bool CAttributeDialog::ParamEnabled(int param) const {
  if (!controller_.GridEnabled()) return false;
  // With "Lossy" chosen, parameter 5 is enabled (5 >= 4 is true) and parameter 2 is not; with
  // "Ideal" it is the reverse. Parameters above 8 belong to neither choice and stay enabled, as do
  // those of other model types.
  if (controller_.Model().ShownType() != model_type::kTline || param > kLastLossyParam) return true;
  // "Lossy" takes R, L, G, C, LEN (4-8), "Ideal" ZO, TD, F, NL (0-3).
  return (param >= kFirstLossyParam) == controller_.Model().LossyChosen();
}

// The layout is fitted only when the device kind or model type changes. FitLayout resizes the
// dialog, so fitting on every refresh would undo a size the user has given it.
void CAttributeDialog::RefreshModel() {
  modelPane_->setVisible(controller_.HasModel());
  if (controller_.HasModel()) RefreshModelPane();
  // Another kind of part or another model type: the dialog is laid out
  // again for what it now shows.
  const std::pair<int, int> shown{controller_.PartDeviceKind(), controller_.Model().ShownType()};
  if (shown != fitted_) FitLayout(shown);
}

void CAttributeDialog::RefreshModelPane() {
  const std::vector<std::string> names = controller_.ModelNames();
  const QSignalBlocker blocker(models_);
  if (models_->count() != static_cast<int>(names.size())) {
    models_->clear();
    for (const std::string& name : names) models_->addItem(Text(name));
  }
  // The first name (in the list's sorted order) that begins with the model
  // attribute's value is the one shown selected.
  models_->setCurrentRow(-1);
  const QString value = Text(controller_.ModelValue());
  // An empty value selects nothing; without the test it would match the first name, as every text
  // starts with the empty one.
  for (int row = 0; !value.isEmpty() && row < models_->count(); ++row) {
    if (models_->item(row)->text().startsWith(value, Qt::CaseInsensitive)) {
      models_->setCurrentRow(row);
      break;
    }
  }
  models_->setEnabled(controller_.ModelListEnabled());
  const bool line = controller_.Model().ShownType() == model_type::kTline;
  ideal_->setVisible(line);
  lossy_->setVisible(line);
  ideal_->setChecked(!controller_.Model().LossyChosen());
  lossy_->setChecked(controller_.Model().LossyChosen());
  grid_->Fill();
}

// The dialog takes the height of what it shows: with a model, the grid shows
// the rows that the screen's work area leaves room for below the rest of the
// dialog, and no more than the model needs; without a lower area it is just
// the attribute part.
void CAttributeDialog::FitLayout(std::pair<int, int> shown) {
  fitted_ = shown;
  const QRect area = screen()->availableGeometry();
  if (controller_.HasModel()) {
    const int frame =
        style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // The dialog's size hint includes the grid, so taking off the grid's own hint leaves the
    // height of the rest. With a work area of 1000, a frame of 40 and 600 for the rest, 360 remain
    // for the grid's rows.
    const int others = sizeHint().height() - grid_->sizeHint().height();
    grid_->SetVisibleEdits(ParamGrid::EditsThatFit(area.height() - frame - others, grid_->RowHeight(),
                                                   controller_.Model().ParamCount(), kDialogColumns, kDialogMaxEdits));
  }
  // Controls were shown, hidden or given another row count, so the layout is computed anew before
  // adjustSize takes its size from it.
  layout()->invalidate();
  layout()->activate();
  adjustSize();
  // Kept on the work area: a bottom beyond it moves the dialog up, a top
  // above it down.
  if (frameGeometry().bottom() > area.bottom()) move(x(), area.bottom() - frameGeometry().height());
  // Comes after the bottom test, so for a dialog taller than the work area the top wins and the
  // title bar stays in reach.
  if (frameGeometry().top() < area.top()) move(x(), area.top());
}

QWidget* CAttributeDialog::BuildSourceFields() {
  auto* box = new QWidget(this);
  auto* grid = new QGridLayout(box);
  dc_ = MakeEdit(box, kDcEdit);
  acMagnitude_ = MakeEdit(box, kAcMagnitudeEdit);
  acPhase_ = MakeEdit(box, kAcPhaseEdit);
  format_ = WithControlId(new QComboBox(box), kFormatList);
  for (int i = 0; i < kSourceFormatEntries; ++i) format_->addItem(QString::fromUtf8(SourceFormatEntry(i)));
  connect(format_, &QComboBox::activated, this, [this](int index) {
    // Text typed but not yet committed must be in the source fields before the controller changes
    // the format.
    ReadSourceEdits();
    controller_.ChooseSourceFormat(index);
  });
  grid->addWidget(WithControlId(new QLabel(tr("DC"), box), 3031), 0, 0);
  grid->addWidget(dc_, 0, 1);
  grid->addWidget(WithControlId(new QLabel(tr("AC Magnitude"), box), 3035), 0, 2);
  grid->addWidget(acMagnitude_, 0, 3);
  grid->addWidget(WithControlId(new QLabel(tr("Phase"), box), 3033), 0, 4);
  grid->addWidget(acPhase_, 0, 5);
  grid->addWidget(WithControlId(new QLabel(tr("Transient Format"), box), 3037), 1, 0, 1, 2);
  grid->addWidget(format_, 1, 2, 1, 2);
  // Three pairs of label and edit to a row, below the two fixed rows: field 4 goes to row 3, its
  // label to column 2 and its edit to column 3.
  for (int i = 0; i < kSourceParamFields; ++i) {
    paramLabels_[static_cast<std::size_t>(i)] = WithControlId(new QLabel(box), kFirstParamLabel + i);
    params_[static_cast<std::size_t>(i)] = MakeEdit(box, kFirstParamEdit + i);
    grid->addWidget(paramLabels_[static_cast<std::size_t>(i)], 2 + i / 3, (i % 3) * 2);
    grid->addWidget(params_[static_cast<std::size_t>(i)], 2 + i / 3, (i % 3) * 2 + 1);
  }
  pwl_ = WithControlId(new QPlainTextEdit(box), kPwlEdit);
  grid->addWidget(pwl_, 5, 0, 1, 6);
  for (QWidget* edit : {static_cast<QWidget*>(dc_), static_cast<QWidget*>(acMagnitude_),
                        static_cast<QWidget*>(acPhase_), static_cast<QWidget*>(pwl_)})
    edit->installEventFilter(this);
  for (QLineEdit* edit : params_) edit->installEventFilter(this);
  return box;
}

void CAttributeDialog::OnInitDialog() {
  // Read before the base class runs, so that nothing it does with the position can change the
  // answer.
  const bool firstTime = attributeDialogPosition.x == -1 && attributeDialogPosition.y == -1;
  CDialog2::OnInitDialog();
  controller_.Open(*this);
  // The arrows are asked for only after Open has set up the controller.
  for (const int id : {kPriorButton, kNextButton, kUpButton, kDownButton})
    FindControl(this, id)->setVisible(controller_.ArrowsShown());
  // The first time the dialog stands at the top right of the main window's
  // document area; later where the user left it.
  if (firstTime && MainFrame() && MainFrame()->Client()) {
    const QWidget* client = MainFrame()->Client();
    const QPoint topRight = client->mapToGlobal(QPoint(client->width(), 0));
    // Puts the right edge of the frame on the right edge of the document area: with that edge at
    // 1400 and a dialog 500 wide, the left side comes to 900.
    move(topRight.x() - frameGeometry().width(), topRight.y());
  }
}

// filling_ stays set to the end: it covers signals that have no blocker, such as the pane's
// textChanged, and keeps the focus changes of controls being hidden or disabled from committing a
// half-filled field.
void CAttributeDialog::Refresh() {
  filling_ = true;
  setWindowTitle(Text(controller_.Caption()));
  {
    const QSignalBlocker blocker(attributes_);
    attributes_->clear();
    for (const std::string& line : controller_.AttributeLines()) attributes_->addItem(Text(line));
    attributes_->setCurrentRow(controller_.SelectedRow());
  }
  // While the user types here the text is left alone, since setText would move the cursor to the
  // end.
  if (!name_->hasFocus()) name_->setText(Text(controller_.NameText()));
  name_->setReadOnly(controller_.NameReadOnly());
  // A focused field that already agrees with the controller keeps its cursor and selection. One
  // that differs is filled again even with the focus, for instance after another attribute has
  // been selected.
  if (!value_->lineEdit()->hasFocus() || value_->currentText().toStdString() != controller_.ValueText()) {
    const QSignalBlocker blocker(value_);
    value_->clear();
    for (const std::string& choice : controller_.ValueChoices()) value_->addItem(Text(choice));
    // Set after the choices, because the first item added to an empty combo box becomes its
    // current text.
    value_->setEditText(Text(controller_.ValueText()));
  }
  {
    const QSignalBlocker names(showName_);
    const QSignalBlocker values(showValue_);
    showName_->setChecked(controller_.ShowName());
    showValue_->setChecked(controller_.ShowValue());
  }
  for (std::size_t i = 0; i < kSwitches.size(); ++i) {
    const QSignalBlocker blocker(switches_[i]);
    switches_[i]->setChecked(controller_.DisplaySwitch(kSwitches[i].id));
  }
  FindControl(this, kDeleteButton)->setEnabled(controller_.CanDelete());
  FindControl(this, kNewButton)->setEnabled(controller_.CanCreateModelName());
  FindControl(this, kBrowseButton)->setEnabled(controller_.CanBrowse());
  FindControl(this, kFontButton)->setEnabled(controller_.SelectedRow() >= 0 && HasFontChooser());
  sourceLine_->setText(Text(controller_.SourceLine()));
  sourceLine_->setVisible(!controller_.SourceLine().empty());
  pane_->setVisible(controller_.TextPaneShown());
  // Written only when different: setPlainText would throw the cursor back to the start and clear
  // the pane's undo history after each typed character.
  if (controller_.TextPaneShown() && pane_->toPlainText().replace("\n", "\r\n").toStdString() != controller_.PaneText())
    pane_->setPlainText(Text(controller_.PaneText()).replace("\r\n", "\n"));
  RefreshSource();
  RefreshModel();
  FillGraphs();
  filling_ = false;
}

void CAttributeDialog::FillGraphs() {
  const int kind = controller_.PartDeviceKind();
  // With the same kind of part the list stays as it is, and so does the graph the user has chosen
  // in it.
  if (kind == graphsKind_) return;
  graphsKind_ = kind;
  const QSignalBlocker blocker(graphs_);
  graphs_->clear();
  for (const std::string& name : CharacteristicGraphs(kind)) graphs_->addItem(tr(name.c_str()));
  graphs_->setCurrentIndex(graphs_->count() > 0 ? 0 : -1);
  graphs_->setEnabled(graphs_->count() > 0);
  FindControl(this, kPlotButton)->setEnabled(graphs_->count() > 0);
}

// Describes the part as it is being edited, not as it stands in the circuit. The part and the
// analysis are passed as pointers to the controller's and the circuit's own data, so a subject
// must not be used after they are gone. Without a model, modelText stays empty.
ModelPlotSubject CAttributeDialog::PlotSubject() {
  ModelPlotSubject subject;
  subject.part = &controller_.WorkingCopy();
  subject.deviceKind = controller_.PartDeviceKind();
  subject.modelName = controller_.ModelValue();
  if (controller_.HasModel()) subject.modelText = controller_.Model().StatementText(PlotZeroedParam(subject.deviceKind));
  subject.defines = host_.Circuit().Defines();
  subject.circuitAnalysis = &host_.Circuit().document.analysis;
  return subject;
}

// At most one plot window is open at a time, and none for a part without graphs. The focused field
// is committed first so that the plot sees what was typed. The window is given functions, not
// values, and so gets the current subject and graph whenever it asks.
void CAttributeDialog::OpenPlot() {
  if (PlotDialog() != nullptr || graphs_->count() == 0) return;
  CommitFocusedField();
  plotWindow_ = new CModelPlotDialog([this] { return PlotSubject(); }, [this] { return graphs_->currentIndex(); },
                                     this);
  plotWindow_->show();
}

void CAttributeDialog::Replot() {
  if (PlotDialog() != nullptr) PlotDialog()->Replot();
}

void CAttributeDialog::ClosePlot() {
  if (PlotDialog() != nullptr) PlotDialog()->SaveSizeAndClose();
}

void CAttributeDialog::RefreshSource() {
  sourceFields_->setVisible(controller_.IsSpiceSource());
  // For other parts the hidden fields keep their old contents.
  if (!controller_.IsSpiceSource()) return;
  const SourceFields& source = controller_.Source();
  dc_->setText(Text(source.dc));
  acMagnitude_->setText(Text(source.acMagnitude));
  acPhase_->setText(Text(source.acPhase));
  // The list is one ahead of the format number: format -1 selects entry 0 and format 0 entry 1.
  // ChooseSourceFormat, in contrast, is given the list index as it is.
  format_->setCurrentIndex(source.format + 1);
  for (int i = 0; i < kSourceParamFields; ++i) {
    const std::string label = controller_.SourceLabel(i);
    const std::size_t slot = static_cast<std::size_t>(i);
    paramLabels_[slot]->setText(Text(label));
    paramLabels_[slot]->setVisible(!label.empty());
    params_[slot]->setVisible(!label.empty());
    // Filled even when hidden, because ReadSourceEdits reads back each parameter edit; a stale
    // text here would overwrite the stored parameter.
    params_[slot]->setText(Text(source.params[slot]));
  }
  pwl_->setVisible(source.format == kFormatPwl);
  if (pwl_->toPlainText().toStdString() != source.pwl) pwl_->setPlainText(Text(source.pwl));
}

// Copies the edits together, hidden ones included, whichever of them was left. The format is not
// read here, as the controller learns of it through ChooseSourceFormat.
void CAttributeDialog::ReadSourceEdits() {
  SourceFields& source = controller_.EditSource();
  source.dc = dc_->text().toStdString();
  source.acMagnitude = acMagnitude_->text().toStdString();
  source.acPhase = acPhase_->text().toStdString();
  for (std::size_t i = 0; i < params_.size(); ++i) source.params[i] = params_[i]->text().toStdString();
  source.pwl = pwl_->toPlainText().toStdString();
}

// An id without a control is ignored. Moving the focus makes the field that had it commit, unless
// filling_ is set. selectAll has an effect on the value box only, whose text lies in its inner
// line edit.
void CAttributeDialog::FocusControl(int controlId, bool selectAll) {
  QWidget* control = FindControl(this, controlId);
  if (!control) return;
  control->setFocus();
  if (selectAll && control == value_) value_->lineEdit()->selectAll();
}

Rect CAttributeDialog::ScreenRect() const {
  const QRect frame = frameGeometry();
  if (mapping_) return mapping_(frame);
  // QRect's right and bottom are the last pixels inside, while this Rect ends one past them: left
  // 100 and width 300 give right() 399, stored as 400.
  return Rect{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
}

bool CAttributeDialog::SelectPartNames(const std::string& caption, const std::vector<std::string>& names,
                                       std::vector<int>& selected) {
  CListSelectDialog dialog(138, this);
  dialog.caption = Text(caption);
  dialog.items = names;
  dialog.selectAll = true;
  dialog.multipleChoice = true;
  // After a cancel the caller's selection is left as it was.
  if (dialog.DoModal() != kIdOk) return false;
  selected = dialog.Results();
  return true;
}

bool CAttributeDialog::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed and goes on to the base class, so the control still handles its
  // focus change.
  if (event->type() == QEvent::FocusOut && !filling_) CommitField(watched);
  // For most controls entering is enough; in the attribute list the help depends on the row, so
  // each move there counts.
  if (event->type() == QEvent::Enter || (event->type() == QEvent::MouseMove && watched == attributes_->viewport()))
    ShowHelp(watched);
  return CDialog2::eventFilter(watched, event);
}

// A field without a branch here commits nothing. The text pane needs none, since it passes on each
// change as it is made.
void CAttributeDialog::CommitField(QObject* field) {
  if (field == name_) {
    controller_.LeaveName();
  } else if (field == value_->lineEdit()) {
    controller_.LeaveValue();
  } else if (field == dc_ || field == acMagnitude_ || field == acPhase_ || field == pwl_ ||
             std::find(params_.begin(), params_.end(), field) != params_.end()) {
    ReadSourceEdits();
    controller_.LeaveSourceField();
  }
}

// Enter or a shortcut can start a command without moving the focus, so no FocusOut has committed
// the text yet.
void CAttributeDialog::CommitFocusedField() {
  if (QWidget* focused = focusWidget()) CommitField(focused);
}

void CAttributeDialog::Browse() {
  CommitFocusedField();
  std::string path = controller_.ValueText();
  // The path goes in as the current value and comes back as the chosen file; it is taken over only
  // if the file dialog reports success.
  if (BrowseForAttributeFile(this, path, controller_.PartDeviceKind())) controller_.TakeBrowsedFile(path);
}

// The preference is the program's: every later dialog opens with the bar
// as it is left here. The dialog grows or shrinks by the bar's height.
void CAttributeDialog::ToggleHelpBar() {
  Prefs().attributeStatusBar = Prefs().attributeStatusBar != 0 ? 0 : 1;
  const int height = helpBar_->sizeHint().height();
  const bool shown = Prefs().attributeStatusBar != 0;
  helpBar_->setVisible(shown);
  layout()->activate();  // a dialog as low as its contents may shrink
  // "this->" is needed because the local height hides the method of that name.
  resize(width(), this->height() + (shown ? height : -height));
}

// The fields that lose the focus while the dialog closes commit nothing.
CModelPlotDialog* CAttributeDialog::PlotDialog() const { return static_cast<CModelPlotDialog*>(plotWindow_.data()); }

// True only while an open plot window is still working. Its subject points at the controller's
// working copy, which a command could change and the end of the dialog would destroy.
bool CAttributeDialog::PlotBuilding() const { return PlotDialog() != nullptr && PlotDialog()->Plot().Building(); }

void CAttributeDialog::OnOK() {
  // The dialog waits while its plot runs.
  if (PlotBuilding()) return;
  CommitFocusedField();
  // The controller may refuse, and the dialog then stays open with its fields still live. That is
  // why filling_ is set only after this test.
  if (!controller_.Ok()) return;
  filling_ = true;
  ClosePlot();
  EndDialog(kIdOk);
}

void CAttributeDialog::OnCancel() {
  if (PlotBuilding()) return;
  // Typed text is dropped, not committed, and from here on a field losing the focus can no longer
  // write to the controller.
  filling_ = true;
  ClosePlot();
  controller_.Cancel();
  EndDialog(kIdCancel);
}

// The typed text is committed before the controller handles the arrow, while it still belongs to
// the part being shown.
void CAttributeDialog::Move(PartArrow arrow) {
  CommitFocusedField();
  controller_.Arrow(arrow);
}

// Ids without a case, such as those of OK and Cancel, go to the base class.
void CAttributeDialog::OnCommand(int id) {
  if (PlotBuilding()) return;
  switch (id) {
    case kAddButton: controller_.AddAttribute(); break;
    case kDeleteButton: controller_.DeleteAttribute(); break;
    case kChangeButton:
      CommitFocusedField();
      controller_.ChangeForAll();
      break;
    case kNewButton: controller_.NewModelName(); break;
    case kMoreButton: controller_.EditLongValue(); break;
    case kFontButton: controller_.ChooseAttributeFont(); break;
    case kBrowseButton: Browse(); break;
    case kHelpBarButton: ToggleHelpBar(); break;
    case kPlotButton: OpenPlot(); break;
    case kSyntaxButton: ShowHelpTopic(controller_.HelpContext()); break;
    case kPriorButton: Move(PartArrow::kPrior); break;
    case kNextButton: Move(PartArrow::kNext); break;
    case kUpButton: Move(PartArrow::kUp); break;
    case kDownButton: Move(PartArrow::kDown); break;
    default: CDialog2::OnCommand(id); break;
  }
}

int RunAttributeDialog(CCirDraw& view, CircuitObject& part, int selectMode, bool newPart, QWidget* parent) {
  // "Change" and the model statements reach the circuit at once: a dialog
  // that does not end with OK takes back the whole step. A new part's
  // placement has its own.
  if (!newPart) view.SaveUndo("Attribute Change");
  // The undo step has to be saved before this call, as the first change may come while the dialog
  // is open. With OK it remains, and a single undo then takes back what the dialog did.
  const int result = RunAttributeDialogOnce(view, part, selectMode, newPart, parent);
  if (result != kIdOk && !newPart) view.PopUndoStep(true);
  return result;
}

int RunAttributeDialogOnce(CCirDraw& view, CircuitObject& part, int selectMode, bool newPart, QWidget* parent) {
  // Declared before the dialog, which refers to it, and so destroyed after it.
  CirAttributeHost host(view);
  CAttributeDialog dialog(host, part, selectMode, newPart, parent);
  if (parent)
    dialog.SetViewMapping([parent](const QRect& global) {
      // Shifts the frame into the parent's coordinates and keeps its size. With the parent at
      // (200, 100) and a dialog of 300 by 400 at (500, 150), the result is 300, 50, 600, 450.
      // Without a parent, ScreenRect stays in screen coordinates.
      const QPoint topLeft = parent->mapFromGlobal(global.topLeft());
      return Rect{topLeft.x(), topLeft.y(), topLeft.x() + global.width(), topLeft.y() + global.height()};
    });
  return dialog.DoModal();
}
