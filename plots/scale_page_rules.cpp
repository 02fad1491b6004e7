/*
 * Edits the axis ranges, grids, log flags and number formats of plot records and carries them into
 * a view and its curve rows. The setters change one record and, where the axis is shared, repeat
 * the change over the records with the same PlotNumber. WriteScalePageCopy matches copy and view
 * by position, and WriteScalesToCurveRows reads the view's records, so it has to run after it. In
 * the per-axis arrays index 0 is X and 1 is Y; in formats the scale slot lies two after the value
 * slot.
 */
#include "plots/scale_page_rules.h"

#include <cmath>

#include "analysis/analysis_view.h"
#include "analysis/curve_rows.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/number_text_trim.h"
#include "plots/plot_page_rules.h"
#include "plots/tick_labels.h"

namespace {

bool Shares(int axis, bool alsoY) { return axis == 0 || alsoY; }

// Zero gives an empty text, so an automatic grid leaves its row field blank.
std::string SpacingText(double spacing) {
  if (spacing == 0) return {};
  std::string text = FormatText("%g", spacing);
  TrimExponent(text);
  return text;
}

// The row fields of one axis.
struct RowAxis {
  std::string CurveRow::* range;
  std::string CurveRow::* grid;
  std::string CurveRow::* bold;
  std::string CurveRow::* valueFormat;
  std::string CurveRow::* scaleFormat;
  int linearBit;
};
constexpr RowAxis kRowAxes[2] = {
    {&CurveRow::xRange, &CurveRow::rangeGridX, &CurveRow::rangeBoldX, &CurveRow::valueFormatX,
     &CurveRow::scaleFormatX, kRowLinearX},
    {&CurveRow::yRange, &CurveRow::rangeGridY, &CurveRow::rangeBoldY, &CurveRow::valueFormatY,
     &CurveRow::scaleFormatY, kRowLinearY},
};

}  // namespace

int AxisOfFormat(int slot) { return slot % 2; }

bool SetAxisEnd(std::vector<PlotGroup>& records, int index, int axis, int end, double value, bool alsoY) {
  PlotGroup& r = records[static_cast<std::size_t>(index)];
  const auto a = static_cast<std::size_t>(axis);
  // Only equality with the opposite end is refused; a low above the high passes and gives a
  // reversed axis.
  const double other = end == 0 ? r.AxisMax[a] : r.AxisMin[a];
  if ((!r.LinearAxis[a] && value <= 0) || value == other) return false;
  (end == 0 ? r.AxisMin[a] : r.AxisMax[a]) = value;
  if (!Shares(axis, alsoY)) return true;
  // Both ends are copied, not just the edited one, so the graph's records end with identical
  // ranges even if they differed before.
  for (PlotGroup& g : records)
    if (g.PlotNumber == r.PlotNumber) g.AxisMin[a] = r.AxisMin[a], g.AxisMax[a] = r.AxisMax[a];
  return true;
}

bool SetGridSpacing(PlotGroup& record, int axis, double value) {
  const auto a = static_cast<std::size_t>(axis);
  double spacing = std::fabs(value);
  // On a range of 0 to 50 an entry of 0.1 becomes 0.5, while 0 skips the limit and stays
  // automatic. A reversed range counts by its width.
  if (spacing != 0) spacing = std::max(spacing, 0.01 * std::fabs(record.AxisMax[a] - record.AxisMin[a]));
  const bool changed = spacing != record.GridStep[a];
  record.GridStep[a] = spacing;
  return changed;
}

bool SetBoldGridSpacing(PlotGroup& record, int axis, double value) {
  const auto a = static_cast<std::size_t>(axis);
  const bool changed = std::fabs(value) != record.BoldGridStep[a];
  record.BoldGridStep[a] = std::fabs(value);
  return changed;
}

int SetLogAxis(std::vector<PlotGroup>& records, int index, int axis, bool log) {
  const int group = records[static_cast<std::size_t>(index)].PlotNumber;
  const auto a = static_cast<std::size_t>(axis);
  // The whole graph is checked before any flag is written, so a refusal leaves no record half
  // switched. The test looks at the data extents, not at the axis ends; going back to linear needs
  // no test.
  if (log)
    for (const PlotGroup& g : records)
      if (g.PlotNumber == group && (g.DataMin[a] <= 0 || g.DataMax[a] <= 0)) {
        ReportMessage("E", kMessageLogScaleRefused);
        return kMessageLogScaleRefused;
      }
  for (PlotGroup& g : records)
    if (g.PlotNumber == group) g.LinearAxis[a] = log ? 0 : 1;
  return 0;
}

