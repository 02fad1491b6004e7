/*
 * Edits the limits, options and curve rows of one analysis kind directly in the view's document.
 * Refresh copies the document into the controls; the way back runs through the event filter, which
 * stores a field or cell when it loses the focus, and through the options, which store at once.
 * The grid shows a window of rows whose top the controller keeps, so StoreTyping must run before
 * rows are moved, added or removed. Probe mode uses a smaller form without the grid. One window is
 * open at a time, held by openWindow and reached through the registered handlers.
 */
#include "plots/qt/limits_window.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include "analysis/analysis_view.h"
#include "analysis/limit_fields.h"
#include "analysis/curve_rows.h"
#include "analysis/expression_menu.h"
#include "expr/define_table.h"
#include "netlist/model_circuit.h"
#include "analysis/limits_grid.h"
#include "analysis/limits_options.h"
#include "analysis/limits_prompts.h"
#include "analysis/limits_sweep_names.h"
#include "analysis/state_variables.h"
#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "platform/status_bar.h"
#include "plots/limits_placement.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/color_grid_menu.h"
#include "plots/qt/expand_dialog.h"
#include "plots/qt/expression_menu_popup.h"
#include "plots/qt/limits_option_strip.h"
#include "plots/qt/plot_widget.h"
#include "plots/qt/data_points_dialog.h"
#include "plots/qt/qt_analysis_windows.h"
#include "shell/command_router.h"
#include "shell/dialog_rules.h"
#include "shell/status_texts.h"
#include "shell/qt/main_frame.h"

namespace {

constexpr int kColumns = 5;
constexpr int kCellLayoutColumn = 1;  // the option boxes come first
constexpr int kScrollLayoutColumn = kCellLayoutColumn + kColumns;
constexpr int kLayoutColumns = kScrollLayoutColumn + 1;
// A cell's id is kFirstCell + 100 * row + column, with the row counted from the top of the visible
// grid. Offset 203 is thus row 2, column 3, and division and remainder by 100 give both back.
constexpr int kCellIdRowStep = 100;
// The layout rows above are the limit fields (0), the buttons (1), the options (2) and the column
// headers (3); the options and headers are placed relative to this number.
constexpr int kGridTopRow = 4;  // layout row of the first curve row
constexpr const char* kColumnTitles[kColumns] = {"P", "X Expression", "Y Expression", "X Range", "Y Range"};

// The forms of the window: the full one, and probe mode's without the grid.
constexpr int kFullForm = 1;
// The form values are bits, so that one button can belong to both forms.
constexpr int kProbeForm = 2;

// One push button of the window. Those with a posted command only send it on; the others are told
// apart by id in the click handler of BuildFields.
struct LimitsButton {
  const char* text;
  int id;
  int postedCommand;  // 0: handled by the window
  int forms;
};
constexpr LimitsButton kButtons[] = {
    {"&Run", 17111, 16067, kFullForm},
    {"&Add", 17112, 0, kFullForm},
    {"&Delete", 17113, 0, kFullForm},
    {"More...", 17114, 0, kFullForm},
    {"Stepping...", 17115, 18100, kFullForm | kProbeForm},
    {"Properties...", 15678, 15678, kFullForm},
    {"Close", 8, 0, kProbeForm},
    {"Help", 9, 0, kFullForm | kProbeForm},
};
constexpr int kCloseButton = 8;
constexpr int kPropertiesCommand = 15678;
constexpr int kHelpButton = 9;
// The templates of the kinds' windows; probe mode's come three later.
constexpr int kFirstTemplate = 16071;
constexpr int kProbeTemplateOffset = 3;

// Where the probe form was last closed.
RememberedPosition probePosition;
constexpr int kAddButton = 17112;
constexpr int kDeleteButton = 17113;
constexpr int kMoreButton = 17114;
// Limit fields with enable rules of their own.
constexpr int kAcMaxChangeField = 3;
constexpr int kDcTemperatureField = 5;
constexpr int kDcMaxChangeField = 6;
// Characters a sweep name combo shows ("NPN Q2N2222").
constexpr int kSweepNameLength = 12;

// Becomes null by itself when the window is deleted, and is cleared earlier by done, so it never
// leads to a window that has already been closed.
QPointer<CAnalysisLimitsWindow> openWindow;

QString Text(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// The limit fields the form has: probe mode's transient and DC forms lack
// "Number of Points".
std::vector<bool> FieldsOfForm(int kind, bool probe) {
  std::vector<bool> shown(LimitFields(kind).size(), true);
  // The index is negative for a kind without a point count, and nothing is hidden then.
  const int points = LimitPointCountIndex(kind);
  if (probe && kind != kAcAnalysis && points >= 0 && points < static_cast<int>(shown.size()))
    shown[static_cast<std::size_t>(points)] = false;
  return shown;
}

void Post(int command) {
  // A zero timer runs the command from the event loop after the current handler has returned, so
  // the command is free to close this window without pulling it away from under a click or key
  // still being handled.
  QTimer::singleShot(0, [command] { Commands().Dispatch(command, CommandSource::kPosted); });
}

}  // namespace

CAnalysisLimitsWindow::CAnalysisLimitsWindow(AnalysisView& view, int visibleRows, QWidget* parent)
    : QDialog(parent, Qt::Tool),
      view_(view),
      kind_(view.analysisKind),
      probe_(view.probeState != kProbeNone),
      controller_(view, FieldsOfForm(kind_, probe_), 0) {
  setWindowTitle(QStringLiteral("Analysis Limits"));
  // The option word is settled before the options are built and refreshed, since both go by the
  // document's state.
  SettleLimitsOptionWord(view_.Document().kinds[static_cast<std::size_t>(kind_)], kind_);
  auto* outer = new QVBoxLayout(this);
  layout_ = new QGridLayout;
  outer->addLayout(layout_);
  BuildFields(*layout_);
  BuildOptions(*layout_);
  if (!probe_) BuildGrid(*layout_, visibleRows);
  // The prompts go to a bar of the window's own while the main window shows
  // its bar.
  if (!MainFrame() || MainFrame()->StatusBar().IsVisible()) promptBar_ = CStatusBar2::CreateDefault(*this);
  // Every control reports the mouse (for the prompts) and the window's keys.
  for (QWidget* child : findChildren<QWidget*>()) {
    auto* strip = dynamic_cast<LimitsOptionStrip*>(child);
    // A strip is one widget with several boxes, so its prompts follow the mouse. Qt sends moves
    // without a pressed button only to widgets that track the mouse, which is needed only when
    // there is a bar to write to.
    if (strip) strip->setMouseTracking(promptBar_ != nullptr);
    if (ControlId(child) > 0 || strip) child->installEventFilter(this);
  }
  Refresh();
}

int CAnalysisLimitsWindow::TemplateId() const {
  // For example, the kind with index 1 gives 16072, and 16075 in probe mode.
  return kFirstTemplate + kind_ + (probe_ ? kProbeTemplateOffset : 0);
}

// Finds the prompt for the control under the mouse: a strip is asked for the box at each move, any
// other control once as the mouse enters. The same prompt is not set twice in a row. promptBar_
// must exist, which eventFilter checks before the call.
void CAnalysisLimitsWindow::ShowPromptOf(QObject* watched, const QEvent& event) {
  int id = 0;
  if (dynamic_cast<LimitsOptionStrip*>(watched) != nullptr) {
    if (event.type() != QEvent::MouseMove) return;
    const int box = LimitsOptionHitTest(kind_, static_cast<const QMouseEvent&>(event).position().toPoint().x(),
                                        LimitsOptionStrip::kBoxWidth);
    if (box < 0) return;
    id = LimitsOptionPromptId(box);
  } else if (event.type() == QEvent::Enter) {
    id = LimitsPromptId(kind_, ControlId(watched));
  }
  if (id <= 0 || id == promptId_) return;
  promptId_ = id;
  const std::string_view own = LimitsPromptText(id);
  promptBar_->SetText(own.empty() ? QString::fromStdString(GetPromptText(id)) : Text(std::string(own)));
}

void CAnalysisLimitsWindow::BuildFields(QGridLayout& layout) {
  const auto fields = LimitFields(kind_);
  auto* row = new QHBoxLayout;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (!controller_.FieldShown(i)) {
      // A hidden field keeps an empty place, so that an index in fields_ remains the field's
      // number in the document and in the control ids.
      fields_.push_back(nullptr);
      continue;
    }
    auto* box = new QVBoxLayout;
    box->addWidget(new QLabel(Text(std::string(fields[i].name))));
    const DcSweepVariable* sweep = SweepVariableOfField(i);
    QLineEdit* edit = sweep ? BuildSweepName(*sweep, *box) : WithControlId(new QLineEdit, kFirstField + static_cast<int>(i));
    if (!sweep) box->addWidget(edit);
    // A sweep name is the line edit inside a combo, and its events go to that edit and not to the
    // combo. The constructor's loop reaches only widgets with an id, so the filter is set here for
    // every field; Qt keeps a single entry when it is installed again.
    edit->installEventFilter(this);
    fields_.push_back(edit);
    row->addLayout(box);
  }
  layout.addLayout(row, 0, 0, 1, kLayoutColumns);
  auto* buttons = new QHBoxLayout;
  for (const LimitsButton& b : kButtons) {
    // Skips the buttons whose bits do not include the form being built.
    if (!(b.forms & (probe_ ? kProbeForm : kFullForm))) continue;
    auto* button = WithControlId(new QPushButton(QString::fromUtf8(b.text)), b.id);
    // Enter moves the focus down; it presses no button.
    button->setAutoDefault(false);
    const int id = b.id, command = b.postedCommand;
    connect(button, &QPushButton::clicked, this, [this, id, command] {
      if (command != 0) return Post(command);
      if (id == kAddButton) AddRow();
      if (id == kDeleteButton) DeleteRow();
      if (id == kMoreButton) ExpandCell();
      if (id == kCloseButton) close();
      if (id == kHelpButton) ShowHelpTopic(TemplateId());
    });
    buttons->addWidget(button);
  }
  layout.addLayout(buttons, 1, 0, 1, kLayoutColumns);
}

