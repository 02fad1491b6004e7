#pragma once
// Performance functions: measurements on one branch (run) of a plotted curve:
// rise and fall time, peaks and valleys, period and frequency, pulse width,
// extremes, level crossings, deltas and ranges, slope and phase margin. The
// expression evaluator (function codes 520 + kind), the performance, 3D and
// Monte Carlo plots (one value per run) and the plot cursors (which move to the
// points found) all call EvaluatePerformanceFunction.

#include <array>
#include <string_view>

// One row of the function table; its index is the function's kind.
struct PerformanceFunctionInfo {
  std::string_view name;
  std::array<std::string_view, 3> argumentLabels;  // empty where there is none
  std::array<int, 3> defaults;
  int cursorCount;              // 1: the result is one point; 2: it spans two
  int expressionArgumentCount;  // operands of the expression form, the curve included
  std::array<int, 2> helpIds;   // help texts of the second and third argument; 0 none
};

enum PerformanceKind : int {
  kRiseTime,
  kFallTime,
  kPeakX,
  kPeakY,
  kValleyX,
  kValleyY,
  kPeakValley,
  kPeriod,
  kFrequency,
  kWidth,
  kHighX,
  kHighY,
  kLowX,
  kLowY,
  kXLevel,
  kYLevel,
  kXDelta,
  kYDelta,
  kXRange,
  kYRange,
  kSlope,
  kPhaseMargin,
};

inline constexpr int kPerformanceFunctionCount = 22;
inline constexpr int kFirstPerformanceFunctionCode = 520;
extern const std::array<PerformanceFunctionInfo, kPerformanceFunctionCount> PerformanceFunctions;

// The operand count of the expression form of function code 520 + kind (the
// curve reference first); 0 for a code outside the table.
int PerformanceFunctionOperandCount(int functionCode);

// The outermost function of a curve expression, as Phase_Margin needs it.
enum class PhaseCurveForm { kNeither, kDecibel, kPhase };

// A plotted curve as the functions read it: the points of the run data store
// that its X and Y columns hold, branch by branch.
class PerformanceCurve {
 public:
  virtual ~PerformanceCurve() = default;
  // First and last point index of a branch (a run of a stepped or Monte Carlo
  // analysis).
  virtual int FirstIndex(int branch) const = 0;
  virtual int LastIndex(int branch) const = 0;
  // The stored value of the X (0) or Y (1) column at a point.
  virtual double ColumnValue(int column, int index) const = 0;
  // The branch that holds a point; -1 when there are no runs.
  virtual int FindRunIndexOfPoint(int index) const = 0;
  virtual bool LinearX() const { return true; }
  virtual bool LinearY() const { return true; }
  virtual bool IsDigital() const { return false; }
  // A digital curve's state character at a point, one of "0RF1XZ?".
  virtual char StateChar(int /*index*/) const { return '?'; }
  // Phase_Margin: whether the Y expression is DB(...) or PH(...), the text of
  // that function's argument list with its parentheses, and the plotted curve
  // whose expression compiles as the given text ("PH(...)" for a DB curve),
  // or null when none is plotted.
  virtual PhaseCurveForm PhaseForm() const { return PhaseCurveForm::kNeither; }
  virtual std::string_view PhaseArgumentText() const { return {}; }
  virtual const PerformanceCurve* FindPhaseCompanion(std::string_view /*text*/) const { return nullptr; }
};

// A condition on the points: a point counts only where it holds.
class PerformanceCondition {
 public:
  virtual ~PerformanceCondition() = default;
  // Evaluates the condition at a point; `holds` is true where its real part
  // is not 0. Returns 0 or the evaluation's error.
  virtual int Evaluate(int index, bool& holds) = 0;
};

// A condition read as one value: every point counts, or none.
class ConstantCondition : public PerformanceCondition {
 public:
  explicit ConstantCondition(bool holds) : holds_(holds) {}
  int Evaluate(int, bool& holds) override {
    holds = holds_;
    return 0;
  }

 private:
  bool holds_;
};

// What a function found: the value and the one or two points it lies on.
struct PerformanceResult {
  int firstIndex = 0;
  int secondIndex = 0;
  double value = 0;
  double secondValue = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Kinds of event that Scan finds.
enum class ScanEvent : int {
  kRising = 0,
  kFalling = 1,
  kPeak = 2,
  kValley = 3,
  kXCrossing = 4,    // the X column passes the level (the Y at an X)
  kEither = 5,       // y0 <= level <= y1, or y1 < level <= y0
  kPeakValleyPair = 7,
  kEitherBand = 8,   // y1 <= level <= y0, or y0 <= level <= y1
};

// The working record of one evaluation.
class PerformanceCursor {
 public:
  explicit PerformanceCursor(const PerformanceCurve& curve, int branch = 0,
                             PerformanceCondition* condition = nullptr)
      : curve_(curve), condition_(condition), branch_(branch) {}

