/*
 * Builds the Implementation page in its active or passive form and runs it on the sheet's implPage
 * model. The design's variant is read in the constructor and decides the template, the widgets and
 * the value sets; only the active form makes a stage list, and later code tests list_ for it. User
 * actions go to the model first and end in Refresh, which shows the resulting state.
 */
#include "filter/qt/impl_page_widget.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "filter/designer_sheet.h"
#include "filter/qt/stage_list_fill.h"
#include "platform/control_id.h"
#include "platform/stage_list_ctrl.h"

namespace {

using namespace filter::impl_ids;

// Columns of the active stage table.
constexpr StageColumns kActiveColumns{1, 2, 3, 4, 5};

// Resistors, capacitors and inductors share this layout and differ only in the ids, by which the
// model tells the sets apart.
QGroupBox* ValueSetGroup(const QString& title, const filter::ValueSetIds& ids) {
  auto* box = new QGroupBox(title);
  auto* row = new QHBoxLayout(box);
  row->addWidget(WithControlId(new QCheckBox(QObject::tr("Exact")), ids.exact));
  row->addWidget(WithControlId(new QLabel, ids.fileName), 1);
  row->addWidget(WithControlId(new QPushButton(QObject::tr("Browse...")), ids.browse));
  return box;
}

void AddEdit(QGridLayout& grid, int row, const QString& label, int id) {
  grid.addWidget(new QLabel(label), row, 0);
  grid.addWidget(WithControlId(new QLineEdit, id), row, 1);
}

// An editable box also accepts typed text; otherwise the choice is limited to the entries of the
// list.
void AddCombo(QGridLayout& grid, int row, const QString& label, int id, bool editable) {
  grid.addWidget(new QLabel(label), row, 0);
  auto* combo = WithControlId(new QComboBox, id);
  combo->setEditable(editable);
  grid.addWidget(combo, row, 1);
}

}  // namespace

CFilterImplPage::CFilterImplPage(filter::DesignerSheet& sheet)
    : CPropertyPage2(sheet.design.IsActive() ? kActiveTemplate : kPassiveTemplate, tr("Implementation")),
      sheet_(sheet),
      binder_(*this, sheet.implPage.controls) {
  auto* layout = new QVBoxLayout(this);
  if (sheet.design.IsActive()) BuildActive(*layout);
  else BuildPassive(*layout);
  auto* sets = new QHBoxLayout;
  sets->addWidget(ValueSetGroup(tr("Resistor Values"), filter::kResistorIds));
  sets->addWidget(ValueSetGroup(tr("Capacitor Values"), filter::kCapacitorIds));
  // The active form has no inductor set, so no widgets carry these ids there.
  if (!sheet.design.IsActive()) sets->addWidget(ValueSetGroup(tr("Inductor Values"), filter::kInductorIds));
  layout->addLayout(sets);
}

void CFilterImplPage::BuildActive(QLayout& layout) {
  // The cast is not checked: the argument has to be a QVBoxLayout, which is what the constructor
  // passes.
  auto& box = static_cast<QVBoxLayout&>(layout);
  box.addWidget(WithControlId(new QLabel, kTypeCaption));
  list_ = WithControlId(new CStageListCtrl, kStageList);
  list_->setMinimumSize(520, 160);
  box.addWidget(list_, 1);
  box.addWidget(WithControlId(new QCheckBox(tr("Same Circuit for Each Stage")), kSameCircuit));
  auto* grid = new QGridLayout;
  AddEdit(*grid, 0, tr("Impedance Scale Factor"), kImpedanceScale);
  // The only box that takes typed text, so a model name need not be in its list.
  AddCombo(*grid, 1, tr("Opamp Model to Use"), kOpampModel, true);
  AddCombo(*grid, 2, tr("Odd Low Pass Stage"), kOddLowPass, false);
  AddCombo(*grid, 3, tr("Odd High Pass Stage"), kOddHighPass, false);
  AddCombo(*grid, 4, tr("Gain Adjust Stage"), kGainAdjust, false);
  box.addLayout(grid);
}

