/*
 * Builds the Design page and keeps its widgets in step with the sheet's designPage model. The
 * constructor lays out all widgets under fixed control ids; OnInitDialog then adds the list
 * columns, connects the handlers and starts the model. From there on a click, a finished edit or a
 * change in the stage list goes to the model first and ends in Refresh, which shows the model's
 * state in the controls, the mask picture and the stage list.
 */
#include "filter/qt/design_page_widget.h"

#include <algorithm>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "filter/designer_sheet.h"
#include "filter/qt/mask_picture_widget.h"
#include "filter/qt/stage_list_fill.h"
#include "platform/control_id.h"
#include "platform/stage_list_ctrl.h"

namespace {

using namespace filter::design_ids;

// One edit of a requirement group with its name and unit.
struct FieldRow {
  int edit;
  const char* name;
  const char* unit;  // null: no unit label
};
struct FieldGroup {
  // Label ids count up from here through the rows: one for the name, then one for the unit if the
  // row has one.
  int firstLabel;
  std::initializer_list<FieldRow> rows;
};

// Row order and units fix the label ids, so a row inserted or a unit added shifts the ids of the
// labels after it in that group. All groups go below each other into one grid.
const FieldGroup kGroups[] = {
    {16365, {{16240, "Passband Gain", "dB"}, {16241, "Passband Ripple (R)", "dB"}, {16242, "Passband (Fc)", "Hz"},
             {16243, "Stopband Atten. (A)", "dB"}, {16244, "Stopband (Fs)", "Hz"}}},
    {16430, {{16270, "Passband Gain", "dB"}, {16271, "Passband Ripple (R)", "dB"}, {16272, "Passband (Fc)", "Hz"},
             {16273, "Stopband Atten. (A)", "dB"}, {16274, "Stopband (Fs)", "Hz"}}},
    {16400, {{16250, "Center Freq. (Fc)", "Hz"}, {16251, "Passband Gain", "dB"}, {16252, "Passband Ripple (R)", "dB"},
             {16253, "Passband (PB)", "Hz"}, {16254, "Stopband Atten. (A)", "dB"}, {16255, "Stopband (SB)", "Hz"}}},
    {16415, {{16260, "Center Freq. (Fc)", "Hz"}, {16261, "Passband Gain", "dB"}, {16262, "Passband Ripple (R)", "dB"},
             {16263, "Passband (PB)", "Hz"}, {16264, "Stopband Atten. (A)", "dB"}, {16265, "Stopband (SB)", "Hz"}}},
    {16350, {{16220, "Gain", "dB"}, {16221, "Passband Frequency", "Hz"}, {16222, "Ripple", "dB"}, {16223, "Order", nullptr},
             {16224, "Steepness Factor", nullptr}}},
    {16380, {{16230, "Gain", "dB"}, {16231, "Center Frequency", "Hz"}, {16232, "Ripple", "dB"}, {16233, "Order", nullptr},
             {16234, "Q", nullptr}, {16235, "Steepness Factor", nullptr}}},
    {16444, {{16280, "Gain", "dB"}, {16281, "Order", nullptr}, {16282, "Delay", "S"}, {16283, "Steepness Factor", nullptr}}},
};

constexpr const char* kTypes[] = {"Low-Pass", "High-Pass", "Bandpass", "Notch", "Delay"};
constexpr const char* kResponses[] = {"Butterworth", "Chebyshev", "Bessel", "Elliptic", "Inverse Chebyshev"};

QLabel* Label(int id, const QString& text) { return WithControlId(new QLabel(text), id); }

// The buttons in rows from firstRow on.
QGroupBox* RadioGroup(const QString& title, int firstId, std::initializer_list<const char*> texts, QGridLayout*& grid,
                      int firstRow = 0) {
  auto* box = new QGroupBox(title);
  // Handed back to the caller, who can place more widgets beside the buttons.
  grid = new QGridLayout(box);
  int index = 0;
  for (const char* text : texts) {
    // Ids run on from firstId in the order of the texts, so the texts must keep the order of the
    // ids.
    auto* radio = WithControlId(new QRadioButton(QObject::tr(text)), firstId + index);
    // Qt would otherwise uncheck the neighbouring buttons by itself; which button is checked is
    // left to the model.
    radio->setAutoExclusive(false);
    grid->addWidget(radio, firstRow + index++, 0);
  }
  return box;
}

}  // namespace

