/*
 * Fills the numeric output file of an analysis, from the settings at its head to the value tables
 * of its runs. OpenNumericOutputFile comes first and CloseNumericOutputFile last; between them
 * WriteNumericOutput writes what precedes a run's rows, and WriteRunNumericOutputTables sends the
 * finished run to TableWriter. They share the one stream of NumericOutputStream. A failed page
 * header or table line clears AnalysisRun.NumericOutputRequested, which stops the rows that
 * follow. Column widths and number scales are kept in the view's plot groups, so they carry over
 * from the measuring pass to the writing pass.
 */
#include "analysis/numeric_output.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <vector>

#include "analysis/analysis_file_name.h"
#include "analysis/analysis_kind.h"
#include "analysis/analysis_view.h"
#include "analysis/dsp_transform.h"
#include "analysis/level_crossing.h"
#include "analysis/limit_fields.h"
#include "analysis/operating_point_tables.h"
#include "analysis/run_state.h"
#include "analysis/written_files.h"
#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/format_number.h"
#include "core/message_text.h"
#include "core/page_header_lines.h"
#include "core/program_folders.h"
#include "core/text_stream.h"
#include "engine/ac_analysis.h"
#include "engine/digital/digital_warnings.h"
#include "engine/digital/event_list.h"
#include "engine/number_lists.h"
#include "engine/run_helpers.h"
#include "engine/transient_run.h"
#include "netlist/model_circuit.h"
#include "netlist/model_limits.h"
#include "circuit/model_type.h"
#include "netlist/model_value_text.h"
#include "engine/model_warnings.h"

