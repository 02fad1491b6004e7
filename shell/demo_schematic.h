#pragma once
// What the demo player asks of a circuit window, which lies above the shell:
// where a grid point or a grid text is on the view (scrolled into sight),
// the selected object's place, the part being placed turned, the circuit's
// text area, and the optimizer settings of the analysis cleared. The circuit
// windows install the hooks.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/message_subjects.h"
#include "shell/document_view.h"

class DemoSchematic {
 public:
  virtual ~DemoSchematic() = default;
  // The view's client point of the grid point in the active pane; the pane
  // is centred on it first when it lies outside.
  virtual Point ShowGridPoint(Point grid) = 0;
  // The client point of the middle of the grid text (a node label) with the
  // text on the active pane's page, scrolled into sight; false when none.
  virtual bool ShowGridText(std::string_view text, Point& client) = 0;
  // The grid position of the first selected object; false when none is.
  virtual bool SelectedObjectGrid(Point& grid) = 0;
  // The part being placed takes the orientation (0-7).
  virtual void TurnPlacedPart(int orientation) = 0;
};

// The circuit's text area of a circuit or text window: its text, each line
// ending in a new line, and the window that shows it.
struct DemoTextArea {
  std::string text;
  WindowHandle window = nullptr;
};

struct DemoCircuitHooks {
  // The circuit window behind a view; null for other views.
  std::function<std::unique_ptr<DemoSchematic>(DocumentView&)> schematicOf;
  // The text area of a view; none for other views and for a text area that
  // is not shown.
  std::function<std::optional<DemoTextArea>(DocumentView&)> textAreaOf;
  // The optimizer settings of the current analysis start afresh.
  std::function<void()> clearOptimizerSettings;
};

DemoCircuitHooks& DemoCircuits();
