/*
 * Asks for thinning intervals in one of two forms, chosen by the constructor. Both build their
 * combos through AddIntervalRow and read them back as the leading number of the text. The warning
 * form has only the plot combo and leaves save_ and now_ null, which Chosen tests for. The two
 * free functions run the forms; only the settings form passes its result on to the view.
 */
#include "plots/qt/data_points_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdlib>

#include "core/integer_text.h"
#include "platform/control_id.h"

namespace {

constexpr int kIntervals[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 30, 40, 50, 100, 200, 300, 400, 500, 1000};

QString Ordinal(int n) {
  std::string text;
  return QString::fromStdString(OrdinalText(text, n));
}

// atoi stops at the first character that is not part of the number, so "3rd" gives 3, and text
// that starts with a letter gives 0.
int LeadingNumber(const QComboBox& combo) { return std::atoi(combo.currentText().toStdString().c_str()); }

}  // namespace

DataPointsDialog::DataPointsDialog(std::string_view countText, int suggested, QWidget* parent)
    : CDialog2(kTemplateId, nullptr, parent) {
  setWindowTitle(tr("Warning ... too many data points!"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Reduce the number of data points?")));
  // A string_view need not end in a zero byte, so the length goes along with the pointer.
  layout->addWidget(WithControlId(new QLabel(QString::fromUtf8(countText.data(), static_cast<int>(countText.size()))), kCountId));
  interval_ = AddIntervalRow(*layout, kIntervalId, tr("Plot every"), tr("data point."),
                             suggested);
  AddButtons(*layout);
}

DataPointsDialog::DataPointsDialog(const DataPointIntervals& start, bool nowAllowed, bool plotFixed, QWidget* parent)
    : CDialog2(kSettingsTemplateId, nullptr, parent) {
  setWindowTitle(tr("Data Points"));
  auto* layout = new QVBoxLayout(this);
  save_ = AddIntervalRow(*layout, kSaveIntervalId, tr("Save every"), tr("data point."),
                         start.save);
  interval_ = AddIntervalRow(*layout, kIntervalId, tr("Plot every"), tr("data point."), start.plot);
  interval_->setEnabled(!plotFixed);
  auto* when = new QGroupBox(tr("When"));
  auto* whenLayout = new QHBoxLayout(when);
  now_ = WithControlId(new QRadioButton(tr("Now")), kNowId);
  auto* later = WithControlId(new QRadioButton(tr("Later")), kLaterId);
  whenLayout->addWidget(now_);
  whenLayout->addWidget(later);
  layout->addWidget(when);
  // Without data to thin, Now is greyed and Later is checked below, even when the start values ask
  // for Now.
  now_->setEnabled(nowAllowed);
  (start.now && nowAllowed ? now_ : later)->setChecked(true);
  // The save interval only matters for later runs.
  save_->setEnabled(!now_->isChecked());
  // Now and Later exclude each other, so choosing Later unchecks Now and fires this signal too;
  // one connection covers both. It is made after the initial check, which is why the enabled state
  // is also set directly above.
  connect(now_, &QRadioButton::toggled, this, [this](bool now) { save_->setEnabled(!now); });
  AddButtons(*layout);
}

QComboBox* DataPointsDialog::AddIntervalRow(QBoxLayout& layout, int id, const QString& before, const QString& after,
                                            int value) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(before));
  auto* combo = WithControlId(new QComboBox, id);
  combo->setEditable(true);
  // A typed number stays as typed (no completion to "4th" that a first
  // Return would only confirm).
  combo->setCompleter(nullptr);
  for (int n : kIntervals) combo->addItem(Ordinal(n));
  // The value goes in as edit text, not as a list index, so 25, which the list does not offer, can
  // still be shown. Values below 1 show the ordinal of 1.
  combo->setEditText(Ordinal(std::max(value, 1)));
  row->addWidget(combo);
  row->addWidget(new QLabel(after));
  layout.addLayout(row);
  return combo;
}

// OK is the default button: Return after a typed interval takes it.
void DataPointsDialog::AddButtons(QBoxLayout& layout) {
  auto* buttons = new QHBoxLayout;
  AddOkCancelHelp(*buttons);
  layout.addLayout(buttons);
}

int DataPointsDialog::Interval() const { return LeadingNumber(*interval_); }

DataPointIntervals DataPointsDialog::Chosen() const {
  DataPointIntervals chosen;
  chosen.plot = Interval();
  // The warning form has no save combo: both intervals then take the plot value, and now stays
  // false.
  chosen.save = save_ ? LeadingNumber(*save_) : chosen.plot;
  chosen.now = now_ && now_->isChecked();
  return chosen;
}

int AskThinningInterval(std::string_view countText, int suggested) {
  DataPointsDialog dialog(countText, suggested);
  // 0 is the cancelled result, and OK on text without a leading number gives 0 as well.
  return dialog.DoModal() == kIdOk ? dialog.Interval() : 0;
}

bool EditDataPointIntervals(AnalysisView& view) {
  DataPointsDialog dialog(DataPointIntervalsOf(view), CanThinNow(view), PlotIntervalFixed(view));
  if (dialog.DoModal() != kIdOk) return false;
  return ApplyDataPointIntervals(view, dialog.Chosen());
}
