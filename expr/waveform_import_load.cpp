// Loading import records: the section of a numeric output file that belongs
// to the run at hand, its column header, units and data lines.

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "core/char_classes.h"
#include "core/format_text.h"
#include "core/parse_number.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_stream.h"
#include "expr/waveform_import.h"

namespace {

constexpr int kBeingWritten = 12001;  // "%ECan't read from import file while it is being written to."
constexpr int kCannotOpen = 12008;    // "%ECan't open import input file '%s'."
constexpr int kBadData = 12009;       // "%ECouldn't find import waveform '%s' vs. '%s' or bad data in file '%s'."
constexpr int kNoSection = 12010;     // "%ECouldn't find %s in import waveform '%s'\nin file '%s'."
// The low three bits are clear, so a state index from 0 to 6 can be or-ed in without disturbing
// the rest.
constexpr int kFullStrength = 0x1f8;
// A letter's position here is its state number. The letters are upper case because the reader
// raises each line to upper case before parsing it.
constexpr std::string_view kDigitalStates = "0RF1XZ?";

bool IsFieldSpace(char c) { return c == ' ' || c == '\t'; }

// The fields of a line: runs of characters separated by blanks and tabs.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsFieldSpace(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !IsFieldSpace(line[at])) ++at;
    // Only non-empty runs are stored, so front() on a field is valid. The views point into the
    // line passed in and last no longer than its storage.
    if (at > start) fields.push_back(line.substr(start, at - start));
  }
  return fields;
}

std::size_t SkipFieldSpaces(std::string_view text, std::size_t at) {
  while (at < text.size() && IsFieldSpace(text[at])) ++at;
  return at;
}

// The text after a name, blanks and "=", when the name stands so in the line.
std::optional<std::string_view> ValueAfter(std::string_view line, std::string_view name, std::size_t from = 0) {
  for (std::size_t at = line.find(name, from); at != std::string_view::npos; at = line.find(name, at + 1)) {
    std::size_t p = SkipFieldSpaces(line, at + name.size());
    // A longer word that merely contains the name has no "=" here, so the search goes on to the
    // next occurrence: in "TEMPERATURE = 27" the name "TEMP" is followed by "E" and gives nothing.
    if (p >= line.size() || line[p] != '=') continue;
    return line.substr(SkipFieldSpaces(line, p + 1));
  }
  return std::nullopt;
}

// The temperature of a line that starts a section ("TEMPERATURE = 27" or
// "TEMP=27"), or none.
std::optional<double> SectionTemperature(std::string_view line) {
  for (const std::string_view name : {"TEMPERATURE", "TEMP"}) {
    const std::optional<std::string_view> value = ValueAfter(line, name);
    if (!value) continue;
    const std::vector<std::string_view> fields = SplitFields(*value);
    if (!fields.empty()) return ParseNumber(fields.front());
  }
  return std::nullopt;
}

// "NAME", blanks or "=", then the value, then a blank or the end, with a
// blank before the name.
bool NamesValue(std::string_view line, std::string_view name, std::string_view value) {
  const std::string pattern = " " + std::string(name);
  std::size_t from = 0;
  while (const std::optional<std::size_t> found = FindTextNoCase(line.substr(from), pattern)) {
    const std::size_t afterName = from + *found + pattern.size();
    std::size_t p = afterName;
    while (p < line.size() && (line[p] == ' ' || line[p] == '=')) ++p;
    const std::size_t end = p + value.size();
    // Requiring a separator after the name rejects longer names, and requiring a blank or the end
    // after the value rejects longer values: with the value "1", " CASE=1" matches but " CASE=12"
    // and " CASES 1" do not. A failed place moves the search on by one character.
    if (p > afterName && end <= line.size() && EqualsNoCase(line.substr(p, value.size()), value) &&
        (end == line.size() || line[end] == ' '))
      return true;
    from += *found + 1;
  }
  return false;
}

