/*
 * Lets the demo player work on a live circuit window through hooks stored in DemoCircuits(). One
 * hook wraps a circuit view in an adapter that finds, scrolls to and turns things on the active
 * pane; the others read a document's text area and reset optimizer settings. Points handed back
 * are in the view's client coordinates, with the pane's corner already added.
 */
#include "schematic/qt/circuit_demo_target.h"

#include "analysis/analysis_kind.h"
#include "platform/window_handle.h"
#include "schematic/qt/circuit_view_widget.h"
#include "schematic/qt/circuit_window.h"
#include "schematic/qt/text_edit_widget.h"
#include "schematic/qt/text_window.h"
#include "shell/demo_schematic.h"
#include "shell/qt/document_frame.h"

namespace {

// Right and bottom edges are outside: with left 10 and right 20, x = 10 is in and x = 20 is out.
bool Inside(const Rect& rect, Point point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

class CircuitDemoTarget : public DemoSchematic {
 public:
  explicit CircuitDemoTarget(CircuitWindowView& view) : view_(view) {}

  // Scrolls only when the point lies outside the pane, so a visible point leaves the view still.
  // The position is worked out again for the return value because centering moves it. With no
  // active pane the result is a zero point.
  Point ShowGridPoint(Point grid) override {
    const int pane = view_.GetActivePane();
    if (pane < 0) return {};
    if (!Inside(view_.GetPaneRect(pane), ClientOf(grid, pane))) view_.CenterPaneOnQuietly(grid, pane);
    return ClientOf(grid, pane);
  }

  // Finds the first label with exactly this text on the page the active pane shows; the same text
  // on another page does not count. The client point is left untouched when nothing matches.
  bool ShowGridText(std::string_view text, Point& client) override {
    const int pane = view_.GetActivePane();
    if (pane < 0) return false;
    const int page = view_.GetPanePage(pane);
    for (GridText& label : view_.Circuit().gridTexts) {
      if (label.page != page || label.text != text) continue;
      const Rect rect = view_.GetGridTextRect(label);
      // The middle of the text, in grid units for the scroll.
      const Point middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
      ShowGridPoint({middle.x / kLogicalPerGrid, middle.y / kLogicalPerGrid});
      // Scale, origin and pane rectangle are read after the call above, which may have scrolled
      // the pane.
      const double zoom = view_.GetPaneScale(pane);
      const Point origin = view_.PaneOrigin(pane);
      const Rect area = view_.GetPaneRect(pane);
      // Zoom is logical units per pixel. With area.left 50, middle.x 300, origin.x 100 and zoom 2,
      // x becomes 50 + 200 / 2 = 150.
      client = {area.left + static_cast<int>((middle.x - origin.x) / zoom),
                area.top + static_cast<int>((middle.y - origin.y) / zoom)};
      return true;
    }
    return false;
  }

  // With several objects selected, the first in the list gives the point.
  bool SelectedObjectGrid(Point& grid) override {
    for (CircuitObject& object : view_.Circuit().objects) {
      if (!object.Selected()) continue;
      grid = {object.x1, object.y1};
      return true;
    }
    return false;
  }

  // Does nothing unless a part is being placed and the orientation is 0 to 7.
  void TurnPlacedPart(int orientation) override {
    CircuitObject* part = view_.componentBeingPlaced;
    if (part == nullptr || orientation < 0 || orientation > 7) return;
    // The ghost goes with the old shape and comes back with the new one.
    view_.DrawDragGhost();
    part->orientation = static_cast<std::int16_t>(orientation);
    // The bounds belong to the old orientation, so they are marked for recalculation before the
    // ghost is drawn again.
    part->boundsPending = 1;
    view_.MarkBoundsStale();
    view_.DrawDragGhost();
  }

 private:
  // GridToClient counts from the pane's corner; adding that corner makes the result comparable
  // with GetPaneRect.
  Point ClientOf(Point grid, int pane) const {
    const Point pixel = view_.GridToClient(grid, pane);
    const Rect area = view_.GetPaneRect(pane);
    return {area.left + pixel.x, area.top + pixel.y};
  }

  CircuitWindowView& view_;
};

// The widget that shows the text area: a text window's editor, or the text
// pane of a circuit window while it is shown.
QWidget* TextAreaWidget(DocumentView& view) {
  if (auto* text = dynamic_cast<TextWindowView*>(&view)) return text->Frame() ? text->Frame()->ViewWidget() : nullptr;
  auto* circuit = dynamic_cast<CircuitWindowView*>(&view);
  if (circuit == nullptr || circuit->ViewWidget() == nullptr) return nullptr;
  QWidget* pane = &circuit->ViewWidget()->TextArea();
  return pane->isVisible() ? pane : nullptr;
}

// Empty when the view is no document of this kind or its text area is not on show. Carriage
// returns are dropped, so "A\r\nB" becomes "A\nB".
std::optional<DemoTextArea> TextAreaOf(DocumentView& view) {
  auto* document = dynamic_cast<CCTDraw*>(&view);
  QWidget* widget = TextAreaWidget(view);
  if (document == nullptr || widget == nullptr) return std::nullopt;
  DemoTextArea area{{}, HandleOf(widget)};
  for (const char c : document->TextArea().Text())
    if (c != '\r') area.text += c;
  return area;
}

// The analysis kind is the index into the optimizer array, so it is checked before use; without a
// current circuit nothing changes.
void ClearOptimizerSettings() {
  auto* circuit = dynamic_cast<CCirDraw*>(CCTDraw::CurrentCircuit());
  if (circuit == nullptr || !IsAnalysisKind(CurrentAnalysisKind)) return;
  circuit->Circuit().analysis.optimizer[static_cast<std::size_t>(CurrentAnalysisKind)] = OptimizerSettings{};
}

}  // namespace

void RegisterCircuitDemoTarget() {
  DemoCircuits().schematicOf = [](DocumentView& view) -> std::unique_ptr<DemoSchematic> {
    auto* circuit = dynamic_cast<CircuitWindowView*>(&view);
    return circuit ? std::make_unique<CircuitDemoTarget>(*circuit) : nullptr;
  };
  DemoCircuits().textAreaOf = TextAreaOf;
  DemoCircuits().clearOptimizerSettings = ClearOptimizerSettings;
}
