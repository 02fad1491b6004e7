/*
 * Computes where every plot, caption and label column of a view goes, and the mappings from axis
 * values to pixels. Each pass measures text in one font, collects the groups into areas, finds the
 * width of the Y labels, flows the captions into lines, shares the remaining height among the rows
 * and sets the mappings last. Passes repeat with a smaller font until the grid divisions can hold
 * a label line or the smallest font is reached. The groups are changed too: those in chart areas
 * are set to linear axes.
 */
#include "plots/plot_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "plots/chart_range.h"
#include "plots/plot_areas.h"
#include "plots/tick_labels.h"
#include "plots/tick_sequence.h"

namespace {

constexpr int kValueFieldDigits = 17;
constexpr int kShortValueFieldDigits = 2;
constexpr int kDigitalRows = 10;
constexpr int kLinearXDivisions = 5;
constexpr int kLabelGap = 3;
constexpr int kPlotGap = 4;
constexpr int kMeasureLength = 20000;  // measuring looks at 101 labels at most

// The measures every step of one layout pass shares.
struct Frame {
  Rect d;
  int L = 0;     // label line height
  int C = 0;     // maximum character width
  double H = 0;  // half a line
  int P = 0;     // curve-marker pad
  int Y = 0;     // Y-label width
  // LayoutAreas sets these in pixels: XL is the left edge of rectangular plots, A the margin
  // beside a chart, T0 the top of the first row, R the right edge of rectangular plots, B the
  // lower limit for the rows and W half the view's width.
  int XL = 0, A = 0, T0 = 0, R = 0, B = 0, W = 0;
  bool screen = false;
};

// One plot number's groups, as indices in group order: the front one decides kind and chart, the
// back one places the X caption. A number without groups leaves the area empty, and it still takes
// a row.
struct Area {
  std::vector<std::size_t> members;
  bool chart = false;
  bool shared = false;  // shares the row of the chart before it
  int kind = 0;
  int captionLines = 0;
  int top = 0;
};

int Width(const TextMeasurer& m, std::string_view text) { return m.TextWidth(text); }

// A height of 0 stands for the default height, and the sign does not matter for the size.
int FontMagnitude(const FontSpec& font) { return std::abs(font.height ? font.height : DefaultFontHeight()); }

FontSpec ReducedFont(FontSpec font) {
  const int height = font.height ? font.height : DefaultFontHeight();
  // The step goes towards zero for either sign: -12 becomes -11 and 12 becomes 11.
  font.height = static_cast<std::int16_t>(height > 0 ? height - 1 : height + 1);
  return font;
}

int CeilInt(double x) { return static_cast<int>(std::ceil(x)); }

std::vector<Area> CollectAreas(std::span<const PlotGroup> groups, int count) {
  std::vector<Area> areas(count);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const int number = groups[i].PlotNumber;
    // Plot numbers count from 1; a group with a number outside the range joins no area.
    if (number >= 1 && number <= count) areas[number - 1].members.push_back(i);
  }
  for (std::size_t a = 0; a < areas.size(); ++a) {
    Area& area = areas[a];
    if (area.members.empty()) continue;
    const PlotGroup& first = groups[area.members.front()];
    area.chart = first.ChartType != 0;
    area.kind = first.AreaKind;
    // Charts pair up two to a row: of three in succession the second shares the first's row, and
    // the third starts a new one because the second is already a sharer.
    area.shared = area.chart && a > 0 && areas[a - 1].chart && !areas[a - 1].shared;
  }
  return areas;
}

int YColumnWidth(const DrawContext& dc, const PlotGroup& group, const Frame& f, const PlotLayoutOptions& options) {
  int column = 0;
  // In areas of kind 1 the column holds the curve's name and its value, or both cursor values,
  // instead of tick labels.
  if (group.AreaKind == 1) {
    column = group.ChartType != 0 ? Width(dc, "180") : Width(dc, group.yText);
    column += options.cursorMode ? Width(dc, "Left") + Width(dc, "Right") + Width(dc, "XXXX")
                                 : ValueFieldWidth(dc, group, kAxisY, options.probing);
  } else if (group.ShowYScale) {
    column = WidestTickLabel(dc, group, kAxisY, options.gridCount);
  }
  column += kLabelGap;
  // Except on a printer the labels may take at most a quarter of the width, so that long numbers
  // leave room for the plot.
  if (dc.GetDeviceKind() != kDrawPrinter) column = std::min(column, (f.d.right - f.d.left) / 4);
  return column;
}

