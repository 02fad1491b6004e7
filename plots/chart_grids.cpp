/*
 * Draws the grids and curves of polar and Smith charts in device pixels, where y grows downwards.
 * SmithResistanceCircle and SmithReactanceArc hold the Smith geometry, and DrawSmithGrid takes
 * both its curves and the places of its labels from them. Each grid first fills the disc with the
 * brush the caller has selected and then selects the null brush, so that later shapes do not cover
 * the fill. DrawChartRuns saves and restores the context around its clip.
 */
#include "plots/chart_grids.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/format_text.h"
#include "core/number_text_trim.h"
#include "plots/axis_mapping.h"

namespace {

// The 0 has to stay first: its circle is the outer edge of the chart, and DrawSmithGrid fills only
// the first circle.
constexpr std::array<double, 7> kResistances = {0, 0.2, 0.5, 1, 2, 5, 10};
constexpr std::array<double, 8> kReactances = {0.2, 0.5, 1, 2, 3, 4, 5, 10};
constexpr int kRings = 10;
constexpr std::array<int, 6> kDiameterAngles = {0, 30, 60, 90, 120, 150};
constexpr int kRightOf = 2;  // DrawGridLabel: the text starts at x
constexpr int kBelow = 8;    // the text starts at y
constexpr double kPi = 3.14159265358979323846;

int Trunc(double v) { return static_cast<int>(v); }

double Radius(const GroupLayout& g) { return g.chartRadius; }

std::string GridNumber(double value) {
  std::string text = FormatText("%g", value);
  TrimMantissaZeros(text);
  return text;
}

std::string RingNumber(double value) {
  std::string text = FormatText("%.3g", value);
  TrimMantissaZeros(text);
  return text;
}

// The text placed at a point: right of x with kRightOf, else ending there;
// below y with kBelow, else above.
void DrawGridLabel(DrawContext& dc, int x, int y, int labelHeight, const std::string& text, int flags) {
  const int left = flags & kRightOf ? x : x - dc.TextWidth(text);
  const int top = flags & kBelow ? y : y - labelHeight;
  dc.TextOut(left, top, text);
}

Rect Disc(const GroupLayout& g, int radius) {
  const DrawPoint c = g.chartCentre;
  return {c.x - radius, c.y - radius, c.x + radius, c.y + radius};
}

// Puts a label on the side facing away from the centre: with the centre at (100, 100), the point
// (150, 40) has its text to the right and above.
int OutsideFlags(DrawPoint at, DrawPoint centre) {
  return (at.y >= centre.y ? kBelow : 0) | (at.x >= centre.x ? kRightOf : 0);
}

}  // namespace

// The centre lies R * r / (r + 1) right of the chart's and the radius is R / (r + 1), so all these
// circles meet at the right end of the real axis. With R = 100, r = 1 gives a radius of 50.
Rect SmithResistanceCircle(const GroupLayout& g, double r) {
  const double R = Radius(g);
  const double centre = g.chartCentre.x + Trunc(R * r / (r + 1));
  const double rho = R / (r + 1);
  const double cy = g.chartCentre.y;
  return {Trunc(centre - rho), Trunc(cy - rho), Trunc(rho + centre), Trunc(rho + cy)};
}

// The full circle has radius R / |x| and touches the real axis at its right end; x must not be 0.
// With R = 100 and x = 2 the ellipse runs from cx + 50 to cx + 150 and from cy - 100 to cy.
SmithArc SmithReactanceArc(const GroupLayout& g, double x) {
  const double R = Radius(g), radius = R / std::fabs(x);
  const int cx = g.chartCentre.x, cy = g.chartCentre.y;
  const double arcX = cx + R, arcY = cy - R / x;
  SmithArc arc;
  const int height = Trunc(2 * radius);
  arc.ellipse = {cx + Trunc(R - radius), x > 0 ? cy - height : cy, cx + Trunc(radius + R), x > 0 ? cy : cy + height};
  // The outer circle is walked from its left end until it comes within the
  // arc's radius of the arc's centre.
  const double step = std::fabs(x) / 4;
  DrawPoint crossing{cx - Trunc(R), cy};
  for (double px = cx - R; px <= cx + R; px += step) {
    const double dy = std::sqrt(std::max(R * R - (px - cx) * (px - cx), 0.0));
    const double py = x > 0 ? cy - dy : cy + dy;
    crossing = {Trunc(px), Trunc(py)};
    // lround can allow up to half a pixel, as the steps seldom land on the crossing exactly.
    if (std::lround(std::hypot(px - arcX, py - arcY)) <= radius) break;
  }
  arc.crossing = crossing;
  const DrawPoint axisEnd{cx + Trunc(R), cy};
  // The ends swap with the sign so that the part inside the disc runs anticlockwise on the screen
  // from start to end in both halves.
  arc.start = x > 0 ? crossing : axisEnd;
  arc.end = x > 0 ? axisEnd : crossing;
  return arc;
}