void CFilterImplPage::BuildPassive(QLayout& layout) {
  auto& box = static_cast<QVBoxLayout&>(layout);
  auto* form = new QGroupBox(tr("Circuit"));
  auto* radios = new QVBoxLayout(form);
  for (const auto& [id, text] : {std::pair{kStandardLadder, "Standard"}, std::pair{kDualLadder, "Dual"}}) {
    auto* radio = WithControlId(new QRadioButton(tr(text)), id);
    // Leaves the choice between Standard and Dual to the model instead of letting Qt switch the
    // buttons.
    radio->setAutoExclusive(false);
    radios->addWidget(radio);
  }
  box.addWidget(form);
  auto* grid = new QGridLayout;
  AddEdit(*grid, 0, tr("Impedance Scale Factor"), kImpedanceScale);
  AddEdit(*grid, 1, tr("Source/Load Resistor"), kSourceLoad);
  box.addLayout(grid);
  box.addStretch();
}

void CFilterImplPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  filter::ImplPageModel& model = sheet_.implPage;
  if (list_) {
    const int stageWidth = fontMetrics().horizontalAdvance(tr("Stage")) + 12;
    // This name sets the width of the Circuit column; a text more than 12 pixels wider does not
    // fit.
    const int circuitWidth = fontMetrics().horizontalAdvance("Acker-Mossberg") + 12;
    // Four value columns share what is left, with at least 70 each. For a list 520 wide, a Stage
    // column of 44 and a Circuit column of 112, each gets (520 - 44 - 112 - 28) / 4 = 84.
    const int cell = std::max(70, (list_->width() - stageWidth - circuitWidth - 28) / 4);
    // The order of these calls gives the column numbers, from Stage at 0 to FN at 5. It must agree
    // with kActiveColumns, by which FillStageList finds its columns.
    list_->AddColumn(tr("Stage"), stageWidth, kCellFixed);
    list_->AddColumn(tr("Circuit"), circuitWidth, kCellClick);
    for (const char* title : {"Gain", "F0", "Q0", "FN"}) list_->AddColumn(tr(title), cell, kCellText);
    list_->showStageTableMenu = [this](QPoint point) { ShowStageTableMenu(point); };
    list_->designChanged = [this, &model] {
      model.OnStageEdited();
      Refresh();
    };
  }
  // Clicks, finished edits and combo box selections each have their own model call, and all of
  // them refresh the whole page, since one change can affect other controls.
  binder_.Connect({[this, &model](int id) {
                     model.OnClick(id);
                     Refresh();
                   },
                   [this, &model](int id) {
                     model.OnEditDone(id);
                     Refresh();
                   },
                   [this, &model](int id) {
                     model.OnSelectionChanged(id);
                     Refresh();
                   }});
  model.Init();
  // The page's own OnSetActive passes over a model that is not created yet, so the first
  // activation is done here, after Init.
  model.OnSetActive();
  Refresh();
}

void CFilterImplPage::ShowStageTableMenu(QPoint point) {
  filter::ImplPageModel& model = sheet_.implPage;
  QMenu menu(this);
  // The entries depend on the row being edited, so the menu is built anew each time. Each action
  // carries its command number as data, which is what goes back to the model.
  for (const filter::TopologyMenuItem& item : model.ShowStageTableMenu(list_->EditedRow())) {
    QAction* action = menu.addAction(QString::fromStdString(item.text));
    action->setData(item.command);
  }
  // exec waits for the user and returns null when the menu is dismissed, which leaves the design
  // as it was. The point is relative to the list's viewport and has to be mapped to the screen.
  if (QAction* chosen = menu.exec(list_->viewport()->mapToGlobal(point))) {
    model.OnTopologyCommand(chosen->data().toInt());
    Refresh();
  }
}

void CFilterImplPage::Refresh() {
  binder_.Sync();
  // The passive form has no stage table to fill.
  if (list_) FillStageList(*list_, sheet_.implPage.stages, kActiveColumns);
}

void CFilterImplPage::OnSetActive() {
  if (!sheet_.implPage.Created()) return;
  sheet_.implPage.OnSetActive();
  Refresh();
}

void CFilterImplPage::OnOK() {
  // The edits are read first, so that OnKillActive already works with the text typed last.
  binder_.PullEdits();
  sheet_.implPage.OnKillActive();
}