// Every group's Y-label column; the widest total of one area.
int MeasureYLabelColumns(const DrawContext& dc, std::span<const PlotGroup> groups, const std::vector<Area>& areas,
                         const Frame& f, const PlotLayoutOptions& options, PlotLayout& layout) {
  int widest = 0;
  for (const Area& area : areas) {
    // d is the widest column and j the number of columns side by side.
    int d = 0, j = 0;
    bool digitalCounted = false;
    for (std::size_t i : area.members) {
      const PlotGroup& group = groups[i];
      const bool digital = group.AreaKind == 1;
      if (!digital && !group.ShowYScale) continue;
      d = std::max(d, YColumnWidth(dc, group, f, options));
      // All groups of kind 1 in an area share one column, while each other group with a Y scale
      // has its own.
      if (!digital || !digitalCounted) ++j;
      digitalCounted = digitalCounted || digital;
    }
    // Two scales of 40 and 50 pixels with an X of 8 give columns of 58, and so 116 in all.
    if (j > 1) d += Width(dc, "X");
    for (std::size_t i : area.members) layout.groups[i].yColumnWidth = d;
    // The widest area decides for the whole view, which lines up the left edges of the rectangular
    // plots.
    widest = std::max(widest, d * j);
  }
  return widest;
}

void PlaceCaptions(const DrawContext& dc, std::span<const PlotGroup> groups, Area& area, const Frame& f,
                   const PlotLayoutOptions& options, PlotLayout& layout) {
  // Only the line number and x are set here. The y has to wait for PlaceRects, because the plot
  // height depends on how many caption lines are needed.
  const int halfLeft = f.d.left + f.W + f.A;
  const int edge = area.shared ? halfLeft : f.XL;
  const int start = area.shared ? halfLeft : area.chart ? f.d.left + f.A : f.XL;
  const int available = area.chart ? (f.d.left + f.W - f.A) - (f.d.left + f.A) : f.R - f.XL;
  int line = 0, lastLine = 0, running = 0;
  for (std::size_t i : area.members) {
    const PlotGroup& group = groups[i];
    GroupLayout& g = layout.groups[i];
    if (area.kind == 1) {
      g.captionLine = options.cursorMode ? 1 : 0;
      // Captions of kind 1 stand in the label column left of the plot, not below it.
      g.caption.x = edge - f.Y;
      lastLine = std::max(lastLine, g.captionLine);
      continue;
    }
    // Room for a running value is kept on the screen only.
    const int entry =
        Width(dc, "W") + g.yTextWidth + (f.screen ? ValueFieldWidth(dc, group, kAxisY, options.probing) : 0);
    if (group.AreaIndex == 0) {
      line = options.cursorMode ? 2 : 1;
      running = 0;
    } else if (options.cursorMode) {
      ++line;
      running = 0;
    }
    // An entry wider than the whole line stays where it is when the line is still empty. With 300
    // pixels available, no pad and entries of 120, the third one wraps, since 240 + 120 is too
    // much.
    if (running > 0 && running + entry + f.P > available) {
      ++line;
      running = 0;
    }
    g.captionLine = line;
    g.caption.x = start + running + f.P;
    running += entry + f.P;
    lastLine = std::max(lastLine, line);
  }
  // Lines count from 0 and the X caption follows the last one: a last line of 1 makes 3 lines.
  area.captionLines = lastLine + 2;
}

// The caption lines a row's top has to leave room for: for a shared chart
// row the larger of its two areas.
int RowCaptionLines(const std::vector<Area>& areas, std::size_t a) {
  const bool nextShares = a + 1 < areas.size() && areas[a + 1].shared;
  return nextShares ? std::max(areas[a].captionLines, areas[a + 1].captionLines) : areas[a].captionLines;
}