// Null means that the field is a plain text field. Only the DC form has sweep names, whose text is
// put together from two combos and therefore takes a path of its own through storing and
// refreshing.
const DcSweepVariable* CAnalysisLimitsWindow::SweepVariableOfField(std::size_t index) const {
  if (kind_ != kDcAnalysis) return nullptr;
  for (const DcSweepVariable& sweep : kDcSweepVariables)
    if (sweep.nameField == index) return &sweep;
  return nullptr;
}

void CAnalysisLimitsWindow::StoreLimitText(std::size_t index, const std::string& text) {
  // The enabled states depend on the limits, so they are worked out again when the controller
  // reports a stored text.
  if (controller_.StoreField(index, text)) UpdateEnabledStates();
}

void CAnalysisLimitsWindow::StoreField(std::size_t index) {
  // Sweep names are left out because StoreSweepName has already stored them together with the
  // parameter; storing the edit's text alone would drop the parameter.
  if (index >= fields_.size() || !fields_[index] || SweepVariableOfField(index)) return;
  // The flag marks typing that Refresh must not overwrite. Once it is cleared, Refresh may show
  // the stored text again.
  fields_[index]->setModified(false);
  StoreLimitText(index, fields_[index]->text().toStdString());
}

void CAnalysisLimitsWindow::StoreFieldOf(const QObject* widget) {
  const auto found = std::find(fields_.begin(), fields_.end(), widget);
  // Hidden fields are null entries in fields_, so a null widget would be found there; the test
  // keeps it from counting as a field.
  if (widget != nullptr && found != fields_.end()) StoreField(static_cast<std::size_t>(found - fields_.begin()));
}