void DrawSmithGrid(DrawContext& dc, const GroupLayout& g, int labelHeight) {
  const int cx = g.chartCentre.x, cy = g.chartCentre.y, R = Trunc(Radius(g));
  for (std::size_t i = 0; i < kResistances.size(); ++i) {
    dc.Ellipse(SmithResistanceCircle(g, kResistances[i]));
    if (i == 0) dc.SelectBrush(NullBrush());
  }
  dc.DrawClippedLine(cx + R, cy, cx - R, cy);
  for (const double sign : {1.0, -1.0}) {
    for (const double reactance : kReactances) {
      const SmithArc arc = SmithReactanceArc(g, sign * reactance);
      dc.Arc(arc.ellipse, arc.start, arc.end);
      DrawGridLabel(dc, arc.crossing.x, arc.crossing.y, labelHeight, GridNumber(sign * reactance),
                    OutsideFlags(arc.crossing, g.chartCentre));
    }
  }
  for (const double r : kResistances)
    DrawGridLabel(dc, SmithResistanceCircle(g, r).left, cy, labelHeight, GridNumber(r), kBelow);
}

void DrawPolarGrid(DrawContext& dc, const PlotGroup& group, const GroupLayout& g, int labelHeight) {
  const int cx = g.chartCentre.x, cy = g.chartCentre.y;
  const double R = Radius(g);
  dc.Ellipse(Disc(g, Trunc(R)));
  dc.DrawClippedLine(cx + Trunc(R), cy, cx - Trunc(R), cy);
  dc.SelectBrush(NullBrush());
  for (int i = 1; i <= kRings; ++i) dc.Ellipse(Disc(g, Trunc(i * R / kRings)));
  for (const int angle : kDiameterAngles) {
    const double t = angle * kPi / 180;
    const int dx = Trunc(R * std::cos(t)), dy = Trunc(R * std::sin(t));
    dc.DrawClippedLine(cx + dx, cy + dy, cx - dx, cy - dy);
  }
  // The rings carry the magnitudes they stand for, in three digits so that
  // neighbouring labels stay apart.
  const double outer = std::max(std::fabs(group.AxisMin[kAxisY]), std::fabs(group.AxisMax[kAxisY]));
  // Rings closer together than the text is wide keep only the odd labels: with R = 200 they are 20
  // pixels apart, too close for a text 24 wide.
  const bool everyRing = R / kRings >= dc.TextWidth("100");
  for (int i = 1; i <= kRings; ++i) {
    if (!everyRing && i % 2 == 0) continue;
    DrawGridLabel(dc, cx - Trunc(i * R / kRings), cy, labelHeight, RingNumber(i * outer / kRings), 0);
  }
  for (const int angle : kDiameterAngles) {
    const double t = angle * kPi / 180;
    const int dx = Trunc(R * std::cos(t)), dy = Trunc(R * std::sin(t));
    // Labels count anticlockwise while dy points down the screen: for 30 the near end lies at the
    // lower right and reads 330, the far end at the upper left and reads 150.
    const DrawPoint far{cx - dx, cy - dy}, near{cx + dx, cy + dy};
    DrawGridLabel(dc, far.x, far.y, labelHeight, FormatText("%d", 180 - angle), OutsideFlags(far, g.chartCentre));
    DrawGridLabel(dc, near.x, near.y, labelHeight, FormatText("%d", (360 - angle) % 360),
                  OutsideFlags(near, g.chartCentre));
  }
}

bool DrawChartRuns(DrawContext& dc, const PlotGroup& group, const GroupLayout& g, const PointReader& read,
                   int firstRun, int lastRun, const std::function<bool()>& stop) {
  if (group.Hidden || group.LastPoint < 0 || group.ChartType == 0) return true;
  const double outer = std::max(std::fabs(group.AxisMin[kAxisY]), std::fabs(group.AxisMax[kAxisY]));
  if (group.ChartType != 1 && outer == 0) return true;
  dc.Save();
  dc.ClipToEllipse(g.clip);
  bool going = true;
  for (int run = firstRun; run <= lastRun && going; ++run) {
    dc.SelectPen(SlotPen(RunColor(group, run), std::max(1, group.style.lineWidth)));
    DrawPoint previous{};
    for (int p = group.FirstPointOfRun(run); p <= group.LastPointOfRun(run) && p >= 0; ++p) {
      const DrawPoint at{MapAxisValue(g.mapping[kAxisX], read(group.DrawnColumn(kAxisX), p)),
                         MapAxisValue(g.mapping[kAxisY], read(group.DrawnColumn(kAxisY), p))};
      // The first point of a run only sets previous, so runs are not joined.
      if (p > group.FirstPointOfRun(run)) dc.DrawClippedLine(previous.x, previous.y, at.x, at.y);
      previous = at;
      // Leaves by the flag, not by a return, so that Restore still takes off the clip and the pen.
      if (stop && stop()) {
        going = false;
        break;
      }
    }
  }
  dc.Restore();
  return going;
}
