/*
 * Edits the scales, grids and number formats of the plot groups on working records that the sheet
 * context holds. A handler changes the selected record, often through a helper that can refuse the
 * value, marks the page modified and shows the record again, so a field ends up with what was
 * accepted and not what was typed. The Also Y and Retain switches live in flags_ meanwhile. OnOK
 * writes the working records and these flags to the view; OnCancel writes the opening ones, unless
 * the sheet has already ended with OK.
 */
#include "plots/qt/scale_format_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "analysis/analysis_view.h"
#include "core/format_text.h"
#include "core/number_format_control.h"
#include "core/number_text_trim.h"
#include "core/parse_value.h"
#include "platform/control_id.h"
#include "platform/number_format_dialog.h"
#include "plots/auto_scale.h"
#include "plots/plot_display.h"
#include "plots/qt/plot_sheet_context.h"
#include "shell/preference_values.h"

namespace {

// Edit ids by [axis][end] and of the grids.
constexpr int kRangeIds[2][2] = {{20212, 20214}, {20213, 20215}};
constexpr int kGridIds[2] = {20225, 20226};
constexpr int kBoldIds[2] = {20227, 20228};
constexpr int kAutoIds[2] = {20216, 20217};
// Format slots by button: X value, Y value, X scale, Y scale.
constexpr int kFormatButtons[4] = {19739, 19740, 19736, 19737};
constexpr int kFormatTexts[4] = {19752, 19753, 19748, 19749};
const char* const kFormatNames[4] = {"X Value", "Y Value", "X Scale", "Y Scale"};
// The position of a name is the slopeMethod value stored in the record, so the order matters.
const char* const kSlopeNames[3] = {"Normal", "dB/Octave", "dB/Decade"};

// Gives up to six significant digits: 0.123456789 is shown as 0.123457.
QString NumberText(double value) {
  std::string text = FormatText("%g", value);
  TrimExponent(text);
  return QString::fromStdString(text);
}

}  // namespace