  const PerformanceCurve& Curve() const { return curve_; }
  int Branch() const { return branch_; }
  PerformanceResult result;

  // Each returns 0, 15055 when the event does not exist, or the condition's
  // evaluation error; the value is result.value.
  int RiseTime(int n, double low, double high);
  int FallTime(int n, double low, double high);
  int Peak(int n, bool valueIsX);
  int ValleyX(int n) { return Valley(n, true); }
  int ValleyY(int n) { return Valley(n, false); }
  int PeakValley(int n);
  int Period(int n);
  int Frequency(int n);
  int Width(int n, double level);
  // The point with the largest (High) or smallest (Low) value of the column
  // `byColumn`; the value is its X (column 0) or Y (column 1).
  int High(int byColumn, int valueColumn) { return Extreme(byColumn, valueColumn, true); }
  int Low(int byColumn, int valueColumn) { return Extreme(byColumn, valueColumn, false); }
  int XLevel(int n, double yLevel);
  int YLevel(int n, double xLevel);
  int XDelta(int n, double yLow, double yHigh);
  int YDelta(int n, double xLow, double xHigh);
  int XRange(int n, double yLow, double yHigh);
  int YRange(int n, double xLow, double xHigh);
  int Slope(int n, double xValue);
  int PhaseMargin();

  // The N-th event of a kind on the branch, from its first point or from
  // `start` (-1: the branch's first point); halfWidth is the neighbourhood of
  // a peak or valley.
  int Scan(int n, int halfWidth, ScanEvent event, double level, int start = -1);

 private:
  struct Segment;
  struct BandPoint;

  int Valley(int n, bool valueIsX);
  int Extreme(int byColumn, int valueColumn, bool largest);
  int PeriodAtLevel(int n, ScanEvent event, double level);
  void SpanFound(const PerformanceResult& from, const PerformanceResult& to);
  void SpanPoints(int a, int b);
  int TwoCrossings(int n, ScanEvent firstEvent, double firstLevel, ScanEvent secondEvent, double secondLevel);
  int CheckPoint(int index, bool& counts);
  bool IsExtremum(int i, int halfWidth, int first, int last, bool peak) const;
  int ScanPair(int n, int halfWidth, int first, int end, int last);
  int NthStatePoint(int from, int n, char state, bool equal, int& found);
  int DigitalSpan(int n, char state);
  int DigitalPeriod();
  int DigitalWidth(int n);
  int MeanOfBranch(double& mean);
  int RangeEnds(int n, double low, double high, int byColumn, int& a, int& b);
  int OrderedSpan(int a, int b, int& lo, int& hi) const;
  int BandPass(int a, int b, int levelColumn, double low, double high, BandPoint& smallest, BandPoint& largest);
  double Value(int column, int index) const;
  double Raw(int column, int index) const { return curve_.ColumnValue(column, index); }
  void SetPoint(int index, double x, double y);
  void SetSecondPoint(int index, double x, double y);

  const PerformanceCurve& curve_;
  PerformanceCondition* condition_;
  int branch_;
};

// Dispatches by kind; arguments are N and the second and third argument in
// the table's order (N is truncated to an integer). The result is
// cursor.result.value.
int EvaluatePerformanceFunction(PerformanceCursor& cursor, int kind, const std::array<double, 3>& arguments);

// The value of the X (0) or Y (1) column at a point; a digital curve's Y reads
// 0 for '0', 100 for '1', 50 for 'R' and 'F' and 1 for every other state.
double PerformancePointValue(const PerformanceCurve& curve, int column, int index);

// Flag bits of the interpolations: the X axis (bit 0) or the Y axis (bit 1)
// is logarithmic.
inline constexpr int kLogX = 1;
inline constexpr int kLogY = 2;

// The X where the segment (x0, y0)-(x1, y1) reaches the Y level; x0 when the
// segment is flat. A logarithmic axis interpolates in log10 of magnitudes.
double InterpolateCrossing(int flags, double level, double x0, double x1, double y0, double y1);
// The Y where the segment reaches the X level.
double InterpolateCrossingSwapped(int flags, double level, double x0, double x1, double y0, double y1);
