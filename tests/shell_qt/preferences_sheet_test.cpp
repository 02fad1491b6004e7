#include <QCheckBox>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>

#include "core/option_bits.h"
#include "platform/control_id.h"
#include "platform/status_bar.h"
#include "shell/qt/preferences_sheet.h"
#include "tests/shell_qt/main_window_fixture.h"

namespace {

class PreferencesSheetTest : public MainWindowFixture {
 protected:
  QLineEdit* Edit(const CPreferencesSheet& sheet, int id) { return FindControlAs<QLineEdit>(&sheet, id); }
};

}  // namespace

TEST_F(PreferencesSheetTest, ValuesOutOfRangeKeepTheOldOnes) {
  Start();
  Prefs().warningTime = 3;
  Prefs().numberOfGrids = 5;
  const std::pair<const char*, const char*> entries[] = {{"25", "1"}, {"20.5", "101"}, {"x", "y"}};
  for (const auto& [time, grids] : entries) {
    CPreferencesSheet sheet(&Frame());
    sheet.show();
    Edit(sheet, CPrefOptionsPage::kWarningTimeId)->setText(time);
    Edit(sheet, CPrefOptionsPage::kGridsId)->setText(grids);
    sheet.accept();
    EXPECT_EQ(Prefs().warningTime, 3) << time;
    EXPECT_EQ(Prefs().numberOfGrids, 5) << grids;
  }
  CPreferencesSheet sheet(&Frame());
  sheet.show();
  Edit(sheet, CPrefOptionsPage::kWarningTimeId)->setText("0");
  Edit(sheet, CPrefOptionsPage::kGridsId)->setText("100");
  sheet.accept();
  EXPECT_EQ(Prefs().warningTime, 0);
  EXPECT_EQ(Prefs().numberOfGrids, 100);
}

TEST_F(PreferencesSheetTest, ApplyThenCancelRestoresEveryPage) {
  Start();
  const int bits = OptionBits;
  const Preferences before = Prefs();
  CPreferencesSheet sheet(&Frame());
  sheet.show();
  FindControlAs<QCheckBox>(&sheet, 19701)->click();
  sheet.SetActivePage(2);
  FindControlAs<QCheckBox>(&sheet, 19703)->click();
  qobject_cast<QAbstractButton*>(FindControl(&sheet, kApplyButtonId))->click();
  EXPECT_NE(OptionBits, bits);
  EXPECT_NE(Prefs().quitWarning, before.quitWarning);
  sheet.reject();
  EXPECT_EQ(OptionBits, bits);
  EXPECT_EQ(Prefs().quitWarning, before.quitWarning);
}

TEST_F(PreferencesSheetTest, ThePromptBarNamesTheControlUnderTheMouse) {
  Start();
  ASSERT_TRUE(Frame().StatusBar().IsVisible());
  CPreferencesSheet sheet(&Frame());
  sheet.show();
  ASSERT_NE(sheet.PromptBar(), nullptr);
  QWidget* sound = FindControl(&sheet, 19701);
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(sound, &enter);
  EXPECT_EQ(sheet.PromptBar()->Text().toStdString(), "Enables the use of sound for warnings and errors.");
}

TEST_F(PreferencesSheetTest, TheSheetWritesThePreferencesFileWhenItCloses) {
  Start();
  std::filesystem::remove(PreferencesPath());
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) QMetaObject::invokeMethod(modal, "reject");
  });
  closer.start(5);
  Commands().Dispatch(CPreferencesSheet::kCommand);
  EXPECT_TRUE(std::filesystem::exists(PreferencesPath()));
}
