// The rules of a 2D plot's properties sheet on its two copies of the plot
// records: the Plot page's graph moves and Cancel after Apply, the Scales
// page's shared axes, log refusal, grid minimum and curve-row texts, the
// colour table's Default, "Plot All", rainbow and Cancel, the header page's
// delimiter, the Save Waveform page's names and deletions, and the run
// choices of the page base.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "analysis/analysis_view.h"
#include "analysis/probe_curve.h"
#include "analysis/run_state.h"
#include "analysis/user_waveform_file.h"
#include "circuit/analysis_state.h"
#include "core/message_sinks.h"
#include "plots/color_sample_painter.h"
#include "plots/numeric_header_page.h"
#include "plots/plot_color_elements.h"
#include "plots/plot_page_base.h"
#include "plots/plot_page_rules.h"
#include "plots/probe_sheet_rules.h"
#include "plots/scale_page_rules.h"
#include "plots/waveform_page_rules.h"
#include "shell/preference_values.h"
#include "shell/recording_draw_context.h"

namespace {

// Each test drives the sheet's rules directly: it builds plot records, lets the sheet take an
// opening and a working copy, edits the working copy through the rule functions, and writes one of
// the two copies back to the view. The checks then read the view's records, the curve rows behind
// them and the captured messages. The base fixture owns the document, the view and the two copies,
// and the derived fixtures add the colour table and the run data. Run state, probe curves and
// preferences outlive a test, so the tests that change them reset or restore them.
PlotGroup Record(int group, std::string y, std::array<double, 2> xr = {0, 1}, std::array<double, 2> yr = {0, 1}) {
  PlotGroup g;
  g.PlotNumber = group;
  g.useFlags = kUsePlotted;
  g.xText = "T";
  g.yText = std::move(y);
  g.AxisMin = {xr[0], yr[0]};
  g.AxisMax = {xr[1], yr[1]};
  // Data of 1 to 2 lets SetLogAxis accept an untouched record although its axis starts at 0. A
  // test gets the refusal by lowering DataMin below zero.
  g.DataMin = {1, 1, 0};
  g.DataMax = {2, 2, 0};
  return g;
}

class PlotSheetRulesTest : public ::testing::Test {
 protected:
  PlotSheetRulesTest() {
    // The message sink is a member of this fixture, so the destructor has to unhook it before the
    // member is destroyed. A pointer left behind would dangle into the next test.
    SetMessageDialog(&messages);
    AnalysisRun = AnalysisRunState();
  }
  ~PlotSheetRulesTest() override {
    SetMessageDialog(nullptr);
    AnalysisRun = AnalysisRunState();
  }
  // Rows 0..n-1 made into records, each one its row's.
  void SetRecords(std::vector<PlotGroup> records) {
    // The count has to come from the view, because the argument is empty after the move. The
    // copies are taken last, so that they hold the row links too. A test that edits
    // view.plotGroups afterwards has to call TakePlotSheetCopies again, or the opening copy still
    // shows the old values.
    view.plotGroups = std::move(records);
    view.plottedCount = static_cast<int>(view.plotGroups.size());
    auto& rows = document.kinds[0].curveRows;
    rows.assign(view.plotGroups.size(), CurveRow{});
    for (std::size_t i = 0; i < view.plotGroups.size(); ++i) view.plotGroups[i].curveRow = static_cast<int>(i);
    TakePlotSheetCopies(view, sheet);
  }
  // Reads the rows of analysis kind 0, which SetRecords fills. An index past the last row throws
  // instead of reading outside the vector.
  CurveRow& Row(int i) { return document.kinds[0].curveRows.at(static_cast<std::size_t>(i)); }