// The accepted headings of the X column, in order of preference. The list is never empty, and
// callers rely on its front() for error messages and for the user waveform reader. The swept name
// is raised to upper case to match the lines.
std::vector<std::string> XColumnNames(const ImportView& view) {
  switch (view.AnalysisKind()) {
    case 0:
      return {"TIME", "T"};
    case 1:
      return {"FREQUENCY", "FREQ", "F"};
    default:
      return {CopyUpperCase(view.SweptVariableName())};
  }
}

// The comparison is exact, so both sides must already be upper case. With duplicate headings the
// leftmost column wins.
int FieldIndex(const std::vector<std::string_view>& fields, std::string_view name) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i] == name) return static_cast<int>(i);
  return -1;
}

bool BeginsNumber(std::string_view line) {
  const std::size_t at = SkipFieldSpaces(line, 0);
  if (at >= line.size()) return false;
  char c = line[at];
  if ((c == '+' || c == '-') && at + 1 < line.size()) c = line[at + 1];
  return HasCharClass(c, CC_DIGIT) || c == '.';
}

// A unit scales as a number suffix would: "(US)" micro, "(MS)" milli, "(MEGHZ)" mega.
double UnitScale(std::string_view field) {
  std::string unit(field);
  RemoveChar(unit, '(');
  RemoveChar(unit, ')');
  const double scale = ParseNumber("1" + unit);
  // A text that gives no positive finite factor must not wipe out or corrupt the column, so it
  // counts as a scale of 1.
  return scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

// What the reader of one import file keeps between lines.
class ImportFileReader {
 public:
  ImportFileReader(const ImportView& view, ImportRecord& record, bool digital, double temperature)
      : view_(view), record_(record), digital_(digital), temperature_(temperature) {}

  // 0, kBadData when the matching section has no header or data, kNoSection
  // when no section matches.
  int Read(TextStream& stream, const std::vector<std::string>& xNames) {
    std::string line;
    while (stream.ReadLine(line, INT_MAX) == 0) {
      line = CopyUpperCase(line);
      if (!TakeLine(line, xNames)) break;
    }
    // matched_ stays set even if a later section line sends the search back to kSeeking. A section
    // that fits but lacks the wanted columns is therefore reported as bad data, not as a missing
    // section.
    if (!matched_) return kNoSection;
    return record_.PointCount() == 0 ? kBadData : 0;
  }

 private:
  // kSeeking skips lines until a section line fits the run, kHeader looks for the line that names
  // both columns, and kData takes units and numbers. Section lines are recognised only in the
  // first two states, so once the columns are found no other section is read.
  enum class State { kSeeking, kHeader, kData };

  // False once the data have ended.
  bool TakeLine(std::string_view line, const std::vector<std::string>& xNames) {
    if (state_ != State::kData) {
      if (const std::optional<double> temperature = SectionTemperature(line)) {
        // The temperatures are compared exactly, without a tolerance, and the line must also fit
        // the step or case values of the run.
        const bool matches = *temperature == temperature_ && MatchImportCase(view_, line);
        matched_ = matched_ || matches;
        state_ = matches ? State::kHeader : State::kSeeking;
        return true;
      }
      if (state_ == State::kHeader) FindColumns(line, xNames);
      return true;
    }
    // Units are accepted only before the first data line, because the scales are applied while
    // points are stored and would not reach earlier ones.
    if (!dataBegun_ && SkipFieldSpaces(line, 0) < line.size() && line[SkipFieldSpaces(line, 0)] == '(') {
      TakeUnits(line);
      return true;
    }
    // Before the first data line, text such as a rule or a blank line is skipped; after it, the
    // first line that does not begin with a number ends the reading.
    if (!BeginsNumber(line)) return !dataBegun_;
    return TakeData(line);
  }

  void FindColumns(std::string_view line, const std::vector<std::string>& xNames) {
    const std::vector<std::string_view> fields = SplitFields(line);
    const int yColumn = FieldIndex(fields, CopyUpperCase(record_.name));
    if (yColumn < 0) return;
    // The names are tried in order of preference, not by position: with both "T" and "TIME" in a
    // transient header, "TIME" supplies X. The Y name must stand in the same line, otherwise the
    // next line is tried.
    for (const std::string& name : xNames) {
      const int xColumn = FieldIndex(fields, name);
      if (xColumn < 0) continue;
      xColumn_ = xColumn;
      yColumn_ = yColumn;
      state_ = State::kData;
      return;
    }
  }

  void TakeUnits(std::string_view line) {
    const std::vector<std::string_view> fields = SplitFields(line);
    // Units are matched to columns by position: with X in column 0 and Y in column 1, "(US) (MV)"
    // gives scales of 1e-6 and 1e-3. A missing field leaves the scale as it was.
    if (xColumn_ < static_cast<int>(fields.size())) record_.xScale = UnitScale(fields[xColumn_]);
    if (yColumn_ < static_cast<int>(fields.size())) record_.yScale = UnitScale(fields[yColumn_]);
  }

  bool TakeData(std::string_view line) {
    const std::vector<std::string_view> fields = SplitFields(line);
    // A line too short to hold both columns ends the reading, and the points taken so far are
    // kept.
    if (xColumn_ >= static_cast<int>(fields.size()) || yColumn_ >= static_cast<int>(fields.size())) return false;
    dataBegun_ = true;
    ImportPoint point{ParseNumber(fields[xColumn_]) * record_.xScale, 0, 0};
    if (digital_) {
      const std::size_t state = kDigitalStates.find(fields[yColumn_].front());
      // The first letter of the field selects the state: "1" is at position 3, giving 0x1f8 | 3 =
      // 0x1fb. An unknown letter counts as position 0. The Y scale is not applied to states.
      point.re = static_cast<double>((state == std::string_view::npos ? 0 : state) | kFullStrength);
    } else {
      point.re = ParseNumber(fields[yColumn_]) * record_.yScale;
    }
    std::vector<ImportPoint>& points = *record_.points;
    // One backward step is enough to clear the flag for good; evaluation then stops clamping at
    // the ends and searches for an enclosing segment instead. Equal X values leave it set.
    if (!points.empty() && point.x < points.back().x) record_.increasing = false;
    // A digital curve has one state per X, so the later line replaces the earlier. An analog curve
    // keeps both points, which preserves a vertical step.
    if (digital_ && !points.empty() && point.x == points.back().x) {
      points.back() = point;
    } else {
      points.push_back(point);
    }
    return true;
  }

  const ImportView& view_;
  ImportRecord& record_;
  bool digital_;
  double temperature_;
  State state_ = State::kSeeking;
  bool matched_ = false;
  bool dataBegun_ = false;
  int xColumn_ = 0;
  int yColumn_ = 0;
};

// An earlier record of the same waveform lends its points.
bool ShareEarlierPoints(ImportView& view, int group, int axis, ImportRecord& record) {
  for (int g = 0; g <= group; ++g) {
    for (int a = kXAxis; a <= kYAxis; ++a) {
      // Groups before the record's own are searched on both axes, but within its own group only
      // the same axis is.
      if (g == group && a != axis) continue;
      for (const ImportRecord& earlier : view.Imports(g, a).records) {
        // Reaching the record itself ends the search, since what follows has not been loaded yet
        // in the order LoadCurveImports uses.
        if (&earlier == &record) return false;
        if (!earlier.points || earlier.kind != record.kind || !EqualsNoCase(earlier.path, record.path) ||
            !EqualsNoCase(earlier.name, record.name))
          continue;
        record.points = earlier.points;
        // The scales and the X order travel with the points, because the file is not read again
        // for this record. The kinds had to agree since the X and Y columns of one label are
        // different data.
        record.shared = true;
        record.xScale = earlier.xScale;
        record.yScale = earlier.yScale;
        record.increasing = earlier.increasing;
        return true;
      }
    }
  }
  return false;
}

int ScheduleDigitalPoints(ImportView& view, const ImportRecord& record) {
  for (const ImportPoint& point : *record.points) {
    // Rounding up keeps an event from falling before its point: with a start time of 0 and a
    // resolution of 1e-12, a point at 2.5e-12 lands on tick 3. The range is tested while the tick
    // is still a double, so the cast cannot overflow.
    const double tick = std::ceil((point.x - view.StartTime()) / view.TimeResolution());
    if (tick < 0 || tick > static_cast<double>(view.LastTick())) continue;
    if (const int status = view.ScheduleEvent(static_cast<long long>(tick), static_cast<int>(point.re)); status)
      return status;
  }
  return 0;
}

// Reports the specific code but returns the general one, which tells callers that the user has
// already seen the message.
int ReportLoadError(ImportView& view, int group, int code, std::vector<std::string> arguments) {
  view.ReportRunError(group, code, arguments);
  return status::kAlreadyReported;
}

int LoadImportFile(ImportView& view, int group, ImportRecord& record, double temperature,
                   const std::vector<std::string>& xNames) {
  const std::string output = view.NumericOutputFile();
  // Checked before opening, so that a run never reads the output it is still producing. The two
  // paths are compared as text, ignoring case.
  if (!output.empty() && EqualsNoCase(output, record.path)) return ReportLoadError(view, group, kBeingWritten, {});
  TextStream stream;
  if (stream.OpenReadShared(record.path, 0, 0, TextStream::kToEndOfFile) != 0)
    return ReportLoadError(view, group, kCannotOpen, {record.path});
  ShowStatusText(FormatText("Scanning import file %s for %s", record.path, record.name));
  // The reader appends through this pointer without testing it, so the vector must exist before
  // Read is called. The reservation only saves reallocations and sets no limit.
  record.points = std::make_shared<std::vector<ImportPoint>>();
  record.points->reserve(2001);
  const bool digital = view.IsDigitalCurve(group);
  const int code = ImportFileReader(view, record, digital, temperature).Read(stream, xNames);
  stream.Close();
  ShowStatusText("");
  if (code == kBadData) return ReportLoadError(view, group, code, {record.name, xNames.front(), record.path});
  if (code == kNoSection) return ReportLoadError(view, group, code, {view.LegendText(), record.name, record.path});
  return digital ? ScheduleDigitalPoints(view, record) : 0;
}

}  // namespace

