// The histogram and performance windows that the RC Monte Carlo example
// keeps, offscreen: after the run the window lists reopen them, the histogram
// takes a typed interval count into its record, Statistics writes its
// report, Add then Cancel leaves nothing behind, leaving the analysis keeps
// the records and placements, a window the user closes drops its record,
// and two saves of the circuit are byte-identical.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QComboBox>
#include <filesystem>
#include <functional>

#include "analysis/analysis_file_name.h"
#include "analysis/run_state.h"
#include "circuit/performance_windows.h"
#include "platform/control_id.h"
#include "platform/qt_slot_pens.h"
#include "platform/dialog_base.h"
#include "platform/list_select_dialog.h"
#include "platform/property_sheet.h"
#include "plots/qt/histogram_sheet.h"
#include "plots/qt/histogram_color_page.h"
#include "plots/qt/histogram_panel.h"
#include "plots/qt/histogram_window.h"
#include "plots/qt/performance_color_page.h"
#include "plots/qt/plot_widget.h"
#include "plots/qt/performance_plot_sheet.h"
#include "plots/qt/go_to_run_page.h"
#include "plots/qt/go_to_sheet.h"
#include "plots/qt/performance_window.h"
#include "plots/qt/thumbnail_dialog.h"
#include "shell/qt/main_frame.h"
#include "plots/qt/plot_child_windows.h"
#include "plots/qt/scale_format_page.h"
#include "schematic/qt/circuit_window.h"
#include "shell/command_ids.h"
#include "shell/file_types.h"
#include "shell/preference_values.h"
#include "shell/color_table.h"
#include "shell/qt/document_frame.h"
#include "tests/schematic_qt/analysis_entry_fixture.h"

namespace {

constexpr int kTransient = 17600;
constexpr int kRun = 16067;

class PlotChildWindowsTest : public AnalysisEntryFixture {
 protected:
  // The example with 20 Monte Carlo runs (at each temperature of the
  // limits' text), in analysis after its run.
  void EnterAndRun(const std::string& temperatures = "Temp=27") {
    std::string text = TempFolder::Read(Example("rc_monte_carlo.cir"));
    const std::string runs = "Number of Runs=100";
    text.replace(text.find(runs), runs.size(), "Number of Runs=20");
    text.replace(text.find("Temp=27"), 7, temperatures);
    folder.Write("rc_mc.cir", text);
    circuit = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, folder.Path("rc_mc.cir")));
    ASSERT_NE(circuit, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(Commands().Dispatch(kTransient));
    ASSERT_TRUE(Commands().Dispatch(kRun));
    QApplication::processEvents();
  }
  PerformanceWindowLists& Records() { return circuit->Circuit().performanceWindows; }
  // Acts on the first visible sheet of the kind once the modal loop runs.
  template <class Sheet>
  void WhenShown(std::function<void(QDialog&)> act) {
    auto* poll = new QTimer(&Frame());
    poll->start(10);
    QObject::connect(poll, &QTimer::timeout, [this, poll, act] {
      for (QDialog* dialog : Frame().findChildren<QDialog*>())
        if (dialog->isVisible() && dynamic_cast<Sheet*>(dialog) != nullptr) {
          poll->stop();
          poll->deleteLater();
          act(*dialog);
          return;
        }
    });
  }
  template <class Sheet>
  void EndWhenShown(int button) {
    WhenShown<Sheet>([button](QDialog& sheet) { Press(sheet, button); });
  }
  static void Press(QDialog& sheet, int button) { FindControlAs<QPushButton>(&sheet, button)->click(); }
  // The performance sheet shows its Colors, Fonts and Lines page.
  static void ShowColourPage(CPropertySheet2& sheet) {
    for (int page = 0; dynamic_cast<CPMColorPage*>(sheet.ActivePage()) == nullptr && page < 8; ++page)
      sheet.SetActivePage(page);
  }
  void Settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  CircuitWindowView* circuit = nullptr;
};