  CapturingMessageDialog messages;
  // Members are built in the order of declaration, and the view is constructed from the document,
  // so the document has to stay above it.
  AnalysisState document;
  AnalysisView view{document};
  PlotSheetRecords sheet;
};

// ---- Plot page

TEST_F(PlotSheetRulesTest, AGraphTakesOnlyWaveformsThatAgreeWithItsOwn) {
  struct Case {
    const char* what;
    std::function<void(PlotGroup&)> change;
    bool chartTypes;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"same axes and X", [](PlotGroup&) {}, false, true},
      {"log Y into linear Y", [](PlotGroup& g) { g.LinearAxis[1] = 0; }, false, false},
      {"log X into linear X", [](PlotGroup& g) { g.LinearAxis[0] = 0; }, false, false},
      {"other X expression", [](PlotGroup& g) { g.xText = "V(1)"; }, false, false},
      {"X differing in case only", [](PlotGroup& g) { g.xText = "t"; }, false, true},
      {"Smith chart into rectangular", [](PlotGroup& g) { g.ChartType = 2; }, true, false},
      {"chart ignored without chart types", [](PlotGroup& g) { g.ChartType = 2; }, false, true},
  };
  for (const Case& c : cases) {
    SetRecords({Record(1, "V(1)"), Record(2, "V(2)")});
    // The change goes to the second record, which is alone in graph 2. It then asks to join graph
    // 1, where the first record sets the axes, the X expression and the chart type to agree with.
    // A refused move must leave its number at 2.
    c.change(sheet.working[1]);
    EXPECT_EQ(MoveToPlotGroup(sheet.working, 1, 1, c.chartTypes, false, false), c.accepted) << c.what;
    EXPECT_EQ(sheet.working[1].PlotNumber, c.accepted ? 1 : 2) << c.what << ": the combo shows this group";
  }
}

TEST_F(PlotSheetRulesTest, CancelAfterApplyRestoresTheOpeningStateAndOkGivesRowsTheirGraph) {
  SetRecords({Record(1, "V(1)"), Record(1, "V(2)"), Record(2, "V(3)")});
  // The graph numbers go from 1, 1, 2 to 1, 2, 2. The Apply below puts them in the view, while the
  // opening copy keeps 1, 1, 2.
  ASSERT_TRUE(MoveToPlotGroup(sheet.working, 1, 2, false, false, false));
  sheet.working[0].Hidden = 1;
  WritePlotPageCopy(view, sheet.working, false);  // Apply
  RefreshWorkingCopy(view, sheet);
  EXPECT_EQ(view.plotGroups[1].PlotNumber, 2);
  // Moves the last record to a graph that has no waveforms yet, which is accepted. This edit is
  // not applied, so the view still has 2 for it when Cancel comes.
  ASSERT_TRUE(MoveToPlotGroup(sheet.working, 2, 3, false, false, false));
  // Cancel writes the opening copy over the view, so it also undoes what Apply had already stored:
  // the numbers are 1, 1, 2 again and the first curve is visible.
  WritePlotPageCopy(view, sheet.opening, false);  // Cancel
  EXPECT_EQ(view.plotGroups[0].Hidden, 0);
  EXPECT_EQ(view.plotGroups[1].PlotNumber, 1);
  EXPECT_EQ(view.plotGroups[2].PlotNumber, 2);

  // Cancel changed the view and not the working copy, which still holds 1, 2, 3, so the same test
  // can go on to OK. The rows take their numbers from the view's records, so the copy has to be
  // written first. A row stores its graph as a digit character, not as a number.
  WritePlotPageCopy(view, sheet.working, false);  // OK
  GivePlotNumbersToCurveRows(view, false);
  EXPECT_EQ(Row(0).plotGroup, '1');
  EXPECT_EQ(Row(1).plotGroup, '2');
  EXPECT_EQ(Row(2).plotGroup, '3');
}

TEST_F(PlotSheetRulesTest, AChartTypeIsSetForTheWholeGraphAndGoesToTheRowsWithChartTypes) {
  SetRecords({Record(1, "V(1)"), Record(1, "V(2)"), Record(2, "V(3)")});
  view.analysisKind = kAcAnalysis;
  // The AC analysis keeps its rows under kind 1, while SetRecords fills kind 0. Without this copy
  // the records' row links would have no rows to point at.
  document.kinds[1].curveRows = document.kinds[0].curveRows;
  EXPECT_TRUE(ChartTypesAvailable(view, false));
  EXPECT_FALSE(ChartTypesAvailable(view, true)) << "not in probe mode";
  SetGraphChartType(sheet.working, 1, 2);
  EXPECT_EQ(sheet.working[0].ChartType, 2);
  EXPECT_EQ(sheet.working[2].ChartType, 0);
  WritePlotPageCopy(view, sheet.working, true);
  GivePlotNumbersToCurveRows(view, true);
  EXPECT_EQ(document.kinds[1].curveRows[0].chartType, 2);
  EXPECT_EQ(document.kinds[1].curveRows[2].chartType, 0);
}