// Brings the document up to date with text whose field or cell still has the focus. Unmodified
// controls are passed over, so calling it again costs nothing and marks nothing.
void CAnalysisLimitsWindow::StoreTyping() {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i] && fields_[i]->isModified()) StoreField(i);
  for (const auto& row : cells_)
    for (const QLineEdit* cell : row) StoreCellOf(cell);
}

// A DC sweep variable's name: an editable combo of the names a sweep takes,
// and beside it the parameters of a model name.
QLineEdit* CAnalysisLimitsWindow::BuildSweepName(const DcSweepVariable& sweep, QBoxLayout& box) {
  auto* name = WithControlId(new QComboBox, sweep.nameCombo);
  name->setEditable(true);
  name->setInsertPolicy(QComboBox::NoInsert);
  name->setMinimumContentsLength(kSweepNameLength);
  for (const std::string& choice : SweepNameChoices(view_.modelCircuit)) name->addItem(Text(choice));
  auto* parameter = WithControlId(new QComboBox, sweep.parameterCombo);
  // The index comes from the distance within the table, so sweep must refer to an element of
  // kDcSweepVariables and not to a copy.
  const std::size_t variable = static_cast<std::size_t>(&sweep - kDcSweepVariables);
  // The parameter list is brought in line with the new name first, because StoreSweepName reads
  // the parameter from that combo.
  const auto nameChanged = [this, variable] {
    FillSweepParameterCombo(variable, {}, false);
    StoreSweepName(variable);
  };
  // These signals are sent for the user's actions only, so the texts and indexes that Refresh sets
  // are not stored back.
  connect(name->lineEdit(), &QLineEdit::textEdited, this, nameChanged);
  connect(name, &QComboBox::textActivated, this, nameChanged);
  connect(parameter, &QComboBox::activated, this, [this, variable] { StoreSweepName(variable); });
  auto* pair = new QHBoxLayout;
  pair->addWidget(name, 2);
  pair->addWidget(parameter, 1);
  box.addLayout(pair);
  // No list has been filled yet; the first name whose type differs from -1 fills it.
  shownModelType_[variable] = -1;
  return name->lineEdit();
}

// Refills the parameter list only when the name's model type changes, so moving between two models
// of one type keeps the chosen parameter. The wanted parameter is selected when the caller asks
// for it, and after each refill, since clearing the list has dropped the old choice.
void CAnalysisLimitsWindow::FillSweepParameterCombo(std::size_t variable, const std::string& wanted, bool select) {
  const DcSweepVariable& sweep = kDcSweepVariables[variable];
  auto* name = FindControlAs<QComboBox>(this, sweep.nameCombo);
  auto* parameter = FindControlAs<QComboBox>(this, sweep.parameterCombo);
  if (!name || !parameter) return;
  const int type = SweepModelType(name->currentText().toStdString());
  if (type != shownModelType_[variable]) {
    shownModelType_[variable] = type;
    parameter->clear();
    for (const std::string& choice : SweepParameterChoices(name->currentText().toStdString()))
      parameter->addItem(Text(choice));
    select = true;
  }
  // findText gives -1 for a text that is not in the list, and the maximum turns that into the
  // first entry.
  if (select && parameter->count() > 0) parameter->setCurrentIndex(std::max(parameter->findText(Text(wanted)), 0));
}

void CAnalysisLimitsWindow::StoreSweepName(std::size_t variable) {
  const DcSweepVariable& sweep = kDcSweepVariables[variable];
  const auto* name = FindControlAs<QComboBox>(this, sweep.nameCombo);
  const auto* parameter = FindControlAs<QComboBox>(this, sweep.parameterCombo);
  // An empty parameter list means that the name stands alone, so an empty parameter goes into the
  // text.
  const std::string chosen = parameter->count() > 0 ? parameter->currentText().toStdString() : std::string();
  StoreLimitText(sweep.nameField, SweepNameText(name->currentText().toStdString(), chosen));
}

void CAnalysisLimitsWindow::UpdateEnabledStates() {
  const AnalysisKindState& state = view_.Document().kinds[static_cast<std::size_t>(kind_)];
  // Controls that the present form lacks are passed over, so the rules below need not know which
  // form is shown.
  const auto enable = [this](int id, bool on) {
    if (QWidget* control = FindControl(this, id)) control->setEnabled(on);
  };
  // "Number of Points" counts only where something is printed (or, in AC,
  // where the step is not automatic).
  const int pointCount = LimitPointCountIndex(kind_);
  const std::optional<bool> points = PointCountEnabled(state, kind_, view_.probeState != kProbeNone);
  // An empty result says that the kind has no rule for this field, which then stays as it is.
  if (points && pointCount >= 0) enable(kFirstField + pointCount, *points);
  if (kind_ == kAcAnalysis) enable(kFirstField + kAcMaxChangeField, MaxChangeEnabled(state, kind_));
  if (kind_ != kDcAnalysis) return;
  enable(kFirstField + kDcMaxChangeField, MaxChangeEnabled(state, kind_));
  enable(kFirstField + kDcTemperatureField, DcTemperatureEnabled(state));
  enable(kDcSweepVariables[1].nameCombo, DcVariable2Enabled(state));
  for (std::size_t v = 0; v < std::size(kDcSweepVariables); ++v)
    enable(kDcSweepVariables[v].parameterCombo, SweepParameterEnabled(state, v));
}