int NextRowTop(const std::vector<Area>& areas, std::size_t a, const Frame& f) {
  for (std::size_t n = a + 1; n < areas.size(); ++n)
    if (!areas[n].shared) return areas[n].top;
  return f.d.bottom;
}

void PlaceRects(std::span<PlotGroup> groups, std::vector<Area>& areas, const Frame& f, int h, PlotLayout& layout) {
  // All tops are set before any rectangle, because a label band ends at the top of the row after
  // it.
  for (std::size_t a = 0; a < areas.size(); ++a) {
    if (a == 0) areas[a].top = f.T0;
    else if (areas[a].shared) areas[a].top = areas[a - 1].top;
    else {
      // A row is measured from its first area, which lies two back when the previous area shares a
      // row.
      const std::size_t previous = areas[a - 1].shared ? a - 2 : a - 1;
      // With a line of 16, three caption lines and a plot height of 200, the next row starts 48 +
      // 200 + 8 + 1 = 257 pixels lower.
      areas[a].top = areas[previous].top + CeilInt(f.L * RowCaptionLines(areas, previous) + h + f.H + 1);
    }
  }
  for (std::size_t a = 0; a < areas.size(); ++a) {
    const Area& area = areas[a];
    const bool nextShares = a + 1 < areas.size() && areas[a + 1].shared;
    // A chart gives up its top line, but its bottom stays level with that of a rectangular plot.
    Rect plot{0, area.top + (area.chart ? f.L : 0), 0, area.top + h};
    Rect band{f.d.left, (a == 0 && !area.chart) ? f.d.top : area.top, f.d.right, NextRowTop(areas, a, f)};
    if (area.shared) {
      plot.left = f.d.left + f.W + f.A;
      plot.right = f.d.left + (f.d.right - f.d.left) - f.A;
      band.left = f.d.left + f.W;
    } else {
      plot.left = area.chart ? f.d.left + f.A : f.XL;
      plot.right = nextShares ? f.d.left + f.W - f.A : f.R;
      if (nextShares) band.right = f.d.left + f.W;
    }
    for (std::size_t i : area.members) {
      GroupLayout& g = layout.groups[i];
      g.plot = plot;
      g.labelBand = band;
      g.caption.y = plot.bottom + 1 + f.L * g.captionLine;
      // This is written into the caller's group: charts are mapped linearly, whatever the axes
      // were before.
      if (area.chart) groups[i].LinearAxis = {1, 1};
    }
  }
}

void PlaceXCaptions(const DrawContext& dc, std::span<const PlotGroup> groups, const std::vector<Area>& areas,
                    const Frame& f, const PlotLayoutOptions& options, PlotLayout& layout) {
  for (const Area& area : areas) {
    if (area.members.empty()) continue;
    const std::size_t last = area.members.back();
    const GroupLayout& lastLayout = layout.groups[last];
    const int y = area.kind == 1 ? lastLayout.plot.bottom + f.L + 1 + (options.cursorMode ? f.L : 0)
                                 : lastLayout.caption.y + f.L;
    for (std::size_t i : area.members) {
      GroupLayout& g = layout.groups[i];
      const int field = ValueFieldWidth(dc, groups[i], kAxisX, options.probing);
      // The X text and its value field are centred together over the plot width; Cursor mode
      // starts them at the left edge behind the marker pad.
      const int x = options.cursorMode ? g.plot.left + f.P : g.plot.left + (f.R - g.xTextWidth - f.XL - field) / 2;
      g.xCaption = {x, y};
    }
  }
}