namespace {

// The text of this message serves as a Printf format that takes the model's name and then a
// number, so its conversions have to keep that order.
constexpr int kTemperatureWarning = 13690;
constexpr int kTemperatureAdvice = 13691;
constexpr int kValueFlags = kFormatSecondSuffixSet | kFormatFixedDecimals | kFormatNoScaling;
// Bits 12 and 13 of the option word hold the AC frequency step: 0x1000 >> 12 is 1, "Linear" in
// SummaryLines, and 0x2000 >> 12 is 2, "Log".
constexpr int kLinearFrequencyStep = 0x1000;
constexpr double kLogAxisFloor = 1e-50;  // what a log axis stores for a value <= 0
constexpr int kLogFrequencyStep = 0x2000;
constexpr int kMonteCarloDistributionMask = 0x3;

std::string MessageFormat(int code) {
  std::string text;
  GetMessageText(text, 1024, code);
  return text;
}

bool StreamOpen() { return NumericOutputStream().Mode() == TextStream::kWriting; }

// Model plot windows, the dynamic DC mode and the optimizer leave the numeric output alone; the
// tables, the run's head and its notes ask here first.
bool Suppressed(const AnalysisView& view) {
  return view.WindowType() == kModelPlotWindow || AnalysisRun.DynamicDcMode || view.optimizerRunning;
}

// An index outside the names gives an empty text instead of a read past the list. The result
// points at the caller's characters, here string literals, so it outlives the temporary list.
std::string_view Pick(std::initializer_list<std::string_view> names, int index) {
  return index >= 0 && index < static_cast<int>(names.size()) ? names.begin()[index] : std::string_view();
}

// ---------------------------------------------------------------- summary

struct SummaryLine {
  std::string_view label;
  // Printed directly before the value, so it has to bring its own trailing blank, as "Linear "
  // does.
  std::string prefix;
  std::string value;
};

std::string TemperaturePrefix(const AnalysisLimits& limits) { return limits.temperatureList ? "List " : "Linear "; }

std::string_view OnOff(int options, int bit) { return options & bit ? "On" : "Off"; }

// `options` is the analysis's option word as its run reads it (the AC
// frequency step comes from the first sweep's type).
std::vector<SummaryLine> SummaryLines(const AnalysisKindState& k, int kind, int options) {
  const AnalysisLimits& limits = k.limits;
  const auto fields = LimitFields(kind);
  // A limit without a text shows as empty, so a short list of texts is not read out of range.
  const auto text = [&](std::size_t i) { return i < limits.texts.size() ? limits.texts[i] : std::string(); };
  std::vector<SummaryLine> lines;
  if (kind == kDcAnalysis) {
    // The limits are stored in another order than the summary shows: texts 3 and 2 belong to
    // variable 1, texts 1 and 0 to variable 2. A label and its text have to use the same index.
    const std::array<std::size_t, 9> order = {3, 3, 2, 1, 1, 0, 5, 4, 6};
    lines.push_back({"Variable 1 Method", "", std::string(Pick({"Auto", "Linear", "Log", "List"}, (limits.sweep1Type >> 12) & 3))});
    lines.push_back({fields[order[1]].name, "", text(3)});
    lines.push_back({fields[order[2]].name, "", text(2)});
    lines.push_back({"Variable 2 Method", "", std::string(Pick({"None", "Linear", "Log", "List"}, (limits.sweep2Type >> 12) & 3))});
    lines.push_back({fields[order[4]].name, "", text(1)});
    lines.push_back({fields[order[5]].name, "", text(0)});
    lines.push_back({fields[5].name, TemperaturePrefix(limits), text(5)});
    lines.push_back({fields[4].name, "", text(4)});
    lines.push_back({fields[6].name, "", text(6)});
  } else {
    for (std::size_t i = 0; i < fields.size(); ++i)
      lines.push_back({fields[i].name, fields[i].name == "Temperature" ? TemperaturePrefix(limits) : "", text(i)});
  }
  // The choices are two-bit fields shifted down to an index. With options 0x2500, >> 8 gives 1,
  // "Save"; >> 10 gives 1, "Read", below; and >> 12 gives 2, the AC step "Log".
  lines.push_back({"Run Options", "", std::string(Pick({"Normal", "Save", "Retrieve"}, (options >> 8) & 3))});
  if (kind == kDcAnalysis) return lines;
  lines.push_back({"State Variables", "", std::string(Pick({"Zero", "Read", "Leave", "Auto"}, (options >> 10) & 3))});
  if (kind == kAcAnalysis)
    lines.push_back({"Frequency Step", "", std::string(Pick({"Auto", "Linear", "Log", "List"}, (options >> 12) & 3))});
  lines.push_back({"Operating Point", "", std::string(OnOff(options, kOptionOperatingPoint))});
  if (kind == kTransientAnalysis)
    lines.push_back({"Operating Point Only", "", std::string(OnOff(options, kOptionOperatingPointOnly))});
  return lines;
}

void WriteMonteCarloSummary(TextStream& out, const AnalysisKindState& k) {
  if (!(k.monteCarlo & kMonteCarloOn)) return;
  out.Printf("\nMonte Carlo Options\n");
  out.Printf("Distribution to Use: %s\n", Pick({"", "Gauss", "Uniform", "Worst Case"}, k.monteCarlo & kMonteCarloDistributionMask));
  out.Printf("Number of Runs       %s\n", k.monteCarloRuns);
  if (!k.monteCarloPerformance.empty()) out.Printf("Report When          %s\n", k.monteCarloPerformance);
}

void WriteSteppingSummary(TextStream& out, const AnalysisKindState& k) {
  bool first = true;
  for (const StepSlot& slot : k.stepSlots) {
    if (!(slot.flags & kStepEnabled)) continue;
    // The heading waits for the first enabled slot, so an analysis without stepping gets no
    // section.
    if (first) {
      out.Printf("\nStepping Options\n");
      out.Printf("Stepping is %s\n\n", k.simultaneous ? "Simultaneous" : "Nested");
      first = false;
    }
    out.Printf("Step What  %s %s\n", slot.name, slot.param);
    out.Printf("From       %s\n", slot.from);
    if (!(slot.flags & kStepList)) {
      out.Printf("To         %s\n", slot.to);
      out.Printf("Step Value %s\n", slot.value);
    }
    // A slot with neither the linear nor the log flag counts as a list.
    out.Printf("Method     %s\n\n", slot.flags & kStepLinear ? "Linear" : slot.flags & kStepLog ? "Log" : "List");
  }
}

void WriteAnalysisSummary(TextStream& out, const AnalysisKindState& k, int kind, int options) {
  const std::vector<SummaryLine> lines = SummaryLines(k, kind, options);
  // Sets the least width of the label column: 20 characters for transient, 15 for AC and 17 for
  // DC. A longer label widens it, so that the values line up.
  const std::string_view widest = kind == kTransientAnalysis ? "Operating Point Only"
                                  : kind == kAcAnalysis      ? "State Variables"
                                                             : "Variable 1 Method";
  int width = static_cast<int>(widest.size());
  for (const SummaryLine& line : lines) width = std::max(width, static_cast<int>(line.label.size()));
  for (const SummaryLine& line : lines) out.Printf("%-*s %s%s\n", width, line.label, line.prefix, line.value);
  WriteMonteCarloSummary(out, k);
  WriteSteppingSummary(out, k);
}

// ---------------------------------------------------------------- warnings

std::string ModelName(const ModelCircuit* models, int statement) {
  // A warning without a circuit or with an index outside its list is still written, with an empty
  // model name.
  if (!models || statement < 0 || statement >= static_cast<int>(models->modelStatements.size())) return {};
  return models->modelStatements[static_cast<std::size_t>(statement)].name;
}

// The pointer leads into modelStatements and holds only as long as that list is not changed.
const ModelStatement* Statement(const ModelCircuit* models, int statement) {
  if (!models || statement < 0 || statement >= static_cast<int>(models->modelStatements.size())) return nullptr;
  return &models->modelStatements[static_cast<std::size_t>(statement)];
}

void WriteLimitWarning(TextStream& out, const ModelWarning& w, const ModelCircuit* models) {
  const bool above = w.kind == model_warning::kAboveMaximum;
  const ModelStatement* statement = Statement(models, w.statement);
  const int type = statement ? statement->actualType : 0;
  out.Printf("Warning parameter %s=%s is to %s(%s=%s) in model %s.", w.text, FormatModelValue(w.value),
             above ? "big" : "small", above ? "max" : "min", GetModelLimitText(type, w.paramIndex, above),
             ModelName(models, w.statement));
  // Both branches end the line that the call above left open.
  if (statement && !statement->source.fileName.empty())
    out.Printf(" From File %s\n", statement->source.fileName);
  else
    out.Printf("\n");
}

void WriteModelWarnings(TextStream& out, const ModelCircuit* models) {
  const ModelWarningList& warnings = ModelWarnings();
  if (warnings.empty()) return;
  out.Printf("\n");
  for (const ModelWarning& w : warnings) {
    switch (w.kind) {
      case model_warning::kUnknownParameter:
        out.Printf("Warning unknown parameter %s in model %s.\n", w.text, ModelName(models, w.statement));
        break;
      case model_warning::kDuplicatedParameter:
        out.Printf("Warning duplicated parameter %s in model %s.\n", w.text, ModelName(models, w.statement));
        break;
      case model_warning::kUnknownOption: out.Printf("Warning unknown .options parameter %s.\n", w.text); break;
      case model_warning::kBelowMinimum:
      case model_warning::kAboveMaximum: WriteLimitWarning(out, w, models); break;
      // Other kinds are passed over, among them the negative junction potentials, which
      // WriteNumericOutputTrailer reports.
      default: break;
    }
  }
  out.Printf("\n");
}


// ---------------------------------------------------------------- tables

struct TableRange {
  // With geometric set, step is the factor from one row to the next; otherwise it is the
  // difference.
  double start = 0, end = 0, step = 0;
  bool geometric = false;
};

// The first DC sweep variable's "Final[,Initial[,Step]]", or the lowest and
// highest value of its list; false when the range text does not read.
bool DcFirstVariableRange(AnalysisView& view, TableRange& r) {
  // Without a range text the caller's values stay as they are, and that still counts as read.
  if (view.KindState().limits.texts.size() <= 2) return true;
  const std::string range = view.LimitText(2);
  if (view.KindState().limits.sweep1Type != kSweepList) {
    double step = 0;
    // The final value stands first, so "5,0,0.1" gives end 5 and start 0. The step is read and
    // dropped, as RowRange derives the spacing from the row count.
    return ParseLimitNumbers(range, &r.end, &r.start, &step) == 0;
  }
  int st = 0;
  const std::vector<double> list = ParseNumberList(range, st);
  if (st || list.empty()) return false;
  // The list need not be sorted: 3, 1 and 2 give a table from 1 to 3.
  const auto [low, high] = std::minmax_element(list.begin(), list.end());
  r.start = *low;
  r.end = *high;
  return true;
}

// The X range of the run's rows; false when the run gives no table.
bool RowRange(AnalysisView& view, int rowCount, TableRange& r) {
  const PlotGroup& first = view.plotGroups.front();
  switch (view.analysisKind) {
    case kTransientAnalysis:
      r.start = TransientRun.Tmin;
      r.end = TransientRun.Tmax;
      break;
    case kAcAnalysis:
      r.start = AcRun.Fmin;
      r.end = AcRun.Fmax;
      if (!view.acRun.list.empty()) {
        const auto [low, high] = std::minmax_element(view.acRun.list.begin(), view.acRun.list.end());
        r.start = *low;
        r.end = *high;
      }
      break;
    default:
      if (!DcFirstVariableRange(view, r)) return false;
  }
  const int run = view.RunCount() - 1;
  const int firstPoint = std::max(first.FirstPointOfRun(run), 0);
  // A logarithmic sweep takes its factor from the first two stored frequencies: 10 and 20 give 2,
  // so the rows stand at 1, 2, 4 times the start. A first frequency of 0 or below has no such
  // factor and gives no table.
  if (view.analysisKind == kAcAnalysis && (view.OptionWord() & 0x3000) == kLogFrequencyStep) {
    const double x0 = view.GetDataValue(first.Column[0], firstPoint);
    const double x1 = view.GetDataValue(first.Column[0], firstPoint + 1);
    if (x0 <= 0) return false;
    r.geometric = true;
    r.step = x1 / x0;
  } else {
    // The rows include both ends, hence one interval fewer than rows: 0 to 1 ms in 51 rows is a
    // step of 20 us. A single row has no interval and would divide by zero.
    r.step = rowCount > 1 ? (r.end - r.start) / (rowCount - 1) : 0.0;
  }
  return true;
}

// Keeps a heading in one piece when the columns are separated by blanks: "V(1) - V(2)" becomes
// "V(1)-V(2)".
std::string WithoutBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

std::string ScaleText(const NumberFormat& format) {
  if (!format.commonSuffix) return {};
  // M is spelled out as MEG because SPICE notation reads M as milli.
  return format.commonSuffix == 'M' ? "MEG" : std::string(1, format.commonSuffix);
}

// A column whose format has no scale of its own takes one from its largest
// value in the run, so that small values keep their digits ("500.000" with
// "(u)" rather than "0.001").
void ChooseColumnScales(AnalysisView& view, PlotGroup& g) {
  const int run = view.RunCount() - 1;
  for (int c = 0; c < 2; ++c) {
    NumberFormat& format = g.formats[static_cast<std::size_t>(c)];
    if (!g.printColumn[static_cast<std::size_t>(c)] || format.commonSuffix || g.Digital) continue;
    // Magnitudes are compared, so a negative peak counts too: -3e-4 outweighs 1e-4.
    double largest = 0;
    for (int p = std::max(g.FirstPointOfRun(run), 0); p <= g.LastPointOfRun(run); ++p)
      largest = std::max(largest, std::fabs(view.GetDataValue(g.Column[static_cast<std::size_t>(c)], p)));
    format.SetCommonScale(largest);
  }
}

// A DSP group holds transformed data: its X is the transform's frequency
// after a transient run or its time after an AC run.
bool IsDspPlotGroup(const AnalysisView& view, const PlotGroup& g) {
  if (!IsDspGroup(g)) return false;
  return (view.analysisKind == kTransientAnalysis && g.AxisVariable[0] == 'F') ||
         (view.analysisKind == kAcAnalysis && g.AxisVariable[0] == 'T');
}

// Writes one table in two passes by two objects: the first, with measuring set, widens the groups'
// columnWidth to fit the cells, and the second pads the cells to those widths. Both take the same
// path through Row, Line and Cell, so the measured text is the written text. The widths are not
// reset between runs, so a later table is at least as wide as an earlier one until
// OpenNumericOutputFile zeroes them.
class TableWriter {
 public:
  // Holds pointers into the view's plot groups, so that list must not grow or shrink while the
  // writer lives.
  TableWriter(AnalysisView& view, std::vector<PlotGroup*> groups, bool measuring)
      : view_(view), groups_(std::move(groups)), measuring_(measuring), out_(NumericOutputStream()),
        separator_(static_cast<char>(view.Document().window.numOutDelimiter)) {}