void CAnalysisLimitsWindow::BuildOptions(QGridLayout& layout) {
  auto* row = new QHBoxLayout;
  for (const LimitsOptionControl& control : LimitsOptionControls(kind_, view_.probeState != kProbeNone)) {
    const int id = control.id;
    const QString label = Text(std::string(control.label));
    if (control.type == LimitsControlKind::kCheck) {
      auto* box = WithControlId(new QCheckBox(label), id);
      // clicked, like activated for the combos below, is sent for the user's action and not for
      // setChecked or setCurrentIndex, so Refresh does not run OptionChosen.
      connect(box, &QCheckBox::clicked, this, [this, id](bool on) { OptionChosen(id, on ? 1 : 0); });
      row->addWidget(box);
      options_.push_back(box);
      continue;
    }
    auto* box = new QVBoxLayout;
    box->addWidget(new QLabel(label));
    auto* combo = WithControlId(new QComboBox, id);
    for (std::string_view item : control.items) combo->addItem(Text(std::string(item)));
    connect(combo, &QComboBox::activated, this, [this, id](int index) { OptionChosen(id, index); });
    box->addWidget(combo);
    row->addLayout(box);
    options_.push_back(combo);
  }
  layout.addLayout(row, kGridTopRow - 2, 0, 1, kLayoutColumns);
}

void CAnalysisLimitsWindow::OptionChosen(int id, int value) {
  AnalysisKindState& state = view_.Document().kinds[static_cast<std::size_t>(kind_)];
  const LimitsOptionChange change = SetLimitsOptionValue(state, id, value);
  if (change.stateVariablesChanged) StateVariablesChanged = true;
  if (change.changed && change.marksModified) MarkLimitsChanged();
  // The new value can bring the operating-point rule into force, and that rule may write the state
  // itself, so the enabled states are worked out last.
  ApplyOperatingPointRule();
  UpdateEnabledStates();
}

void CAnalysisLimitsWindow::OptionBoxClicked(int visibleRow, int box, const QPoint& at) {
  // The strip knows only its place in the visible grid; the row of the document follows from the
  // scroll position. With the top at 4, a click in the third strip means row 6.
  const int row = TopRow() + visibleRow;
  if (row >= RowCount()) return;
  AnalysisState& state = view_.Document();
  // Indexed by box number. The zero holds the place of the colour box, which is handled before the
  // table is read.
  constexpr int kToggledBits[] = {kRowLinearX, kRowLinearY, 0, kRowOutput};
  if (box == kBoxColour) {
    CurveRow& clicked = state.kinds[static_cast<std::size_t>(kind_)].curveRows[static_cast<std::size_t>(row)];
    const int slot = ChooseColorSlot(at, clicked.lineColour);
    // A negative slot means that no colour was chosen, and the row is left unmarked.
    if (slot < 0) return;
    clicked.lineColour = clicked.textColour = slot;
  } else if (box == kBoxChartType) {
    CycleChartType(state, kind_, row);
  } else {
    ToggleCurveRowOption(state, kind_, row, kToggledBits[box]);
  }
  Refresh();
  MarkLimitsChanged();
}

void CAnalysisLimitsWindow::MarkLimitsChanged() {
  // While Refresh fills the controls, nothing they report is a change by the user.
  if (refreshing_) return;
  controller_.MarkChanged();
}

// In AC some settings require the operating point. The rule then writes the option into the state,
// so the run sees it too, and shows the box checked and disabled. When nothing forces it, the box
// can be used and shows the stored value.
void CAnalysisLimitsWindow::ApplyOperatingPointRule() {
  if (kind_ != kAcAnalysis) return;
  auto* box = qobject_cast<QCheckBox*>(FindControl(this, kLimitsOperatingPoint));
  if (box == nullptr) return;
  AnalysisKindState& state = view_.Document().kinds[static_cast<std::size_t>(kind_)];
  const bool forced = AcOperatingPointForced(state);
  if (forced) SetLimitsOptionValue(state, kLimitsOperatingPoint, 1);
  box->setEnabled(!forced);
  box->setChecked(LimitsOptionValue(state, kLimitsOperatingPoint) != 0);
}

void CAnalysisLimitsWindow::BuildGrid(QGridLayout& layout, int visibleRows) {
  for (int c = 0; c < kColumns; ++c) {
    // A header button puts a choice into its column of every row.
    auto* header = WithControlId(new QPushButton(QString::fromUtf8(kColumnTitles[c])), kFirstHeaderButton + c);
    header->setFlat(true);
    // Row -1 stands for the whole column in the menus and in ApplyChoice.
    connect(header, &QPushButton::clicked, this, [this, c] { ShowChoiceMenu(c, -1, QCursor::pos()); });
    layout.addWidget(header, kGridTopRow - 1, kCellLayoutColumn + c);
  }
  for (int r = 0; r < visibleRows; ++r) {
    // Probe mode's form has no option boxes.
    if (view_.probeState == kProbeNone) {
      // The strip captures the visible row, which stays right when the grid scrolls;
      // OptionBoxClicked turns it into a document row.
      auto* strip = new LimitsOptionStrip(kind_, [this, r](int box, const QPoint& at) { OptionBoxClicked(r, box, at); });
      layout.addWidget(strip, kGridTopRow + r, 0);
      strips_.push_back(strip);
    }
    std::vector<QLineEdit*> row;
    for (int c = 0; c < kColumns; ++c) {
      auto* cell = WithControlId(new QLineEdit, kFirstCell + kCellIdRowStep * r + c);
      if (c == kCellPlotGroup) cell->setMaxLength(1);
      cell->installEventFilter(this);
      layout.addWidget(cell, kGridTopRow + r, kCellLayoutColumn + c);
      row.push_back(cell);
    }
    cells_.push_back(std::move(row));
  }
  controller_.SetVisibleRows(visibleRows);
  scroll_ = WithControlId(new QScrollBar(Qt::Vertical), kScrollBar);
  scroll_->setPageStep(kLimitsPageRows);
  // valueChanged also comes when Refresh sets the bar. ScrollTo then finds the top row and the bar
  // in agreement and returns, which ends the circle.
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) { ScrollTo(value); });
  layout.addWidget(scroll_, kGridTopRow, kScrollLayoutColumn, visibleRows, 1);
}

