/*
 * Copies a 3D window's settings between its circuit record and its view. One list of pairs in
 * CopyShared serves both directions, so a setting added there is both loaded and saved. Loading
 * then limits the scheme and patch counts, while saving writes them as they are.
 */
#include "plots/plot3d_record.h"

#include <algorithm>
#include <type_traits>

#include "circuit/performance_windows.h"
#include "plots/plot3d_view.h"

namespace {

// The settings that pass between the two unchanged, in either direction.
template <bool kToView, class Record, class View>
void CopyShared(Record& r, View& v) {
  const auto pass = [](auto& record, auto& view) {
    // The other branch has to be discarded at compile time, because the source is const and an
    // assignment to it would not compile. The cast converts to the destination's own type where
    // the two sides differ.
    if constexpr (kToView) view = static_cast<std::remove_cvref_t<decltype(view)>>(record);
    else record = static_cast<std::remove_cvref_t<decltype(record)>>(view);
  };
  pass(r.head.title, v.title);
  pass(r.head.autoTitle, v.autoTitle);
  pass(r.head.font, v.font);
  pass(r.head.objectDefaultFont, v.objectFont);
  pass(r.head.windowBackground, v.backgroundColor);
  pass(r.head.selectColour, v.selectColor);
  pass(r.head.selectBoxColour, v.selectBoxColor);
  pass(r.wireGridColour, v.isolineColor);
  pass(r.gridColour, v.gridColor);
  pass(r.backgrounds[0], v.xPlaneColor);
  pass(r.backgrounds[1], v.yPlaneColor);
  pass(r.backgrounds[2], v.zPlaneColor);
  pass(r.colour, v.colorScheme);
  pass(r.isolines, v.showLines);
  pass(r.axisBackground, v.showBackground);
  pass(r.grid, v.showGrid);
  pass(r.axes, v.showAxes);
  pass(r.scales, v.showScales);
  pass(r.contour, v.contour);
  pass(r.flashCursor, v.flashingCursor);
  pass(r.patchesX, v.patchesX);
  pass(r.patchesZ, v.patchesZ);
  pass(r.rotation, v.angle);
  pass(r.performance, v.performanceMode);
  pass(r.valueFormat, v.valueFormat);
  pass(r.scaleFormat, v.scaleFormat);
  pass(r.slope, v.slopeMethod);
  pass(r.expressionText, v.curveName);
  // The row state chooses the runs for the grid, so a change here shows only after
  // PreparePlot3dData has run again.
  pass(r.expression.text, v.rowState.text);
  pass(r.expression.xData, v.rowState.xVariable);
  pass(r.expression.zData, v.rowState.secondVariable);
  pass(r.expression.temperatureCase, v.rowState.temperatureIndex);
  pass(r.expression.monteCarloCase, v.rowState.caseIndex);
  pass(r.expression.steppingCases, v.rowState.stepIndex);
}

}  // namespace

void ViewFromRecord(const Graph3DWindow& record, Plot3dView& view) {
  CopyShared<true>(record, view);
  view.analysisKind = record.head.kind;
  // The copy took the number as the record held it, so it is brought into the known schemes here.
  view.colorScheme = static_cast<short>(std::clamp<int>(view.colorScheme, kSchemeNone, kSchemeGreen));
  view.patchesX = ClampPatchCount(record.patchesX);
  view.patchesZ = ClampPatchCount(record.patchesZ);
}

// Record fields that CopyShared does not list keep their values, apart from the kind set below.
void RecordFromView(const Plot3dView& view, Graph3DWindow& record) {
  CopyShared<false>(record, view);
  record.head.kind = view.analysisKind;
}