TEST_F(PlotChildWindowsTest, TheKeptWindowsReopenAndKeepTheirRecords) {
  EnterAndRun();
  ASSERT_EQ(PerformanceWindowTitles().size(), 1u);
  ASSERT_EQ(HistogramWindowTitles(), std::vector<std::string>{"Monte Carlo:Rise_Time(V(OUT),1,1,0.1,0.9)"});
  ASSERT_TRUE(Commands().Dispatch(cmd::kFirstMonteCarloWindow));
  ASSERT_EQ(OpenHistogramWindows().size(), 1u);
  HistogramWindow& histogram = *OpenHistogramWindows()[0];
  EXPECT_EQ(histogram.View().values.size(), 20u);
  // Five intervals typed and the focus gone: the record takes them.
  QLineEdit* intervals = histogram.Panel()->Edit(HistogramPanel::kIntervals);
  intervals->setText("5");
  Q_EMIT intervals->returnPressed();
  EXPECT_EQ(histogram.View().intervals, 5);
  EXPECT_EQ(Records().monteCarlo[0].at(0).intervals, 5);
  // Statistics writes the report of the window's values.
  ASSERT_TRUE(Commands().IsEnabled(cmd::kMonteCarloStatistics));
  Commands().Dispatch(cmd::kMonteCarloStatistics);
  EXPECT_TRUE(std::filesystem::exists(AnalysisFileName(folder.Path("rc_mc.cir"), 0, "MC")));
  EXPECT_TRUE(dialog.Messages().empty());
  // The performance window: one curve of twenty cases.
  ASSERT_TRUE(Commands().Dispatch(cmd::kFirstPerformanceWindow));
  ASSERT_EQ(OpenPerformanceWindows().size(), 1u);
  PerformancePlotView& performance = OpenPerformanceWindows()[0]->View();
  ASSERT_EQ(performance.plotGroups.size(), 1u);
  EXPECT_EQ(performance.plotGroups[0].LastPoint, 19);
  // Add, then Cancel: no third window and no new record.
  ASSERT_TRUE(Commands().IsEnabled(cmd::kAddPerformance));
  EndWhenShown<CPMPropSheet>(kIdCancel);
  Commands().Dispatch(cmd::kAddPerformance);
  Settle();
  EXPECT_EQ(PerformanceWindowTitles().size(), 1u);
  EXPECT_EQ(Records().performance[0].size(), 1u);
  // Leaving the analysis closes both and keeps their records.
  ASSERT_TRUE(Commands().Dispatch(cmd::kExitAnalysis));
  Settle();
  EXPECT_TRUE(OpenHistogramWindows().empty());
  ASSERT_EQ(Records().monteCarlo[0].size(), 1u);
  ASSERT_EQ(Records().performance[0].size(), 1u);
  EXPECT_TRUE(Records().monteCarlo[0][0].head.placement.IsSaved());
  // Two saves write the same bytes.
  ASSERT_EQ(circuit->WriteCopy(folder.Path("first.cir")), 0);
  ASSERT_EQ(circuit->WriteCopy(folder.Path("second.cir")), 0);
  EXPECT_EQ(TempFolder::Read(folder.Path("first.cir")), TempFolder::Read(folder.Path("second.cir")));
  EXPECT_NE(TempFolder::Read(folder.Path("first.cir")).find("Intervals=5"), std::string::npos);
  // Back in the analysis the histogram reopens; closed by the user, its
  // record goes.
  ASSERT_TRUE(Commands().Dispatch(kTransient));
  ASSERT_TRUE(Commands().Dispatch(cmd::kFirstMonteCarloWindow));
  ASSERT_EQ(OpenHistogramWindows().size(), 1u);
  EXPECT_EQ(OpenHistogramWindows()[0]->View().intervals, 5);
  OpenHistogramWindows()[0]->Frame()->close();
  Settle();
  EXPECT_TRUE(HistogramWindowTitles().empty());
  EXPECT_TRUE(Records().monteCarlo[0].empty());
}