bool MatchImportCase(const ImportView& view, std::string_view line) {
  if (!line.empty() && line.front() == '*') return true;
  const std::vector<ImportStepSlot> slots = view.ActiveStepSlots();
  // When parameters are stepped, every active slot must be named with its value and the Monte
  // Carlo case is not consulted. Numbers are compared as "%g" text, so 0.5 needs "0.5" in the line
  // and "0.50" does not fit.
  if (!slots.empty()) {
    for (const ImportStepSlot& slot : slots) {
      const std::string value = slot.symbolicList ? slot.listText : FormatText("%g", slot.value);
      if (!NamesValue(line, CopyUpperCase(slot.name), value)) return false;
    }
    return true;
  }
  return view.MonteCarloRunCount() < 2 || NamesValue(line, "CASE", FormatText("%d", view.CurrentCase()));
}

int LoadImportRecord(ImportView& view, int group, int axis, int index, double temperature) {
  std::vector<ImportRecord>& records = view.Imports(group, axis).records;
  if (index < 0 || index >= static_cast<int>(records.size())) return status::kAlreadyReported;
  ImportRecord& record = records[index];
  const std::vector<std::string> xNames = XColumnNames(view);
  // Sharing is tried before the kinds part ways, so user waveform files benefit from it as well as
  // IMPORT files.
  if (ShareEarlierPoints(view, group, axis, record)) return 0;
  if (record.kind != kImportKind) return view.ReadUserWaveformFile(xNames.front(), record);
  return LoadImportFile(view, group, record, temperature, xNames);
}

int LoadCurveImports(ImportView& view) {
  // The order, by group and then X before Y, is the one ShareEarlierPoints walks; changing it
  // would let a record look for points that are not loaded yet.
  for (int group = 0; group < view.GroupCount(); ++group) {
    for (int axis = kXAxis; axis <= kYAxis; ++axis) {
      const int count = static_cast<int>(view.Imports(group, axis).records.size());
      for (int i = 0; i < count; ++i) {
        if (const int status = LoadImportRecord(view, group, axis, i, view.Temperature()); status != 0)
          return status;
      }
    }
  }
  return 0;
}