CG2DFormatPage::CG2DFormatPage(PlotSheetContext& context)
    : CPropertyPage2(kTemplateId, tr("Scales and Formats")),
      context_(context),
      list_(WithControlId(new QListWidget, kListId)),
      slope_(WithControlId(new QComboBox, kSlopeId)),
      alsoY_(WithControlId(new QCheckBox(tr("Also Y")), kAlsoYId)),
      retain_(WithControlId(new QCheckBox(tr("Retain Range Edits")), kRetainId)) {
  auto* layout = new QGridLayout(this);
  // The list covers rows 0 to 8 beside the controls, and row 8 takes the spare height. Widgets
  // made without a parent get the page as parent when the layout takes them.
  layout->addWidget(list_, 0, 0, 9, 1);
  list_->setMaximumWidth(180);
  const char* const headings[] = {"Low", "High", "Grid", "Bold Grid"};
  for (int c = 0; c < 4; ++c) layout->addWidget(new QLabel(tr(headings[c])), 0, 2 + c);
  layout->setRowStretch(8, 1);
  for (int axis = 0; axis < 2; ++axis) {
    const auto a = static_cast<std::size_t>(axis);
    const int row = 1 + axis;
    layout->addWidget(new QLabel(axis == 0 ? "X" : "Y"), row, 1);
    for (int end = 0; end < 2; ++end) {
      range_[a][static_cast<std::size_t>(end)] = WithControlId(new QLineEdit, kRangeIds[axis][end]);
      range_[a][static_cast<std::size_t>(end)]->setMinimumWidth(70);
      layout->addWidget(range_[a][static_cast<std::size_t>(end)], row, 2 + end);
      // This signal also comes when Return is pressed on an unchanged text, so ReadRangeEnd
      // compares the value before it changes anything.
      connect(range_[a][static_cast<std::size_t>(end)], &QLineEdit::editingFinished, this,
              [this, axis, end] { ReadRangeEnd(axis, end); });
    }
    grid_[a] = WithControlId(new QLineEdit, kGridIds[axis]);
    bold_[a] = WithControlId(new QLineEdit, kBoldIds[axis]);
    layout->addWidget(grid_[a], row, 4);
    layout->addWidget(bold_[a], row, 5);
    connect(grid_[a], &QLineEdit::editingFinished, this, [this, axis] { ReadGrid(axis, false); });
    connect(bold_[a], &QLineEdit::editingFinished, this, [this, axis] { ReadGrid(axis, true); });
    // The Y box's id must directly follow the X box's.
    log_[a] = WithControlId(new QCheckBox(tr("Log")), kLogXId + axis);
    layout->addWidget(log_[a], row, 6);
    connect(log_[a], &QCheckBox::clicked, this, [this, axis] { OnLog(axis); });
    // auto_ holds either kind of button. The check box shows a stored setting; the push button
    // computes a range once per click.
    if (AutoScaleBoxes()) {
      auto* box = WithControlId(new QCheckBox(tr("Auto")), kAutoIds[axis]);
      connect(box, &QCheckBox::clicked, this, [this, axis] { OnAutoScale(axis); });
      auto_[a] = box;
    } else {
      auto* button = WithControlId(new QPushButton(tr("Auto")), kAutoIds[axis]);
      connect(button, &QPushButton::clicked, this, [this, axis] { OnAutoScale(axis); });
      auto_[a] = button;
    }
    layout->addWidget(auto_[a], row, 7);
  }
  for (int slot = 0; slot < 4; ++slot) {
    auto* button = WithControlId(new QPushButton(tr(kFormatNames[slot])), kFormatButtons[slot]);
    formatText_[static_cast<std::size_t>(slot)] = WithControlId(new QLabel, kFormatTexts[slot]);
    // Two slots to a row: slot 3 (Y Scale) has its button at row 3 + 3 / 2 = 4, column 1 + 1 * 3 =
    // 4, and its text from column 5 on.
    layout->addWidget(button, 3 + slot / 2, 1 + (slot % 2) * 3);
    layout->addWidget(formatText_[static_cast<std::size_t>(slot)], 3 + slot / 2, 2 + (slot % 2) * 3, 1, 2);
    connect(button, &QPushButton::clicked, this, [this, slot] { OnFormat(slot); });
  }
  auto* common = WithControlId(new QPushButton(tr("Common Formats")), kCommonFormatsId);
  layout->addWidget(common, 5, 1, 1, 2);
  connect(common, &QPushButton::clicked, this, [this] {
    if (!Selected()) return;
    CopyFormatsToAll(Working(), context_.records.selected);
    SetModified(true);
  });
  layout->addWidget(new QLabel(tr("Slope")), 6, 1);
  layout->addWidget(slope_, 6, 2, 1, 2);
  layout->addWidget(alsoY_, 7, 1, 1, 2);
  layout->addWidget(retain_, 7, 4, 1, 3);
  retain_->setVisible(!AutoScaleBoxes());
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The row is -1 when the list has no current item, as when it is emptied; the last selection
    // is then kept.
    if (row >= 0) context_.records.selected = row;
    Refresh();
  });
  // activated comes from the user's choice only, so setCurrentIndex in Refresh does not mark the
  // page modified. The check boxes use clicked for the same reason.
  connect(slope_, &QComboBox::activated, this, [this](int index) {
    if (PlotGroup* record = Selected()) record->slopeMethod = index;
    SetModified(true);
  });
  connect(alsoY_, &QCheckBox::clicked, this, [this](bool on) {
    flags_.alsoY = on ? 1 : 0;
    SetModified(true);
  });
  connect(retain_, &QCheckBox::clicked, this, [this](bool on) {
    flags_.retain = on ? 1 : 0;
    SetModified(true);
  });
  flags_.alsoY = context_.SameYScales();
  // Range retention is remembered separately for each analysis kind.
  flags_.retain = context_.state.retainRangeEdits[static_cast<std::size_t>(context_.view.analysisKind)];
  // Copied after both flags are read and before any edit, since OnCancel writes this copy back.
  openingFlags_ = flags_;
}

std::vector<PlotGroup>& CG2DFormatPage::Working() { return context_.records.working; }

