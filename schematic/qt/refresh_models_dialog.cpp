#include "schematic/qt/refresh_models_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/control_id.h"
#include "platform/status_bar.h"
#include "schematic/refresh_models_host.h"
#include "shell/command_router.h"
#include "shell/preference_values.h"

namespace {

constexpr int kRefreshModelsCommand = 12913;

RememberedPosition refreshModelsPosition;

template <typename View, typename Refresh>
void Register(CommandTable& table, View& view, Refresh refresh) {
  table.Register(
      kRefreshModelsCommand, [](int) { return RefreshModelsEnabled(); },
      [&view, refresh](int) { refresh(view, [] { return RunRefreshModelsDialog(QApplication::activeWindow()); }); });
}

}  // namespace

RefreshModelsDialog::RefreshModelsDialog(QWidget* parent) : CDialog2(kTemplate, &refreshModelsPosition, parent) {
  setWindowTitle(tr("Refresh Models"));
  auto* layout = new QVBoxLayout(this);
  models_ = WithControlId(new QCheckBox(tr("Model Statements"), this), kModels);
  subcircuits_ = WithControlId(new QCheckBox(tr("Subcircuits"), this), kSubcircuits);
  models_->setChecked(true);
  subcircuits_->setChecked(true);
  layout->addWidget(models_);
  layout->addWidget(subcircuits_);
  auto* mode = new QGroupBox(this);
  auto* modeLayout = new QHBoxLayout(mode);
  add_ = WithControlId(new QRadioButton(tr("Add"), mode), kAdd);
  update_ = WithControlId(new QRadioButton(tr("Update"), mode), kUpdate);
  update_->setChecked(true);
  modeLayout->addWidget(add_);
  modeLayout->addWidget(update_);
  layout->addWidget(mode);
  auto* buttons = new QHBoxLayout;
  AddOkCancelHelp(*buttons);
  layout->addLayout(buttons);
  if (Prefs().attributeStatusBar != 0) {
    helpBar_ = CStatusBar2::CreateDefault(*this);
    for (QWidget* control : {static_cast<QWidget*>(models_), static_cast<QWidget*>(subcircuits_),
                             static_cast<QWidget*>(add_), static_cast<QWidget*>(update_)})
      control->installEventFilter(this);
  }
}

RefreshChoices RefreshModelsDialog::Choices() const {
  return {models_->isChecked(), subcircuits_->isChecked(), update_->isChecked()};
}

bool RefreshModelsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (helpBar_ && event->type() == QEvent::Enter) helpBar_->ShowPrompt(ControlId(watched));
  return CDialog2::eventFilter(watched, event);
}

std::optional<RefreshChoices> RunRefreshModelsDialog(QWidget* parent) {
  RefreshModelsDialog dialog(parent);
  if (dialog.DoModal() != kIdOk) return std::nullopt;
  return dialog.Choices();
}

void RegisterRefreshModelsCommand(CommandTable& table, CCirDraw& view) {
  Register(table, view, RefreshCircuitWindowModels);
}

void RegisterRefreshModelsCommand(CommandTable& table, CTxtDraw& view) {
  Register(table, view, RefreshTextWindowModels);
}