CFilterDesignPage::CFilterDesignPage(filter::DesignerSheet& sheet)
    : CPropertyPage2(kTemplate, tr("Design")), sheet_(sheet), binder_(*this, sheet.designPage.controls) {
  // The widgets are made without a parent. Adding the nested layouts to this one makes them
  // children of the page, which then deletes them.
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  QGridLayout* grid = nullptr;
  left->addWidget(RadioGroup(tr("Type"), kFirstType, {kTypes[0], kTypes[1], kTypes[2], kTypes[3], kTypes[4]}, grid));
  auto* responses =
      RadioGroup(tr("Response"), kFirstResponse, {kResponses[0], kResponses[1], kResponses[2], kResponses[3], kResponses[4]}, grid, 1);
  grid->addWidget(new QLabel(tr("Order")), 0, 1);
  // The response buttons start at row 1 to leave row 0 to the heading, so label r stands beside
  // button r: r = 3 goes to row 4, next to Elliptic.
  for (int r = 0; r < 5; ++r) grid->addWidget(Label(kFirstOrder + r, ""), r + 1, 1);
  left->addWidget(responses);
  left->addWidget(RadioGroup(tr("Specify"), kMode1, {"Mode 1", "Mode 2"}, grid));
  left->addStretch();
  layout->addLayout(left);

  auto* middle = new QVBoxLayout;
  picture_ = new CMaskPictureWidget;
  middle->addWidget(picture_);
  auto* fields = new QGridLayout;
  int row = 0;
  for (const FieldGroup& group : kGroups) {
    // Group 16350 gives 16350 and 16351 to Gain and its unit, and so on up to 16355 for Ripple's
    // unit. Order has no unit and takes 16356 alone, which leaves 16357 for Steepness Factor.
    int label = group.firstLabel;
    for (const FieldRow& field : group.rows) {
      fields->addWidget(Label(label++, tr(field.name)), row, 0);
      fields->addWidget(WithControlId(new QLineEdit, field.edit), row, 1);
      if (field.unit) fields->addWidget(Label(label++, tr(field.unit)), row, 2);
      ++row;
    }
  }
  middle->addLayout(fields);
  middle->addStretch();
  layout->addLayout(middle);

  auto* right = new QVBoxLayout;
  right->addWidget(new QLabel(tr("Poles and Zeros")));
  list_ = WithControlId(new CStageListCtrl, kStageList);
  list_->setMinimumWidth(320);
  right->addWidget(list_, 1);
  layout->addLayout(right, 1);
}

void CFilterDesignPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  const int stageWidth = fontMetrics().horizontalAdvance(tr("Stage")) + 12;
  // The three value columns share what the Stage column and a margin of 16 leave, but get at least
  // 80 each. With a list 320 wide and a Stage column of 44, each gets 260 / 3 = 86.
  const int cell = std::max(80, (list_->width() - stageWidth - 16) / 3);
  list_->AddColumn(tr("Stage"), stageWidth, kCellFixed);
  for (const char* title : {"F0", "Q0", "FN"}) list_->AddColumn(tr(title), cell, kCellText);
  list_->designChanged = [this] {
    sheet_.designPage.OnStageEdited();
    Refresh();
  };
  // The handlers are for clicks, finished edits and changed selections; the last stays empty
  // because this page has no combo box.
  binder_.Connect({[this](int id) {
                     sheet_.designPage.OnClick(id);
                     Refresh();
                   },
                   [this](int id) {
                     sheet_.designPage.OnEditDone(id);
                     Refresh();
                     // The edit the focus went to shows its whole text selected.
                     if (auto* next = qobject_cast<QLineEdit*>(QApplication::focusWidget())) next->selectAll();
                   },
                   {}});
  // The columns must exist by now, since the Refresh that follows fills the stage list by column
  // number.
  sheet_.designPage.Init();
  Refresh();
}

void CFilterDesignPage::Refresh() {
  binder_.Sync();
  picture_->Redraw(sheet_.designPage.PictureType(), sheet_.designPage.PictureMode());
  // The numbers follow the order of the AddColumn calls: F0 is 1, Q0 is 2, FN is 3. The two -1
  // entries stand for the Circuit and Gain columns, which only the Implementation page's table
  // has.
  FillStageList(*list_, sheet_.designPage.stages, StageColumns{-1, -1, 1, 2, 3});
}

void CFilterDesignPage::OnSetActive() {
  // The sheet can hold this page before its dialog is set up; there are no columns to fill until
  // then.
  if (!sheet_.designPage.Created()) return;
  sheet_.designPage.OnSetActive();
  Refresh();
}

// Takes over text that is still in the edits when OK is pressed.
void CFilterDesignPage::OnOK() { binder_.PullEdits(); }
