#pragma once
// The probe curves: each curve on a probe plot is made by a click on a node,
// a pin pair or a part, by a typed expression or by the power/energy choice.
// A curve keeps what it probed and the variables chosen when it was made;
// its X and Y expressions are built from them (or given as text). The list
// is one program-wide array; the 2D analysis view plots it.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/curve_style.h"
#include "core/number_format.h"

// The first id a probe curve takes; graphic objects attached to a probe plot
// carry their curve's id.
inline constexpr int kFirstProbeCurveId = 10001;

// The order of ProbeCurve::ranges.
enum ProbeRange { kLowX, kLowY, kHighX, kHighY, kGridX, kGridY, kBoldGridX, kBoldGridY };

struct ProbeCurve {
  CurveStyle style;
  int digital = 0;      // 1 digital node (letter D), 2 macro or mixed part, 0 analog
  int node = -1;        // the probed node, -1 none
  int secondNode = -1;  // the second node of a differential voltage, -1 none
  std::array<char, 2> pinLetters{' ', ' '};  // first letters of a pin pair's names
  int verticalVariable = 0;
  int horizontalVariable = 0;
  int horizontalFunction = 0;
  int verticalFunction = 0;
  std::string partName;  // empty for nodes and typed expressions
  // The built expressions, whole however long the names are.
  std::string xExpression, yExpression;
  int plotGroup = 1;  // 1..9
  int autoX = 1, autoY = 1;
  int linearX = 1, linearY = 1;
  std::array<double, 8> ranges{};
  std::array<NumberFormat, 4> formats{};  // value X, value Y, slope X, slope Y
  int plotOption = 0;
  // Expressions given as text (typed, chosen, or the built one kept); they
  // override building.
  std::string userX, userY;
  int id = kFirstProbeCurveId;

  bool HasPinPair() const { return pinLetters[0] != ' '; }
};

// The program-wide list; the analysis view holds its count through it.
std::vector<ProbeCurve>& ProbeCurves();
// The style the first curve keeps when a single curve is replaced.
CurveStyle& SavedProbeCurveStyle();

// Sets the list's length: fewer drops the later curves, more gives each new
// curve InitProbeCurve with its index. 0, or 15002 when the list cannot grow
// (it is unchanged then).
int TruncateProbeCurveList(int kind, int count);
// A curve made afresh from the kind's probe settings: the variables, the
// Graph Group, the fixed ranges the earlier curves of its plot group share,
// the scales, the default style of its index, the preference formats and
// the smallest free id.
void InitProbeCurve(int kind, ProbeCurve& curve, int index);
// Removes curve n and moves the later ones up.
void RemoveProbeCurve(int n);

// The built expression of one axis (0 X, 1 Y) of the curve for the
// variable's letter: "inoise", "onoise", the letter alone (F, T), a node
// voltage "V(OUT)" or "V(A,B)", a part quantity "I(R1)", a pin-pair
// quantity "VBE(Q1)" or "IB(Q1)"; in AC wrapped by the axis's function
// ("DB(V(OUT))"). On the DC horizontal axis the name is the first sweep
// variable's. nodeName gives the name of a node number. Empty for the
// letter 0 (no variable).
std::string BuildProbeExpression(int kind, char letter, const ProbeCurve& curve, int axis,
                                 const std::function<std::string(int)>& nodeName,
                                 std::string_view dcSweepName = {});