// The constructor picks the kind of Auto control by this, and OnAutoScale relies on it when it
// casts auto_ to a check box. The answer must therefore stay the same while the page exists.
bool CG2DFormatPage::AutoScaleBoxes() const {
  return context_.probe || context_.view.WindowType() == kPerformancePlotWindow;
}

// Null when the selection is out of range, such as -1, or 3 with three records; callers return
// early then. The pointer goes into the working vector and does not outlast a change of its size.
PlotGroup* CG2DFormatPage::Selected() {
  const int i = context_.records.selected;
  return i >= 0 && i < static_cast<int>(Working().size()) ? &Working()[static_cast<std::size_t>(i)] : nullptr;
}

void CG2DFormatPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  // The names have to be in the box before Refresh sets the current index.
  for (const char* name : kSlopeNames) slope_->addItem(tr(name));
  FillWaveformList(*list_, Working(), context_.records.selected);
  Refresh();
}

void CG2DFormatPage::ShowRanges() {
  const PlotGroup* record = Selected();
  if (!record) return;
  for (std::size_t a = 0; a < 2; ++a) {
    range_[a][0]->setText(NumberText(record->AxisMin[a]));
    range_[a][1]->setText(NumberText(record->AxisMax[a]));
  }
}

void CG2DFormatPage::Refresh() {
  const PlotGroup* record = Selected();
  if (!record) return;
  const bool rectangular = RangeControlsEnabled(*record);
  ShowRanges();
  slope_->setCurrentIndex(record->slopeMethod);
  for (std::size_t a = 0; a < 2; ++a) {
    grid_[a]->setText(NumberText(record->GridStep[a]));
    // A grid step can be edited on a linear axis only, and a bold step only while the grid step is
    // not 0.
    grid_[a]->setEnabled(rectangular && record->LinearAxis[a]);
    bold_[a]->setText(NumberText(record->BoldGridStep[a]));
    bold_[a]->setEnabled(rectangular && record->GridStep[a] != 0);
    log_[a]->setChecked(!record->LinearAxis[a]);
    log_[a]->setEnabled(rectangular);
    range_[a][0]->setEnabled(rectangular);
    range_[a][1]->setEnabled(rectangular);
    auto_[a]->setEnabled(rectangular);
    // The cast is null for the push button, which has no state to show.
    if (auto* box = qobject_cast<QCheckBox*>(auto_[a])) box->setChecked(record->AutoScale[a] != 0);
  }
  for (std::size_t s = 0; s < 4; ++s)
    formatText_[s]->setText(QString::fromStdString(CNumFormatCtrl::Describe(record->formats[s])));
  alsoY_->setChecked(flags_.alsoY != 0);
  retain_->setChecked(flags_.retain != 0);
}

void CG2DFormatPage::ReadRangeEnd(int axis, int end) {
  PlotGroup* record = Selected();
  if (!record) return;
  const auto a = static_cast<std::size_t>(axis);
  const double before = end == 0 ? record->AxisMin[a] : record->AxisMax[a];
  const double value = ParseValue(range_[a][static_cast<std::size_t>(end)]->text().toStdString());
  // An equal value only has its text rewritten in the standard form, so 1e3 typed over 1000 does
  // not mark the page modified.
  if (value == before) return ShowRanges();
  // When the end is refused the user hears a beep, and ShowRanges below puts the stored value
  // back.
  if (SetAxisEnd(Working(), context_.records.selected, axis, end, value, flags_.alsoY != 0)) SetModified(true);
  else QApplication::beep();
  ShowRanges();
}

void CG2DFormatPage::ReadGrid(int axis, bool bold) {
  PlotGroup* record = Selected();
  if (!record) return;
  const auto a = static_cast<std::size_t>(axis);
  const double value = ParseValue((bold ? bold_ : grid_)[a]->text().toStdString());
  const bool changed = bold ? SetBoldGridSpacing(*record, axis, value) : SetGridSpacing(*record, axis, value);
  if (changed) SetModified(true);
  // A full refresh, because the new grid step also decides whether the bold field is enabled.
  Refresh();
}

