/*
 * The choice is a plain value that passes from InitTextAnchor through the two radio handlers to
 * ApplyTextAnchor, and the object itself is written only in that last step. InitTextAnchor records
 * both object points in device coordinates while the old curve still defines them, so this has to
 * happen before curve1 changes. Positions in the list and curve indices are different numbers;
 * ListIndexOf and the stored pairs convert between them.
 */
#include "plots/plot_text_anchor.h"

#include "plots/plot_object_creation.h"
#include "plots/plot_object_curves.h"

namespace {

// The curves of the plot area of the curve, each with its index.
void FillCurveList(const PlotObjectFrame& frame, int curve, TextAnchorChoice& choice) {
  choice.curves.clear();
  if (!frame.IsDrawnCurve(curve)) return;
  const int area = frame.curves[static_cast<std::size_t>(curve)].PlotNumber;
  for (int c = 0; c < frame.CurveCount(); ++c) {
    const PlotGroup& group = frame.curves[static_cast<std::size_t>(c)];
    if (group.PlotNumber == area) choice.curves.emplace_back(CurveListName(group), c);
  }
}

int ListIndexOf(const TextAnchorChoice& choice, int curve) {
  for (std::size_t i = 0; i < choice.curves.size(); ++i)
    if (choice.curves[i].second == curve) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::string CurveListName(const PlotGroup& curve) { return curve.nameText.empty() ? curve.yText : curve.nameText; }

TextAnchorChoice InitTextAnchor(const PlotObjectFrame& frame, const PlotObject& object, int curveUnderPoint) {
  TextAnchorChoice choice;
  const bool absolute = object.curve1 == -1;
  choice.relative = !absolute;
  choice.curveUnderPoint = curveUnderPoint;
  choice.point = DataToDevice(frame, object.curve1, object.X1, object.Y1);
  choice.second = DataToDevice(frame, object.curve1, object.X2, object.Y2);
  FillCurveList(frame, absolute ? curveUnderPoint : object.curve1, choice);
  if (!absolute) choice.selection = ListIndexOf(choice, object.curve1);
  choice.radiosEnabled = !(absolute && curveUnderPoint < 0);
  choice.listEnabled = !absolute;
  return choice;
}

void ChooseAbsolute(TextAnchorChoice& choice) {
  choice.relative = false;
  choice.listEnabled = false;
  choice.selection = -1;
}

void ChooseRelative(const PlotObjectFrame& frame, TextAnchorChoice& choice, bool wasAbsolute) {
  choice.relative = true;
  choice.listEnabled = true;
  if (!wasAbsolute) return;
  // Curve 0 stands in when no curve lies under the point. If it is not drawn, the list stays
  // empty, the selection becomes -1 and ApplyTextAnchor leaves the object as it was.
  const int curve = choice.curveUnderPoint >= 0 ? choice.curveUnderPoint : 0;
  if (choice.curves.empty()) FillCurveList(frame, curve, choice);
  choice.selection = ListIndexOf(choice, curve);
}

void ApplyTextAnchor(const PlotObjectFrame& frame, const TextAnchorChoice& choice, PlotObject& object) {
  if (!choice.relative) {
    object.curve1 = object.alias1 = -1;
  } else if (choice.selection >= 0 && choice.selection < static_cast<int>(choice.curves.size())) {
    object.curve1 = choice.curves[static_cast<std::size_t>(choice.selection)].second;
    object.alias1 = CurveAliasId(frame.curves, object.curve1);
  } else {
    return;
  }
  // The second end follows the first onto the same curve. Curves and aliases are settled before
  // the mapping below, which turns the remembered screen points into data points of the object's
  // new curve.
  object.curve2 = object.curve1;
  object.alias2 = object.alias1;
  MapGraphicObjectToScreen(frame, {choice.point.x, choice.point.y, choice.second.x, choice.second.y}, object);
}