TEST_F(PlotSheetRulesTest, InProbeModeTheRecordsGoBackIntoTheirProbeCurves) {
  // The list of probe curves is shared by the whole process and is held here by reference. Its
  // contents are saved first and put back on the last line of the test.
  std::vector<ProbeCurve>& curves = ProbeCurves();
  const std::vector<ProbeCurve> before = curves;
  curves.assign(2, ProbeCurve{});
  curves[0].id = 7;
  curves[1].id = 8;
  SetRecords({Record(2, "V(1)"), Record(1, "V(2)")});
  // The ids are crossed on purpose: the first record belongs to the second curve (id 8) and the
  // second record to the first curve (id 7). A match by position instead of by id would fail the
  // checks below.
  view.plotGroups[0].AliasID = 8;
  view.plotGroups[0].style.lineColor = 5;
  view.plotGroups[0].LinearAxis[1] = 0;
  view.plotGroups[0].AxisMax[1] = 7;
  view.plotGroups[1].AliasID = 7;
  // Takes the copies again after the edits above, so that the opening copy holds V(1) as the Y
  // text. Changing the record to V(9) afterwards is then the one text difference that
  // GiveRecordsToProbeCurves finds. The X text T is the same in both, so userX stays empty.
  TakePlotSheetCopies(view, sheet);
  curves[1].userY = "V(1)";
  view.plotGroups[0].yText = "V(9)";
  GiveRecordsToProbeCurves(view, sheet.opening);
  EXPECT_EQ(curves[1].userY, "V(9)") << "a text the sheet changed";
  EXPECT_EQ(curves[0].userX, "") << "an unchanged one";
  EXPECT_EQ(curves[1].plotGroup, 2);
  EXPECT_EQ(curves[1].style.lineColor, 5);
  EXPECT_EQ(curves[1].linearY, 0);
  EXPECT_EQ(curves[1].ranges[kHighY], 7);
  EXPECT_EQ(curves[0].plotGroup, 1);
  curves = before;
}

// ---- Scales and Formats page

TEST_F(PlotSheetRulesTest, AnXRangeReachesTheGraphAndAYRangeOnlyWithAlsoY) {
  for (const bool alsoY : {false, true}) {
    SetRecords({Record(1, "V(1)"), Record(1, "V(2)"), Record(2, "V(3)")});
    // Sets the high end of X on the first record to 5. The second record shares graph 1 and
    // follows whatever alsoY says, and the third, in graph 2, keeps 1. The low Y end of -3 in the
    // next call reaches the second record only when alsoY is true.
    ASSERT_TRUE(SetAxisEnd(sheet.working, 0, 0, 1, 5, alsoY));
    ASSERT_TRUE(SetAxisEnd(sheet.working, 0, 1, 0, -3, alsoY));
    EXPECT_EQ(sheet.working[1].AxisMax[0], 5) << alsoY;
    EXPECT_EQ(sheet.working[2].AxisMax[0], 1) << "another graph";
    EXPECT_EQ(sheet.working[1].AxisMin[1], alsoY ? -3 : 0) << alsoY;
  }
}

TEST_F(PlotSheetRulesTest, RefusedRangesGridMinimumAndLogOnNonPositiveData) {
  SetRecords({Record(1, "V(1)"), Record(1, "V(2)")});
  EXPECT_FALSE(SetAxisEnd(sheet.working, 0, 0, 0, 1, false)) << "low equal to high";
  // With a log X axis even the 0 that the record already holds is refused as a new low end, and a
  // refused value leaves the record as it was.
  sheet.working[0].LinearAxis[0] = 0;
  EXPECT_FALSE(SetAxisEnd(sheet.working, 0, 0, 0, 0, false)) << "non-positive on a log axis";
  EXPECT_EQ(sheet.working[0].AxisMin[0], 0);

  // On this axis of 0 to 1 a spacing of 0.001 is raised to 0.01 and the call still succeeds. A
  // negative spacing loses its sign, so -0.2 becomes 0.2. Zero is exempt from the minimum and
  // stays zero.
  EXPECT_TRUE(SetGridSpacing(sheet.working[0], 1, 0.001));
  EXPECT_DOUBLE_EQ(sheet.working[0].GridStep[1], 0.01);
  SetGridSpacing(sheet.working[0], 1, -0.2);
  EXPECT_DOUBLE_EQ(sheet.working[0].GridStep[1], 0.2);
  SetGridSpacing(sheet.working[0], 1, 0);
  EXPECT_EQ(sheet.working[0].GridStep[1], 0) << "automatic";

  // The negative minimum is on the second record while the log scale is asked for through the
  // first, so the check has to look at the data of the whole graph. The refusal shows one message
  // and leaves the axis linear.
  sheet.working[1].DataMin[1] = -1;
  EXPECT_EQ(SetLogAxis(sheet.working, 0, 1, true), kMessageLogScaleRefused);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_NE(messages.Last().text.find("non-positive"), std::string::npos);
  EXPECT_EQ(sheet.working[0].LinearAxis[1], 1);
  EXPECT_EQ(SetLogAxis(sheet.working, 0, 0, true), 0);
  EXPECT_EQ(sheet.working[1].LinearAxis[0], 0) << "the whole graph";
}

