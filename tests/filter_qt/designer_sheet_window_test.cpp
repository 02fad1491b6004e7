// The designer sheets offscreen, their controls found by their ids: what the
// pages show of the default design, the rules the clicks and entries meet,
// the buttons beside OK, the mask picture's pixels and the commands' rule.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "analysis/analysis_kind.h"
#include "filter/qt/filter_sheet.h"
#include "filter/qt/mask_picture_widget.h"
#include "platform/control_id.h"
#include "platform/stage_list_ctrl.h"
#include "shell/color_table.h"
#include "shell/command_ids.h"
#include "shell/command_router.h"
#include "shell/frame_state.h"

namespace {

// Each test owns a scratch folder named after itself and at most one sheet. Control and Type
// search the sheet that Show made last, so Show has to run before either of them.
class DesignerSheetWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ColorTable::Init();
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("designer_window_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an interrupted run is cleared first, because CancelWritesNoSettings relies
    // on starting without an Active.flt.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // The sheet goes before the folder that its settings path points into.
    sheet.reset();
    std::filesystem::remove_all(folder_);
  }
  CFilterSheet& Show(filter::Variant variant = filter::Variant::kActive) {
    sheet = std::make_unique<CFilterSheet>(variant, nullptr);
    // The settings path is redirected before the sheet is shown, so the tests work with a file in
    // the scratch folder. The name is Active.flt for the passive variant as well.
    sheet->Model().SetSettingsPath((folder_ / "Active.flt").string());
    sheet->show();
    QApplication::processEvents();
    return *sheet;
  }
  // The cast also checks the class: an id that belongs to another kind of widget gives null.
  template <class Widget>
  Widget* Control(int id) const {
    return dynamic_cast<Widget*>(FindControl(sheet.get(), id));
  }
  void Type(int id, const QString& text) {
    QLineEdit* edit = Control<QLineEdit>(id);
    edit->setFocus();
    edit->setText(text);
    // QLineEdit::setText does not emit editingFinished, so the signal is sent by hand to stand for
    // the user leaving the field or pressing Enter.
    Q_EMIT edit->editingFinished();
  }

  std::filesystem::path folder_;
  std::unique_ptr<CFilterSheet> sheet;
};

TEST_F(DesignerSheetWindow, TheDesignPageShowsTheDefaultDesign) {
  CFilterSheet& w = Show();
  EXPECT_EQ(w.windowTitle(), "Active Filter Designer");
  const char* orders[] = {"4", "3", "2", "2", "3"};
  // The five labels have consecutive ids, 16210 to 16214; the index is printed on failure to tell
  // which one differs.
  for (int r = 0; r < 5; ++r) EXPECT_EQ(Control<QLabel>(16210 + r)->text(), orders[r]) << r;
  auto* list = Control<CStageListCtrl>(16180);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->GetCellText(1, 0), "1000");
  // GetCellText takes the column first and the row second. The two values are the Q factors of a
  // fourth-order Butterworth filter, 1/(2 sin 22.5°) and 1/(2 cos 22.5°), one for each
  // second-order stage.
  EXPECT_TRUE(list->GetCellText(2, 0).startsWith("1.306562"));
  EXPECT_TRUE(list->GetCellText(2, 1).startsWith("0.541196"));
  // A cell without a value shows a single dot.
  EXPECT_EQ(list->GetCellText(3, 1), ".");
  EXPECT_TRUE(Control<QRadioButton>(16200)->isChecked());
  // This is 10·log10(2), the half-power attenuation in dB.
  EXPECT_EQ(Control<QLineEdit>(16241)->text(), "3.010299956639812");
  EXPECT_FALSE(Control<QLineEdit>(16241)->isEnabled());
  EXPECT_TRUE(Control<QLineEdit>(16242)->isVisible());
  EXPECT_FALSE(Control<QLineEdit>(16272)->isVisible());
}

TEST_F(DesignerSheetWindow, DelayAndARefusedOrder) {
  Show();
  // This one click has to switch 16293 on and disable three other buttons, while 16207 stays
  // available.
  Control<QRadioButton>(16204)->click();
  EXPECT_TRUE(Control<QRadioButton>(16293)->isChecked());
  EXPECT_FALSE(Control<QRadioButton>(16292)->isEnabled());
  EXPECT_FALSE(Control<QRadioButton>(16208)->isEnabled());
  EXPECT_FALSE(Control<QRadioButton>(16209)->isEnabled());
  EXPECT_TRUE(Control<QRadioButton>(16207)->isEnabled());
  EXPECT_TRUE(Control<QLineEdit>(16282)->isVisible());
  Control<QRadioButton>(16200)->click();
  Type(16223, "40");
  // An order of 40 is refused and the field shows 2 again, not the typed text.
  EXPECT_EQ(Control<QLineEdit>(16223)->text(), "2");
  Type(16223, "3");
  // Order 3 needs one second-order and one first-order stage, so there are still two rows, and the
  // first-order one has a dot in place of its Q.
  EXPECT_EQ(Control<CStageListCtrl>(16180)->topLevelItemCount(), 2);
  EXPECT_EQ(Control<CStageListCtrl>(16180)->GetCellText(2, 1), ".");
}

