// The properties sheet of a plot on the offscreen platform: F10 in the plot
// of a two-curve RC step opens it, as do the limits window's Properties
// button and F10; moving a curve to graph 2 and OK give two
// graphs and the curve rows keep them; Log X on data from T = 0 is refused
// with message 804; Apply then Cancel gives back the plot as it opened; the
// preferences host the plot colour pages with "Curve 1" ... "Curve 10".

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "analysis/analysis_view.h"
#include "platform/control_id.h"
#include "platform/dialog_base.h"
#include "platform/status_bar.h"
#include "core/program_folders.h"
#include "plots/qt/analysis_window.h"
#include "plots/qt/limits_window.h"
#include "plots/qt/numeric_output_pages.h"
#include "plots/qt/plot_color_page.h"
#include "plots/qt/plot_properties_sheet.h"
#include "plots/qt/plot_widget.h"
#include "shell/qt/defaults_sheet.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"

namespace {

constexpr int kTransient = 17600;
constexpr int kRun = 16067;
constexpr int kPlotGroupCombo = 20204;
constexpr int kWaveformList = 20202;
constexpr int kLogX = 20221;
constexpr int kApplyButton = 0x3021;
constexpr int kPropertiesButton = 15678;

class PlotPropertiesSheetTest : public AnalysisEntryFixture {
 protected:
  // The analysis window of an RC step with V(OUT) and V(IN) in graph 1.
  AnalysisPlotView* RunTwoCurves() {
    folder.Write("step2.ckt",
                 "RC step\nV1 IN 0 PULSE(0 1 0 1n 1n 1 2)\nR1 IN OUT 1k\nC1 OUT 0 1u\n.TRAN 10u 3m\n"
                 ".PLOT TRAN V(OUT) V(IN)\n.END\n");
    int error = 0;
    if (OpenTextFile(folder.Path("step2.ckt"), text_open::kMaximized, error) == nullptr) return nullptr;
    if (!Commands().Dispatch(kTransient)) return nullptr;
    AnalysisPlotView* window = CurrentAnalysisWindow();
    if (window == nullptr || !Commands().Dispatch(kRun)) return nullptr;
    QApplication::processEvents();
    return window;
  }
  // F10 in the plot (or another way to the sheet), then act on the sheet
  // while it runs.
  void WithSheet(AnalysisPlotView& window, const std::function<void(CG2DPropSheet&)>& act,
                 const std::function<void()>& open = {}) {
    bool reached = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* sheet = dynamic_cast<CG2DPropSheet*>(CurrentDialog);
      if (sheet == nullptr || reached) return;
      reached = true;
      act(*sheet);
      if (sheet->isVisible()) sheet->reject();
    });
    poll.start();
    if (open) open();
    else QTest::keyClick(Frame().windowHandle(), Qt::Key_F10);
    for (int i = 0; i < 50 && !reached; ++i) QTest::qWait(10);
    poll.stop();
    EXPECT_TRUE(reached) << "no sheet opened";
  }
  static void MoveSecondCurveToGraph2(CG2DPropSheet& sheet) {
    FindControlAs<QListWidget>(&sheet, kWaveformList)->setCurrentRow(1);
    auto* combo = FindControlAs<QComboBox>(&sheet, kPlotGroupCombo);
    combo->activated(1);
    EXPECT_EQ(combo->currentIndex(), 1);
  }
  std::vector<CurveRow>& Rows(AnalysisPlotView& window) { return window.View().Document().kinds[0].curveRows; }
};

TEST_F(PlotPropertiesSheetTest, F10MovesACurveToGraphTwoAndLogXIsRefusedFromTimeZero) {
  AnalysisPlotView* window = RunTwoCurves();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->View().plottedCount, 2);
  WithSheet(*window, [&](CG2DPropSheet& sheet) {
    EXPECT_EQ(sheet.windowTitle(), "Properties");
    ASSERT_NE(sheet.PromptBar(), nullptr) << "the sheet's own status bar";
    EXPECT_TRUE(sheet.PromptBar()->isVisible());
    MoveSecondCurveToGraph2(sheet);
    sheet.SetActivePage(1);
    auto* log = FindControlAs<QCheckBox>(&sheet, kLogX);
    ASSERT_NE(log, nullptr);
    log->click();
    EXPECT_FALSE(log->isChecked()) << "X from 0 cannot be logarithmic";
    ASSERT_EQ(dialog.Messages().size(), 1u);
    EXPECT_EQ(dialog.Last().code, 804);
    // A folder to look at every page in.
    if (const char* folder = std::getenv("QUARVEL_SHEET_SHOTS"))
      for (int page = 0; page < static_cast<int>(sheet.Rules().Pages().size()); ++page) {
        sheet.SetActivePage(page);
        QApplication::processEvents();
        sheet.grab().save(QString("%1/page%2.png").arg(folder).arg(page));
      }
    FindControlAs<QPushButton>(&sheet, kIdOk)->click();
  });
  const auto& groups = window->View().plotGroups;
  EXPECT_EQ(groups[0].PlotNumber, 1);
  EXPECT_EQ(groups[1].PlotNumber, 2) << "two graphs";
  EXPECT_EQ(Rows(*window)[static_cast<std::size_t>(groups[1].curveRow)].plotGroup, '2');
  EXPECT_EQ(groups[0].LinearAxis[0], 1);
}

