#include "shell/qt/preferences_pages.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/option_bits.h"
#include "core/progress_sink.h"
#include "engine/transient_run.h"
#include "platform/control_id.h"
#include "platform/qt_slot_pens.h"
#include "platform/translated_text.h"
#include "platform/status_bar.h"
#include "shell/frame_state.h"
#include "shell/qt/document_frame.h"
#include "shell/qt/main_frame.h"
#include "shell/recent_files_list.h"

namespace {

constexpr int kFullProgress = 100;

struct OptionBox {
  int id;
  const char* text;
  int bit;
};
constexpr OptionBox kOptionBoxes[] = {
    {19701, QT_TRANSLATE_NOOP("Quarvel", "Sound"), 0x1},
    {19704, QT_TRANSLATE_NOOP("Quarvel", "Floating Node Check"), 0x10},
    {19721, QT_TRANSLATE_NOOP("Quarvel", "Node Snap"), 0x40},
    {19706, QT_TRANSLATE_NOOP("Quarvel", "Select Mode"), 0x80},
    {19707, QT_TRANSLATE_NOOP("Quarvel", "Auto Show Model"), 0x100},
    {19708, QT_TRANSLATE_NOOP("Quarvel", "Lock Tool Bar"), 0x200},
    {19709, QT_TRANSLATE_NOOP("Quarvel", "Print Background"), 0x400},
    {19715, QT_TRANSLATE_NOOP("Quarvel", "Time Stamp"), 0x800},
    {19716, QT_TRANSLATE_NOOP("Quarvel", "Date Stamp"), 0x1000},
    {19710, QT_TRANSLATE_NOOP("Quarvel", "Rubberbanding"), 0x2000},
    {19711, QT_TRANSLATE_NOOP("Quarvel", "Inertial Cancellation"), 0x4000},
    {19705, QT_TRANSLATE_NOOP("Quarvel", "Text Increment"), 0x8000},
};

// A yes/no value of the analysis aids and its check box.
struct OptionFlag {
  int id;
  const char* text;
  int* (*value)();
};
constexpr OptionFlag kOptionFlags[] = {
    {19714, QT_TRANSLATE_NOOP("Quarvel", "Component Cursor"), [] { return &Prefs().componentCursor; }},
    {CPrefOptionsPage::kCheckDcPathId, QT_TRANSLATE_NOOP("Quarvel", "Check DC Path to Ground"),
     [] { return &Prefs().checkDcPathToGround; }},
    {CPrefOptionsPage::kAddDcPathId, QT_TRANSLATE_NOOP("Quarvel", "Add DC Path to Ground"),
     [] { return &Prefs().addDcPathToGround; }},
    {19723, QT_TRANSLATE_NOOP("Quarvel", "Select Waveform Color"), [] { return &Prefs().selectWaveformColor; }},
    {19717, QT_TRANSLATE_NOOP("Quarvel", "GMIN Stepping"), [] { return &TransientRun.GminSteppingPreference; }},
    {19720, QT_TRANSLATE_NOOP("Quarvel", "Convergence Assist"),
     [] { return &TransientRun.ConvergenceAssistPreference; }},
    {19729, QT_TRANSLATE_NOOP("Quarvel", "Show Sliders"), [] { return &Prefs().showSlider; }},
    {19719, QT_TRANSLATE_NOOP("Quarvel", "Block Select"), [] { return &Prefs().blockSelect; }},
    {19718, QT_TRANSLATE_NOOP("Quarvel", "Auto Opamp Supplies"), [] { return &Prefs().addOpampPowerSupplies; }},
    {19728, QT_TRANSLATE_NOOP("Quarvel", "Progress Bar"), [] { return &Prefs().analysisProgressBar; }},
    {19727, QT_TRANSLATE_NOOP("Quarvel", "Analysis On Top"), [] { return &Prefs().analysisOnTop; }},
};

// A yes/no preference and its check box.
struct FlagBox {
  int id;
  const char* text;
  int Preferences::*value;
};
constexpr FlagBox kSaveBoxes[] = {
    {15901, QT_TRANSLATE_NOOP("Quarvel", "Save the circuit before running an analysis."), &Preferences::autoSave},
    {15903, QT_TRANSLATE_NOOP("Quarvel", "Save modified files every"), &Preferences::autoSaveEvery},
};
constexpr int kSaveMinutesId = 15902;
constexpr FlagBox kWarningBoxes[] = {
    {19702, QT_TRANSLATE_NOOP("Quarvel", "Unsaved Changes"), &Preferences::fileWarning},
    {19703, QT_TRANSLATE_NOOP("Quarvel", "Quit"), &Preferences::quitWarning},
    {19734, QT_TRANSLATE_NOOP("Quarvel", "Opamp Power Supplies"), &Preferences::opampPowerWarning},
    {1347, QT_TRANSLATE_NOOP("Quarvel", "Add DC Path to Ground"), &Preferences::addDcPathWarning},
};

struct NumberField {
  int id;
  const char* label;
};
constexpr NumberField kOptionFields[] = {
    {CPrefOptionsPage::kNodeRecalcId, QT_TRANSLATE_NOOP("Quarvel", "NodeRecalc")},
    {CPrefOptionsPage::kRecentFilesId, QT_TRANSLATE_NOOP("Quarvel", "Recent Files")},
    {CPrefOptionsPage::kWarningTimeId, QT_TRANSLATE_NOOP("Quarvel", "Warning Time")},
    {CPrefOptionsPage::kGridsId, QT_TRANSLATE_NOOP("Quarvel", "Number of Grids")},
};

QCheckBox* Box(const QWidget* page, int id) { return FindControlAs<QCheckBox>(page, id); }
QLineEdit* Edit(const QWidget* page, int id) { return FindControlAs<QLineEdit>(page, id); }

// Every click marks the page modified.
QCheckBox* AddBox(CPropertyPage2& page, QGridLayout& grid, int id, const char* text, int row, int column) {
  auto* box = WithControlId(new QCheckBox(WindowText(text)), id);
  QObject::connect(box, &QCheckBox::clicked, &page, [&page] { page.SetModified(true); });
  grid.addWidget(box, row, column);
  return box;
}

QLineEdit* AddField(CPropertyPage2& page, QGridLayout& grid, int id, const char* label, int row) {
  auto* edit = WithControlId(new QLineEdit, id);
  QObject::connect(edit, &QLineEdit::textEdited, &page, [&page] { page.SetModified(true); });
  // Wide enough for a number of ten digits, beside its label.
  edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QString(12, '0')));
  grid.addWidget(new QLabel(WindowText(label)), row, 0);
  grid.addWidget(edit, row, 1, Qt::AlignLeft);
  grid.setColumnStretch(2, 1);
  return edit;
}