void SetChartMapping(const PlotGroup& group, GroupLayout& g) {
  const int width = g.plot.right - g.plot.left;
  const int height = g.plot.bottom - g.plot.top;
  g.chartCentre = {(g.plot.left + g.plot.right) / 2, (g.plot.top + g.plot.bottom) / 2};
  // The circle fits the shorter side: 300 by 200 pixels give a radius of 100. With a reference
  // range of 2 that makes 50 pixels a unit.
  g.chartRadius = static_cast<int>(std::min(width, height) * 0.5);
  const double scale = g.chartRadius / ChartReferenceRange(group);
  g.mapping[kAxisX] = {static_cast<double>(g.chartCentre.x), scale, true};
  // The scale is negative because pixels count downwards while values grow upwards.
  g.mapping[kAxisY] = {static_cast<double>(g.chartCentre.y), -scale, true};
  const DrawPoint c = g.chartCentre;
  // The extra pixel keeps the circle's right and bottom points inside the clip.
  g.clip = {c.x - g.chartRadius, c.y - g.chartRadius, c.x + g.chartRadius + 1, c.y + g.chartRadius + 1};
  g.ellipticClip = true;
}

void SetDigitalRow(std::span<const PlotGroup> groups, std::size_t index, GroupLayout& g, int lineHeight) {
  const PlotGroup& group = groups[index];
  int before = 0;
  for (std::size_t i = 0; i < index; ++i) before += groups[i].PlotNumber == group.PlotNumber && groups[i].Digital;
  const int f = DigitalRowCount(groups, index, g, lineHeight);
  // The area's first digital group gets the highest row number. With 10 rows on an axis from 0 to
  // 10, the second group has row 8 and spans the values 8 to 8.5, half a division, which keeps
  // neighbours apart.
  const int row = f - (1 + before);
  const double span = group.AxisMax[kAxisY] - group.AxisMin[kAxisY];
  g.digitalRowTop = MapAxisValue(g.mapping[kAxisY], group.AxisMin[kAxisY] + span * row / f) - 1;
  g.digitalRowBottom =
      MapAxisValue(g.mapping[kAxisY], group.AxisMin[kAxisY] + span * (2.0 * row + 1) / (2.0 * f)) - 1;
  // This replaces the y from PlaceRects, so that the name is centred on its row.
  g.caption.y = (g.digitalRowTop + g.digitalRowBottom) / 2 - lineHeight / 2;
}

void SetMappings(std::span<PlotGroup> groups, PlotLayout& layout) {
  for (std::size_t i = 0; i < groups.size(); ++i) {
    PlotGroup& group = groups[i];
    GroupLayout& g = layout.groups[i];
    g.axisLength = {g.plot.right - g.plot.left, g.plot.bottom - g.plot.top};
    if (group.ChartType != 0) {
      SetChartMapping(group, g);
      continue;
    }
    g.mapping[kAxisX] = SetAxisMapping(kAxisX, group.LinearAxis[kAxisX] != 0, group.AxisMin[kAxisX],
                                       group.AxisMax[kAxisX], g.axisLength[kAxisX], g.plot.right);
    g.mapping[kAxisY] = SetAxisMapping(kAxisY, group.LinearAxis[kAxisY] != 0, group.AxisMin[kAxisY],
                                       group.AxisMax[kAxisY], g.axisLength[kAxisY], g.plot.top);
    if (group.Digital) SetDigitalRow(groups, i, g, layout.lineHeight);
    // The clip includes the plot's right and bottom edge pixels.
    g.clip = {g.plot.left, g.plot.top, g.plot.right + 1, g.plot.bottom + 1};
  }
}

void LayoutThumbnail(std::span<PlotGroup> groups, const Frame& f, PlotLayout& layout) {
  // In a thumbnail every group fills the whole rectangle, without room for labels, captions or a
  // title.
  for (GroupLayout& g : layout.groups) g.plot = g.labelBand = f.d;
  SetMappings(groups, layout);
}