TEST_F(PlotSheetRulesTest, CurveRowsKeepRangesOnlyWhenRetainedButAlwaysBoldGridsAndFormats) {
  struct Case {
    double low, high;
    bool retain;
    const char* range;
  };
  // The range text puts the high end first and leaves out a low end of 0: 0 to 5 gives "5", and 1
  // to 5 gives "5,1". Without retain the text stays empty, but the bold grid and the format are
  // written in all three cases.
  for (const Case& c : {Case{0, 5, true, "5"}, Case{1, 5, true, "5,1"}, Case{1, 5, false, ""}}) {
    SetRecords({Record(1, "V(1)")});
    sheet.working[0].AxisMin[1] = c.low;
    sheet.working[0].AxisMax[1] = c.high;
    sheet.working[0].BoldGridStep[0] = 0.5;
    sheet.working[0].formats[kYScaleFormat].Set("4E");
    int retain = 0;
    // The retain choice comes back through the last argument and is passed on to the rows, so this
    // call has to come before WriteScalesToCurveRows.
    WriteScalePageCopy(view, sheet.working, {0, c.retain ? 1 : 0}, retain);
    WriteScalesToCurveRows(view, retain != 0);
    EXPECT_EQ(Row(0).yRange, c.range) << c.low << " " << c.high;
    EXPECT_EQ(Row(0).rangeBoldX, "0.5");
    EXPECT_EQ(Row(0).scaleFormatY, "4E");
  }
}

TEST_F(PlotSheetRulesTest, FormatsFollowTheGraphAndPolarChartsDisableTheRanges) {
  SetRecords({Record(1, "V(1)"), Record(1, "V(2)"), Record(2, "V(3)")});
  NumberFormat format;
  format.Set("5G");
  // With the last argument false a value format stays with its own curve, so the second record
  // keeps "3". A scale format goes to the whole graph even so. CopyFormatsToAll also crosses into
  // graph 2.
  SetAxisFormat(sheet.working, 0, kYValueFormat, format, false);
  EXPECT_EQ(sheet.working[1].formats[kYValueFormat].SpecText(), "3");
  SetAxisFormat(sheet.working, 0, kXScaleFormat, format, false);
  EXPECT_EQ(sheet.working[1].formats[kXScaleFormat].SpecText(), "5G");
  CopyFormatsToAll(sheet.working, 0);
  EXPECT_EQ(sheet.working[2].formats[kYValueFormat].SpecText(), "5G");
  for (int chart : {1, 2}) {
    sheet.working[0].ChartType = chart;
    EXPECT_FALSE(RangeControlsEnabled(sheet.working[0])) << chart;
  }
}

// ---- Colors, Fonts and Lines page

class PlotColorTableTest : public PlotSheetRulesTest {
 protected:
  // The preferences outlive a test, so the default curve styles are set before each one, whatever
  // an earlier test stored there.
  PlotColorTableTest() { ResetAnalysisPlotDefaults(); }
  // The table gets addresses, so WriteWorking and WriteOpening change this fixture's window, grid
  // and view records directly. The kind decides which entries it offers: 19 has no rainbow, while
  // 5 has.
  PlotColorTable Table(int kind = 5) {
    return PlotColorTable({kind, &document.window, &sheet.opening, &sheet.working, &view.plotGroups, &grid});
  }
  PlotGridStyle grid{1, 2};
};