template <std::size_t N>
void FillBoxes(const QWidget* page, const FlagBox (&boxes)[N]) {
  for (const FlagBox& flag : boxes) Box(page, flag.id)->setChecked(Prefs().*flag.value != 0);
}

template <std::size_t N>
void ReadBoxes(const QWidget* page, const FlagBox (&boxes)[N]) {
  for (const FlagBox& flag : boxes) Prefs().*flag.value = Box(page, flag.id)->isChecked() ? 1 : 0;
}

// A whole number of the edit within min..max, else the old value, which the
// edit shows again.
void TakeInt(QLineEdit* edit, int& target, long long min, long long max) {
  bool ok = false;
  const long long value = edit->text().trimmed().toLongLong(&ok);
  if (ok && value >= min && value <= max) target = static_cast<int>(value);
  edit->setText(QString::number(target));
}

// An analysis window open over its circuit's window stays above it while
// "Analysis On Top" is on, else goes below it; neither moves nor takes the
// activation.
void OrderAnalysisWindow() {
  const CMainFrame* main = MainFrame();
  if (main == nullptr) return;
  CMDIFrame* analysis = nullptr;
  CMDIFrame* circuit = nullptr;
  for (CMDIFrame* frame : main->Frames()) {
    if (frame->isHidden()) continue;
    if (frame->View()->Type() == kPlotView) analysis = frame;
    if (frame->View()->IsAnalysedCircuit()) circuit = frame;
  }
  if (analysis == nullptr || circuit == nullptr) return;
  if (Prefs().analysisOnTop != 0) {
    circuit->stackUnder(analysis);
  } else {
    analysis->stackUnder(circuit);
  }
}

