#include "shell/qt/preferences_pages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/option_bits.h"
#include "platform/control_id.h"
#include "shell/recent_files_list.h"

namespace {

struct OptionBox {
  int id;
  const char* text;
  int bit;
};
constexpr OptionBox kOptionBoxes[] = {
    {19701, "Звук", 0x1},
    {19704, "Проверка плавающ.узлов", 0x10},
    {19721, "Захват узла", 0x40},
    {19706, "Режим выбора", 0x80},
    {19707, "Автопоказ Модели", 0x100},
    {19708, "Фиксир.панель", 0x200},
    {19709, "Печатать фон", 0x400},
    {19715, "Ставить время", 0x800},
    {19716, "Ставить дату", 0x1000},
    {19710, "Отрыв проводников", 0x2000},
    {19711, "Инерционн.анулиров.", 0x4000},
    {19705, "Увеличение текста", 0x8000},
};

// A yes/no preference and its check box.
struct FlagBox {
  int id;
  const char* text;
  int Preferences::*value;
};
constexpr FlagBox kSaveBoxes[] = {
    {15901, "Автосохранение схемы перед выполнением анализа.", &Preferences::autoSave},
    {15903, "Автосохран. файла через", &Preferences::autoSaveEvery},
};
constexpr int kSaveMinutesId = 15902;
constexpr FlagBox kWarningBoxes[] = {
    {19702, "Файл", &Preferences::fileWarning},
    {19703, "Выход", &Preferences::quitWarning},
    {19734, "источник ОП Усилителя", &Preferences::opampPowerWarning},
    {1347, "Добав.землю по пост.току", &Preferences::addDcPathWarning},
};

struct NumberField {
  int id;
  const char* label;
};
constexpr NumberField kOptionFields[] = {
    {CPrefOptionsPage::kNodeRecalcId, "NodeRecalc"},
    {CPrefOptionsPage::kRecentFilesId, "Файлов в меню"},
    {CPrefOptionsPage::kWarningTimeId, "Время предупреждения"},
    {CPrefOptionsPage::kGridsId, "Число сеток"},
};

QCheckBox* Box(const QWidget* page, int id) { return FindControlAs<QCheckBox>(page, id); }
QLineEdit* Edit(const QWidget* page, int id) { return FindControlAs<QLineEdit>(page, id); }

// Every click marks the page modified.
QCheckBox* AddBox(CPropertyPage2& page, QGridLayout& grid, int id, const char* text, int row, int column) {
  auto* box = WithControlId(new QCheckBox(QString::fromUtf8(text)), id);
  QObject::connect(box, &QCheckBox::clicked, &page, [&page] { page.SetModified(true); });
  grid.addWidget(box, row, column);
  return box;
}

QLineEdit* AddField(CPropertyPage2& page, QGridLayout& grid, int id, const char* label, int row) {
  auto* edit = WithControlId(new QLineEdit, id);
  QObject::connect(edit, &QLineEdit::textEdited, &page, [&page] { page.SetModified(true); });
  grid.addWidget(new QLabel(QString::fromUtf8(label)), row, 0);
  grid.addWidget(edit, row, 1);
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

}  // namespace

PreferencesSnapshot TakePreferencesSnapshot() { return {OptionBits, RecentFilesList().Size(), Prefs()}; }

void RestorePreferencesSnapshot(const PreferencesSnapshot& snapshot) {
  OptionBits = snapshot.optionBits;
  RecentFilesList().SetSize(snapshot.recentFiles);
  Prefs() = snapshot.values;
}

CPrefOptionsPage::CPrefOptionsPage()
    : CPropertyPage2(kTemplateId, QString::fromUtf8("Общие настройки")), snapshot_(TakePreferencesSnapshot()) {
  auto* layout = new QVBoxLayout(this);
  auto* boxes = new QGridLayout;
  int row = 0;
  for (const OptionBox& option : kOptionBoxes) {
    AddBox(*this, *boxes, option.id, option.text, row / 2, row % 2);
    ++row;
  }
  layout->addLayout(boxes);
  auto* fields = new QGridLayout;
  row = 0;
  for (const NumberField& field : kOptionFields) AddField(*this, *fields, field.id, field.label, row++);
  layout->addLayout(fields);
  auto* reset = WithControlId(new QPushButton("Default"), kDefaultId);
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
  Edit(this, kNodeRecalcId)->setText(QString::number(static_cast<unsigned>(Prefs().nodeRecalc)));
  Edit(this, kRecentFilesId)->setText(QString::number(RecentFilesList().Size()));
  Edit(this, kWarningTimeId)->setText(QString::number(Prefs().warningTime, 'g', 5));
  Edit(this, kGridsId)->setText(QString::number(Prefs().numberOfGrids));
}

void CPrefOptionsPage::OnOK() {
  if (!created) return;
  for (const OptionBox& option : kOptionBoxes) {
    OptionBits = Box(this, option.id)->isChecked() ? (OptionBits | option.bit) : (OptionBits & ~option.bit);
  }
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
}

CPrefSavePage::CPrefSavePage()
    : CPropertyPage2(kTemplateId, QString::fromUtf8("Автосохранение")), snapshot_(TakePreferencesSnapshot()) {
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  int row = 0;
  for (const FlagBox& flag : kSaveBoxes) AddBox(*this, *grid, flag.id, flag.text, row++, 0);
  AddField(*this, *grid, kSaveMinutesId, "Минут.", row);
  layout->addLayout(grid);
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
    : CPropertyPage2(kTemplateId, QString::fromUtf8("Предупреждения")), snapshot_(TakePreferencesSnapshot()) {
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  int row = 0;
  for (const FlagBox& flag : kWarningBoxes) AddBox(*this, *grid, flag.id, flag.text, row++, 0);
  layout->addLayout(grid);
  auto* allOn = WithControlId(new QPushButton(QString::fromUtf8("Все вкл.")), kAllOnId);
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