TEST_F(PlotColorTableTest, DefaultGivesTheEleventhWaveformTheFirstStyleAgain) {
  std::vector<PlotGroup> records;
  for (int i = 0; i < 11; ++i) records.push_back(Record(1, "V(" + std::to_string(i) + ")"));
  SetRecords(records);
  PlotColorTable table = Table();
  ASSERT_EQ(table.Count(), table.FixedCount() + 11);
  EXPECT_EQ(table.Name(table.PlotAllIndex()), "Plot All");
  table.RestoreDefaults();
  // There are ten default curve styles, so the eleventh waveform, at offset 10 after the fixed
  // entries, wraps round to style 0. The second, at offset 1, gets style 1.
  EXPECT_EQ(table.Element(table.FixedCount() + 10).style, Prefs().g2dCurves[0]);
  EXPECT_EQ(table.Element(table.FixedCount() + 1).style, Prefs().g2dCurves[1]);
}

TEST_F(PlotColorTableTest, PlotAllChangesEveryWaveformAndCancelRestoresColoursAndGrid) {
  SetRecords({Record(1, "V(1)"), Record(1, "V(2)"), Record(1, "V(3)")});
  // Colour 4 has to be in the opening copy for the restore to be visible, so the records are
  // changed first and the copies taken after that.
  for (PlotGroup& g : view.plotGroups) g.style.lineColor = 4;
  TakePlotSheetCopies(view, sheet);
  PlotColorTable table = Table();
  // The colour goes to all three waveforms, while the width goes to the second one alone, at
  // offset 1 after the fixed entries. WriteWorking then carries both to the view and the grid.
  table.SetLineColor(table.PlotAllIndex(), 9);
  table.SetLineWidth(table.FixedCount() + 1, 3);
  table.SetLinePattern(kGridEntry, 0);
  table.SetTextColor(kGridEntry, 20);
  table.WriteWorking();
  for (const PlotGroup& g : view.plotGroups) EXPECT_EQ(g.style.lineColor, 9);
  EXPECT_EQ(view.plotGroups[1].style.lineWidth, 3);
  EXPECT_EQ(view.plotGroups[0].style.lineWidth, 0) << "one waveform's edit leaves the others";
  EXPECT_EQ(grid.pattern, 0);
  EXPECT_EQ(document.window.gridColour, 20);
  // The rows take their styles from the view's records, so the table has to be written before this
  // call.
  GiveCurveStylesToRows(view);
  EXPECT_EQ(Row(2).lineColour, 9) << "OK gives the rows their styles";
  // Puts back colour 4, the grid style {1, 2} and the window's starting grid colour 7, although
  // the working values had already reached the view.
  table.WriteOpening();
  for (const PlotGroup& g : view.plotGroups) EXPECT_EQ(g.style.lineColor, 4);
  EXPECT_EQ(grid, (PlotGridStyle{1, 2}));
  EXPECT_EQ(document.window.gridColour, 7);
}

TEST_F(PlotColorTableTest, TheOwnersListTheirElements) {
  SetRecords({Record(1, "V(1)")});
  PlotColorTable performance = Table(19);
  EXPECT_FALSE(performance.RainbowAllowed());
  EXPECT_FALSE(performance.RainbowEnabled(performance.FixedCount()));
  EXPECT_EQ(performance.FixedCount(), 9) << "eight elements and Plot All";
  PlotColorTable analysis = Table();
  EXPECT_TRUE(analysis.RainbowEnabled(analysis.FixedCount()));
  EXPECT_EQ(analysis.ColorCaption(kTrackerEntry), "Foreground");
  EXPECT_EQ(analysis.LineCaption(kGridEntry), "Grid Options");
  EXPECT_EQ(analysis.LineCaption(analysis.FixedCount()), "Curve Line");

  // With null pointers the table edits the preferences instead of a plot. It has eleven fixed
  // entries and then ten curves, so "Curve 1" is entry 11 and "Curve 10" entry 20. There is no
  // Plot All, which its index shows as -1.
  PlotColorTable preferences({5, nullptr, nullptr, nullptr, nullptr, nullptr});
  ASSERT_EQ(preferences.Count(), 11 + 10);
  EXPECT_EQ(preferences.Name(11), "Curve 1");
  EXPECT_EQ(preferences.Name(20), "Curve 10");
  EXPECT_EQ(preferences.PlotAllIndex(), -1);
  preferences.SetLineColor(11, 33);
  preferences.WriteWorking();
  EXPECT_EQ(Prefs().g2dCurves[0].lineColor, 33);
  // WriteWorking has changed the shared preferences, so they go back to their defaults before the
  // next test.
  ResetAnalysisPlotDefaults();
}

