/*
 * Projects corners and tick positions of the box to pixels and draws planes, grid, labels and
 * titles there. Constant tables hold corners as low/high bits that Corner turns into coordinates,
 * so one routine serves the three directions. Grid and labels take their logarithmic positions
 * from the same LogTicks, which keeps the numbers on the grid lines. Given an extent,
 * DrawAxisLabels and DrawAxis grow it and put out no text.
 */
#include "plots/plot3d_axes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "expr/real_math.h"
#include "plots/plot3d_projection.h"
#include "plots/plot3d_view.h"

namespace {

using Point3 = std::array<double, 3>;

constexpr int kWhiteSlot = 15;
// Widens an end value by a millionth, so that rounding in the repeated additions does not make the
// tick just before the end count as the last one.
constexpr double kLogSlack = 1.000001;

// A box corner: each coordinate at its axis's low (0) or high (1) end.
Point3 Corner(const Plot3dView& v, int a, int b, int c) {
  return {a ? v.high[0] : v.low[0], b ? v.high[1] : v.low[1], c ? v.high[2] : v.low[2]};
}

DrawPoint ProjectPoint(const Plot3dProjection& p, const Point3& q) { return p.Project(q[0], q[1], q[2]); }

void Grow(Rect& r, DrawPoint q, int widen = 0) {
  r.left = std::min(r.left, q.x - widen);
  r.top = std::min(r.top, q.y - widen);
  r.right = std::max(r.right, q.x + widen);
  r.bottom = std::max(r.bottom, q.y + widen);
}

// The slot pens draw with on monochrome output: 0 unless the slot is white.
int OutputSlot(const DrawContext& dc, int slot) { return dc.IsMonochrome() && slot != kWhiteSlot ? 0 : slot; }

// The planes in drawing order: corners (as low/high bits), id, the axes of
// their two grid directions and the member of their fill colour.
struct PlaneRow {
  // The corners run round the plane, so they can be filled as a polygon. From corner 0 to 1
  // firstAxis goes from low to high, and from 1 to 2 secondAxis does.
  std::array<std::array<int, 3>, 4> corners;
  int id;
  int firstAxis, secondAxis;
  int Plot3dView::*colour;
};

constexpr PlaneRow kPlanes[] = {
    {{{{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}}, 1, 2, 1, &Plot3dView::xPlaneColor},
    {{{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}}, 2, 0, 2, &Plot3dView::yPlaneColor},
    {{{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}}, 0, 1, 0, &Plot3dView::zPlaneColor},
};

std::array<Point3, 4> PlaneCorners(const Plot3dView& v, const PlaneRow& plane) {
  std::array<Point3, 4> r;
  for (std::size_t i = 0; i < 4; ++i) r[i] = Corner(v, plane.corners[i][0], plane.corners[i][1], plane.corners[i][2]);
  return r;
}

// A tick value: a major one (a new step size, or the last step before the
// end) or a minor one between them.
struct LogTick {
  double value;
  bool major;
};

// The decade steps from DecadeOf(start) while they stay at most `end`.
std::vector<LogTick> LogTicks(double start, double end, double limit) {
  // limit ends the list, while end only decides which tick is the last major one. With end 50 and
  // a step of 10, 40 is minor because 50 still fits, and 50 is major because 60 does not. The
  // start value of previous makes the first tick major, and the count cap ends the loop should the
  // step be too small to move v.
  std::vector<LogTick> ticks;
  double previous = -1e10;
  for (double v = DecadeOf(start); v <= limit && ticks.size() < 10000; ) {
    const double step = DecadeOf(v);
    const bool major = std::fabs(step - previous) > 1e-6 * std::fabs(step) || end * kLogSlack < v + step;
    ticks.push_back({v, major});
    previous = step;
    v += step;
  }
  return ticks;
}

void Line3(DrawContext& dc, const Plot3dProjection& p, const Point3& a, const Point3& b) {
  const DrawPoint pa = ProjectPoint(p, a), pb = ProjectPoint(p, b);
  dc.MoveTo(pa.x, pa.y);
  dc.LineTo(pb.x, pb.y);
}

// One family of grid lines of a plane: lines parallel to A-C, stepped along A-B.
void DrawPlaneGrid(DrawContext& dc, const Plot3dProjection& p, const Plot3dView& view, const Point3& a,
                   const Point3& b, const Point3& c, int id, int which, int linear) {
  if (linear) {
    // An edge from the origin corner borders two planes, and with linear grids the start index
    // lets just one of them draw it. In outline mode a second XOR pass over the edge would erase
    // it.
    const int k0 = id == 0 || (id == 1 && which == 2) ? 0 : 1;
    for (int k = k0; k <= 5; ++k) {
      Point3 from = a, to = c;
      for (std::size_t i = 0; i < 3; ++i) {
        const double d = (b[i] - a[i]) * 0.2;
        from[i] += k * d;
        to[i] += k * d;
      }
      Line3(dc, p, from, to);
    }
    return;
  }
  std::size_t axis = 0;
  while (axis < 2 && a[axis] == b[axis]) ++axis;
  const double s = a[axis], e = b[axis];
  const auto at = [&](double v) {
    Point3 from = a, to = c;
    from[axis] = to[axis] = v;
    return std::pair{from, to};
  };
  const auto screen = [&](double v) {
    const auto [from, to] = at(v);
    return std::pair{ProjectPoint(p, from), ProjectPoint(p, to)};
  };
  const auto draw = [&](double v) {
    const auto [from, to] = at(v);
    Line3(dc, p, from, to);
  };
  // The low edge gets its own line unless DecadeOf(s) falls on the same pixels. A start equal to
  // DecadeOf(s) is the first tick, and the loop below draws it.
  if (screen(DecadeOf(s)) != screen(s)) draw(s);
  double lastDrawn = s;
  for (const LogTick& tick : LogTicks(s, e, e)) {
    if (tick.value < s || !(tick.major || (view.optionWord & kMinorLogGridBit))) continue;
    draw(tick.value);
    lastDrawn = tick.value;
  }
  // lastDrawn counts only lines really drawn, so with minor lines switched off the high edge is
  // compared with the last major one.
  if (screen(e) != screen(lastDrawn)) draw(e);
}

void DrawBoxPlane(DrawContext& dc, const Plot3dProjection& p, const Plot3dView& view, const PlaneRow& plane,
                  bool outline) {
  const std::array<Point3, 4> c = PlaneCorners(view, plane);
  if (!outline) {
    std::array<DrawPoint, 4> points;
    for (std::size_t i = 0; i < 4; ++i) points[i] = ProjectPoint(p, c[i]);
    // The fill uses the brush DrawAxisBox selected; the null pen keeps the polygon from drawing a
    // border, and the earlier pen returns for the grid.
    const DrawPen pen = dc.SelectPen(NullPen());
    dc.Polygon(points);
    dc.SelectPen(pen);
  }
  if (view.showGrid) {
    const std::size_t first = static_cast<std::size_t>(plane.firstAxis);
    const std::size_t second = static_cast<std::size_t>(plane.secondAxis);
    DrawPlaneGrid(dc, p, view, c[0], c[1], c[3], plane.id, 1, view.linear[first]);
    DrawPlaneGrid(dc, p, view, c[1], c[2], c[0], plane.id, 2, view.linear[second]);
  } else if (outline) {
    Line3(dc, p, c[0], c[1]);
  }
}

// Per axis: the normal reference corner and sign, the reference and sign
// when this axis's plane is the one left open, the label anchor (the value
// goes into the axis's own coordinate) and the title edge S to E.
struct AxisLabelRow {
  std::array<int, 3> reference;
  int sign;
  std::array<int, 3> openReference;
  int openSign;
  std::array<int, 3> anchor;
  std::array<int, 3> titleStart, titleEnd;
};

constexpr AxisLabelRow kAxisLabels[] = {
    {{0, 0, 1}, 1, {0, 1, 0}, -1, {0, 0, 1}, {1, 0, 1}, {0, 0, 1}},
    {{1, 0, 0}, -1, {0, 0, 1}, 1, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}},
    {{0, 1, 0}, 1, {1, 0, 0}, -1, {0, 1, 0}, {0, 1, 0}, {0, 1, 1}},
};

// Converting a NaN or an infinity to int is undefined in C++, so those become 0.
int Trunc(double v) { return std::isfinite(v) ? static_cast<int>(v) : 0; }

// The tick values of an axis.
std::vector<double> TickValues(const Plot3dView& view, std::size_t axis) {
  const double lo = view.low[axis], hi = view.high[axis];
  std::vector<double> values;
  if (view.linear[axis]) {
    for (int k = 0; k <= 5; ++k) values.push_back(lo + k * (hi - lo) * 0.2);
    return values;
  }
  for (const LogTick& tick : LogTicks(lo, hi, hi * kLogSlack))
    if (lo <= tick.value && tick.value <= hi && (tick.major || (view.optionWord & kMinorLogGridBit)))
      values.push_back(tick.value);
  return values;
}

// The direction of a label on screen: c and n are the cosine and sine of its angle, already
// multiplied by sign, and escapement is the angle in tenths of a degree.
struct LabelFrame {
  double c, n;
  int sign;
  int escapement;
};

void DrawAxis(DrawContext& dc, const Plot3dProjection& p, const Plot3dView& view, std::size_t axis, bool open,
              Rect* extent) {
  const AxisLabelRow& row = kAxisLabels[axis];
  const auto corner = [&](const std::array<int, 3>& bits) {
    return ProjectPoint(p, Corner(view, bits[0], bits[1], bits[2]));
  };
  const std::array<int, 3> ref = open ? row.openReference : row.reference;
  const int s = open ? row.openSign : row.sign;
  const DrawPoint origin = corner({0, 0, 0}), r = corner(ref);
  const int theta = DirectionAngle(s * (origin.x - r.x), s * (origin.y - r.y));
  const double rad = theta * std::numbers::pi / 180;
  const LabelFrame f{s * std::cos(rad), s * std::sin(rad), s, std::abs(10 * theta)};
  const int wasEscapement = dc.SetTextEscapement(f.escapement);
  const TextMetrics metrics = dc.GetMetrics();
  const int th = metrics.height + metrics.externalLeading;
  const int w00 = dc.TextWidth("00"), w0 = dc.TextWidth("0");
  int widest = 0;
  for (double value : TickValues(view, axis)) {
    Point3 anchor = Corner(view, row.anchor[0], row.anchor[1], row.anchor[2]);
    anchor[axis] = value;
    const DrawPoint a = ProjectPoint(p, anchor);
    std::string text;
    view.scaleFormat[axis].FormatValue(text, value, view.linear[axis] != 0);
    const int tw = dc.TextWidth(text);
    widest = std::max(widest, tw);
    const int h = axis == 1 ? w00 : tw + w0;
    // Since f.c and f.n carry s too, the sign cancels in these offsets. X and Z labels start h
    // before the anchor along the text direction and Y labels start w00 after it; Y and Z also
    // move up half a line to centre on the tick. For Z at angle 0 with s 1, a text width of 30, w0
    // 6 and th 16, the label starts 36 pixels left of the anchor and 8 above it.
    DrawPoint at;
    if (axis == 0) {
      at = {a.x - s * Trunc(h * f.c), a.y + s * Trunc(h * f.n)};
    } else if (axis == 1) {
      at = {a.x + s * (Trunc(h * f.c) - Trunc(0.5 * th * f.n)), a.y - s * (Trunc(h * f.n) - Trunc(-0.5 * th * f.c))};
    } else {
      at = {a.x - s * (Trunc(h * f.c) - Trunc(-0.5 * th * f.n)), a.y + s * (Trunc(h * f.n) - Trunc(0.5 * th * f.c))};
    }
    if (extent != nullptr) {
      const int g = (axis == 1 ? tw : h) + w00;
      Grow(*extent, {a.x - Trunc(g * f.c), a.y + Trunc(g * f.n)}, w0);
    } else {
      dc.TextOut(at.x, at.y, text);
    }
  }
  // The axis title along its edge.
  const DrawPoint start = corner(row.titleStart), end = corner(row.titleEnd);
  const double length = std::hypot(double(start.x - end.x), double(start.y - end.y));
  const std::string& name = view.axisNames[axis];
  // An edge seen end-on has length 0: it gives no direction and would divide by zero, so its title
  // is left out.
  if (length != 0) {
    dc.SetTextEscapement(std::abs(10 * DirectionAngle(start.x - end.x, start.y - end.y)));
    // t is the share of the edge left free before the title: a length of 200 and a title 80 wide
    // give 0.3, so the text begins 60 pixels from end and leaves 60 at start.
    const double t = (length - dc.TextWidth(name)) * 0.5 / length;
    // The Y title goes forward along the label direction and the others go back, as their tick
    // labels do; d clears the widest label and two lines.
    const int ts = axis == 1 ? -s : s;
    const int d = widest + 2 * th + (axis == 1 ? w00 : 0);
    const DrawPoint at{end.x - Trunc((end.x - start.x) * t) - Trunc(d * f.c * ts),
                       end.y - Trunc((end.y - start.y) * t) + Trunc(d * f.n * ts)};
    if (extent != nullptr) Grow(*extent, at, w0);
    else dc.TextOut(at.x, at.y, name);
  }
  dc.SetTextEscapement(wasEscapement);
}

}  // namespace