void LayoutAreas(const DrawContext& dc, std::span<PlotGroup> groups, Frame& f, const PlotLayoutOptions& options,
                 PlotLayout& layout) {
  std::vector<Area> areas = CollectAreas(groups, layout.areaCount);
  // The order of the steps below matters: text widths feed the label columns and captions, the
  // columns fix the left plot edge, and the caption lines fix the plot height.
  for (std::size_t i = 0; i < groups.size(); ++i) {
    layout.groups[i].xTextWidth = Width(dc, groups[i].xText);
    layout.groups[i].yTextWidth = Width(dc, groups[i].yText);
  }
  f.Y = layout.yLabelWidth = MeasureYLabelColumns(dc, groups, areas, f, options, layout);
  f.XL = f.d.left + f.Y + kPlotGap;
  f.A = Width(dc, "180") + kPlotGap;
  layout.titleLines = Width(dc, options.title) > f.d.right - f.d.left ? 2 : 1;
  // The fourteenth of a line is the same offset at which the header starts its title.
  f.T0 = f.d.top + f.L * layout.titleLines + f.L / 14;
  f.R = f.d.right - f.C;
  f.B = f.d.bottom - f.L / 3;
  f.W = (f.d.right - f.d.left) / 2;
  int captionTotal = 0, rows = 0;
  for (Area& area : areas) {
    PlaceCaptions(dc, groups, area, f, options, layout);
    if (!area.shared) {
      captionTotal += area.captionLines;
      ++rows;
    }
  }
  // The rows share what captions and half-line gaps leave. With 500 pixels, 6 caption lines of 16
  // and two rows, (500 - 104) / 2 - 2 = 196. The 2 pixels make up for rounding up and for the
  // extra pixel between rows, and a view that is too low still gets a height of 1.
  const int h = rows == 0 ? 1
                          : std::max(1, CeilInt((f.B - f.T0 - (f.L * captionTotal + (rows - 1) * f.H)) / rows - 2));
  PlaceRects(groups, areas, f, h, layout);
  // This has to come before SetMappings, which moves the captions of digital groups from below the
  // plot to their rows.
  PlaceXCaptions(dc, groups, areas, f, options, layout);
  SetMappings(groups, layout);
}

// A leading visible group of a rectangular area whose grid divisions are
// lower than a label line.
bool NeedsSmallerFont(std::span<const PlotGroup> groups, const PlotLayout& layout, int gridCount) {
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const PlotGroup& group = groups[i];
    // Only a visible leading group of a rectangular area can ask for a smaller font.
    if (group.Hidden || group.AreaIndex != 0 || group.ChartType != 0) continue;
    const GroupLayout& g = layout.groups[i];
    const int divisions = group.AreaKind == 1 ? DigitalRowCount(groups, i, g, layout.lineHeight)
                                              : AxisDivisions(group, g, kAxisY, layout.lineHeight, gridCount);
    // Eight decades on 100 pixels leave 12 each, too few for a line of 16.
    if ((g.plot.bottom - g.plot.top) / divisions < layout.lineHeight) return true;
  }
  return false;
}

void LayoutPass(DrawContext& dc, const FontSpec& font, const Rect& area, std::span<PlotGroup> groups,
                const PlotLayoutOptions& options, PlotLayout& layout) {
  const FontSpec previous = dc.SelectFont(font);
  const TextMetrics metrics = dc.GetMetrics();
  Frame f;
  f.d = area;
  // At least 1, so that a font without a height cannot give lines of no height.
  f.L = std::max(1, metrics.height + metrics.externalLeading);
  f.C = metrics.maxCharWidth;
  f.H = f.L * 0.5;
  f.P = options.curveMarkers ? f.C : 0;
  f.screen = dc.GetDeviceKind() == kDrawScreen;
  layout.labelFont = font;
  layout.lineHeight = f.L;
  layout.charWidth = f.C;
  layout.areaCount = PlotAreaCount(groups);
  // Each pass starts from empty entries, so nothing measured in a larger font remains.
  layout.groups.assign(groups.size(), GroupLayout{});
  if (options.thumbnail) LayoutThumbnail(groups, f, layout);
  else LayoutAreas(dc, groups, f, options, layout);
  dc.SelectFont(previous);
}

}  // namespace

int ValueFieldWidth(const TextMeasurer& measurer, const PlotGroup& group, int axis, bool probing) {
  const bool shortField = probing || (axis == kAxisY && group.Digital);
  // With a "0" of 8 pixels the full field takes 136 pixels and the short one 16.
  return (shortField ? kShortValueFieldDigits : kValueFieldDigits) * measurer.TextWidth("0");
}