// The progress display switched during a run shows so at once: off removes
// the progress bar, on starts one at 100 when none shows.
void FollowProgressDisplay(int before) {
  if (Prefs().analysisProgressBar == before || !RunInProgress()) return;
  if (Prefs().analysisProgressBar == 0) {
    EndProgress();
  } else if (MainStatusBar == nullptr || MainStatusBar->ProgressBar() == nullptr) {
    SetProgress(kFullProgress);
  }
}

}  // namespace

PreferencesSnapshot TakePreferencesSnapshot() {
  return {OptionBits, RecentFilesList().Size(), TransientRun.GminSteppingPreference,
          TransientRun.ConvergenceAssistPreference, Prefs()};
}

void RestorePreferencesSnapshot(const PreferencesSnapshot& snapshot) {
  OptionBits = snapshot.optionBits;
  RecentFilesList().SetSize(snapshot.recentFiles);
  TransientRun.GminSteppingPreference = snapshot.gminStepping;
  TransientRun.ConvergenceAssistPreference = snapshot.convergenceAssist;
  Prefs() = snapshot.values;
}

CPrefOptionsPage::CPrefOptionsPage()
    : CPropertyPage2(kTemplateId, tr("Options")), snapshot_(TakePreferencesSnapshot()) {
  auto* layout = new QVBoxLayout(this);
  auto* boxes = new QGridLayout;
  int row = 0;
  for (const OptionBox& option : kOptionBoxes) {
    AddBox(*this, *boxes, option.id, option.text, row / 2, row % 2);
    ++row;
  }
  for (const OptionFlag& flag : kOptionFlags) {
    AddBox(*this, *boxes, flag.id, flag.text, row / 2, row % 2);
    ++row;
  }
  layout->addLayout(boxes);
  connect(Box(this, kCheckDcPathId), &QCheckBox::clicked, this,
          [this](bool on) { Box(this, kAddDcPathId)->setEnabled(on); });
  auto* fields = new QGridLayout;
  row = 0;
  for (const NumberField& field : kOptionFields) AddField(*this, *fields, field.id, field.label, row++);
  layout->addLayout(fields);
  auto* reset = WithControlId(new QPushButton(tr("Default")), kDefaultId);
  connect(reset, &QPushButton::clicked, this, [this] {
    ResetOperationalDefaults();
    FillControls();
    SetModified(true);
  });
  layout->addWidget(reset, 0, Qt::AlignLeft);
  layout->addStretch();
}

void CPrefOptionsPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  FillControls();
}

void CPrefOptionsPage::FillControls() {
  for (const OptionBox& option : kOptionBoxes) Box(this, option.id)->setChecked((OptionBits & option.bit) != 0);
  for (const OptionFlag& flag : kOptionFlags) Box(this, flag.id)->setChecked(*flag.value() != 0);
  Box(this, kAddDcPathId)->setEnabled(Box(this, kCheckDcPathId)->isChecked());
  Edit(this, kNodeRecalcId)->setText(QString::number(static_cast<unsigned>(Prefs().nodeRecalc)));
  Edit(this, kRecentFilesId)->setText(QString::number(RecentFilesList().Size()));
  Edit(this, kWarningTimeId)->setText(QString::number(Prefs().warningTime, 'g', 5));
  Edit(this, kGridsId)->setText(QString::number(Prefs().numberOfGrids));
}

