/*
 * Checks how the performance, 3D graph and Monte Carlo windows of a circuit file are read, saved
 * and read again. The windows end up in lists of document.performanceWindows, indexed by analysis:
 * 0 for Transient, 1 for AC, 2 for DC. The order of the sections matters, since a tools or
 * waveform section belongs to the window section before it. SaveCircuitFile keeps the whole call
 * in PMExpression, while SaveCircuitFileQV6 takes it apart into function, expression, Boolean and
 * arguments, which reading puts together again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/circuit_view_state.h"
#include "expr/performance_call.h"
#include "temp_folder.h"

namespace {

class PerformanceWindowsTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, std::string_view text) {
    const std::string path = folder_.Path(name);
    // Binary mode keeps the line ends as given. The temporary stream closes at the end of this
    // statement, so the file is complete before anyone reads it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // A document read from the text, with its reading status checked.
  void Read(CircuitDocument& document, std::string_view text, std::uint32_t options = kLoadSilent) {
    // A failed ASSERT here leaves only this helper: the calling test goes on with whatever the
    // document holds. A second Read in the same test overwrites in.cir.
    ASSERT_EQ(ReadCircuitFile(document, Write("in.cir", text), options), 0);
  }
  std::string Path(const std::string& name) const { return folder_.Path(name); }

  TempFolder folder_;
};

// The two windows differ on purpose: only the first has a tools section, and they have one and two
// plots, so a section given to the wrong window changes the counts.
constexpr std::string_view kTwoTransientWindows =
    "[Main]\nFileType=CIR\nVersion=7.00\n"
    "[Performance]\nAnalysis=Transient\nTitle=Rise\nAutoTitle=No\n"
    "[Tools]\nPos=Top\n"
    "[Performance WaveForm]\nPMExpression=Rise_Time(v(1),1,1,0.1,0.9)\nSteppingCase 3=All\nTempCase=2\n"
    "[Performance]\nAnalysis=Transient\nTitle=Peak\n"
    "[Performance WaveForm]\nPMExpression=Peak_Y(v(1),1,1)\n"
    "[Performance WaveForm]\nPMExpression=High_Y(v(2),1)\n";

TEST_F(PerformanceWindowsTest, EachWindowKeepsItsOwnToolsAndPlots) {
  CircuitDocument document;
  Read(document, kTwoTransientWindows);
  const auto& windows = document.performanceWindows.performance[0];
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(windows[0].head.title, "Rise");
  EXPECT_EQ(windows[0].head.autoTitle, 0);
  // The tools section follows the first window and must stay with it.
  ASSERT_EQ(windows[0].head.dependents.sections.size(), 1u);
  EXPECT_TRUE(windows[1].head.dependents.sections.empty());
  ASSERT_EQ(windows[0].waveforms.size(), 1u);
  ASSERT_EQ(windows[1].waveforms.size(), 2u);
  const PerformanceExpression& rise = windows[0].waveforms[0].expression;
  EXPECT_EQ(rise.text, "Rise_Time(v(1),1,1,0.1,0.9)");
  // The number in the key is the index: "SteppingCase 3=All" sets element 3 to kAllCases.
  EXPECT_EQ(rise.steppingCases[3], kAllCases);
  EXPECT_EQ(rise.temperatureCase, 2);
  EXPECT_EQ(windows[1].waveforms[1].expression.text, "High_Y(v(2),1)");

  // A saved file reads back to the same file.
  CircuitViewState view;
  ASSERT_EQ(SaveCircuitFile(document, view, Path("first.cir")), 0);
  CircuitDocument again;
  ASSERT_EQ(ReadCircuitFile(again, view, Path("first.cir"), kLoadSilent), 0);
  ASSERT_EQ(SaveCircuitFile(again, view, Path("second.cir")), 0);
  ASSERT_EQ(ReadCircuitFile(again, view, Path("second.cir"), kLoadSilent), 0);
  ASSERT_EQ(SaveCircuitFile(again, view, Path("third.cir")), 0);
  // The second and third saves are compared, each made from a document that was itself read from a
  // save. This shows that the saved form no longer changes.
  EXPECT_EQ(ReadFileText(Path("third.cir")), ReadFileText(Path("second.cir")));
  // Reading into the same document replaced its windows instead of adding.
  EXPECT_EQ(again.performanceWindows.performance[0].size(), 2u);
  EXPECT_EQ(again.performanceWindows.performance[0][1].waveforms.size(), 2u);
}

TEST_F(PerformanceWindowsTest, OlderVersionsStoreTheCallAsItsParts) {
  CircuitDocument document;
  Read(document, kTwoTransientWindows);
  CircuitViewState view;
  ASSERT_EQ(SaveCircuitFileQV6(document, view, Path("old.cir")), 0);
  const std::string text = ReadFileText(Path("old.cir"));
  EXPECT_EQ(text.find("PMExpression"), std::string::npos);
  // The call's second argument becomes Boolean and the later ones are numbered from 0: in
  // Rise_Time(v(1),1,1,0.1,0.9) the first 1 is Boolean and 1, 0.1 and 0.9 are Arg 0 to Arg 2.
  EXPECT_NE(text.find("Function=Rise_Time\nExpression=v(1)\nBoolean=1\nArg 0=1\nArg 1=0.1\nArg 2=0.9\n"),
            std::string::npos)
      << text;
  // XData directly after Boolean proves that no Arg line was written for High_Y.
  EXPECT_NE(text.find("Function=High_Y\nExpression=v(2)\nBoolean=1\nXData"), std::string::npos) << "no arguments";
  // Every case ("All") has no form before 7.00: it is written as 0.
  EXPECT_NE(text.find("SteppingCase 3=0\n"), std::string::npos);

  CircuitDocument reread;
  Read(reread, text);
  const auto& windows = reread.performanceWindows.performance[0];
  ASSERT_EQ(windows.size(), 2u);
  ASSERT_EQ(windows[1].waveforms.size(), 2u);
  EXPECT_EQ(windows[0].waveforms[0].expression.text, "Rise_Time(v(1),1,1,0.1,0.9)");
  EXPECT_EQ(windows[1].waveforms[0].expression.text, "Peak_Y(v(1),1,1)");
  EXPECT_EQ(windows[1].waveforms[1].expression.text, "High_Y(v(2),1)");
  // The older form loses "All" for good: the 0 written for it comes back as case 0, not as
  // kAllCases.
  EXPECT_EQ(windows[0].waveforms[0].expression.steppingCases[3], 0);
}

TEST_F(PerformanceWindowsTest, OldFilesBuildTheCallOfThreeDAndHistogramWindows) {
  CircuitDocument document;
  Read(document,
       "[Main]\nFileType=CIR\nVersion=6.00\n"
       "[Graph 3D]\nAnalysis=AC\nExpression=db(v(out))\nFunction=Peak\nBoolean=1\nArg 0=2\nXRot=30\n"
       "[Monte Carlo]\nAnalysis=DC\nFunction=x_level\nExpression=v(2)\nArg 0=1\nArg 1=2.5\nMCCase=All\n");
  ASSERT_EQ(document.performanceWindows.graph3d[1].size(), 1u);
  const Graph3DWindow& graph = document.performanceWindows.graph3d[1][0];
  // The old name Peak becomes Peak_Y, and the Boolean goes between the expression and Arg 0,
  // giving (db(v(out)),1,2).
  EXPECT_EQ(graph.expression.text, "Peak_Y(db(v(out)),1,2)");
  EXPECT_DOUBLE_EQ(graph.rotation[0], 30);
  ASSERT_EQ(document.performanceWindows.monteCarlo[2].size(), 1u);
  const MonteCarloWindow& histogram = document.performanceWindows.monteCarlo[2][0];
  // This section has no Boolean line, so 1 is filled in before the arguments 1 and 2.5. The name
  // x_level also gets its usual capitals.
  EXPECT_EQ(histogram.expression.text, "X_Level(v(2),1,1,2.5)");
  EXPECT_EQ(histogram.expression.monteCarloCase, kAllCases);
}

// The first waveform comes before any window, and the second follows a window whose analysis,
// Noise, has no list. Neither may create a window or end up in one.
TEST_F(PerformanceWindowsTest, SectionsWithoutAWindowAreDropped) {
  CircuitDocument document;
  Read(document,
       "[Main]\nFileType=CIR\nVersion=7.00\n"
       "[Performance WaveForm]\nPMExpression=Peak_Y(v(1),1,1)\n"
       "[Performance]\nTitle=before any kind\nAnalysis=Noise\n"
       "[Performance WaveForm]\nPMExpression=Peak_Y(v(1),1,1)\n");
  for (const auto& list : document.performanceWindows.performance) EXPECT_TRUE(list.empty());

  CircuitDocument skipped;
  Read(skipped, kTwoTransientWindows, kLoadSilent | kLoadSkipAnalysis);
  ASSERT_EQ(skipped.performanceWindows.performance[0].size(), 2u);
  // With kLoadSkipAnalysis the windows themselves are still read, but their waveforms are not.
  EXPECT_TRUE(skipped.performanceWindows.performance[0][0].waveforms.empty());
}

TEST(PerformanceCall, TextFormAndNames) {
  PerformanceSpec spec;
  // A fresh spec already formats as a full call, with a question mark where the curve text is
  // empty.
  EXPECT_EQ(FormatPerformanceCall(spec), "Rise_Time(?,1,1,1,2)");
  spec.function = FindPerformanceFunctionByName("phase_margin");
  spec.curveText = "DB(V(3))";
  // This function takes the curve alone, so neither the Boolean nor the spec's arguments are
  // printed.
  EXPECT_EQ(FormatPerformanceCall(spec), "Phase_Margin(DB(V(3)))");
  // Lookup ignores case and also accepts the name without its _Y ending; an unknown name gives -1.
  EXPECT_EQ(FindPerformanceFunctionByName("VALLEY"), FindPerformanceFunctionByName("Valley_Y"));
  EXPECT_EQ(FindPerformanceFunctionByName("Sideways"), -1);
}

}  // namespace