  // Rows at X values interpolated along the run.
  void Write(int rowCount, const TableRange& range) {
    HeaderLines();
    const int run = view_.RunCount() - 1;
    // The measuring pass has moved the cursors along the run, so they return to its first point
    // before the rows are read again.
    for (PlotGroup* g : groups_) g->searchCursor = std::max(g->FirstPointOfRun(run), 0);
    double x = range.start;
    for (int row = 0; row < rowCount && (measuring_ || AnalysisRun.NumericOutputRequested); ++row) {
      Row(x, row, range.geometric);
      // Linear rows are counted from the start, so that no rounding drift
      // moves a row off the time of an event that lies on it.
      x = range.geometric ? x * range.step : range.start + (row + 1) * range.step;
    }
  }

  // Rows of the stored points from the run's first one on (DSP groups), as
  // many as the run holds at most.
  void WriteStored(int rowCount) {
    stored_ = true;
    const int run = view_.RunCount() - 1;
    const PlotGroup& first = *groups_.front();
    // A run from point 100 to point 149 holds 50 points, so a request for 51 rows is cut to 50.
    rowCount = std::min(rowCount, first.LastPointOfRun(run) - std::max(first.FirstPointOfRun(run), 0) + 1);
    // An empty range is enough, since with stored_ set Value goes by the row number and ignores X.
    Write(rowCount, TableRange());
  }

