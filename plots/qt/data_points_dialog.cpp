#include "plots/qt/data_points_dialog.h"

#include <QComboBox>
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

}  // namespace

DataPointsDialog::DataPointsDialog(std::string_view countText, int suggested, QWidget* parent)
    : CDialog2(kTemplateId, nullptr, parent) {
  setWindowTitle(QStringLiteral("Внимание ... слишком много точек данных!"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Уменьшить число точек данных?")));
  layout->addWidget(WithControlId(new QLabel(QString::fromUtf8(countText.data(), static_cast<int>(countText.size()))), kCountId));
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Вывод каждой")));
  interval_ = WithControlId(new QComboBox, kIntervalId);
  interval_->setEditable(true);
  for (int n : kIntervals) interval_->addItem(Ordinal(n));
  interval_->setEditText(Ordinal(std::max(suggested, 1)));
  row->addWidget(interval_);
  row->addWidget(new QLabel(QStringLiteral("точки отсчета.")));
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MakeButton(kIdOk, QStringLiteral("OK")));
  buttons->addWidget(MakeButton(kIdCancel, QStringLiteral("Cancel")));
  buttons->addWidget(MakeButton(kIdHelp, QStringLiteral("Help")));
  layout->addLayout(buttons);
}

int DataPointsDialog::Interval() const { return std::atoi(interval_->currentText().toStdString().c_str()); }

int AskThinningInterval(std::string_view countText, int suggested) {
  DataPointsDialog dialog(countText, suggested);
  return dialog.DoModal() == kIdOk ? dialog.Interval() : 0;
}