// The arctangent covers only vectors pointing right, so leftward ones are shifted by half a turn
// and negative results by a full one. For (-1, 1), pointing down and left, a is pi/4 + pi, or 225
// degrees before the cast drops any fraction.
int DirectionAngle(int dx, int dy) {
  if (dx == 0) return dy < 0 ? 90 : dy > 0 ? 270 : 0;
  double a = -std::atan(double(dy) / dx);
  if (dx < 0) a += dy < 0 ? -std::numbers::pi : std::numbers::pi;
  if (a < 0) a += 2 * std::numbers::pi;
  return static_cast<int>(a * 180 / std::numbers::pi);
}

bool PointsNear(DrawPoint p, DrawPoint q1, DrawPoint q2, DrawPoint q3) {
  for (const DrawPoint& q : {q1, q2, q3})
    if (std::abs(p.x - q.x) <= 1 && std::abs(p.y - q.y) <= 1) return true;
  return false;
}

void DrawAxisBox(DrawContext& dc, const Plot3dProjection& p, const Plot3dView& view, bool outline) {
  const bool lines = view.showAxes || view.showGrid;
  if (!outline && !lines && !view.showBackground) return;
  dc.Save();
  if (outline) {
    dc.SelectPen(SlotPen(kWhiteSlot, 1, PenStyle::kDot));
    dc.SetRasterOp(RasterOp::kXor);
  } else {
    dc.SelectPen(lines ? SlotPen(OutputSlot(dc, view.gridColor)) : NullPen());
  }
  for (const PlaneRow& plane : kPlanes) {
    dc.SelectBrush(view.showBackground && !outline ? SlotBrush(view.*plane.colour) : NullBrush());
    DrawBoxPlane(dc, p, view, plane, outline);
  }
  // The axis lines come after the three planes because a later fill could paint over them; an
  // outline gets its lines from DrawBoxPlane instead.
  if (lines && !outline) {
    const Point3 origin = Corner(view, 0, 0, 0);
    Line3(dc, p, origin, Corner(view, 0, 1, 0));
    Line3(dc, p, origin, Corner(view, 0, 0, 1));
    Line3(dc, p, origin, Corner(view, 1, 0, 0));
  }
  dc.Restore();
}

