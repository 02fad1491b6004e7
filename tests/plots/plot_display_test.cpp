// A whole transient run drawn through the plot display into a recording: the
// background first, the layout at the first point, one segment per accepted
// point, the re-scaling, and the final redraw that lies on the analytic
// curve.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>
#include <string>
#include <vector>

#include "../analysis/deck_view_fixture.h"
#include "../analysis/probe_fixture.h"
#include "core/format_text.h"
#include "../shell/fake_printer.h"
#include "plots/plot_display.h"
#include "plots/plot_print.h"
#include "shell/recording_draw_context.h"

namespace {

// Every drawing burst of the display, recorded on its own.
class RecordingSurface : public PlotSurface {
 public:
  Rect Area() const override { return {0, 0, 640, 480}; }
  void Draw(const std::function<void(DrawContext&)>& draw) override {
    dc.Clear();
    draw(dc);
    bursts.push_back(dc.Lines());
  }

  RecordingDrawContext dc{kDrawScreen, false, FixedWidthMeasurer(8, {14, 11, 3, 0, 8})};
  std::vector<std::vector<std::string>> bursts;
};

bool IsFullPaint(const std::vector<std::string>& burst) {
  return !burst.empty() && burst.front().rfind("FillRect (0,0) (640,480)", 0) == 0;
}

// The curve's segments of a burst: lines in its colour slot.
std::vector<std::array<int, 4>> Segments(const std::vector<std::string>& burst, int slot) {
  std::vector<std::array<int, 4>> segments;
  const std::string pen = FormatText(" pen %d", slot);
  for (const std::string& line : burst) {
    const std::size_t at = line.find(pen);
    if (line.rfind("LineTo", 0) != 0 || at == std::string::npos || std::isdigit(line[at + pen.size()])) continue;
    std::array<int, 4> s{};
    if (std::sscanf(line.c_str(), "LineTo (%d,%d) (%d,%d)", &s[0], &s[1], &s[2], &s[3]) == 4) segments.push_back(s);
  }
  return segments;
}

bool Mentions(const std::vector<std::string>& burst, const std::string& text) {
  for (const std::string& line : burst)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

class PlotDisplayTest : public DeckViewFixture {
 protected:
  PlotDisplayTest() {
    view.display = &display;
    view.circuitName = "deck.cir";
    // Each look at the clock finds a screen refresh due.
    display.clock = [this] { return now += 1; };
  }
  RecordingSurface surface;
  PlotDisplay display{surface};
  double now = 0;
};

TEST_F(PlotDisplayTest, AnRcStepGrowsPointByPointAndEndsOnTheAnalyticCurve) {
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  const PlotGroup& group = view.plotGroups.at(0);
  const int slot = group.style.lineColor;
  ASSERT_GE(surface.bursts.size(), 4u);
  // Before the first point only the background is drawn.
  ASSERT_EQ(surface.bursts[0].size(), 1u);
  EXPECT_TRUE(IsFullPaint(surface.bursts[0]));
  ASSERT_TRUE(IsFullPaint(surface.bursts[1])) << "the first point lays the plot out";

  int fullPaints = 0, liveSegments = 0;
  for (std::size_t b = 1; b + 1 < surface.bursts.size(); ++b) {
    const auto& burst = surface.bursts[b];
    if (IsFullPaint(burst)) {
      ++fullPaints;
      continue;
    }
    const std::size_t segments = Segments(burst, slot).size();
    EXPECT_LE(segments, 1u) << "burst " << b;
    liveSegments += static_cast<int>(segments);
    EXPECT_TRUE(Mentions(burst, "\"V(2)\"")) << "the caption with its live value";
  }
  // The first point, and at most the rescalings past a quarter and half.
  EXPECT_GE(fullPaints, 1);
  EXPECT_LE(fullPaints, 3);
  EXPECT_GT(liveSegments, group.LastPoint / 2) << fullPaints << " repaints";
  EXPECT_LE(liveSegments, group.LastPoint);

  const auto& final = surface.bursts.back();
  ASSERT_TRUE(IsFullPaint(final));
  EXPECT_TRUE(Mentions(final, "\"deck.cir")) << "the header names the circuit";
  const GroupLayout& g = display.Layout().groups.at(0);
  const auto segments = Segments(final, slot);
  // ngspice's v(out) of the same deck at 1, 2 and 3 ms (with the script
  // that wrote them beside them), and the analytic 1 - exp(-t / 1 ms).
  std::ifstream reference(std::string(QUARVEL_TEST_DATA) + "/plots/rc_step_ngspice.txt");
  double ms = 0, ngspice = 0;
  int compared = 0;
  while (reference >> ms && reference.ignore(1) && reference >> ngspice) {
    const double t = ms * 1e-3;
    const double x = AxisValueToPixels(g.mapping[kAxisX], t);
    bool found = false;
    for (const auto& s : segments) {
      if (x < s[0] || x > s[2] || s[2] == s[0]) continue;
      const double y = s[1] + (s[3] - s[1]) * (x - s[0]) / (s[2] - s[0]);
      EXPECT_NEAR(y, AxisValueToPixels(g.mapping[kAxisY], 1 - std::exp(-t / 1e-3)), 1.0) << t;
      EXPECT_NEAR(y, AxisValueToPixels(g.mapping[kAxisY], ngspice), 1.0) << t;
      found = true;
      break;
    }
    EXPECT_TRUE(found) << "a segment covers t = " << t;
    ++compared;
  }
  EXPECT_EQ(compared, 3);
}

// Where the final redraw wrote a text: the top-left corner of its box, or
// (-1, -1) when it was not drawn.
DrawPoint TextAt(const std::vector<std::string>& burst, const std::string& text) {
  for (const std::string& line : burst) {
    DrawPoint at{-1, -1};
    if (line.rfind("DrawText", 0) == 0 && line.find("\"" + text + "\"") != std::string::npos &&
        std::sscanf(line.c_str(), "DrawText (%d,%d)", &at.x, &at.y) == 2)
      return at;
  }
  return {-1, -1};
}

// Several curves in one plot area: the first one leads (its caption starts
// the line below the X tick labels), each further caption follows on the
// same line after the one before, in the order of the curve rows, and one
// that would pass the plot's right end starts the next line. V(1)-V(2) has
// a Y scale of its own, which widens the label column, so the third caption
// of three no longer fits.

// The live values are drawn again once per screen refresh: with a point
// every 10 ms, at every third point; the segments still come at every point
// and the final paint shows the values of the end.
TEST_F(PlotDisplayTest, TheLiveValuesAreDrawnOncePerScreenRefresh) {
  display.clock = [this] { return now += 0.01; };
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  const int slot = view.plotGroups.at(0).style.lineColor;
  int liveBursts = 0, withValues = 0, withSegments = 0;
  for (std::size_t b = 1; b + 1 < surface.bursts.size(); ++b) {
    const auto& burst = surface.bursts[b];
    if (IsFullPaint(burst)) continue;
    ++liveBursts;
    withValues += Mentions(burst, "\"V(2)\"") ? 1 : 0;
    withSegments += Segments(burst, slot).empty() ? 0 : 1;
  }
  ASSERT_GT(liveBursts, 30);
  EXPECT_NEAR(withValues, liveBursts / 3, 2) << liveBursts << " bursts";
  EXPECT_GT(withSegments, liveBursts / 2);
  EXPECT_TRUE(Mentions(surface.bursts.back(), "\"V(2)\""));
}
// A window's surface: drawing that may wait is kept until the next drawing
// (the window draws it before it shows its buffer).
class WaitingSurface : public RecordingSurface {
 public:
  void Draw(const std::function<void(DrawContext&)>& draw) override {
    RecordingSurface::Draw([&](DrawContext& dc) {
      if (waiting) std::exchange(waiting, nullptr)(dc);
      draw(dc);
    });
  }
  void DrawBeforeShown(const std::function<void(DrawContext&)>& draw) override {
    waiting = draw;
    ++waits;
  }
  std::function<void(DrawContext&)> waiting;
  int waits = 0;
};

// Every live segment of a run, in the order drawn.
std::vector<std::array<int, 4>> LiveSegments(const RecordingSurface& surface, int slot) {
  std::vector<std::array<int, 4>> all;
  for (std::size_t b = 1; b + 1 < surface.bursts.size(); ++b)
    if (!IsFullPaint(surface.bursts[b]))
      for (const auto& s : Segments(surface.bursts[b], slot)) all.push_back(s);
  return all;
}

// Between two refreshes of the live values the points' segments wait for
// the surface, which then draws them in one burst: the same segments in the
// same order as a surface that draws each at once.
TEST_F(PlotDisplayTest, SegmentsBetweenRefreshesAreDrawnTogetherAsTheyCame) {
  display.clock = [this] { return now += 0.01; };
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  const int slot = view.plotGroups.at(0).style.lineColor;
  const auto atOnce = LiveSegments(surface, slot);

  WaitingSurface waiting;
  PlotDisplay gathering{waiting};
  gathering.clock = [this] { return now += 0.01; };
  view.display = &gathering;
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  EXPECT_GT(waiting.waits, 20);
  EXPECT_EQ(LiveSegments(waiting, slot), atOnce);
  std::size_t largestBurst = 0;
  for (const auto& burst : waiting.bursts)
    if (!IsFullPaint(burst)) largestBurst = std::max(largestBurst, Segments(burst, slot).size());
  EXPECT_GE(largestBurst, 2u) << "a burst holds the segments of several points";
}

TEST_F(PlotDisplayTest, TheCaptionsOfOneAreaFollowEachOtherInRowOrder) {
  const std::vector<std::vector<std::string>> cases = {{"V(2)", "V(1)"}, {"V(2)", "V(1)", "V(1)-V(2)"}};
  for (const auto& curves : cases) {
    surface.bursts.clear();
    ASSERT_EQ(Build(kRcDeck), status::kOk) << MessageText();
    auto& rows = analysis().kinds[0].curveRows;
    rows.clear();
    for (const std::string& y : curves) rows.push_back(TimeRow(y));
    ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
    const std::vector<std::string>& final = surface.bursts.back();
    const PlotLayout& layout = display.Layout();
    ASSERT_EQ(layout.groups.size(), curves.size());
    const Rect plot = layout.groups[0].plot;
    // An entry: a "W" of room, the text and its live value field, 8 px a
    // character; the line ends 8 px short of the window's right edge.
    int x = plot.left, y = plot.bottom + 1 + 14;
    for (std::size_t i = 0; i < curves.size(); ++i) {
      const int entry = 8 + 8 * static_cast<int>(curves[i].size()) + 17 * 8;
      if (x > plot.left && x + entry > 640 - 8) x = plot.left, y += 14;
      EXPECT_EQ(view.plotGroups[i].AreaIndex, static_cast<int>(i)) << curves[i];
      const DrawPoint at = TextAt(final, curves[i]);
      EXPECT_EQ(at.x, x) << curves[i];
      EXPECT_EQ(at.y, y) << curves[i];
      x += entry;
    }
    EXPECT_EQ(y, plot.bottom + 1 + 14 * (curves.size() == 3 ? 2 : 1)) << "three curves take two lines";
  }
}

// Curve rows in plot areas 1 and 3 draw as two areas without an empty one
// between them.
TEST_F(PlotDisplayTest, AGapInThePlotNumbersLeavesNoEmptyArea) {
  ASSERT_EQ(Build(kRcDeck), status::kOk) << MessageText();
  auto& rows = analysis().kinds[0].curveRows;
  rows = {TimeRow("V(2)"), TimeRow("V(1)")};
  rows[1].plotGroup = '3';
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  EXPECT_EQ(view.plotGroups.at(1).PlotNumber, 2);
  EXPECT_EQ(view.plotGroups.at(1).AreaIndex, 0) << "it leads its own area";
  const PlotLayout& layout = display.Layout();
  EXPECT_EQ(layout.areaCount, 2);
  EXPECT_GT(layout.groups.at(1).plot.top, layout.groups.at(0).caption.y) << "right below the first area";
}

// Probe curves share plot area 1: each one added is plotted again from the
// saved run with the others, and every caption stays readable beside the
// ones before it (a probing read-out field is two digits wide).
class ProbeDisplayTest : public ProbeFixture {
 protected:
  ProbeDisplayTest() {
    view.display = &display;
    Deck(kRcDeck);
  }
  RecordingSurface surface;
  PlotDisplay display{surface};
};

TEST_F(ProbeDisplayTest, ThreeProbeCurvesCaptionSideBySide) {
  AnalysisRun.RunCounter = 0;
  mode.RunAnalysis(kTransientAnalysis, true);
  ASSERT_GT(AnalysisRun.RunCounter, 0) << MessageText();
  const std::vector<std::string> curves = {"V(2)", "V(1)", "V(1)-V(2)"};
  windows.expressions = {curves.begin(), curves.end()};
  for (std::size_t i = 0; i < curves.size(); ++i) probe.AddProbeExpression(-1);
  ASSERT_EQ(PlottedY(), curves) << MessageText();
  const std::vector<std::string>& final = surface.bursts.back();
  const Rect plot = display.Layout().groups.at(0).plot;
  int x = plot.left;
  for (const std::string& y : curves) {
    const DrawPoint at = TextAt(final, y);
    EXPECT_EQ(at.x, x) << y;
    EXPECT_EQ(at.y, plot.bottom + 1 + 14) << y;
    x += 8 + 8 * static_cast<int>(y.size()) + 2 * 8;
  }
}

// A display that notes, at each re-scaling while the run goes, whether the
// two curves of the area share one Y scale.
class ScaleWatchingDisplay : public PlotDisplay {
 public:
  using PlotDisplay::PlotDisplay;
  void AutoScaleDuringRun(AnalysisView& view, double fraction) override {
    PlotDisplay::AutoScaleDuringRun(view, fraction);
    if (!LaidOut() || view.plotGroups.size() < 2) return;
    const PlotGroup& a = view.plotGroups[0];
    const PlotGroup& b = view.plotGroups[1];
    shared.push_back(a.AxisMin[1] == b.AxisMin[1] && a.AxisMax[1] == b.AxisMax[1] && a.ShowYScale + b.ShowYScale == 1);
  }
  std::vector<bool> shared;
};

// With Same Y Scales the curves of one area share one Y scale while the run
// goes as at its end; without it each auto-scaled curve has its own, which
// mid-run draws the lower curve above the higher one.
TEST_F(PlotDisplayTest, SameYScalesHoldDuringTheRunAsAtItsEnd) {
  for (const bool common : {true, false}) {
    SCOPED_TRACE(common ? "Same Y Scales" : "a scale of its own");
    ScaleWatchingDisplay watching{surface};
    watching.commonYScale = common;
    watching.clock = [this] { return now += 1; };
    view.display = &watching;
    ASSERT_EQ(Build(kRcDeck), status::kOk) << MessageText();
    analysis().kinds[0].curveRows = {TimeRow("V(1)"), TimeRow("V(2)")};
    ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
    ASSERT_GT(watching.shared.size(), 10u);
    const auto sharedCount = std::count(watching.shared.begin(), watching.shared.end(), true);
    if (common) {
      EXPECT_EQ(sharedCount, static_cast<long>(watching.shared.size())) << "every moment of the run";
    } else {
      EXPECT_LT(sharedCount, static_cast<long>(watching.shared.size()));
    }
    // At the end both data ranges round to 0 .. 1.25 anyway.
    const PlotGroup& a = view.plotGroups.at(0);
    const PlotGroup& b = view.plotGroups.at(1);
    EXPECT_TRUE(a.AxisMax[1] == b.AxisMax[1] && a.ShowYScale + b.ShowYScale == 1) << "at the end";
  }
  view.display = &display;
}

// Auto Scale after a zoom: the selected curve's area takes its data range
// again, a descending X axis stays descending, and the plot is drawn anew.
TEST_F(PlotDisplayTest, AutoScaleBringsAZoomedAreaBackToItsData) {
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  PlotGroup& group = view.plotGroups.at(0);
  const std::array<double, 2> yRange{group.AxisMin[1], group.AxisMax[1]};
  group.AxisMin = {group.AxisMax[0], 0.4};  // X reversed, Y zoomed in
  group.AxisMax = {0, 0.6};
  const std::size_t bursts = surface.bursts.size();
  display.AutoScaleSelectedArea(view);
  EXPECT_DOUBLE_EQ(group.AxisMin[1], yRange[0]);
  EXPECT_DOUBLE_EQ(group.AxisMax[1], yRange[1]);
  EXPECT_GT(group.AxisMin[0], group.AxisMax[0]) << "the X axis keeps its direction";
  ASSERT_EQ(surface.bursts.size(), bursts + 1);
  EXPECT_TRUE(IsFullPaint(surface.bursts.back()));
}

// The title and grid come from the view's own state, which the window takes
// from the saved plot of its kind.
TEST_F(PlotDisplayTest, TheViewsTitleAndGridStyleAreWhatIsDrawn) {
  display.state.autoTitle = 0;
  display.state.title = "Step response";
  display.state.gridWidth = 2;
  display.state.gridPattern = 3;
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  const std::vector<std::string>& last = surface.bursts.back();
  EXPECT_TRUE(Mentions(last, "\"Step response\"")) << "the view's title, not the automatic one";
  EXPECT_FALSE(Mentions(last, "\"deck.cir"));
  const int grid = display.style.gridSlot;
  EXPECT_TRUE(Mentions(last, FormatText(" pen %d dashdot w2", grid))) << "grid lines: width 2, dash-dot";
}

// A curve row the run cannot plot (an unknown node, a range of no width)
// gives one message and puts the caret into its cell; no half-built plot is
// drawn, only the background.
TEST_F(PlotDisplayTest, AFailedRunLeavesOnlyTheBackground) {
  const struct {
    const char* y;
    const char* yRange;
    int column;
    const char* message;
  } cases[] = {{"V(NOSUCH)", "Auto", 2, "Can't find label 'NOSUCH' in V(...)"}, {"V(2)", "5,5", 4, "Illegal range."}};
  for (const auto& c : cases) {
    dialog = CapturingMessageDialog();
    surface.bursts.clear();
    analysisWindows.calls.clear();
    ASSERT_EQ(Build(kRcDeck, c.y), status::kOk) << MessageText();
    analysis().kinds[0].curveRows[0].yRange = c.yRange;
    EXPECT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kAlreadyReported) << c.y;
    EXPECT_EQ(dialog.Messages().size(), 1u) << c.y;
    EXPECT_EQ(MessageText().rfind(c.message, 0), 0u) << MessageText();
    const auto& calls = analysisWindows.calls;
    const auto focus = std::find_if(calls.begin(), calls.end(), [](const auto& call) { return call.what == "focus"; });
    ASSERT_NE(focus, calls.end()) << c.y;
    EXPECT_EQ(focus->a, 2) << "a curve row's cell";
    EXPECT_EQ(focus->b, 0) << c.y;
    EXPECT_EQ(focus->c, c.column) << c.y;
    EXPECT_TRUE(view.plotGroups.empty()) << c.y;
    ASSERT_FALSE(surface.bursts.empty());
    EXPECT_EQ(surface.bursts.back().size(), 1u) << c.y;
    EXPECT_TRUE(IsFullPaint(surface.bursts.back())) << c.y;
  }
}

}  // namespace

namespace {

TEST_F(PlotDisplayTest, ThePrintedSheetShowsTheTicksTheTitleAndTheCurve) {
  ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText();
  FakePrintServices printer;
  ASSERT_EQ(PrintAnalysisPlot(view, display, "Transient Analysis", {}, 480), 1) << MessageText();
  const std::vector<std::string> lines = printer.pages.Lines();
  for (const char* text : {"\"0.25\"", "\"0.5\"", "\"1.25\"", "\"deck.cir"}) EXPECT_TRUE(Mentions(lines, text)) << text;
  EXPECT_GT(Segments(lines, view.plotGroups[0].style.lineColor).size(), 20u);
  EXPECT_EQ(printer.log, (std::vector<std::string>{"StartDoc Transient Analysis", "StartPage", "EndPage", "EndDoc"}));

  // Without a printer the job reports once and prints nothing.
  printer.hasPrinter = false;
  const std::size_t messages = dialog.Messages().size();
  printer.pages.Clear();
  EXPECT_EQ(PrintAnalysisPlot(view, display, "Transient Analysis", {}, 480), 0);
  EXPECT_EQ(dialog.Messages().size(), messages + 1);
  EXPECT_TRUE(printer.pages.Lines().empty());
}

}  // namespace