 private:
  // One cell "%c%*s": a blank before the line's first cell, the separator
  // before the others. Measuring only widens the column.
  void Cell(PlotGroup& g, int column, const std::string& text, int extra) {
    int& width = g.columnWidth[static_cast<std::size_t>(column)];
    if (measuring_) {
      // A value of seven characters with an extra of 1 makes the column eight wide, which leaves a
      // blank before the longest value. Headings come with an extra of 0.
      width = std::max(width, static_cast<int>(text.size()) + extra);
      return;
    }
    out_.Printf("%c%*s", first_ ? ' ' : separator_, width, text);
    first_ = false;
  }

  template <class CellText>
  void Line(CellText cellText, int extra) {
    first_ = true;
    if (!measuring_) out_.Printf(" ");
    for (PlotGroup* g : groups_)
      for (int c = 0; c < 2; ++c)
        if (g->printColumn[static_cast<std::size_t>(c)]) Cell(*g, c, cellText(*g, c), extra);
    // A non-zero status from the line break ends the loop in Write and makes later calls of
    // WriteNumericOutputTables return at once.
    if (!measuring_ && out_.Printf("\n")) AnalysisRun.NumericOutputRequested = 0;
  }

  // Writes the column texts and below them the scales, such as "(u)". A column without a scale
  // still gets an empty cell, which keeps the following columns in place.
  void HeaderLines() {
    Line([](PlotGroup& g, int c) { return WithoutBlanks(c == 0 ? g.xText : g.yText); }, 0);
    Line(
        [](PlotGroup& g, int c) {
          const std::string scale = ScaleText(g.formats[static_cast<std::size_t>(c)]);
          return scale.empty() ? std::string() : WithoutBlanks("(" + scale + ")");
        },
        0);
  }