// Cuts the grid down to the given number of rows; it never adds any. Typing is stored first, since
// it would go with the deleted cells. The controller then learns the new count before ScrollTo
// runs, because the range that the top row is held to comes from the controller.
void CAnalysisLimitsWindow::KeepVisibleRows(int rows) {
  StoreTyping();
  while (VisibleRows() > rows) {
    // Out of the grid first: a cell that loses the focus as it goes stores
    // nothing.
    const std::vector<QLineEdit*> row = std::move(cells_.back());
    cells_.pop_back();
    for (QLineEdit* cell : row) delete cell;
    if (strips_.size() > cells_.size()) {
      delete strips_.back();
      strips_.pop_back();
    }
  }
  controller_.SetVisibleRows(VisibleRows());
  // The bar is added again so that it spans the rows that are left.
  layout_->removeWidget(scroll_);
  layout_->addWidget(scroll_, kGridTopRow, kScrollLayoutColumn, VisibleRows(), 1);
  ScrollTo(TopRow());
  Refresh();
}

// Measures the window, lets PlaceLimitsWindow choose the row count, column widths and position,
// and applies them in that order, since the height for the final clamp is known only after the
// rows are gone. It needs at least one row of cells, so it is for the full form; the open handler
// gives the probe form its remembered place.
void CAnalysisLimitsWindow::PlaceOnScreen() {
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  const QRect work = screen->availableGeometry();
  // Below the analysis window's own tool bar as well, so that its buttons
  // stay within reach.
  const AnalysisPlotView* analysis = CurrentAnalysisWindow();
  const QWidget* client = analysis && analysis->Plot() && analysis->Plot()->isVisible() ? analysis->Plot()
                          : MainFrame()                                                  ? MainFrame()->centralWidget()
                                                                                         : nullptr;
  LimitsScreen place;
  place.workLeft = work.left(), place.workTop = work.top();
  place.workWidth = work.width(), place.workHeight = work.height();
  place.barsBottom = client ? client->mapToGlobal(QPoint(0, 0)).y() : work.top();
  // Below the plot's title, which the window would hide.
  if (analysis != nullptr && client == analysis->Plot()) place.barsBottom += analysis->Plot()->TitleBandHeight();
  place.rowCount = RowCount();
  const int shown = std::clamp(RowCount(), 0, VisibleRows());
  // One row's height with the gap to the next. Taking the shown rows from the size hint leaves the
  // height of everything else: a hint of 400 with six rows at a pitch of 25 leaves 250.
  place.rowPitch = cells_.front().front()->sizeHint().height() + layout_->verticalSpacing();
  place.fixedHeight = sizeHint().height() - shown * place.rowPitch;
  // Measured only once, because the X and Y columns are widened below and a second placement would
  // otherwise take the widened window for the natural width.
  if (naturalWidth_ == 0) naturalWidth_ = sizeHint().width();
  place.naturalWidth = naturalWidth_;
  const LimitsPlacement p = PlaceLimitsWindow(place);
  KeepVisibleRows(p.visibleRows);
  for (const auto& row : cells_) {
    row[kCellX]->setMinimumWidth(row[kCellX]->sizeHint().width() + p.xColumnExtra);
    row[kCellY]->setMinimumWidth(row[kCellY]->sizeHint().width() + p.yColumnExtra);
  }
  adjustSize();
  // bottom() is the last pixel inside the area, hence the 1: an area from 0 to 1039 and a frame
  // 600 high allow a y of at most 440. The maximum comes last, so a window taller than the area
  // starts at its top and keeps its first fields in view.
  move(p.x, std::max(std::min(p.y, work.bottom() + 1 - frameGeometry().height()), work.top()));
}

void CAnalysisLimitsWindow::Refresh() {
  // StoreCell and MarkLimitsChanged do nothing while this is set, so filling the controls neither
  // writes to the rows nor marks the document.
  refreshing_ = true;
  const AnalysisKindState& state = view_.Document().kinds[static_cast<std::size_t>(kind_)];
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    // A document may hold fewer texts than the form has fields; those fields show empty.
    const std::string text = i < state.limits.texts.size() ? state.limits.texts[i] : std::string();
    // A sweep name shows the name alone; its parameter goes to the combo.
    const DcSweepVariable* sweep = SweepVariableOfField(i);
    const SweepName split = SplitSweepName(text);
    const QString shown = Text(sweep ? split.name : text);
    // A field being typed in keeps its caret, and its typing until it
    // loses the focus (a sweep name stores at once).
    const bool typing = !sweep && fields_[i] && fields_[i]->isModified();
    if (fields_[i] && fields_[i]->text() != shown && !typing) fields_[i]->setText(shown);
    // Runs after the name has been set, because the list of parameters is chosen by the name the
    // combo shows.
    if (sweep) FillSweepParameterCombo(static_cast<std::size_t>(sweep - kDcSweepVariables), split.parameter, true);
  }
  for (QWidget* option : options_) {
    const int value = LimitsOptionValue(state, ControlId(option));
    if (auto* combo = qobject_cast<QComboBox*>(option)) combo->setCurrentIndex(value);
    if (auto* box = qobject_cast<QCheckBox*>(option)) box->setChecked(value != 0);
  }
  if (scroll_) {
    // The range comes before the value, as the bar would hold a new top row to its old range.
    scroll_->setRange(0, controller_.ScrollRange());
    scroll_->setValue(TopRow());
  }
  for (int r = 0; r < VisibleRows(); ++r) {
    const CurveRow* curveRow = controller_.RowAt(r);
    if (static_cast<std::size_t>(r) < strips_.size()) strips_[static_cast<std::size_t>(r)]->Show(curveRow);
    for (int c = 0; c < kColumns; ++c) {
      QLineEdit* cell = cells_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      // Cells beyond the last curve row are hidden and not filled, so they may still hold an old
      // text.
      cell->setVisible(curveRow != nullptr);
      if (!curveRow) continue;
      // A cell being typed in keeps its typing until it loses the focus.
      if (!cell->isModified()) cell->setText(Text(GetCurveCellText(*curveRow, c)));
      cell->setEnabled(CurveCellEnabled(*curveRow, c));
    }
  }
  refreshing_ = false;
  ApplyOperatingPointRule();
  UpdateEnabledStates();
}

