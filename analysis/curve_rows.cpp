/*
 * Keeps the curve rows of an AnalysisState: sizes and removes them, gives them default styles and
 * formats, and tells which are plotted. The defaults come from the one shared CurveRowDefaults
 * object and are copied when a row is styled or filled, so later changes to it leave existing rows
 * alone. Colours and line attributes travel between row and preferences as a CurveStyle. The
 * functions that look up their rows through Rows do nothing for an invalid kind.
 */
#include "analysis/curve_rows.h"

#include <algorithm>
#include <new>

#include "analysis/analysis_kind.h"
#include "analysis/plot_group.h"
#include "core/format_text.h"
#include "core/number_text_trim.h"
#include "core/status_codes.h"

namespace {

constexpr std::array<int, kCurveStyleDefaults> kDefaultColours = {12, 9, 2, 13, 0, 12, 9, 2, 13, 0};

std::vector<CurveRow>* Rows(AnalysisState& state, int kind) {
  return IsAnalysisKind(kind) ? &state.kinds[static_cast<std::size_t>(kind)].curveRows : nullptr;
}

// The % operator keeps the sign of the dividend, so a negative index needs the added 10: 13 gives
// 3, and -3 gives 7.
std::size_t StyleIndex(int index) {
  const int n = index % kCurveStyleDefaults;
  return static_cast<std::size_t>(n < 0 ? n + kCurveStyleDefaults : n);
}

std::string TrimmedNumber(const char* format, double value) {
  std::string text = FormatText(format, value);
  TrimExponent(text);
  return text;
}

bool FillEmpty(std::string& text, const std::string& value) {
  if (!text.empty()) return false;
  text = value;
  return true;
}

}  // namespace

CurveRowPreferences::CurveRowPreferences() {
  for (std::size_t i = 0; i < kDefaultColours.size(); ++i) {
    CurveStyle style;
    style.lineColor = style.textColor = kDefaultColours[i];
    style.lineWidth = 1;
    analysisStyles[i] = performanceStyles[i] = style;
  }
}

CurveRowPreferences& CurveRowDefaults() {
  static CurveRowPreferences preferences;
  return preferences;
}

void InitCurveRow(CurveRow& row) { row = CurveRow(); }