TEST_F(DesignerSheetWindow, PlotAndDefaultStandLeftOfOkAndApplyIsHidden) {
  CFilterSheet& w = Show();
  auto* plot = Control<QPushButton>(16130);
  auto* reset = Control<QPushButton>(16132);
  auto* ok = Control<QPushButton>(1);
  // All three pointers are dereferenced below, so a missing button has to end the test here.
  ASSERT_TRUE(plot && reset && ok);
  EXPECT_EQ(plot->text(), "Plot");
  EXPECT_EQ(reset->text(), "Default");
  EXPECT_LT(reset->x(), plot->x());
  EXPECT_LT(plot->x(), ok->x());
  EXPECT_FALSE(Control<QPushButton>(12321)->isVisible());
  int plots = 0;
  // The counter takes the place of the model's show hook, so the click is counted without a plot
  // being opened. It is captured by reference and is valid only until the test body ends.
  w.Model().plot.show = [&plots] { ++plots; };
  plot->click();
  EXPECT_EQ(plots, 1);
  // Another type is chosen first; otherwise 16200 would be checked whether or not Default did
  // anything.
  Control<QRadioButton>(16201)->click();
  reset->click();
  EXPECT_TRUE(Control<QRadioButton>(16200)->isChecked());
  EXPECT_EQ(w.Model().design.settings.type, filter::kLowPass);
}

TEST_F(DesignerSheetWindow, TheImplementationAndOptionsPages) {
  CFilterSheet& w = Show();
  w.SetActivePage(1);
  QApplication::processEvents();
  EXPECT_EQ(Control<QLabel>(16454)->text(), "Low-Pass");
  auto* list = Control<CStageListCtrl>(16455);
  // The default fourth-order design gives two stages, hence two rows here too.
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->GetCellText(1, 0), "Sallen-Key");
  EXPECT_EQ(list->GetCellText(2, 0), "0");
  EXPECT_FALSE(Control<QComboBox>(16296)->isEnabled());
  EXPECT_EQ(Control<QComboBox>(16294)->count(), 3);
  EXPECT_TRUE(Control<QCheckBox>(16297)->isChecked());
  w.SetActivePage(2);
  QApplication::processEvents();
  Control<QRadioButton>(16318)->click();
  EXPECT_FALSE(Control<QLineEdit>(16320)->isEnabled());
  EXPECT_FALSE(Control<QCheckBox>(16321)->isEnabled());
}

TEST_F(DesignerSheetWindow, ThePassiveSheetHidesWhatItCannotBuild) {
  CFilterSheet& w = Show(filter::Variant::kPassive);
  EXPECT_EQ(w.windowTitle(), "Passive Filter Designer");
  // isVisible is true only when every parent is visible too, so the check on 16206 below proves
  // that the page is showing and that these four are hidden themselves.
  for (const int id : {16207, 16208, 16209, 16204}) EXPECT_FALSE(Control<QRadioButton>(id)->isVisible()) << id;
  EXPECT_TRUE(Control<QRadioButton>(16206)->isVisible());
}

TEST_F(DesignerSheetWindow, CancelWritesNoSettings) {
  Show();
  // A setting is changed before Cancel, so that there is something which could have been written.
  Control<QRadioButton>(16201)->click();
  Control<QPushButton>(2)->click();
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Active.flt"));
}

TEST_F(DesignerSheetWindow, TheMaskPictureFillsTheAllowedRegion) {
  Show();
  auto* picture = Control<CMaskPictureWidget>(CMaskPictureWidget::kId);
  ASSERT_NE(picture, nullptr);
  const QImage& image = picture->Buffer();
  // Inside the low-pass polygon (left part, between the top levels) and in
  // the mask's background above the stopband.
  const int w = picture->width(), h = (picture->height() * 3 / 4 + 4) - 10;
  // The picture has a margin of 5 pixels. For a widget 130 wide and 200 high, w is 120 and h is
  // 144, so the inside sample is at (25, 41) and the background sample at (118, 20).
  const QColor inside = image.pixelColor(5 + (w - 10) / 6, 5 + h / 4);
  const QColor background = image.pixelColor(picture->width() - 12, 5 + h / 8 - 3);
  EXPECT_NE(inside, background);
  // The buffer is fetched again after the click. In this mode the pixel that lay inside the
  // polygon has the same colour as the corner at (1, 1).
  Control<QRadioButton>(16293)->click();
  EXPECT_EQ(picture->Buffer().pixelColor(5 + (w - 10) / 6, 5 + h / 4), picture->Buffer().pixelColor(1, 1))
      << "Mode 2 shows the plain picture";
}

TEST(DesignerCommands, DisabledDuringAnAnalysisAndWithThePathWindowOpen) {
  RegisterFilterDesignerCommands();
  EXPECT_TRUE(Commands().IsEnabled(cmd::kActiveFilters));
  EXPECT_TRUE(Commands().IsEnabled(cmd::kPassiveFilters));
  CurrentAnalysisKind = kTransientAnalysis;
  EXPECT_FALSE(Commands().IsEnabled(cmd::kActiveFilters));
  EXPECT_FALSE(Commands().Dispatch(cmd::kActiveFilters));
  // The analysis kind and the path flag are globals, so each is set back for the tests that
  // follow. The EXPECT checks do not return early, so these resets are reached even after a
  // failure.
  CurrentAnalysisKind = kNoAnalysis;
  DigitalPathOpen = true;
  EXPECT_FALSE(Commands().IsEnabled(cmd::kPassiveFilters));
  DigitalPathOpen = false;
}

}  // namespace