void CPrefOptionsPage::OnOK() {
  if (!created) return;
  const int progressBefore = Prefs().analysisProgressBar;
  for (const OptionBox& option : kOptionBoxes) {
    OptionBits = Box(this, option.id)->isChecked() ? (OptionBits | option.bit) : (OptionBits & ~option.bit);
  }
  for (const OptionFlag& flag : kOptionFlags) *flag.value() = Box(this, flag.id)->isChecked() ? 1 : 0;
  bool ok = false;
  const unsigned recalc = Edit(this, kNodeRecalcId)->text().trimmed().toUInt(&ok);
  if (ok) Prefs().nodeRecalc = static_cast<int>(recalc);
  int recent = RecentFilesList().Size();
  TakeInt(Edit(this, kRecentFilesId), recent, 1, 16);
  RecentFilesList().SetSize(recent);
  const double time = Edit(this, kWarningTimeId)->text().trimmed().toDouble(&ok);
  if (ok && time >= 0 && time <= 20) Prefs().warningTime = time;
  Edit(this, kWarningTimeId)->setText(QString::number(Prefs().warningTime, 'g', 5));
  TakeInt(Edit(this, kGridsId), Prefs().numberOfGrids, 2, 100);
  OrderAnalysisWindow();
  FollowProgressDisplay(progressBefore);
}

CPrefSavePage::CPrefSavePage()
    : CPropertyPage2(kTemplateId, tr("Auto Save")), snapshot_(TakePreferencesSnapshot()) {
  auto* layout = new QVBoxLayout(this);
  auto* boxes = new QGridLayout;
  int row = 0;
  for (const FlagBox& flag : kSaveBoxes) AddBox(*this, *boxes, flag.id, flag.text, row++, 0);
  layout->addLayout(boxes);
  auto* field = new QGridLayout;
  AddField(*this, *field, kSaveMinutesId, QT_TRANSLATE_NOOP("Quarvel", "Minutes"), 0);
  layout->addLayout(field);
  layout->addStretch();
}

void CPrefSavePage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  FillBoxes(this, kSaveBoxes);
  Edit(this, kSaveMinutesId)->setText(QString::number(Prefs().autoSaveMinutes));
}

void CPrefSavePage::OnOK() {
  if (!created) return;
  ReadBoxes(this, kSaveBoxes);
  TakeInt(Edit(this, kSaveMinutesId), Prefs().autoSaveMinutes, 0, 1000000);
}

CPrefWarningPage::CPrefWarningPage()
    : CPropertyPage2(kTemplateId, tr("Warnings")), snapshot_(TakePreferencesSnapshot()) {
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  int row = 0;
  for (const FlagBox& flag : kWarningBoxes) AddBox(*this, *grid, flag.id, flag.text, row++, 0);
  layout->addLayout(grid);
  auto* allOn = WithControlId(new QPushButton(tr("All On")), kAllOnId);
  connect(allOn, &QPushButton::clicked, this, [this] {
    ResetWarnings();
    FillControls();
    SetModified(true);
  });
  layout->addWidget(allOn, 0, Qt::AlignLeft);
  layout->addStretch();
}

void CPrefWarningPage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  FillControls();
}

void CPrefWarningPage::FillControls() { FillBoxes(this, kWarningBoxes); }

void CPrefWarningPage::OnOK() {
  if (!created) return;
  ReadBoxes(this, kWarningBoxes);
}

CPrefPalettePage::CPrefPalettePage()
    : CPropertyPage2(kTemplateId, tr("Color Palette")), grid_(kFirstCellId, kFirstPaletteSlot, false) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(&grid_, 0, Qt::AlignLeft);
  auto* reset = WithControlId(new QPushButton(tr("Default")), kDefaultId);
  connect(reset, &QPushButton::clicked, this, [this] {
    PaletteSnapshot scratch;
    if (!PaletteEditInProgress()) BeginPaletteEdit(scratch);
    for (int entry = kFirstPaletteSlot; entry < kPaletteEntryCount; ++entry) SetPaletteEntry(entry, DefaultPaletteColor(entry));
    for (int entry = kFirstPaletteSlot; entry < kPaletteEntryCount; ++entry) grid_.Cell(entry)->update();
    SetModified(true);
  });
  layout->addWidget(reset, 0, Qt::AlignLeft);
  layout->addStretch();
  grid_.cellClicked = [this](int cell) { EditEntry(cell); };
}

CPrefPalettePage::~CPrefPalettePage() {
  if (created && PaletteEditInProgress()) CancelPaletteEdit(before_);
}