void MeasureAxisBox(const Plot3dProjection& p, const Plot3dView& view, Rect& extent) {
  for (const PlaneRow& plane : kPlanes)
    for (const Point3& c : PlaneCorners(view, plane)) Grow(extent, ProjectPoint(p, c));
}

void DrawAxisLabels(DrawContext& dc, const Plot3dProjection& p, const Plot3dView& view, Rect* extent) {
  if (!view.showScales) return;
  dc.Save();
  if (extent == nullptr) {
    dc.SetTransparentText(true);
    dc.SetTextColor(view.font.colour);
  }
  // Measuring needs the font as well, because the text widths and line height depend on it.
  dc.SelectFont(view.font);
  const auto at = [&](int a, int b, int c) { return ProjectPoint(p, Corner(view, a, b, c)); };
  const DrawPoint o = at(0, 0, 0);
  // A plane counts as collapsed when the origin corner falls on another of its corners. Looking
  // straight along Z, cx and cy are true and cz is false: two is set, Z is skipped as end-on, X
  // takes its open reference and Y keeps the normal one.
  const bool cz = PointsNear(o, at(0, 1, 0), at(1, 1, 0), at(1, 0, 0));
  const bool cx = PointsNear(o, at(0, 1, 1), at(0, 1, 0), at(0, 0, 1));
  const bool cy = PointsNear(o, at(0, 0, 1), at(1, 0, 0), at(1, 0, 1));
  const bool two = int(cz) + int(cx) + int(cy) == 2;
  // Per axis X, Y, Z: the plane whose being open turns its labels, and the
  // plane whose being open hides the axis seen end-on.
  const std::array<bool, 3> open{!cz, !cx, !cy};
  const std::array<bool, 3> endOn{!cx, !cy, !cz};
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (two && endOn[axis]) continue;
    DrawAxis(dc, p, view, axis, two && open[axis], extent);
  }
  dc.Restore();
}

void DrawPlot3dTitle(DrawContext& dc, const Plot3dView& view, const std::string& text, const Rect& drawRect) {
  dc.Save();
  dc.SelectFont(view.font);
  dc.SetTextEscapement(0);
  dc.SetTransparentText(true);
  dc.SetTextColor(view.font.colour);
  const int lh = LineHeight(dc);
  // Integer division: a line height of 28 leaves a gap of 2 above the title, and one below 14
  // leaves none.
  int top = lh / 14;
  if (top < 0) top = 1;
  const Rect band{drawRect.left, drawRect.top + top, drawRect.right, drawRect.top + top + lh + 1};
  dc.DrawText(text, band, kTextCentre);
  dc.Restore();
}