int AxisDivisions(const PlotGroup& group, const GroupLayout& layout, int axis, int lineHeight, int gridCount) {
  if (!group.LinearAxis[axis]) {
    const double minimum = group.AxisMin[axis], maximum = group.AxisMax[axis];
    // A lower limit of 0 has no ratio to the upper one. Otherwise the count is the number of
    // decades, rounded: 1 to 1000 gives 3.
    if (minimum == 0) return 1;
    return std::max(1, static_cast<int>(std::lround(std::log10(std::fabs(maximum / minimum)))));
  }
  if (axis == kAxisX) return kLinearXDivisions;
  const int lines = (layout.plot.bottom - layout.plot.top + 1) / std::max(1, lineHeight);
  // A plot 200 high with lines of 16 has room for 12, which a grid count of 10 cuts to 10. The
  // result is never 0, because callers divide by it.
  return std::max(1, std::min(lines, gridCount));
}

int DigitalRowCount(std::span<const PlotGroup> groups, std::size_t index, const GroupLayout& layout, int lineHeight) {
  const PlotGroup& group = groups[index];
  if (!group.Digital) return kDigitalRows;
  const int height = layout.plot.bottom - layout.plot.top;
  // At a height of 120 a tenth is only 12 pixels, so lines of 16 reduce the rows to 7.
  int rows = height / kDigitalRows < lineHeight ? height / std::max(1, lineHeight) : kDigitalRows;
  const int digitalGroups = static_cast<int>(std::count_if(groups.begin(), groups.end(), [&](const PlotGroup& g) {
    return g.PlotNumber == group.PlotNumber && g.Digital;
  }));
  // Every digital group needs its own row, even if it is lower than a line: 9 groups in those 120
  // pixels get 9 rows of 13, and NeedsSmallerFont then asks for a smaller font.
  return std::max(rows, std::max(digitalGroups, 1));
}

int WidestTickLabel(const TextMeasurer& measurer, const PlotGroup& group, int axis, int gridCount) {
  const NumberFormat& format = group.formats[2 + axis];
  // A chart's labels are measured by the one value 180, whatever its axis limits are.
  if (group.ChartType != 0) return measurer.TextWidth(TickLabelText(format, 180));
  const double minimum = group.AxisMin[axis], maximum = group.AxisMax[axis];
  int widest = 0;
  if (group.LinearAxis[axis]) {
    // Every label is measured, since the largest value need not be the widest text. The fixed
    // length stands in for the axis length, which is unknown until the label column has been
    // measured.
    for (double value : LinearLabelValues(minimum, maximum, group.GridStep[axis], std::max(1, gridCount),
                                          kMeasureLength, true))
      widest = std::max(widest, measurer.TextWidth(TickLabelText(format, value)));
    return widest;
  }
  for (const AxisTick& tick : LogLabelTicks(minimum, maximum))
    widest = std::max(widest, measurer.TextWidth(TickLabelText(format, tick.value)));
  return widest;
}

int LayoutPlotGroups(DrawContext& dc, const FontSpec& labelFont, const Rect& area, std::span<PlotGroup> groups,
                     const PlotLayoutOptions& options, PlotLayout& layout) {
  layout = PlotLayout{};
  layout.labelFont = labelFont;
  // Without groups the layout stays empty apart from its font.
  if (groups.empty()) return 0;
  // The font shrinks a step at a time until every grid division holds a label
  // line (a loop: a large font takes thousands of steps).
  for (FontSpec font = labelFont;; font = ReducedFont(font)) {
    LayoutPass(dc, font, area, groups, options, layout);
    // The limits are tested after the pass, so the layout is complete even when the labels do not
    // fit in the smallest font.
    if (options.thumbnail || FontMagnitude(font) <= kSmallestFontMagnitude) return 0;
    if (!NeedsSmallerFont(groups, layout, options.gridCount)) return 0;
  }
}