void CG2DFormatPage::OnLog(int axis) {
  if (!Selected()) return;
  const bool on = log_[static_cast<std::size_t>(axis)]->isChecked();
  // 0 means the axis was switched. After any other result, Refresh sets the box back to the
  // record's state.
  if (SetLogAxis(Working(), context_.records.selected, axis, on) == 0) SetModified(true);
  Refresh();
}

// The automatic range of the clicked axis, computed on copies of the
// working records: the view's own records keep their scales until OK.
void CG2DFormatPage::OnAutoScale(int axis) {
  PlotGroup* record = Selected();
  if (!record) return;
  const auto a = static_cast<std::size_t>(axis);
  if (AutoScaleBoxes()) {
    const int on = qobject_cast<QCheckBox*>(auto_[a])->isChecked() ? 1 : 0;
    // An X setting goes to the whole plot, a Y setting only with Also Y on. With records in plots
    // 1, 1 and 2 and the first selected, a click on X changes the first two, and a click on Y just
    // the first unless Also Y is on.
    for (PlotGroup& g : Working())
      if (&g == record || ((axis == 0 || flags_.alsoY) && g.PlotNumber == record->PlotNumber)) g.AutoScale[a] = on;
    SetModified(true);
    return;
  }
  std::vector<PlotGroup> scaled = Working();
  // The one-time mode is set on the copies alone, so the working records keep their own RangeMode
  // and take over only the resulting limits.
  for (PlotGroup& g : scaled) g.RangeMode[a] = kRangeAutoOnce;
  AutoScaleSettings settings;
  settings.gridCount = Prefs().numberOfGrids;
  settings.commonYScale = flags_.alsoY != 0;
  settings.analysis = AnalysisRangesOf(context_.view);
  PrepareAutoRanges(scaled, settings);
  AutoScaleRanges(scaled, settings, false);
  const int selected = context_.records.selected;
  for (std::size_t i = 0; i < scaled.size(); ++i) {
    // Copies and working records match by index. Without Also Y only the selected one takes its
    // new range; with it each record takes its own.
    if (static_cast<int>(i) != selected && !flags_.alsoY) continue;
    Working()[i].AxisMin[a] = scaled[i].AxisMin[a];
    Working()[i].AxisMax[a] = scaled[i].AxisMax[a];
  }
  SetModified(true);
  ShowRanges();
}

void CG2DFormatPage::OnFormat(int slot) {
  PlotGroup* record = Selected();
  if (!record) return;
  // The dialog works on a local copy, so a result other than 1 leaves the record untouched.
  NumberFormat format = record->formats[static_cast<std::size_t>(slot)];
  NumberFormatDialog dialog(this, format);
  if (dialog.DoModal() != 1) return;
  SetAxisFormat(Working(), context_.records.selected, slot, format, flags_.alsoY != 0);
  SetModified(true);
  Refresh();
}

void CG2DFormatPage::OnSetActive() {
  if (!created) return;
  // Keeps setCurrentRow from running Refresh through the row signal, as it is called once below.
  const QSignalBlocker quiet(list_);
  list_->setCurrentRow(context_.records.selected);
  Refresh();
}

void CG2DFormatPage::ShowAppliedState() {
  FillWaveformList(*list_, Working(), context_.records.selected);
  Refresh();
}

void CG2DFormatPage::OnOK() {
  // A page that was never created has no edits to write.
  if (!created) return;
  auto& retain = context_.state.retainRangeEdits[static_cast<std::size_t>(context_.view.analysisKind)];
  context_.SameYScales() = flags_.alsoY;
  WriteScalePageCopy(context_.view, Working(), flags_, retain);
}

void CG2DFormatPage::OnCancel() {
  // After OK the opening records must not overwrite what was just accepted.
  if (!created || context_.endedOk) return;
  auto& retain = context_.state.retainRangeEdits[static_cast<std::size_t>(context_.view.analysisKind)];
  context_.SameYScales() = openingFlags_.alsoY;
  WriteScalePageCopy(context_.view, context_.records.opening, openingFlags_, retain);
}