  double Value(PlotGroup& g, int column, double x, int row, bool logX) {
    const int run = view_.RunCount() - 1;
    const int first = std::max(g.FirstPointOfRun(run), 0);
    const int last = g.LastPointOfRun(run);
    if (stored_) return view_.GetDataValue(g.Column[static_cast<std::size_t>(column)], first + row);
    if (g.Digital && column == 0) return x;
    // A logarithmic X axis keeps an X of 0 (an AC sweep from DC) as its
    // floor, so a row at 0 reads the point stored there.
    const bool atLogZero = x <= 0 && !g.LinearAxis[0];
    // The X cell shows the row's own X, not the tiny floor that the search below uses.
    if (atLogZero && column == 0) return x;
    double y = 0;
    // Going on from the last hit saves a pass over the whole run for each row; groups with
    // restartSearch begin at the run's first point instead.
    const int start = g.restartSearch ? first : g.searchCursor;
    // A digital change on the row's time, up to half a tick of the event
    // time base, has happened at the row.
    const double reach = g.Digital && view_.analysisKind == kTransientAnalysis ? x + 0.5 * TickSeconds()
                         : atLogZero                                         ? kLogAxisFloor
                                                                             : x;
    const int found = FindLevelCrossing(view_, y, reach, g.Digital != 0, g.Column[0],
                                        g.Column[static_cast<std::size_t>(column)], last, start, logX ? kLevelLogX : 0);
    // One point back from the hit, but not before the run: the row's other column or a close next
    // row may need the same interval again.
    g.searchCursor = std::max(found - 1, first);
    return y;
  }

