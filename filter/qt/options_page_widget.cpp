/*
 * Builds the option controls in code, gives them the numeric ids that the page's model uses, and
 * lets the binder carry state between the two. The constructor only creates and lays out the
 * widgets; OnInitDialog then connects them, sets up the model and shows its state. Later
 * activations run the model's activation rules and sync again.
 */
#include "filter/qt/options_page_widget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "filter/designer_sheet.h"
#include "platform/control_id.h"

namespace {

using namespace filter::options_ids;

QRadioButton* Radio(int id, const QString& text) {
  auto* radio = WithControlId(new QRadioButton(text), id);
  // Qt makes radio buttons with the same parent exclusive by default. With that off, Qt clears no
  // other button on a click; the checked states come from the page's controls through Sync.
  radio->setAutoExclusive(false);
  return radio;
}

// A number-format group: three style buttons and the digits edit.
QGroupBox* FormatGroup(const QString& title, int base) {
  auto* box = new QGroupBox(title);
  auto* grid = new QGridLayout(box);
  // Ids are offsets from the base, so the component and polynomial groups differ only in the base
  // passed in.
  grid->addWidget(Radio(5801 + base, QObject::tr("Scientific")), 0, 0);
  grid->addWidget(Radio(5802 + base, QObject::tr("Engineering")), 1, 0);
  grid->addWidget(Radio(5803 + base, QObject::tr("General")), 2, 0);
  grid->addWidget(new QLabel(QObject::tr("Digits")), 3, 0);
  grid->addWidget(WithControlId(new QLineEdit, 5804 + base), 3, 1);
  return box;
}

QGroupBox* Group(const QString& title, std::initializer_list<QWidget*> widgets) {
  auto* box = new QGroupBox(title);
  auto* column = new QVBoxLayout(box);
  // Adding a widget to the box's layout makes the box its parent, which then owns it.
  for (QWidget* widget : widgets) column->addWidget(widget);
  return box;
}

}  // namespace

CFilterOptionsPage::CFilterOptionsPage(filter::DesignerSheet& sheet)
    : CPropertyPage2(kTemplate, tr("Options")), sheet_(sheet), binder_(*this, sheet.optionsPage.controls) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(FormatGroup(tr("Component Value Format"), kCompFormatBase), 0, 0);
  grid->addWidget(FormatGroup(tr("Polynomial Format"), kPolyFormatBase), 0, 1);
  grid->addWidget(Group(tr("Plots"), {WithControlId(new QCheckBox(tr("Gain")), 16309),
                                       WithControlId(new QCheckBox(tr("Phase")), 16310),
                                       WithControlId(new QCheckBox(tr("Group Delay")), 16311),
                                       WithControlId(new QCheckBox(tr("Separate Plots")), 16312),
                                       new QLabel(tr("Number of Data Points")), WithControlId(new QLineEdit, kDataPoints)}),
                  1, 0);
  grid->addWidget(Group(tr("Save To"), {Radio(kNewCircuit, tr("New Circuit")), Radio(kCurrentCircuit, tr("Current Circuit")),
                                         WithControlId(new QCheckBox(tr("Show Title")), kTitleText),
                                         WithControlId(new QCheckBox(tr("Show Polynomial")), kPolynomialText)}),
                  1, 1);
  grid->addWidget(Group(tr("Save As"), {Radio(kAsCircuit, tr("Circuit")), Radio(kAsMacro, tr("Macro")),
                                         WithControlId(new QLineEdit, kMacroName),
                                         WithControlId(new QCheckBox(tr("Auto")), kAutoName)}),
                  2, 0, 1, 2);
  grid->addWidget(WithControlId(new QCheckBox(tr("Show Circuit")), kViewCircuit), 3, 0);
}

void CFilterOptionsPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  filter::OptionsPageModel& model = sheet_.optionsPage;
  // The binder looks the widgets up once, here, so a control added later would not be connected.
  // The selection handler stays empty: the page has no combo box, and the binder tests a handler
  // before calling it.
  binder_.Connect({[&model](int id) { model.OnClick(id); }, [&model](int id) { model.OnEditDone(id); }, {}});
  // Sync comes last so that the widgets show what both model calls have set.
  model.Init();
  model.OnSetActive();
  binder_.Sync();
}

void CFilterOptionsPage::OnSetActive() {
  // Before OnInitDialog has set up the model there is nothing to refresh, and OnInitDialog
  // activates the model itself.
  if (!sheet_.optionsPage.Created()) return;
  sheet_.optionsPage.OnSetActive();
  binder_.Sync();
}
