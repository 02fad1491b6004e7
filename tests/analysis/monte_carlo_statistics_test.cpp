#include "analysis/monte_carlo_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "analysis/analysis_view.h"
#include "core/format_text.h"
#include "tests/analysis/recording_analysis_windows.h"
#include "tests/core/temp_folder.h"

namespace {

std::string ReadAll(const std::string& path) {
  // Binary mode keeps line ends untranslated, so the text compares byte for byte.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(MonteCarloStatistics, LowMeanHighAndThePopulationDeviation) {
  const MonteCarloStatistics s = ComputeMonteCarloStatistics({4, 1, 3, 2});
  EXPECT_EQ(s.low, 1);
  EXPECT_EQ(s.high, 4);
  EXPECT_DOUBLE_EQ(s.mean, 2.5);
  // The squared deviations from 2.5 sum to 5, and 5/4 = 1.25; dividing by 3 would give 1.667.
  EXPECT_DOUBLE_EQ(s.sigma, std::sqrt(1.25)) << "divided by n, not n - 1";
  const MonteCarloStatistics none = ComputeMonteCarloStatistics({});
  // One sum covers all four fields, since a NaN from dividing by a count of zero would also fail
  // the comparison.
  EXPECT_EQ(none.low + none.mean + none.high + none.sigma, 0);
}

TEST(MonteCarloStatistics, TheReportListsTheSummaryAndEveryRun) {
  TempFolder folder;
  AnalysisState state;
  state.window.numOutHeaders = {"", "", ""};
  AnalysisView view(state);
  RecordingAnalysisWindows windows;
  view.windows = &windows;
  view.analysisKind = 1;
  view.documentPath = folder.File("amp.cir");
  MonteCarloReport report{"Monte Carlo:Peak(v(out))", {1.0, 4.0, 2.0}, [](double v) { return FormatText("%.3f", v); }};
  const std::string path = WriteMonteCarloStatistics(view, report);
  EXPECT_EQ(path, folder.File("amp.AMC"));
  const std::string text = ReadAll(path);
  // The runs 1, 4 and 2 have mean 7/3 and variance 4.667/3 = 1.556, hence 1.247.
  const std::string expected = std::string(37, ' ') + "3 Runs\n\n\n" + std::string(36, ' ') + "Summary\n" +
                               " Monte Carlo:Peak(v(out))\n"
                               " Low=1.000 Mean=2.333 High=4.000 Standard Deviation=1.247\n\n\n" +
                               std::string(27, ' ') + "Individual run statistics\n" +
                               " 1    1.000\n 2    4.000\n 3    2.000\n";
  // Only the tail is compared, so text may precede it; a shorter file would wrap the unsigned
  // subtraction below and make substr throw.
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
  ASSERT_FALSE(windows.calls.empty());
  EXPECT_EQ(windows.calls.back().what, "file");
  EXPECT_EQ(windows.calls.back().text, path);
}

TEST(MonteCarloStatistics, NothingIsShownWhenTheFileCannotBeWritten) {
  AnalysisState state;
  AnalysisView view(state);
  RecordingAnalysisWindows windows;
  view.windows = &windows;
  // Opening a file for writing does not create missing folders, so the write fails here.
  view.documentPath = "/nonexistent-folder/amp.cir";
  EXPECT_EQ(WriteMonteCarloStatistics(view, {"x", {1.0}, [](double v) { return FormatText("%g", v); }}), "");
  EXPECT_TRUE(windows.calls.empty());
}

}  // namespace