void CAnalysisLimitsWindow::ScrollTo(int top) {
  top = std::clamp(top, 0, controller_.ScrollRange());
  // The bar is compared too: when it stands apart from an unchanged top row, the Refresh below
  // brings it back in line.
  if (top == TopRow() && (!scroll_ || scroll_->value() == top)) return;
  // The cells store into the rows they showed before the grid moves.
  StoreTyping();
  controller_.ScrollTo(top);
  Refresh();
}

// Stores one cell through the controller and shows the text it gives back, which may differ from
// what was typed. Without a result, the cell stays marked as modified and keeps its typing.
void CAnalysisLimitsWindow::StoreCell(int visibleRow, int column) {
  if (refreshing_) return;
  QLineEdit* cell = cells_[static_cast<std::size_t>(visibleRow)][static_cast<std::size_t>(column)];
  const std::optional<std::string> stored = controller_.StoreCell(visibleRow, column, cell->text().toStdString());
  if (!stored) return;
  cell->setModified(false);
  if (cell->text() != Text(*stored)) cell->setText(Text(*stored));
}

void CAnalysisLimitsWindow::StoreCellOf(const QObject* widget) {
  for (std::size_t r = 0; r < cells_.size(); ++r) {
    const auto found = std::find(cells_[r].begin(), cells_[r].end(), widget);
    if (widget == nullptr || found == cells_[r].end()) continue;
    // Passing through a cell without typing stores nothing, so moving the focus does not mark the
    // document.
    if ((*found)->isModified()) StoreCell(static_cast<int>(r), static_cast<int>(found - cells_[r].begin()));
    return;
  }
}

// Gives the row in the document, not in the visible grid, or -1 when no cell has the focus.
int CAnalysisLimitsWindow::FocusedRow() const {
  for (int r = 0; r < VisibleRows(); ++r)
    for (QLineEdit* cell : cells_[static_cast<std::size_t>(r)])
      if (cell->hasFocus()) return TopRow() + r;
  return -1;
}

// The new row goes in relative to the focused one, or to the last when no cell has the focus. A
// negative result means that no row was added, so nothing is marked. The focus moves last, because
// Refresh has to give the cells their new rows first.
void CAnalysisLimitsWindow::AddRow() {
  StoreTyping();
  const int row = AddCurveRow(view_.Document(), kind_, FocusedRow() < 0 ? RowCount() - 1 : FocusedRow());
  Refresh();
  adjustSize();
  if (row >= 0) MarkLimitsChanged();
  if (row >= 0) FocusField(2, row, kCellY);
}

void CAnalysisLimitsWindow::DeleteRow() {
  // Stored typing also clears the modified marks. A marked cell would keep its text through
  // Refresh and show it in the row that moves up into its place.
  StoreTyping();
  const int row = FocusedRow();
  if (row < 0 || !DeleteCurveRow(view_.Document(), kind_, row, view_.plotGroups)) return;
  // With one row fewer, the old top row may lie beyond the scroll range, so it is set again before
  // the cells are filled.
  controller_.ScrollTo(TopRow());
  Refresh();
  adjustSize();
  MarkLimitsChanged();
}

// Kind 1 is a limit field, and any other kind is a cell of a document row, scrolled into view if
// needed. A negative column gives the X cell the focus without selecting its text. Indexes outside
// the form or the rows do nothing.
void CAnalysisLimitsWindow::FocusField(int focusKind, int index, int column) {
  if (focusKind == 1) {
    if (index < 0 || index >= static_cast<int>(fields_.size()) || !fields_[static_cast<std::size_t>(index)]) return;
    fields_[static_cast<std::size_t>(index)]->setFocus();
    fields_[static_cast<std::size_t>(index)]->selectAll();
    return;
  }
  if (index < 0 || index >= RowCount() || cells_.empty()) return;
  // The cells store into the rows they showed before the grid moves.
  StoreTyping();
  const int top = TopRow();
  const int visibleRow = controller_.ShowRow(index);
  // ShowRow moves the top row only when the wanted row is out of view, so the cells are filled
  // again only then.
  if (TopRow() != top) Refresh();
  QLineEdit* cell = cells_[static_cast<std::size_t>(visibleRow)][static_cast<std::size_t>(column < 0 ? kCellX : column)];
  cell->setFocus();
  if (column >= 0) cell->selectAll();
}

// Up and Down move to the same cell of the row above or below, wrapping at
// both ends.
ExpressionMenuSources CAnalysisLimitsWindow::MenuSources() const {
  ExpressionMenuSources sources = RunExpressionMenuSources(view_, kind_);
  sources.withExpand = true;
  return sources;
}

