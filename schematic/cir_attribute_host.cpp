#include "schematic/cir_attribute_host.h"

#include "circuit/object_style.h"
#include "schematic/pane_layout.h"

void CirAttributeHost::UnselectObject(CircuitObject& part, int /*selectMode*/) {
  part.style.state &= static_cast<std::uint8_t>(~kStateSelected);
}

void CirAttributeHost::SelectObject(CircuitObject& part) { part.style.state |= kStateSelected; }

std::vector<CircuitPaneView> CirAttributeHost::PanesShowingPage(int page) {
  std::vector<CircuitPaneView> panes;
  for (int pane = 0; pane < kPaneCount; ++pane) {
    if (!view_.IsPaneVisible(pane) || view_.IsTextPane(pane) || view_.GetPanePage(pane) != page) continue;
    view_.UpdatePaneScrollBars(pane);
    panes.push_back({pane, view_.GetPaneRect(pane), view_.GetPaneScale(pane)});
  }
  return panes;
}