// The performance window has the cursor sheets of the plot, whose run page
// lists the analysis's runs (the cases lie along X: no list gives curves),
// and the thumbnail of its plot, which goes with it.
TEST_F(PlotChildWindowsTest, ThePerformanceWindowHasTheGoToSheetsAndTheThumbnail) {
  EnterAndRun();
  ASSERT_TRUE(Commands().Dispatch(cmd::kFirstPerformanceWindow));
  ASSERT_EQ(OpenPerformanceWindows().size(), 1u);
  PerformanceWindow& performance = *OpenPerformanceWindows()[0];
  Settle();
  ASSERT_EQ(MainFrame()->ActiveView(), &performance);
  bool runPage = false, temperatureEnabled = true, caseEnabled = true;
  WhenShown<CGoToSheet>([&](QDialog& sheet) {
    dynamic_cast<CGoToSheet&>(sheet).SetActivePage(1);  // the run page, after the value page
    runPage = FindControl(&sheet, CGoToRunPage::kTemperatureList) != nullptr;
    if (runPage) {
      temperatureEnabled = FindControl(&sheet, CGoToRunPage::kTemperatureList)->isEnabled();
      caseEnabled = FindControl(&sheet, CGoToRunPage::kFirstStepList)->isEnabled();
    }
    Press(sheet, kIdCancel);
  });
  ASSERT_TRUE(Commands().Dispatch(cmd::kGoToX));
  EXPECT_EQ(performance.Mode(), kModeCursor);
  EXPECT_TRUE(runPage);
  EXPECT_FALSE(temperatureEnabled);
  EXPECT_FALSE(caseEnabled) << "the plot's cases lie along its X";
  EXPECT_FALSE(Commands().IsEnabled(cmd::kGoToBranch)) << "one curve: no other branch";

  ASSERT_TRUE(Commands().Dispatch(cmd::kThumbnailPlot));
  ASSERT_NE(ThumbnailDialog(), nullptr);
  EXPECT_TRUE(ThumbnailDialog()->Shows(performance.View()));
  performance.Frame()->close();
  Settle();
  EXPECT_EQ(ThumbnailDialog(), nullptr) << "the thumbnail goes with its window";
}

// The RC low-pass without stepping, temperatures or Monte Carlo: no
// performance window is offered, and a histogram stays empty without a
// message.
TEST_F(PlotChildWindowsTest, WithoutSeveralRunsThereIsNothingToCompare) {
  circuit = dynamic_cast<CircuitWindowView*>(CreateDocument(kFileTypeCircuit, Example("rc_lowpass.cir")));
  ASSERT_NE(circuit, nullptr);
  QApplication::processEvents();
  ASSERT_TRUE(Commands().Dispatch(kTransient));
  ASSERT_TRUE(Commands().Dispatch(kRun));
  QApplication::processEvents();
  EXPECT_FALSE(Commands().IsEnabled(cmd::kAddPerformance));
  ASSERT_TRUE(Commands().IsEnabled(cmd::kAddMonteCarlo));
  EndWhenShown<CMCGetSheet>(kIdOk);
  Commands().Dispatch(cmd::kAddMonteCarlo);
  Settle();
  ASSERT_EQ(OpenHistogramWindows().size(), 1u);
  EXPECT_TRUE(OpenHistogramWindows()[0]->View().values.empty());
  EXPECT_TRUE(dialog.Messages().empty());
  EXPECT_EQ(Records().monteCarlo[0].size(), 1u);
}