// The Y column's menu: for one cell, or with row -1 for the column of every
// row (each row's own text is the one a function takes).
void CAnalysisLimitsWindow::ShowExpressionMenu(int visibleRow, const QPoint& at) {
  const ExpressionMenuSources sources = MenuSources();
  const ExpressionMenu menu = BuildExpressionMenu(sources);
  const int id = ChooseExpressionItem(menu, at);
  if (id == kExpandItem) {
    // Notes the cell the menu belongs to, since ExpandCell works on lastCell_ and not on the
    // focus.
    if (visibleRow >= 0) lastCell_ = kFirstCell + kCellIdRowStep * visibleRow + kCellY;
    return ExpandCell();
  }
  std::vector<CurveRow>& rows = view_.Document().kinds[static_cast<std::size_t>(kind_)].curveRows;
  const int first = visibleRow >= 0 ? TopRow() + visibleRow : 0;
  const int last = visibleRow >= 0 ? first : RowCount() - 1;
  // Without curve rows, first is 0 and equals the count, so this returns before any row is read.
  if (first >= RowCount()) return;
  // For a whole column, the first row only shows what kind of edit the item asks for; the loop
  // below asks again for each row.
  ExpressionMenuEdit edit = ExpressionMenuCommand(menu, id, rows[static_cast<std::size_t>(first)].yExpression,
                                                  rows[static_cast<std::size_t>(first)].xExpression);
  // The list is opened once. The picked name is then treated as an insertion, and for a whole
  // column the same name goes into every row.
  if (edit.action == ExpressionMenuEdit::kOpenList) {
    const std::optional<std::string> picked = PickVariable(Text(ExpressionListCaption(menu, edit.listId)),
                                                           ExpressionListEntries(sources, edit.listId), this);
    if (!picked) return;
    edit = {ExpressionMenuEdit::kInsert, *picked, 0};
  }
  if (edit.action == ExpressionMenuEdit::kNone) return;
  if (visibleRow >= 0 && edit.action == ExpressionMenuEdit::kInsert) {
    QLineEdit* cell = cells_[static_cast<std::size_t>(visibleRow)][kCellY];
    // insert puts the text at the caret and replaces a selection, so the rest of the expression
    // stays.
    cell->insert(Text(edit.text));
    StoreCell(visibleRow, kCellY);
    cell->setFocus();
    return;
  }
  if (visibleRow >= 0) return ApplyChoice(kCellY, visibleRow, edit.text);
  for (int row = first; row <= last; ++row) {
    CurveRow& curveRow = rows[static_cast<std::size_t>(row)];
    const ExpressionMenuEdit rowEdit = ExpressionMenuCommand(menu, id, curveRow.yExpression, curveRow.xExpression);
    // An edit that replaces everything is built from the row's own expression, so two rows get two
    // different texts. Any other edit has no caret to go by here and becomes the whole cell.
    SetCurveCell(curveRow, kCellY, rowEdit.action == ExpressionMenuEdit::kReplaceAll ? rowEdit.text : edit.text);
  }
  Refresh();
  MarkLimitsChanged();
}

void CAnalysisLimitsWindow::ShowChoiceMenu(int column, int visibleRow, const QPoint& at) {
  if (column == kCellY) return ShowExpressionMenu(visibleRow, at);
  const std::vector<std::string> items = ChoiceMenuItems(view_.Document(), kind_, column);
  if (items.empty()) return;
  QMenu menu;
  // An item carries its index, which ChoiceText needs later; the curve names added below are
  // recognised by their higher ids and are used as they read.
  for (std::size_t i = 0; i < items.size(); ++i) menu.addAction(Text(items[i]))->setData(static_cast<int>(i));
  // The X column offers the curves of the user waveform files too; their
  // ids lie above the items' indexes.
  int curveId = kFirstNameItem;
  const ExpressionMenuItem curves =
      column == kCellX ? UserWaveformCurveMenu(ExpressionMenuCurveFiles(), curveId) : ExpressionMenuItem{};
  int gridChoice = 0;
  if (!curves.items.empty()) AddExpressionItems(menu, {curves}, gridChoice);
  const QAction* chosen = menu.exec(at);
  if (chosen == nullptr) return;
  const int id = chosen->data().toInt();
  ApplyChoice(column, visibleRow,
              id >= kFirstNameItem ? chosen->text().toStdString() : ChoiceText(items, static_cast<std::size_t>(id)));
}

// Puts a text into one visible cell, or with row -1 into the column of every row of the document,
// scrolled out of view or not.
void CAnalysisLimitsWindow::ApplyChoice(int column, int visibleRow, const std::string& text) {
  if (visibleRow >= 0) {
    if (visibleRow >= VisibleRows()) return;
    QLineEdit* cell = cells_[static_cast<std::size_t>(visibleRow)][static_cast<std::size_t>(column)];
    cell->setText(Text(text));
    // setText clears the modified mark, and StoreCellOf would pass the cell over for that, so
    // StoreCell is called directly.
    StoreCell(visibleRow, column);
    cell->setFocus();
    return;
  }
  // SetCurveCell stands before the || so that it runs for every row; the other way round, the
  // first change would end the setting of the rest.
  bool changed = false;
  for (CurveRow& row : view_.Document().kinds[static_cast<std::size_t>(kind_)].curveRows)
    changed = SetCurveCell(row, column, text) || changed;
  Refresh();
  if (changed) MarkLimitsChanged();
}

// Opens the last noted cell in a larger editor. An offset of 203 from kFirstCell means visible row
// 2 and column 3, the X range. Nothing happens when no cell has been noted, for the plot group, or
// when the grid has since been cut down past that row.
void CAnalysisLimitsWindow::ExpandCell() {
  const int id = lastCell_ - kFirstCell;
  const int visibleRow = id / kCellIdRowStep, column = id % kCellIdRowStep;
  if (lastCell_ < kFirstCell || column == kCellPlotGroup || visibleRow >= VisibleRows()) return;
  QLineEdit* cell = cells_[static_cast<std::size_t>(visibleRow)][static_cast<std::size_t>(column)];
  const std::optional<QString> text =
      ExpandText(QString::fromUtf8(kColumnTitles[column]), cell->text(), cell->font(), this);
  if (text) ApplyChoice(column, visibleRow, ExpandedCellText(text->toStdString()));
}

// Cells with the focus enable Delete and (beyond the plot group) More...;
// the limit fields disable both.
void CAnalysisLimitsWindow::NoteFocus(int id) {
  const bool cell = id >= kFirstCell && id < kFirstField;
  if (cell) lastCell_ = id;
  if (QWidget* button = FindControl(this, kDeleteButton)) button->setEnabled(cell);
  if (QWidget* button = FindControl(this, kMoreButton))
    button->setEnabled(cell && (id - kFirstCell) % kCellIdRowStep != kCellPlotGroup);
}