  void Row(double x, int row, bool logX) {
    Line(
        [&](PlotGroup& g, int c) {
          // The placeholder fills the cell, so the other groups' values stay under their headings.
          if (row < g.leadingEmptyRows) return std::string("N/A");
          const NumberFormat& format = g.formats[static_cast<std::size_t>(c)];
          const double value = Value(g, c, x, row, logX);
          // A digital curve shows its state letter or its bus digits.
          if (g.Digital && c == 1) return FormatDigitalValue(g.yExpression, static_cast<long long>(value), g.busWidth);
          std::string text;
          // The multiplier brings the value to the scale in the heading: 0.0005 under "(u)" is
          // written as 500.
          FormatNumberKeepingDigits(text, value * format.commonMultiplier, format.digits, format.style, kValueFlags);
          return text;
        },
        1);
  }

  AnalysisView& view_;
  std::vector<PlotGroup*> groups_;
  bool measuring_;
  TextStream& out_;
  char separator_;
  bool first_ = true;
  bool stored_ = false;
};

}  // namespace

int WriteAnalysisPageHeader(AnalysisView& view, TextStream& out) {
  // A copy, so that the window's own texts keep their macros for the next analysis.
  std::array<std::string, 3> texts = view.Document().window.numOutHeaders;
  const bool monteCarlo = (view.KindState().monteCarlo & kMonteCarloOn) != 0;
  for (std::string& text : texts) {
    ReplaceInText(text, "$analysis", AnalysisTitle(view.analysisKind, monteCarlo));
    if (view.expandGlobalMacros) view.expandGlobalMacros(text, view.circuitName);
  }
  return WritePageHeaderLines(out, texts);
}

TextStream& NumericOutputStream() {
  // Created at the first call and shared by later ones, so the mode and error one function leaves
  // are what the next one sees.
  static TextStream stream;
  return stream;
}

namespace {

// The digital warnings and model warnings of a run go into its numeric output
// while that is open.
class NumericOutputWarnings : public DigitalWarningOutput {
 public:
  void Write(std::string_view text) override {
    // Passing the text through "%s" keeps a percent sign in a warning from being taken for a
    // conversion.
    if (StreamOpen()) NumericOutputStream().Printf("%s", std::string(text).c_str());
  }
};

}  // namespace

std::string NumericOutputFileName(std::string_view circuitPath, int kind) {
  return AnalysisFileName(circuitPath, kind, "NO");
}

int OpenNumericOutputFile(AnalysisView& view, std::string_view path) {
  // Static because its address is handed out below and has to stay valid after this function
  // returns.
  static NumericOutputWarnings warnings;
  SetDigitalWarningOutput(&warnings);
  // Finishes an output that is still open before the stream turns to the new path.
  CloseNumericOutputFile();
  for (PlotGroup& group : view.plotGroups) group.columnWidth = {0, 0};
  TextStream& stream = NumericOutputStream();
  if (const int st = stream.OpenReplace(path)) {
    stream.Close();
    return st;
  }
  NoteWrittenFile(path);
  return 0;
}

int CloseNumericOutputFile() {
  TextStream& stream = NumericOutputStream();
  // Position 0 without an error means that nothing was written, so the new version is dropped.
  // After an error the stream goes through Close, whose status reaches the caller.
  if (stream.IsWriting() && stream.Error() == 0 && stream.Tell() == 0) {
    stream.Abandon();
    return 0;
  }
  return stream.Close();
}

void WriteNumericOutput(AnalysisView& view, bool withOperatingPoint, const ModelCircuit* models) {
  if (Suppressed(view) || !StreamOpen() || !IsAnalysisKind(view.analysisKind)) return;
  const AnalysisKindState& k = view.KindState();
  // One of four reasons is enough to write: requested curves, an operating point, pending model
  // warnings or a Monte Carlo report condition.
  if (!AnalysisRun.NumericOutputRequested && !withOperatingPoint && ModelWarnings().empty() &&
      k.monteCarloPerformance.empty())
    return;
  TextStream& out = NumericOutputStream();
  // The head belongs to the start of the analysis, a count of 0 or 1; later runs add their legend
  // and tables below it.
  if (view.RunCount() <= 1) {
    if (WriteAnalysisPageHeader(view, out)) {
      AnalysisRun.NumericOutputRequested = 0;
      return;
    }
    WriteAnalysisSummary(out, k, view.analysisKind, view.OptionWord());
    WriteModelWarnings(out, models);
  }
  if (view.RunCount() >= 1) {
    out.Printf("\n");
    out.PrintfCentered("%s", view.BuildRunLegendText(0, true));
    out.Printf("\n");
  }
  if (withOperatingPoint) WriteOperatingPointTables(view);
}