void SetAxisFormat(std::vector<PlotGroup>& records, int index, int slot, const NumberFormat& format, bool alsoY) {
  PlotGroup& r = records[static_cast<std::size_t>(index)];
  const auto s = static_cast<std::size_t>(slot);
  r.formats[s].Set(format);
  if (!Shares(AxisOfFormat(slot), alsoY)) return;
  for (PlotGroup& g : records)
    if (g.PlotNumber == r.PlotNumber) g.formats[s].Set(format);
}

void CopyFormatsToAll(std::vector<PlotGroup>& records, int index) {
  const auto formats = records[static_cast<std::size_t>(index)].formats;
  for (PlotGroup& g : records)
    for (std::size_t s = 0; s < formats.size(); ++s) g.formats[s].Set(formats[s]);
}

bool RangeControlsEnabled(const PlotGroup& record) { return record.ChartType == 0; }

void WriteScalePageCopy(AnalysisView& view, std::span<const PlotGroup> copy, ScalePageFlags flags,
                        int& retainOfKind) {
  // The retain choice is stored only from an analysis plot window without a probe; otherwise the
  // stored value stays.
  if (view.WindowType() == kAnalysisPlotWindow && view.probeState == kProbeNone) retainOfKind = flags.retain;
  const std::size_t count = std::min(copy.size(), view.plotGroups.size());
  for (std::size_t i = 0; i < count; ++i) {
    const PlotGroup& from = copy[i];
    PlotGroup& to = view.plotGroups[i];
    to.slopeMethod = from.slopeMethod;
    for (std::size_t a = 0; a < 2; ++a) {
      // A range with equal ends has no width, so the view keeps its own ends for that axis; the
      // other settings are copied regardless.
      if (from.AxisMax[a] != from.AxisMin[a]) to.AxisMin[a] = from.AxisMin[a], to.AxisMax[a] = from.AxisMax[a];
      to.LinearAxis[a] = from.LinearAxis[a];
      to.GridStep[a] = from.GridStep[a];
      to.BoldGridStep[a] = from.BoldGridStep[a];
    }
    to.formats = from.formats;
  }
  // The first record of a graph wins: its pass makes the later ones equal to it, and their own
  // passes then copy the same values back.
  for (std::size_t i = 0; i < count; ++i)
    for (std::size_t j = 0; j < count; ++j) {
      const PlotGroup& from = view.plotGroups[i];
      PlotGroup& to = view.plotGroups[j];
      if (j == i || to.PlotNumber != from.PlotNumber) continue;
      for (std::size_t a = 0; a < 2; ++a) {
        if (!Shares(static_cast<int>(a), flags.alsoY)) continue;
        to.AxisMin[a] = from.AxisMin[a];
        to.AxisMax[a] = from.AxisMax[a];
        to.formats[a].Set(from.formats[a]);
        to.formats[a + 2].Set(from.formats[a + 2]);
      }
    }
  for (std::size_t i = 0; i < count; ++i) {
    SetAxisTickFormat(view.plotGroups[i], 0);
    SetAxisTickFormat(view.plotGroups[i], 1);
  }
}

std::string RangeRowText(double low, double high) {
  std::string text = FormatText("%.6g", high);
  // Low 0 and high 10 give "10"; low -5 and high 5 give "5,-5", the high first.
  if (low != 0) text += FormatText(",%.6g", low);
  TrimExponent(text);
  return text;
}

void WriteScalesToCurveRows(AnalysisView& view, bool retain) {
  ForEachRecordRow(view, [retain](const PlotGroup& g, CurveRow& row) {
    row.slope = g.slopeMethod;
    for (std::size_t a = 0; a < 2; ++a) {
      const RowAxis& f = kRowAxes[a];
      // Without retain, or with equal ends, the row's old range and grid texts stand; the bold
      // grid and formats below are written either way.
      if (retain && g.AxisMax[a] != g.AxisMin[a]) {
        row.*f.range = RangeRowText(g.AxisMin[a], g.AxisMax[a]);
        row.*f.grid = SpacingText(g.GridStep[a]);
      }
      row.*f.bold = SpacingText(g.BoldGridStep[a]);
      row.*f.valueFormat = std::string(g.formats[a].SpecText());
      row.*f.scaleFormat = std::string(g.formats[a + 2].SpecText());
      if (retain) row.options = g.LinearAxis[a] ? row.options | f.linearBit : row.options & ~f.linearBit;
    }
  });
}