void CPrefPalettePage::OnInitDialog() {
  CPropertyPage2::OnInitDialog();
  BeginPaletteEdit(before_);
}

// After an Apply the edit begins again on the committed colours.
void CPrefPalettePage::EditEntry(int entry) {
  QColorDialog dialog(ToQColor(GetPaletteEntryColor(entry, true)), this);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  for (int i = 0; i < kCustomColorCount; ++i)
    QColorDialog::setCustomColor(i, ToQColor(static_cast<ColorRef>(Prefs().customColors[static_cast<std::size_t>(i)])));
  const bool accepted = dialog.exec() == QDialog::Accepted;
  for (int i = 0; i < kCustomColorCount; ++i) {
    const QColor custom = QColorDialog::customColor(i);
    Prefs().customColors[static_cast<std::size_t>(i)] = static_cast<int>(MakeColorRef(custom.red(), custom.green(), custom.blue()));
  }
  const QColor chosen = dialog.selectedColor();
  if (!accepted || !chosen.isValid()) return;
  PaletteSnapshot scratch;
  if (!PaletteEditInProgress()) BeginPaletteEdit(scratch);
  SetPaletteEntry(entry, MakeColorRef(chosen.red(), chosen.green(), chosen.blue()));
  grid_.Cell(entry)->update();
  SetModified(true);
}

void CPrefPalettePage::OnOK() {
  if (created && PaletteEditInProgress()) CommitPaletteEdit();
}

void CPrefPalettePage::OnCancel() {
  if (created) CancelPaletteEdit(before_);
}

CPrefFormatPage::CPrefFormatPage() : CFormatRecordsPage(kTemplateId, tr("Format")) {
  auto* layout = new QVBoxLayout(this);
  SetRecords(PreferenceFormatRecords(), *layout);
  layout->addStretch();
}

void CPrefFormatPage::OnInitDialog() {
  CFormatRecordsPage::OnInitDialog();
  snapshot_.clear();
  for (const ScaleFormatRecord& record : Records()) snapshot_.push_back(*record.live);
}

void CPrefFormatPage::OnCancel() {
  if (!created) return;
  for (std::size_t i = 0; i < Records().size(); ++i) *Records()[i].live = snapshot_[i];
}

CPrefStatusBarPage::CPrefStatusBarPage() : CFontPage(kTemplateId, tr("Status Bar"), false) {
  SetFont(&Prefs().attributes[0], 0);
  auto* grid = static_cast<QGridLayout*>(layout());
  const std::pair<int, const char*> boxes[] = {{kTrackId, QT_TRANSLATE_NOOP("Quarvel", "Coordinates")},
                                               {kTimeId, QT_TRANSLATE_NOOP("Quarvel", "Time")}};
  int row = 6;
  for (const auto& [id, text] : boxes) AddBox(*this, *grid, id, text, row++, 0);
}

void CPrefStatusBarPage::OnInitDialog() {
  CFontPage::OnInitDialog();
  savedTrack_ = Prefs().statusBarTrack;
  savedTime_ = Prefs().statusBarShowTime;
  Box(this, kTrackId)->setChecked(savedTrack_ != 0);
  Box(this, kTimeId)->setChecked(savedTime_ != 0);
}

void CPrefStatusBarPage::ApplyToStatusBar() {
  if (MainStatusBar == nullptr) return;
  MainStatusBar->ApplyFont(Prefs().attributes[0]);
  MainStatusBar->ApplyPreferences();
}

void CPrefStatusBarPage::OnOK() {
  if (!created) return;
  CFontPage::OnOK();
  Prefs().statusBarTrack = Box(this, kTrackId)->isChecked() ? 1 : 0;
  Prefs().statusBarShowTime = Box(this, kTimeId)->isChecked() ? 1 : 0;
  ApplyToStatusBar();
}

void CPrefStatusBarPage::OnCancel() {
  if (!created) return;
  CFontPage::OnCancel();
  Prefs().statusBarTrack = savedTrack_;
  Prefs().statusBarShowTime = savedTime_;
  ApplyToStatusBar();
}
