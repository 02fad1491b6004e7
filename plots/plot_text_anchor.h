#pragma once
// The "Analysis Text" sheet's rules without its window: where a text on a
// plot is anchored. An absolute text (201) keeps a place in the drawing area;
// a relative one (202) is attached to a curve of the plot area, chosen in the
// curve list (1146). Applying the choice keeps the text where it is on the
// screen and takes its data point on the new curve's axes.

#include <string>
#include <utility>
#include <vector>

#include "plots/plot_object_mapping.h"

// The page's control ids.
inline constexpr int kTextAnchorEdit = 10;
inline constexpr int kTextAbsolute = 201;
inline constexpr int kTextRelative = 202;
inline constexpr int kTextCurveList = 1146;

struct TextAnchorChoice {
  bool relative = false;          // 202 checked, else 201
  bool radiosEnabled = true;
  bool listEnabled = true;
  std::vector<std::pair<std::string, int>> curves;  // names and their curve indices
  int selection = -1;             // in curves; -1 none
  int curveUnderPoint = -1;       // when the page opened
  DrawPoint point;                // the object's first point on the screen
  DrawPoint second;               // and its second
};

// The name a curve shows in the list.
std::string CurveListName(const PlotGroup& curve);
// The page as it opens for the object, curveUnderPoint being the curve under
// its first point (-1 none).
TextAnchorChoice InitTextAnchor(const PlotObjectFrame& frame, const PlotObject& object, int curveUnderPoint);
// The radio buttons: absolute empties and disables the list; relative
// enables it and, for a text that was absolute, selects the curve under its
// point (curve 0 when none).
void ChooseAbsolute(TextAnchorChoice& choice);
void ChooseRelative(const PlotObjectFrame& frame, TextAnchorChoice& choice, bool wasAbsolute);
// The choice applied: curve and alias (-1 for absolute; a relative choice
// without a selection changes nothing), then the points again from where
// they were on the screen, on the new curve.
void ApplyTextAnchor(const PlotObjectFrame& frame, const TextAnchorChoice& choice, PlotObject& object);