// The window's own keys (table 509) come before the buttons' mnemonics:
// Alt+R the run mode, Alt+S the state variables, F10 the plot properties.
bool CAnalysisLimitsWindow::WindowKey(QEvent& event) {
  struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
    int command;
  };
  static constexpr Key kKeys[] = {{Qt::Key_R, Qt::AltModifier, 17124},
                                  {Qt::Key_S, Qt::AltModifier, 17125},
                                  {Qt::Key_F10, Qt::NoModifier, kPropertiesCommand}};
  if (event.type() != QEvent::ShortcutOverride && event.type() != QEvent::KeyPress) return false;
  auto& key = static_cast<QKeyEvent&>(event);
  // The keypad modifier is masked out before the comparison, so it does not keep a key from
  // matching.
  const Key* found = nullptr;
  for (const Key& k : kKeys)
    if (key.key() == k.key && (key.modifiers() & ~Qt::KeypadModifier) == k.modifiers) found = &k;
  if (found == nullptr) return false;
  // The override keeps the key from the mnemonics; the press acts.
  if (event.type() == QEvent::ShortcutOverride) {
    key.accept();
    return true;
  }
  if (found->command == kPropertiesCommand) {
    Post(kPropertiesCommand);
    return true;
  }
  // In probe mode both Alt keys lead to the state variables; the run mode is reached only in the
  // full form.
  const int combo = found->command == 17124 && !probe_ ? kLimitsRunMode : kLimitsStateVariables;
  if (QWidget* control = FindControl(this, combo)) control->setFocus();
  return true;
}

bool CAnalysisLimitsWindow::eventFilter(QObject* watched, QEvent* event) {
  // The window's keys come first, so that neither the control nor the dialog sees them.
  if (WindowKey(*event)) return true;
  if (promptBar_) ShowPromptOf(watched, *event);
  const bool cell = ControlId(watched) >= kFirstCell && ControlId(watched) < kFirstHeaderButton;
  if (event->type() == QEvent::FocusIn) NoteFocus(ControlId(watched));
  if (event->type() == QEvent::FocusOut) {
    // Each call ignores a widget that is not its own, so both can be made for whichever control
    // loses the focus. The event itself goes on to the control.
    StoreFieldOf(watched);
    StoreCellOf(watched);
  }
  if (event->type() == QEvent::ContextMenu && cell) {
    const int id = ControlId(watched) - kFirstCell;
    const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    ShowChoiceMenu(id % kCellIdRowStep, id / kCellIdRowStep, menuEvent->globalPos());
    // Ending the event here keeps the line edit's own menu from opening as well.
    return true;
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  // Up and Down, and Enter as Down, move through the fields or the rows.
  const int key = static_cast<QKeyEvent*>(event)->key();
  const bool down = key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter;
  if (!down && key != Qt::Key_Up) return QDialog::eventFilter(watched, event);
  const int field = ControlId(watched) - kFirstField;
  if (field >= 0 && field < static_cast<int>(fields_.size())) {
    // The controller picks the next field, as it knows which ones the form shows.
    FocusField(1, controller_.NextField(field, down), 0);
    return true;
  }
  const int row = FocusedRow();
  // The key came from a control that is neither a field nor a cell, and goes on to it unchanged.
  if (row < 0) return false;
  const int column = ControlId(watched) % kCellIdRowStep;
  FocusField(2, controller_.NextRow(row, down), column);
  return true;
}

void CAnalysisLimitsWindow::showEvent(QShowEvent* event) {
  Refresh();
  QDialog::showEvent(event);
}

void CAnalysisLimitsWindow::done(int result) {
  // Comes before Changed is asked, so that typing still in a focused field counts as a change of
  // the limits.
  StoreTyping();
  if (probe_) {
    probePosition = {x(), y()};
    // The probe run follows the limits the window changed.
    if (Changed() && view_.probeLimitsClosed) view_.probeLimitsClosed();
  }
  // A closed window waits for its deferred deletion still holding its
  // analysis session; the next session must get a window of its own.
  if (openWindow == this) openWindow.clear();
  QDialog::done(result);
}

// Null when no window is open, and also between the closing of a window and its deletion.
CAnalysisLimitsWindow* LimitsWindow() { return openWindow.data(); }

// Gives the analysis code its four entry points to this window: open, close, the thinning question
// and the focus. Opening while a window exists shows and raises that one and ignores the view
// passed in; closing and focusing do nothing without a window.
void RegisterLimitsWindow() {
  LimitsWindowHandlers& handlers = LimitsHandlers();
  handlers.open = [](AnalysisView& view) -> const CWnd* {
    const bool created = openWindow.isNull();
    if (created) {
      // Built with the largest number of rows, which PlaceOnScreen then cuts down to those that
      // fit.
      openWindow = new CAnalysisLimitsWindow(view, kMaxLimitsRows, MainFrame());
      openWindow->setAttribute(Qt::WA_DeleteOnClose);
      if (view.probeState != kProbeNone)
        RestoreWindowPosition(*openWindow, &probePosition);
      else
        openWindow->PlaceOnScreen();
    }
    openWindow->show();
    openWindow->raise();
    // Shown, a new window knows its frame: one opened again (F9) goes where
    // the first one went, below the bars.
    if (created && view.probeState == kProbeNone) {
      CAnalysisLimitsWindow* shown = openWindow.data();
      // The window is the timer's context object, so Qt drops the call if the window is deleted
      // before it comes.
      QTimer::singleShot(0, shown, [shown] { shown->PlaceOnScreen(); });
    }
    return nullptr;
  };
  handlers.close = [] {
    if (!openWindow.isNull()) openWindow->close();
  };
  handlers.askThinning = [](std::string_view countText, int suggested) {
    return AskThinningInterval(countText, suggested);
  };
  handlers.focus = [](int focusKind, int row, int column) {
    if (!openWindow.isNull()) openWindow->FocusField(focusKind, row, column);
  };
}