void WriteNumericOutputTables(AnalysisView& view, int rowCount) {
  if (Suppressed(view) || !StreamOpen() || !AnalysisRun.NumericOutputRequested || view.plotGroups.empty()) return;
  const int run = view.RunCount() - 1;
  // A run that stored nothing gives no table; a run of one point (an AC
  // analysis at a single frequency) a table of one row.
  const PlotGroup& first = view.plotGroups.front();
  if (first.LastPointOfRun(run) < std::max(first.FirstPointOfRun(run), 0)) return;
  // DSP groups have another kind of X than the run, so they get a table of their own from stored
  // points, while the others share rows interpolated over the run's range. Groups without points
  // or printed columns go into neither.
  std::vector<PlotGroup*> ordinary, dsp;
  for (PlotGroup& g : view.plotGroups)
    if (g.LastPoint >= 0 && (g.printColumn[0] || g.printColumn[1]))
      (IsDspPlotGroup(view, g) ? dsp : ordinary).push_back(&g);
  TableRange range;
  if (NumericOutputStream().Error()) return;
  // Without a usable range the ordinary table is dropped; the DSP table needs none and is still
  // written.
  if (!ordinary.empty() && !RowRange(view, rowCount, range)) ordinary.clear();
  // Scales come before measuring because they change the length of the numbers and add the second
  // heading.
  for (PlotGroup* g : ordinary) ChooseColumnScales(view, *g);
  for (PlotGroup* g : dsp) ChooseColumnScales(view, *g);
  // Measuring both tables before writing either.
  for (const bool measuring : {true, false}) {
    if (!ordinary.empty()) TableWriter(view, ordinary, measuring).Write(rowCount, range);
    if (!dsp.empty()) TableWriter(view, dsp, measuring).WriteStored(rowCount);
  }
}

void WriteRunNumericOutputTables(AnalysisView& view) {
  const int kind = view.analysisKind;
  if (kind == kTransientAnalysis && (view.KindState().limits.options & kOptionOperatingPointOnly)) return;
  int rows = LimitPointCount(view.LimitText(LimitPointCountIndex(kind)));
  // A linear or logarithmic AC sweep computes just its points: fewer than
  // the limits' fewest rows (one frequency, or two) give as many rows, not
  // the same frequencies again.
  const int step = view.OptionWord() & 0x3000;
  // An automatic step (0) and a list (0x3000) keep the full count from the limits.
  if (kind == kAcAnalysis && (step == kLinearFrequencyStep || step == kLogFrequencyStep) && !view.plotGroups.empty()) {
    const PlotGroup& first = view.plotGroups.front();
    const int run = view.RunCount() - 1;
    rows = std::min(rows, first.LastPointOfRun(run) - std::max(first.FirstPointOfRun(run), 0) + 1);
  }
  WriteNumericOutputTables(view, rows);
}

void WriteNumericOutputNote(AnalysisView& view, std::string_view note) {
  if (Suppressed(view) || !StreamOpen()) return;
  const bool operatingPoint = (view.OptionWord() & (kOptionOperatingPoint | kOptionOperatingPointOnly)) != 0;
  if (!AnalysisRun.NumericOutputRequested && !operatingPoint) return;
  NumericOutputStream().Printf("\n%s\n", note);
}

void WriteNumericOutputTrailer(TextStream& stream, const ModelCircuit* models) {
  const ModelWarningList& warnings = ModelWarnings();
  if (warnings.empty()) return;
  stream.Printf("\n");
  bool any = false;
  for (const ModelWarning& w : warnings) {
    if (w.kind != model_warning::kNegativeJunctionPotential) continue;
    stream.Printf(MessageFormat(kTemperatureWarning), ModelName(models, w.statement), w.value);
    any = true;
  }
  // The advice follows once after the last such warning, and not when the list holds just other
  // kinds.
  if (any) stream.Printf(MessageFormat(kTemperatureAdvice));
}

void RemoveEmptyNumericOutputFile(std::string_view path) {
  // The error_code overloads keep a file system error from throwing. A failing file_size returns
  // the largest value of its type, not 0, so a file whose size cannot be read is left in place.
  std::error_code ignored;
  const std::filesystem::path file{std::string(path)};
  if (std::filesystem::exists(file, ignored) && std::filesystem::file_size(file, ignored) == 0)
    std::filesystem::remove(file, ignored);
}
