#pragma once
// Waveforms that a plotted curve expression reads from files instead of the
// run: IMPORT(file, name) reads a waveform of an earlier run's numeric output
// file, CURVEX/CURVEY("file","label") and WAVEFORMX/WAVEFORMY("file","label")
// the X or Y column of a user waveform file. Before a run each reference of a
// curve expression becomes an ImportRecord of its curve and axis and its
// argument list is cut from the text, so the compiler sees the bare name and
// points it at the record's current value; the records are then loaded, and
// at every point of the run evaluated at the run's X value.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/complex_value.h"

inline constexpr int kImportKind = 42;         // IMPORT
inline constexpr int kCurveXImportKind = 551;  // CURVEX, WAVEFORMX
inline constexpr int kCurveYImportKind = 552;  // CURVEY, WAVEFORMY

struct ImportPoint {
  double x = 0;
  double re = 0;
  double im = 0;
};

// The points are shared between the records of every curve that imports the
// same waveform; the last record released frees them.
using ImportPoints = std::shared_ptr<std::vector<ImportPoint>>;

struct ImportRecord {
  std::string path;
  std::string name;  // waveform name (IMPORT) or label (user waveform files)
  int searchPosition = 0;  // index of the last segment used
  double lastX = 0;        // X of the last evaluation
  bool shared = false;     // the points were lent by an earlier record
  ImportPoints points;
  double xScale = 1.0;
  double yScale = 1.0;
  int kind = 0;
  bool increasing = true;  // the X values read never decrease

  int PointCount() const { return points ? static_cast<int>(points->size()) : 0; }
};

// The records of one axis of a curve. A compiled reference reads values[i],
// the current value of records[i]; both arrays keep their size from the
// moment the expression is compiled until the records are made again.
struct ImportAxis {
  std::vector<ImportRecord> records;
  std::vector<ComplexValue> values;
};

inline constexpr int kXAxis = 0;
inline constexpr int kYAxis = 1;

// A stepped parameter of the current analysis, as the import file's section
// lines name it.
struct ImportStepSlot {
  std::string name;           // its display name
  bool symbolicList = false;  // a list of texts: the value is listText
  std::string listText;
  double value = 0;
};

// The analysis view as the imports see it: its plotted curves and the run.
class ImportView {
 public:
  virtual ~ImportView() = default;
  virtual int GroupCount() const = 0;
  virtual ImportAxis& Imports(int group, int axis) = 0;
  virtual bool IsDigitalCurve(int group) const = 0;
  virtual std::string XExpressionText(int group) const = 0;
  // Sets the axis's expression text and compiles it against the group's
  // import values (CompileRequest::imports = &Imports(group, axis).values);
  // 0, or 15055 after reporting the compile error.
  virtual int SetCurveExpression(int group, int axis, const std::string& text) = 0;
  // Reports a run-time error of the curve's row in the analysis window. The
  // headless default shows it through the message reporter.
  virtual void ReportRunError(int group, int code, const std::vector<std::string>& arguments);

  virtual int AnalysisKind() const = 0;  // 0 transient, 1 AC, 2 DC
  virtual std::string SweptVariableName() const { return {}; }  // DC
  // The numeric output file the current analysis is writing; empty when none.
  virtual std::string NumericOutputFile() const { return {}; }
  virtual double Temperature() const { return 27; }
  // The first five stepped parameters in use, in slot order; empty when
  // nothing is stepped.
  virtual std::vector<ImportStepSlot> ActiveStepSlots() const { return {}; }
  virtual int MonteCarloRunCount() const { return 0; }
  virtual int CurrentCase() const { return 0; }
  // The run's legend: its temperature, case or step values.
  virtual std::string LegendText() const { return {}; }
  // Reads the labelled waveform of a user waveform file into the record's
  // points (the X or the Y column by its kind); 0 or 15055 after reporting.
  virtual int ReadUserWaveformFile(std::string_view xName, ImportRecord& record) = 0;
  // Digital imports become events of the event list: the run's start time,
  // the length of a tick and the last tick of the run.
  virtual double StartTime() const { return 0; }
  virtual double TimeResolution() const { return 1e-12; }
  virtual long long LastTick() const { return 0; }
  virtual int ScheduleEvent(long long /*tick*/, int /*state*/) { return 0; }
};

struct ImportRef {
  std::size_t position = 0;  // where the name begins
  std::size_t length = 0;    // the name's length
  int kind = 0;
};

// The earliest "IMPORT", "WAVEFORMY", "WAVEFORMX", "CURVEX" or "CURVEY" in the
// text (followed directly by "(" when withParenthesis is set), or none.
std::optional<ImportRef> FindImportRef(std::string_view text, bool withParenthesis);

// Turns the references of one curve expression into records of the axis and
// recompiles the shortened text. Returns 1 when the text held references, 0
// otherwise; status is 0, or 15055 after the error was reported.
int ResolveImportedWaveforms(ImportView& view, std::string& text, int& status, int group, int axis);

// Loads every record of every curve and axis at the view's temperature;
// returns the first error.
int LoadCurveImports(ImportView& view);
// 0, or 15055 after the error was reported (an index outside the axis's
// records is 15055 too); a user waveform gives what the view's reader gives.
int LoadImportRecord(ImportView& view, int group, int axis, int index, double temperature);

// True when a section line of an import file belongs to the run at hand.
bool MatchImportCase(const ImportView& view, std::string_view line);

// Positions every record of the axis at x: afterwards values[i] holds record
// i's value there.
void EvaluateImportedCurve(ImportView& view, int group, int axis, double x);
ComplexValue EvaluateImportRecord(ImportRecord& record, bool digital, double x);

// Frees the texts and releases the points (freed with their last user).
void FreeImportRecord(ImportRecord& record);
