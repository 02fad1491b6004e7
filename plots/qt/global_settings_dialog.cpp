/*
 * Lays out one control for each simulator option, fills them from the present texts or a preset,
 * and stores them on OK. The option table drives it all: a row's index also selects its entry in
 * GlobalSettingTexts and is what IsSettingChangeable is asked about, and its control id finds the
 * widget. The table and the texts therefore have to keep the same order. A preset changes only the
 * controls; the stored texts and the method wait for OnOK.
 */
#include "plots/qt/global_settings_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analysis/analysis_kind.h"
#include "analysis/global_settings.h"
#include "core/text_edits.h"
#include "engine/simulator_options.h"
#include "platform/control_id.h"
#include "shell/preferences_file.h"

namespace {

constexpr int kColumns = 3;  // option columns of label and control

RememberedPosition globalSettingsPosition;

bool IsOnOff(const SimulatorOption& row) { return row.type == kOptionOnOff; }

// 1 gives the standard text, 2 the power one and any other value the present setting. ShowTexts
// passes its Preset cast to int, so the enumerators must keep these values.
std::string_view PresetText(const SimulatorOption& row, int index, int preset) {
  if (preset == 1) return row.standardDefault;
  if (preset == 2) return row.powerDefault;
  return GlobalSettingTexts[static_cast<std::size_t>(index)];
}

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

}  // namespace

CGlobalSettingsDialog::CGlobalSettingsDialog(QWidget* parent)
    : CDialog2(kTemplateId, &globalSettingsPosition, parent) {
  setWindowTitle(tr("Global Settings"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const auto rows = SimulatorOptionsTable();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SimulatorOption& row = rows[i];
    const int line = static_cast<int>(i) / kColumns;
    const int column = 2 * (static_cast<int>(i) % kColumns);
    if (IsOnOff(row)) {
      // A check box carries its own caption, so it spans the label and the edit column.
      grid->addWidget(WithControlId(new QCheckBox(Text(row.name)), row.controlId), line, column, 1, 2);
      continue;
    }
    grid->addWidget(new QLabel(Text(row.name)), line, column);
    auto* edit = WithControlId(new QLineEdit, row.controlId);
    edit->setMaxLength(kTextLength);
    grid->addWidget(edit, line, column + 1);
  }
  layout->addLayout(grid);
  auto* method = new QGroupBox(tr("METHOD"));
  auto* methodRow = new QHBoxLayout(method);
  methodRow->addWidget(WithControlId(new QRadioButton(tr("TRAPEZOIDAL")), kTrapezoidalId));
  methodRow->addWidget(WithControlId(new QRadioButton(tr("GEAR")), kGearId));
  layout->addWidget(method);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MakeButton(kStandardDefaultId, tr("Standard &Default")));
  buttons->addWidget(MakeButton(kPowerDefaultId, tr("&Power Default")));
  AddOkCancelHelp(*buttons);
  layout->addLayout(buttons);
}

void CGlobalSettingsDialog::OnInitDialog() {
  CDialog2::OnInitDialog();
  ShowTexts(Preset::kPresent);
  const auto rows = SimulatorOptionsTable();
  for (std::size_t i = 0; i < rows.size(); ++i)
    FindControl(this, rows[i].controlId)->setEnabled(IsSettingChangeable(static_cast<int>(i)));
  // During an analysis both preset buttons are greyed, even if some single options can still be
  // changed.
  const bool inAnalysis = CurrentAnalysisKind != kNoAnalysis;
  FindControl(this, kStandardDefaultId)->setEnabled(!inAnalysis);
  FindControl(this, kPowerDefaultId)->setEnabled(!inAnalysis);
}

// The controls show the present texts or a preset's; a preset also chooses
// its integration method.
void CGlobalSettingsDialog::ShowTexts(Preset preset) {
  const auto rows = SimulatorOptionsTable();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QString text = Text(PresetText(rows[i], static_cast<int>(i), static_cast<int>(preset)));
    // The kind of widget found decides how the text is shown: for an edit the cast gives null. A
    // check box is cleared only by a text that starts with 0; other texts, an empty one included,
    // check it.
    if (auto* box = FindControlAs<QCheckBox>(this, rows[i].controlId))
      box->setChecked(!text.startsWith('0'));
    else
      SetItemText(rows[i].controlId, text);
  }
  // The present method is trapezoidal when the setting is 1. The standard preset chooses
  // trapezoidal and the power preset Gear.
  const bool trapezoidal = preset == Preset::kPresent ? IntegrationMethodSetting == 1 : preset == Preset::kStandard;
  FindControlAs<QRadioButton>(this, trapezoidal ? kTrapezoidalId : kGearId)->setChecked(true);
}

void CGlobalSettingsDialog::OnCommand(int id) {
  // The preset buttons refill the controls and leave the dialog open, so Cancel still drops what
  // they filled in.
  if (id == kStandardDefaultId) return ShowTexts(Preset::kStandard);
  if (id == kPowerDefaultId) return ShowTexts(Preset::kPower);
  CDialog2::OnCommand(id);
}

void CGlobalSettingsDialog::OnOK() {
  const auto rows = SimulatorOptionsTable();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // An option that cannot be changed now keeps its stored text, whatever its greyed control
    // shows.
    if (!IsSettingChangeable(static_cast<int>(i))) continue;
    if (auto* box = FindControlAs<QCheckBox>(this, rows[i].controlId))
      GlobalSettingTexts[i] = box->isChecked() ? "1" : "0";
    else {
      std::string text = ItemText(rows[i].controlId).toStdString();
      GlobalSettingTexts[i] = TrimSpaces(text);
    }
  }
  // 0 is Gear and 1 trapezoidal, the coding that ShowTexts reads back.
  IntegrationMethodSetting = FindControlAs<QRadioButton>(this, kGearId)->isChecked() ? 0 : 1;
  // Applying and saving come after the texts and the method are all stored, so that neither works
  // on a half-updated set.
  ApplyGlobalSettingTexts(false);
  SavePreferences();
  CDialog2::OnOK();
}

void OnGlobalSettingsCommand() { CGlobalSettingsDialog().DoModal(); }