// Cancel after Apply gives back what the sheets opened with: the
// performance window's plots, the histogram's expression.
TEST_F(PlotChildWindowsTest, CancelAfterApplyRestoresTheOpeningState) {
  EnterAndRun();
  ASSERT_TRUE(Commands().Dispatch(cmd::kFirstPerformanceWindow));
  PerformanceWindow& performance = *OpenPerformanceWindows().at(0);
  WhenShown<CPMPropSheet>([&performance](QDialog& sheet) {
    Press(sheet, CPMPlotPage::kAdd);
    Press(sheet, kApplyButtonId);
    EXPECT_EQ(performance.View().plotGroups.size(), 2u) << "Apply measures both plots";
    Press(sheet, kIdCancel);
  });
  performance.ShowProperties(1);
  EXPECT_EQ(performance.View().plots.size(), 1u);
  EXPECT_EQ(performance.View().plotGroups.size(), 1u);
  ASSERT_TRUE(Commands().Dispatch(cmd::kFirstMonteCarloWindow));
  HistogramWindow& histogram = *OpenHistogramWindows().at(0);
  const std::string opening = histogram.View().expression.text;
  WhenShown<CMCGetSheet>([&histogram](QDialog& sheet) {
    auto* expression = FindControlAs<QLineEdit>(&sheet, CMCPlotPage::kExpression);
    expression->setText("Peak_Y(V(OUT),1,1)");
    Q_EMIT expression->textEdited(expression->text());
    Press(sheet, kApplyButtonId);
    EXPECT_EQ(histogram.View().expression.text, "Peak_Y(V(OUT),1,1)");
    Press(sheet, kIdCancel);
  });
  histogram.ShowProperties(1);
  EXPECT_EQ(histogram.View().expression.text, opening);
  EXPECT_EQ(histogram.View().values.size(), 20u);
}

// The performance sheet's Format page: auto-scaling X off for one plot
// turns it off for its graph area, a typed Y high reaches the plot's record
// at OK, the page's list follows a plot added on the Plot page, and Also Y
// is the window's Same Y Scales, not the analysis window's.
TEST_F(PlotChildWindowsTest, TheFormatPageSetsEachPlotsScales) {
  EnterAndRun();
  ASSERT_TRUE(Commands().Dispatch(cmd::kFirstPerformanceWindow));
  PerformanceWindow& performance = *OpenPerformanceWindows().at(0);
  const int analysisSameY = performance.View().Analysis().Document().window.sameYScales;
  const int sameY = performance.View().settings.sameYScales;
  WhenShown<CPMPropSheet>([](QDialog& dialog) {
    auto& sheet = dynamic_cast<CPropertySheet2&>(dialog);
    Press(sheet, CPMPlotPage::kAdd);
    sheet.SetActivePage(1);
    auto* plots = FindControlAs<QListWidget>(&sheet, CG2DFormatPage::kListId);
    ASSERT_NE(plots, nullptr);
    EXPECT_EQ(plots->count(), 2) << "the added plot is listed";
    EXPECT_EQ(FindControl(&sheet, CG2DFormatPage::kRetainId)->isVisible(), false);
    plots->setCurrentRow(0);
    auto* autoX = FindControlAs<QCheckBox>(&sheet, 20216);
    ASSERT_NE(autoX, nullptr) << "auto-scaling is a box of each plot";
    ASSERT_TRUE(autoX->isChecked());
    autoX->click();
    auto* yHigh = FindControlAs<QLineEdit>(&sheet, 20215);
    yHigh->setText("5m");
    Q_EMIT yHigh->editingFinished();
    FindControlAs<QCheckBox>(&sheet, CG2DFormatPage::kAlsoYId)->click();
    Press(sheet, kIdOk);
  });
  ASSERT_TRUE(performance.ShowProperties(1));
  const std::vector<PerformancePlot>& plots = performance.View().plots;
  ASSERT_EQ(plots.size(), 2u);
  EXPECT_EQ(plots[0].record.autoScale[0], 0);
  EXPECT_EQ(plots[1].record.autoScale[0], 0) << "the graph area scales X together";
  EXPECT_DOUBLE_EQ(plots[0].record.rangeMax[1], 5e-3);
  EXPECT_EQ(performance.View().plotGroups.size(), 2u);
  EXPECT_EQ(performance.View().settings.sameYScales, 1 - sameY) << "Also Y is the window's own";
  EXPECT_EQ(performance.View().Analysis().Document().window.sameYScales, analysisSameY) << "the analysis keeps its own";
}