int ResizeCurveRows(AnalysisState& state, int kind, int count) {
  std::vector<CurveRow>* rows = Rows(state, kind);
  if (!rows || count < 0) return status::kOk;
  try {
    rows->resize(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    return status::kInsufficientMemory;
  }
  return status::kOk;
}

void RemoveCurveRow(AnalysisState& state, int kind, int index) {
  std::vector<CurveRow>* rows = Rows(state, kind);
  if (!rows || index < 0 || index >= static_cast<int>(rows->size())) return;
  rows->erase(rows->begin() + index);
}

void FreeAllCurveRows(AnalysisState& state) {
  for (AnalysisKindState& kind : state.kinds) kind.curveRows.clear();
}

CurveStyle CurveRowStyle(const CurveRow& row) {
  CurveStyle style;
  style.textColor = row.textColour;
  style.lineColor = row.lineColour;
  style.lineWidth = row.lineWidth;
  style.linePattern = static_cast<std::uint8_t>(row.linePattern);
  style.rainbow = row.rainbow;
  return style;
}

void SetCurveRowStyle(CurveRow& row, const CurveStyle& style) {
  row.textColour = style.textColor;
  row.lineColour = style.lineColor;
  row.lineWidth = style.lineWidth;
  row.linePattern = style.linePattern;
  row.rainbow = style.rainbow;
}

void SetAnalysisCurveStyle(CurveStyle& style, int index) {
  style = CurveRowDefaults().analysisStyles[StyleIndex(index)];
  style.reserved = 0;
}

void SetDefaultCurveStyle(CurveStyle& style, int index) {
  style = CurveRowDefaults().performanceStyles[StyleIndex(index)];
  style.reserved = 0;
  // Unlike SetAnalysisCurveStyle, this drops the rainbow setting stored in the preference.
  style.rainbow = 0;
}

void ApplyDefaultCurveRowStyle(CurveRow& row, int index) {
  row.slope = CurveRowDefaults().slopeMethod;
  CurveStyle style;
  SetAnalysisCurveStyle(style, index);
  SetCurveRowStyle(row, style);
}

bool FillCurveRowFormats(CurveRow& row) {
  const CurveRowPreferences& p = CurveRowDefaults();
  bool changed = FillEmpty(row.valueFormatX, p.valueFormats[0]);
  // With |= each FillEmpty call still runs; a chain of || would stop at the first text it filled
  // and leave the later ones empty.
  changed |= FillEmpty(row.valueFormatY, p.valueFormats[1]);
  changed |= FillEmpty(row.scaleFormatX, p.slopeFormats[0]);
  changed |= FillEmpty(row.scaleFormatY, p.slopeFormats[1]);
  return changed;
}

int NextFreeAliasId(const AnalysisState& state, int kind) {
  if (!IsAnalysisKind(kind)) return 1;
  const std::vector<CurveRow>& rows = state.kinds[static_cast<std::size_t>(kind)].curveRows;
  // The loop ends after at most one more try than there are rows, since n rows can hold only n of
  // the ids. Ids 1, 2 and 4 in use give 3, so the id of a removed row can be handed out again.
  for (int id = 1;; ++id)
    if (std::none_of(rows.begin(), rows.end(), [id](const CurveRow& row) { return row.aliasId == id; })) return id;
}

void InitNewDocumentCurveRows(AnalysisState& state) {
  // The plot group of the second row, by kind: the first kind draws it together with the first row
  // in group 1, the next puts it in a group 2 of its own, and in the last the 0 character is no
  // digit, so the row is not plotted.
  constexpr std::array<char, kAnalysisKindCount> kSecondGroup = {'1', '2', 0};
  for (int kind = 0; kind < kAnalysisKindCount; ++kind) {
    std::vector<CurveRow>& rows = state.kinds[static_cast<std::size_t>(kind)].curveRows;
    // Rows the kind already had are replaced, not added to.
    rows.assign(3, CurveRow());
    rows[0].plotGroup = '1';
    rows[1].plotGroup = kSecondGroup[static_cast<std::size_t>(kind)];
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i].options = DefaultCurveRowOptions(kind);
      ApplyDefaultCurveRowStyle(rows[i], static_cast<int>(i));
    }
  }
}

int DefaultCurveRowOptions(int kind) { return kRowLinearY | (kind == kAcAnalysis ? 0 : kRowLinearX); }

int CurveRowPlotGroup(const CurveRow& row) {
  return row.plotGroup >= '1' && row.plotGroup <= '9' ? row.plotGroup - '0' : 0;
}

bool IsCurveRowUsed(const CurveRow& row) {
  return (row.options & kRowOutput) != 0 || CurveRowPlotGroup(row) != 0;
}

void SetCurveRowRangeFromPlotGroup(AnalysisState& state, int kind, const PlotGroup& group, int axis) {
  std::vector<CurveRow>* rows = Rows(state, kind);
  if (!rows || group.curveRow < 0 || group.curveRow >= static_cast<int>(rows->size()) || axis < 0 || axis > 1)
    return;
  CurveRow& row = (*rows)[static_cast<std::size_t>(group.curveRow)];
  const auto a = static_cast<std::size_t>(axis);
  // The maximum comes first and a zero minimum is left out: 0 to 5 gives "5", and -1 to 5 gives
  // "5,-1". Six significant digits are kept, so a range read back from the row can differ slightly
  // from the group's own.
  std::string range = TrimmedNumber("%.6g", group.AxisMax[a]);
  if (group.AxisMin[a] != 0.0) range += "," + TrimmedNumber("%.6g", group.AxisMin[a]);
  (axis == 0 ? row.xRange : row.yRange) = range;
  (axis == 0 ? row.rangeGridX : row.rangeGridY) = group.GridStep[a] != 0.0 ? TrimmedNumber("%g", group.GridStep[a]) : "";
}