TEST_F(PlotPropertiesSheetTest, CancelAfterApplyGivesBackThePlotAsItOpened) {
  AnalysisPlotView* window = RunTwoCurves();
  ASSERT_NE(window, nullptr);
  WithSheet(*window, [&](CG2DPropSheet& sheet) {
    MoveSecondCurveToGraph2(sheet);
    FindControlAs<QPushButton>(&sheet, kApplyButton)->click();
    EXPECT_EQ(window->View().plotGroups[1].PlotNumber, 2) << "applied";
    FindControlAs<QPushButton>(&sheet, kIdCancel)->click();
  });
  EXPECT_EQ(window->View().plotGroups[1].PlotNumber, 1);
  EXPECT_EQ(Rows(*window)[1].plotGroup, '1');
}

// A typed Y high reaches the view at OK; Auto Y first gives the working copy
// the data's range again and leaves the view alone until then.
TEST_F(PlotPropertiesSheetTest, AutoScaleOnTheScalesPageWorksOnTheCopy) {
  AnalysisPlotView* window = RunTwoCurves();
  ASSERT_NE(window, nullptr);
  const double high = window->View().plotGroups[0].AxisMax[1];
  WithSheet(*window, [&](CG2DPropSheet& sheet) {
    sheet.SetActivePage(1);
    auto* yHigh = FindControlAs<QLineEdit>(&sheet, 20215);
    ASSERT_NE(yHigh, nullptr);
    yHigh->setText("7");
    Q_EMIT yHigh->editingFinished();
    EXPECT_EQ(sheet.Context().records.working[0].AxisMax[1], 7);
    FindControlAs<QPushButton>(&sheet, 20217)->click();
    const double automatic = sheet.Context().records.working[0].AxisMax[1];
    EXPECT_GE(automatic, 1) << "the data reach 1 V";
    EXPECT_LT(automatic, 7);
    EXPECT_EQ(yHigh->text().toDouble(), automatic);
    EXPECT_EQ(window->View().plotGroups[0].AxisMax[1], high) << "the view waits for OK";
    yHigh->setText("3");
    Q_EMIT yHigh->editingFinished();
    FindControlAs<QPushButton>(&sheet, kIdOk)->click();
  });
  EXPECT_EQ(window->View().plotGroups[0].AxisMax[1], 3);
}

TEST_F(PlotPropertiesSheetTest, TheLimitsWindowsPropertiesButtonOpensTheSheet) {
  AnalysisPlotView* window = RunTwoCurves();
  ASSERT_NE(window, nullptr);
  CAnalysisLimitsWindow* limits = LimitsWindow();
  ASSERT_NE(limits, nullptr);
  auto* button = FindControlAs<QPushButton>(limits, kPropertiesButton);
  ASSERT_NE(button, nullptr);
  {
    SCOPED_TRACE("Properties button");
    WithSheet(
        *window,
        [](CG2DPropSheet& sheet) {
          EXPECT_EQ(sheet.Rules().Pages().size(), 6u) << "Plot, Scales, Colors, Header, Save Waveform, Tool Bar";
        },
        [button] { button->click(); });
  }
  SCOPED_TRACE("F10 in the limits window");
  QWidget* field = FindControl(limits, CAnalysisLimitsWindow::kFirstField);
  ASSERT_NE(field, nullptr);
  WithSheet(*window, [](CG2DPropSheet&) {}, [field] { QTest::keyClick(field, Qt::Key_F10); });
}

// Browse on the Save Waveform page lists the user files of the first data
// folder whatever the case of their extension.
TEST_F(PlotPropertiesSheetTest, BrowseListsAnUpperCaseUserFile) {
  AnalysisPlotView* window = RunTwoCurves();
  ASSERT_NE(window, nullptr);
  folder.Write("data/A.USR", "[Main]\nFileType=USR\n");
  const std::string dataFolders = GetFolderList(kDataFolders);
  SetFolderList(kDataFolders, folder.Path("data") + "/");
  bool listed = false;
  WithSheet(*window, [&](CG2DPropSheet& sheet) {
    sheet.SetActivePage(4);
    QTimer::singleShot(0, [&] {
      auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(files, nullptr) << "Browse opened no file dialog";
      auto* view = files->findChild<QAbstractItemView*>("listView");
      ASSERT_NE(view, nullptr);
      listed = QTest::qWaitFor([&] {
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < view->model()->rowCount(root); ++r)
          if (view->model()->index(r, 0, root).data().toString() == "A.USR") return true;
        return false;
      }, 2000);
      files->reject();
    });
    FindControlAs<QPushButton>(&sheet, CG2DWaveformPage::kBrowseId)->click();
  });
  SetFolderList(kDataFolders, dataFolders);
  EXPECT_TRUE(listed);
}

TEST_F(PlotPropertiesSheetTest, ThePreferencesEditTheDefaultCurvesOfBothPlotKinds) {
  RegisterPlotColorDefaults();
  for (const int kind : {5, 19}) {
    CG2DColorPage page(nullptr, kind);
    page.show();
    QApplication::processEvents();
    auto* list = FindControlAs<QListWidget>(&page, CG2DColorPage::kListId);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->item(list->count() - 10)->text(), "Curve 1") << kind;
    EXPECT_EQ(list->item(list->count() - 1)->text(), "Curve 10") << kind;
    EXPECT_FALSE(FindControl(&page, CG2DColorPage::kRainbowId)->isEnabled() && kind == 19);
  }
}

}  // namespace