// Delete Performance Windows takes the chosen window and its record.
TEST_F(PlotChildWindowsTest, DeleteTakesTheChosenWindowAndItsRecord) {
  EnterAndRun();
  ASSERT_TRUE(Commands().Dispatch(cmd::kFirstPerformanceWindow));
  ASSERT_TRUE(Commands().IsEnabled(cmd::kDeletePerformance));
  WhenShown<CListSelectDialog>([](QDialog& dialog) {
    auto* list = FindControlAs<QListWidget>(&dialog, CListSelectDialog::kListId);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    list->item(0)->setSelected(true);
    Press(dialog, kIdOk);
  });
  Commands().Dispatch(cmd::kDeletePerformance);
  Settle();
  EXPECT_TRUE(OpenPerformanceWindows().empty());
  EXPECT_TRUE(PerformanceWindowTitles().empty());
  EXPECT_TRUE(Records().performance[0].empty());
  EXPECT_EQ(Records().monteCarlo[0].size(), 1u) << "the histogram stays";
}

// Inside the preferences the colour page has no view: it edits the "MC ..."
// defaults that a new histogram takes.
TEST_F(PlotChildWindowsTest, TheColourPageWithoutAViewEditsTheDefaults) {
  const CMCColorPage::Colours before = CMCColorPage::Read(nullptr);
  CMCColorPage::Colours changed = before;
  changed[1] = 4;  // Grid Color
  changed[3] = 12;  // Bar Top/Side Color
  CMCColorPage::Write(nullptr, changed);
  EXPECT_EQ(DefaultAttributeFont("MC Grid").colour, 4);
  EXPECT_EQ(DefaultAttributeFont("MC Bar Top/Side").colour, 12);
  HistogramView view;
  CMCColorPage::Write(&view, changed);
  EXPECT_EQ(view.colours.grid, 4);
  EXPECT_EQ(view.colours.side, 12);
  CMCColorPage::Write(nullptr, before);
}

TEST_F(PlotChildWindowsTest, ALongTitleIsListedAsItsFirst35Characters) {
  EXPECT_EQ(ShortMenuTitle(std::string(40, 'a')), std::string(40, 'a'));
  EXPECT_EQ(ShortMenuTitle(std::string(50, 'b')), std::string(35, 'b') + "...");
}

// Rows of the performance sheet's colour list (eight elements and Plot All
// before the plots), the first cells of its two colour grids and three
// colour slots.
constexpr int kGraphBackgroundRow = 2, kFirstPlotRow = 9;
constexpr int kTextCells = 19800, kLineCells = 19865;
constexpr int kCyan = 14, kRed = 4, kGreen = 2;

