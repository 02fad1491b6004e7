/*
 * Holds the one program-wide list of probe curves and turns a curve into the text of its axis
 * expressions. TruncateProbeCurveList grows the list and passes each new entry to InitProbeCurve,
 * which fills it from the probe settings of the kind, from earlier curves of the same plot group
 * and, for a single first curve, from the saved style. BuildProbeExpression only reads its curve
 * and picks the node, part or pin-pair form. Growing or erasing can move the elements, so don't
 * hold a reference to a single curve across such a call.
 */
#include "analysis/probe_curve.h"

#include <algorithm>
#include <new>

#include "analysis/analysis_kind.h"
#include "analysis/curve_rows.h"
#include "analysis/probe_settings.h"
#include "core/status_codes.h"

namespace {

std::vector<ProbeCurve> curves;
CurveStyle savedStyle;

// Tries the ids upward and returns the first that no other curve holds, so an id freed by a
// removal is used again: with 10001 and 10003 taken the result is 10002. The curve itself is
// skipped by address, so its present id does not count as taken.
int SmallestFreeId(const ProbeCurve& self) {
  for (int id = kFirstProbeCurveId;; ++id) {
    const bool used = std::any_of(curves.begin(), curves.end(),
                                  [&](const ProbeCurve& c) { return &c != &self && c.id == id; });
    if (!used) return id;
  }
}

// The fixed ranges of the earlier curves of the same plot group: curves that
// share a plot group share their axes.
void ShareGroupRanges(ProbeCurve& curve, int index) {
  const int earlier = std::min(index, static_cast<int>(curves.size()));
  for (int i = 0; i < earlier; ++i) {
    const ProbeCurve& other = curves[static_cast<std::size_t>(i)];
    if (&other == &curve || other.plotGroup != curve.plotGroup) continue;
    // Only the four limits are copied, not the grid entries, and the last matching curve wins
    // because each match overwrites the one before. The auto flags can only be cleared here, so
    // one earlier curve with a fixed axis is enough to fix it.
    for (const ProbeRange r : {kLowX, kLowY, kHighX, kHighY}) curve.ranges[r] = other.ranges[r];
    if (other.autoX == 0) curve.autoX = 0;
    if (other.autoY == 0) curve.autoY = 0;
  }
}

// The letter with its pin pair: "VBE", "QBE", "CBE"; "IB" for the current
// into the first pin; the letter alone for the other quantities.
std::string PinPairQuantity(char letter, const ProbeCurve& curve) {
  std::string quantity(1, letter);
  if (letter == 'V' || letter == 'Q' || letter == 'C') return quantity + curve.pinLetters[0] + curve.pinLetters[1];
  if (letter == 'I') return quantity + curve.pinLetters[0];
  return quantity;
}

std::string NodeQuantity(char letter, const ProbeCurve& curve, const std::function<std::string(int)>& nodeName) {
  std::string text = std::string(1, letter) + "(" + nodeName(curve.node);
  // Node 0 is a valid second node; only a negative number means none.
  if (curve.secondNode >= 0) text += "," + nodeName(curve.secondNode);
  return text + ")";
}

}  // namespace

std::vector<ProbeCurve>& ProbeCurves() { return curves; }

CurveStyle& SavedProbeCurveStyle() { return savedStyle; }

int TruncateProbeCurveList(int kind, int count) {
  count = std::max(count, 0);
  const int old = static_cast<int>(curves.size());
  if (count <= old) {
    curves.resize(static_cast<std::size_t>(count));
    return status::kOk;
  }
  try {
    // Reserving first makes growth all or nothing: the loop below then adds entries without
    // reallocating the list.
    curves.reserve(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    return status::kInsufficientMemory;
  }
  for (int i = old; i < count; ++i) {
    curves.emplace_back();
    InitProbeCurve(kind, curves.back(), i);
  }
  return status::kOk;
}

void InitProbeCurve(int kind, ProbeCurve& curve, int index) {
  const ProbeSettings& s = ProbeSettingsOf(kind);
  const int id = curve.id;
  curve = ProbeCurve();
  curve.id = id;
  curve.verticalVariable = s.vertical.selection[0];
  curve.horizontalVariable = s.horizontal.selection[0];
  curve.horizontalFunction = s.horizontal.selection[1];
  curve.verticalFunction = s.vertical.selection[1];
  curve.plotGroup = s.graphGroup;
  // Must follow the plot group, which decides the earlier curves that match.
  ShareGroupRanges(curve, index);
  curve.linearX = s.horizontal.scale == kProbeScaleLinear;
  curve.linearY = s.vertical.scale == kProbeScaleLinear;
  SetAnalysisCurveStyle(curve.style, index);
  const CurveRowPreferences& prefs = CurveRowDefaults();
  curve.formats[0].Set(prefs.valueFormats[0]);
  curve.formats[1].Set(prefs.valueFormats[1]);
  curve.formats[2].Set(prefs.slopeFormats[0]);
  curve.formats[3].Set(prefs.slopeFormats[1]);
  curve.id = SmallestFreeId(curve);
  // A replaced single curve keeps the look the user gave it.
  if (index == 0 && s.trace == kProbeOneTrace) curve.style = savedStyle;
}

void RemoveProbeCurve(int n) {
  // An index outside the list is ignored. The later curves change position but keep their ids.
  if (n < 0 || n >= static_cast<int>(curves.size())) return;
  curves.erase(curves.begin() + n);
}

std::string BuildProbeExpression(int kind, char letter, const ProbeCurve& curve, int axis,
                                 const std::function<std::string(int)>& nodeName, std::string_view dcSweepName) {
  if (letter == 0) return {};
  // The time or frequency variable alone is the axis itself, never wrapped.
  if (letter == 'F' || letter == 'T') return std::string(1, letter);
  // An empty sweep name on the DC horizontal axis leads to the node form, even for a curve that
  // has a part.
  const std::string_view part = kind == kDcAnalysis && axis == 0 ? dcSweepName : std::string_view(curve.partName);
  std::string text;
  if (letter == '1' || letter == '2')
    text = letter == '1' ? "inoise" : "onoise";
  else if (part.empty())
    text = NodeQuantity(letter, curve, nodeName);
  else if (!curve.HasPinPair())
    text = std::string(1, letter) + "(" + std::string(part) + ")";
  else
    text = PinPairQuantity(letter, curve) + "(" + std::string(part) + ")";
  // F and T have returned by now, so they stay bare in AC too. For letter V and pins B and E of Q1
  // the text is VBE(Q1), which a function named DB turns into DB(VBE(Q1)).
  if (kind != kAcAnalysis) return text;
  const std::string_view function = ProbeFunctionName(axis == 0 ? curve.horizontalFunction : curve.verticalFunction);
  return function.empty() ? text : std::string(function) + "(" + text + ")";
}