TEST_F(PlotColorTableTest, TheSampleDrawsTheSelectedElement) {
  SetRecords({Record(1, "V(1)")});
  view.plotGroups[0].style.lineColor = 9;
  view.plotGroups[0].style.lineWidth = 3;
  TakePlotSheetCopies(view, sheet);
  // The first waveform comes straight after the fixed entries, so their count is its index.
  const int waveform = Table().FixedCount();
  struct Case {
    int entry;
    const char* drawn;
  };
  const std::vector<Case> cases = {
      {waveform, "LineTo (10,30) (190,30) pen 9 w3"},
      {waveform, "\"V(1)\""},
      {kDataPointLabelsEntry, "\"100Meg\""},
      {kDataPointLabelsEntry, "Ellipse"},
      {kSelectBoxEntry, "Rectangle (10,10) (190,50)"},
      {kGraphBackgroundEntry, "FillRect (10,10) (190,50)"},
      {kGeneralTextEntry, "\"Text\""},
  };
  document.window.windowBackground = 11;
  const PlotColorTable shown = Table();
  for (const Case& c : cases) {
    // A new context for each case keeps the drawing of one entry from satisfying the check of
    // another. The sample of 200 by 60 is inset by 10 on each side, which gives (10,10) to
    // (190,50), and the curve line runs at half height, y = 30.
    RecordingDrawContext dc;
    PaintColorSample(dc, {0, 0, 200, 60}, shown, c.entry);
    const std::vector<std::string> lines = dc.Lines();
    const auto drawn = [&](const std::string& what) {
      return std::any_of(lines.begin(), lines.end(),
                         [&](const std::string& line) { return line.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(drawn(c.drawn)) << c.entry << " " << c.drawn;
    EXPECT_TRUE(drawn("FillRect (0,0) (200,60) brush 11")) << "on the window background";
  }
}

// ---- Header and Save Waveform pages

TEST_F(PlotSheetRulesTest, DelimiterButtonsSetTheViewAtOnceAndCancelGivesTheOpeningOneBack) {
  document.window.numOutDelimiter = ';';
  // The edits remember the delimiter at construction, so the semicolon has to be set before this
  // line. Each choice goes straight into the window.
  NumericHeaderEdits edits(document.window);
  EXPECT_EQ(DelimiterButton(';'), 15695);
  EXPECT_EQ(DelimiterButton('|'), kDelimiterOtherId);
  EXPECT_TRUE(edits.ChooseDelimiter(kDelimiterOtherId, ""));
  EXPECT_EQ(document.window.numOutDelimiter, ' ') << "an empty other field is a space";
  edits.ChooseDelimiter(kDelimiterTabId, "");
  EXPECT_EQ(document.window.numOutDelimiter, '\t');
  // The line break in the second header is stored as two characters, a backslash and an n, which
  // keeps the header on one line.
  edits.OnOK({"left", "a\nb", ""});
  EXPECT_EQ(document.window.numOutHeaders[1], "a\\nb");
  // Cancel restores the remembered semicolon even though a space, a tab and OnOK came in between.
  edits.OnCancel();
  EXPECT_EQ(document.window.numOutDelimiter, ';');
}

TEST_F(PlotSheetRulesTest, SaveWaveformProposesNamesAndDeletesEachChosenWaveformOnce) {
  PlotGroup g = Record(1, "V(OUT)");
  EXPECT_EQ(ProposedWaveformName(g), "V(OUT) vs T");
  EXPECT_EQ(ProposedUserFile("amp.cir"), "amp.USR");

  const auto folder = std::filesystem::temp_directory_path() / "plot_sheet_rules_usr";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "wave.USR").string();
  // Each waveform appears twice in the file, as a menu entry and as a section with its data.
  std::string text = "[Main]\nFileType=USR\nVersion=2.00\nProgram=Quarvel\n\n[Menu]\n";
  for (const char* name : {"A", "B", "C", "D"}) text += std::string("WaveformMenu=") + name + "\n";
  for (const char* name : {"A", "B", "C", "D"})
    text += std::string("\n[Waveform]\nLabel=") + name +
            "\nMainX=T\nLabelX=T\nLabelY=V(1)\nFormat=Simple\nData Point Count=1\n0,0,1\n";
  // The temporary stream is closed at the end of this statement, so the whole text is on disk
  // before the names are read.
  std::ofstream(path, std::ios::binary) << text;
  const std::vector<std::string> names = StoredWaveformNames(view, path);
  ASSERT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D"}));
  // The choices are indices into the names read before the deletion. Index 2 is chosen twice but
  // deletes C once, so A, C and D go and B, index 1, stays. If indices were applied to the
  // shrinking list, or the repeat counted again, other waveforms would be left.
  EXPECT_EQ(DeleteStoredWaveforms(view, path, names, {0, 2, 2, 3}), 0);
  EXPECT_EQ(StoredWaveformNames(view, path), std::vector<std::string>{"B"});
  EXPECT_TRUE(messages.Messages().empty());
  EXPECT_TRUE(StoredWaveformNames(view, (folder / "none.USR").string()).empty());
  std::filesystem::remove_all(folder);
}

// ---- Page base

class PlotPageBaseTest : public PlotSheetRulesTest {
 protected:
  // Runs of temperatures t and the enabled slots' values (nested).
  void MakeRuns(int runs) {
    // The run storage has to be allocated before the starts are recorded. The test fills in each
    // run's temperature and step values afterwards.
    view.AllocateRunData();
    for (int r = 0; r < runs; ++r) view.RecordRunStart();
  }
  // Slot numbers start at 0 and names at 1, so slot 0 becomes R1 and shows as "R1.Value" in the
  // lists.
  void EnableSlot(int s, int values) {
    document.kinds[0].stepSlots[static_cast<std::size_t>(s)].flags |= kStepEnabled;
    document.kinds[0].stepSlots[static_cast<std::size_t>(s)].name = "R" + std::to_string(s + 1);
    document.kinds[0].stepSlots[static_cast<std::size_t>(s)].param = "Value";
    view.SlotValues(s).valueCount = values;
  }
};

TEST_F(PlotPageBaseTest, TheAxisChoiceRefusesOneVariableOnBothAxes) {
  AnalysisRun.SteppingActive = 1;
  AnalysisRun.TemperatureChanges = 1;
  EnableSlot(0, 3);
  PlotPageBase page(view, 8, 10);
  page.FillAxisLists(kRunVariableTemperature, kRunVariableStepSlot, true);
  ASSERT_EQ(page.xAxis.texts, (std::vector<std::string>{"Temperature", "R1.Value"}));
  PlotRowState row;
  // The 7 is a marker: when both axes name the same variable, the read returns -1 and must leave
  // the row untouched.
  row.xVariable = 7;
  page.xAxis.SelectData(kRunVariableStepSlot);
  page.secondAxis.SelectData(kRunVariableStepSlot);
  EXPECT_EQ(page.ReadAxisChoice(row, true), -1);
  EXPECT_EQ(row.xVariable, 7) << "nothing stored";
  page.secondAxis.SelectData(kRunVariableTemperature);
  // The index of 2 was a fixed choice for slot 0. Once that slot is the X variable, the accepted
  // read resets its index to 0.
  row.stepIndex[0] = 2;
  EXPECT_EQ(page.ReadAxisChoice(row, true), 1);
  EXPECT_EQ(row.xVariable, kRunVariableStepSlot);
  EXPECT_EQ(row.stepIndex[0], 0) << "the axis variable's index";
}

TEST_F(PlotPageBaseTest, MonteCarloCasesAndAllEntriesOnlyInThePerformancePage) {
  AnalysisRun.MonteCarloActive = 1;
  AnalysisRun.MonteCarloRuns = 4;
  EnableSlot(1, 2);
  PlotRowState row;
  row.caseIndex = 2;
  for (int type : {5, 19}) {
    PlotPageBase page(view, type, 10);
    page.FillRunVariableLists(row);
    EXPECT_EQ(page.stepLabels[0], "Case");
    // The Monte Carlo cases take the first step list, and the list of slot 1 stays hidden although
    // the slot is enabled. "All" moves the cases down by one place, so the selection is compared
    // by its data, which is 2 in both pages.
    std::vector<std::string> cases = {"1", "2", "3", "4"};
    if (type == 19) cases.insert(cases.begin(), "All");
    EXPECT_EQ(page.steps[0].texts, cases) << type;
    EXPECT_EQ(page.steps[0].SelectedData(), 2) << type;
    EXPECT_TRUE(page.StepControl(0, false, kRunVariableTemperature, 0).enabled);
    EXPECT_FALSE(page.StepControl(1, false, kRunVariableTemperature, 0).shown) << "other lists hidden";
  }
}

TEST_F(PlotPageBaseTest, ListsFollowTheRunRecordsAndSimultaneousSteppingMovesThemTogether) {
  AnalysisRun.SteppingActive = 1;
  AnalysisRun.TemperatureChanges = 1;
  document.kinds[0].simultaneous = 1;
  EnableSlot(0, 3);
  EnableSlot(2, 3);
  MakeRuns(6);  // two temperatures of three cases
  // The temperature changes slowest: runs 0 to 2 are at 27 and runs 3 to 5 at 50. Run 4, for
  // example, has 50, 2000 in slot 0 and 2 in slot 2. The lists show each distinct value once.
  for (int r = 0; r < 6; ++r) {
    view.runInfo[static_cast<std::size_t>(r)].Temperature = r < 3 ? 27 : 50;
    view.runInfo[static_cast<std::size_t>(r)].StepValue[0] = 1000 * (r % 3 + 1);
    view.runInfo[static_cast<std::size_t>(r)].StepValue[2] = r % 3 + 1;
  }
  PlotPageBase page(view, 5, 10);
  PlotRowState row;
  row.temperatureIndex = 7;  // none such: the first temperature
  page.FillRunVariableLists(row);
  EXPECT_EQ(page.temperature.texts, (std::vector<std::string>{"27", "50"}));
  EXPECT_EQ(page.temperature.selected, 0);
  EXPECT_EQ(page.steps[0].texts, (std::vector<std::string>{"1000", "2000", "3000"}));
  // Setting the selection directly does not move the other lists. OnStepChoiceChanged does that
  // for simultaneous stepping, so slot 2 follows to its third value before the choices are read
  // into the row.
  page.steps[0].selected = 2;
  page.OnStepChoiceChanged(0);
  EXPECT_EQ(page.steps[2].selected, 2);
  EXPECT_TRUE(page.ReadVariableChoices(row));
  EXPECT_EQ(row.stepIndex[2], 2);
  // Temperature index 1 skips the three runs at 27, and step index 2 picks the third case after
  // them: 3 + 2 = 5.
  row.temperatureIndex = 1;
  EXPECT_EQ(ChosenRun(view, row), 5) << "the second temperature's third case";
}

TEST_F(PlotPageBaseTest, SaveWaveformShowsTwentyListsOnlyForTheUpperSlots) {
  EnableSlot(3, 2);
  EXPECT_EQ(SaveWaveformStepLists(view), 10);
  // Slot 14 lies beyond the first ten lists, but it asks for twenty only while stepping is active.
  // Slot 3 alone fits in ten.
  EnableSlot(14, 2);
  EXPECT_EQ(SaveWaveformStepLists(view), 10) << "without stepping";
  AnalysisRun.SteppingActive = 1;
  EXPECT_EQ(SaveWaveformStepLists(view), 20);
}

TEST_F(PlotPageBaseTest, NoRunVariablesMeansEmptyListsAndCancelRestoresTheTitle) {
  PlotPageBase page(view, 5, 10);
  page.FillAxisLists(0, 0, false);
  EXPECT_EQ(page.xAxis.Count(), 0);
  EXPECT_FALSE(page.StepControl(0, false, 0, 0).shown);
  EXPECT_FALSE(page.TemperatureControl(false, 0, 0).enabled);
  EXPECT_EQ(GetRunVariableName(view, kRunVariableCase), "Case");

  std::string title = "old";
  int autoTitle = 1;
  // The edits remember the title and the automatic flag here and write to both variables directly.
  // Apply cuts the 150 characters to 99, and Restore brings back both remembered values.
  PlotTitleEdits edits(title, autoTitle);
  edits.Apply(std::string(150, 'x'), 0);
  EXPECT_EQ(title.size(), 99u);
  edits.Restore();
  EXPECT_EQ(title, "old");
  EXPECT_EQ(autoTitle, 1);
}

}  // namespace