// The performance sheet's Colors, Fonts and Lines page edits the window's
// own look and its plots' curve colours: the plot draws the new graph
// background, the window's record keeps it, the analysis window keeps its
// own look, a plot added on the Plot page is listed, and Cancel after Apply
// gives back the colours and plots of the opening.
TEST_F(PlotChildWindowsTest, TheColourPageSetsTheWindowsOwnLook) {
  EnterAndRun();
  ASSERT_TRUE(Commands().Dispatch(cmd::kFirstPerformanceWindow));
  PerformanceWindow& performance = *OpenPerformanceWindows().at(0);
  const AnalysisWindowSettings& analysisLook = performance.View().Analysis().Document().window;
  const int analysisBackground = analysisLook.graphBackground;
  ASSERT_NE(analysisBackground, kCyan);
  const auto pick = [](CPropertySheet2& sheet, int row, int cell) {
    auto* list = FindControlAs<QListWidget>(&sheet, CG2DColorPage::kListId);
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(row);
    FindControlAs<QAbstractButton>(&sheet, cell)->click();
  };
  WhenShown<CPMPropSheet>([&pick](QDialog& dialog) {
    auto& sheet = dynamic_cast<CPropertySheet2&>(dialog);
    ShowColourPage(sheet);
    EXPECT_EQ(FindControlAs<QListWidget>(&sheet, CG2DColorPage::kListId)->count(), kFirstPlotRow + 1);
    pick(sheet, kGraphBackgroundRow, kTextCells + kCyan);
    pick(sheet, kFirstPlotRow, kLineCells + kRed);
    const std::string kept = std::string(QUARVEL_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(kept);
    sheet.grab().save(QString::fromStdString(kept + "/performance-colour-page.png"));
    Press(sheet, kIdOk);
  });
  ASSERT_TRUE(performance.ShowProperties(1));
  EXPECT_EQ(performance.View().settings.graphBackground, kCyan);
  EXPECT_EQ(performance.View().plots.at(0).record.lineColour, kRed);
  EXPECT_EQ(Records().performance[0].at(0).graphBackground, kCyan) << "the record keeps the look";
  EXPECT_EQ(analysisLook.graphBackground, analysisBackground) << "the analysis window keeps its own";
  const QImage& buffer = performance.Plot()->Buffer();
  const QRgb cyan = ToQColor(ColorTable::Slot(kCyan).rgb).rgb();
  int cyanPixels = 0;
  for (int y = 0; y < buffer.height(); ++y)
    for (int x = 0; x < buffer.width(); ++x) cyanPixels += buffer.pixel(x, y) == cyan ? 1 : 0;
  EXPECT_GT(cyanPixels, buffer.width() * buffer.height() / 4) << "the graph is drawn on the new background";

  WhenShown<CPMPropSheet>([&pick, &performance](QDialog& dialog) {
    auto& sheet = dynamic_cast<CPropertySheet2&>(dialog);
    Press(sheet, CPMPlotPage::kAdd);
    ShowColourPage(sheet);
    EXPECT_EQ(FindControlAs<QListWidget>(&sheet, CG2DColorPage::kListId)->count(), kFirstPlotRow + 2)
        << "the added plot is listed";
    pick(sheet, kGraphBackgroundRow, kTextCells + kGreen);
    pick(sheet, kFirstPlotRow + 1, kLineCells + kGreen);
    Press(sheet, kApplyButtonId);
    EXPECT_EQ(performance.View().settings.graphBackground, kGreen);
    EXPECT_EQ(performance.View().plots.at(1).record.lineColour, kGreen);
    Press(sheet, kIdCancel);
  });
  performance.ShowProperties(1);
  EXPECT_EQ(performance.View().settings.graphBackground, kCyan);
  ASSERT_EQ(performance.View().plots.size(), 1u);
  EXPECT_EQ(performance.View().plots[0].record.lineColour, kRed);
}

// On the Plot page a new X variable for one plot is the X variable of every
// plot of its graph area; a plot of another area keeps its own.
TEST_F(PlotChildWindowsTest, ChangingAPlotsXVariableChangesItsGraphAreas) {
  EnterAndRun("Temp=50,0,50");  // 0 and 50 degrees: Temperature or Case on X
  ASSERT_TRUE(Commands().Dispatch(cmd::kFirstPerformanceWindow));
  PerformanceWindow& performance = *OpenPerformanceWindows().at(0);
  ASSERT_EQ(performance.View().plots.at(0).row.xVariable, kRunVariableCase);
  WhenShown<CPMPropSheet>([](QDialog& sheet) {
    Press(sheet, CPMPlotPage::kAdd);  // plot 2, in the first graph area
    Press(sheet, CPMPlotPage::kAdd);  // plot 3, moved to the second
    auto* area = FindControlAs<QComboBox>(&sheet, CPMPlotPage::kPlotNumber);
    area->setCurrentIndex(1);
    Q_EMIT area->activated(1);
    FindControlAs<QListWidget>(&sheet, CPMPlotPage::kPlotList)->setCurrentRow(0);
    auto* xAxis = FindControlAs<QComboBox>(&sheet, CPMPlotPage::kXAxis);
    const int temperature = xAxis->findText("Temperature");
    ASSERT_GE(temperature, 0);
    xAxis->setCurrentIndex(temperature);
    Q_EMIT xAxis->activated(temperature);
    Press(sheet, kIdOk);
  });
  ASSERT_TRUE(performance.ShowProperties(1));
  const std::vector<PerformancePlot>& plots = performance.View().plots;
  ASSERT_EQ(plots.size(), 3u);
  EXPECT_EQ(plots[0].row.xVariable, kRunVariableTemperature);
  EXPECT_EQ(plots[1].row.xVariable, kRunVariableTemperature) << "the same graph area";
  EXPECT_EQ(plots[2].record.plotNumber, 2);
  EXPECT_EQ(plots[2].row.xVariable, kRunVariableCase) << "another graph area";
}

}  // namespace
