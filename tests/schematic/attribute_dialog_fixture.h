/*
 * Runs the attribute dialog's controller without a real window or circuit view. The fixture builds
 * parts in a CircuitDocument and opens a controller between two recorders, one standing for the
 * window and one for the circuit view. Both the recorder of the view and the tests work on the
 * same document, so whatever the controller writes to a part can be read straight from the
 * reference Add returned. A test adds its parts, calls Open, and then acts through Select and
 * Commit, which need an open dialog.
 */
#pragma once
// The attribute dialog's controller on a circuit built in code, with a
// recording window and circuit view and every message captured.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "netlist/circuit_text_area.h"
#include "netlist/spice_circuit.h"
#include "schematic/attribute_dialog_controller.h"
#include "attribute_parts.h"

class RecordingAttributeWindow : public AttributeDialogWindow {
 public:
  void Refresh() override { ++refreshes; }
  void FocusControl(int controlId, bool) override { focus = controlId; }
  void Replot() override { ++replots; }
  Rect ScreenRect() const override { return screen; }
  // Chooses every listed position but deselect; the default of -1 matches none, so all are chosen.
  // With three names and deselect at 2 the answer is {0, 1}. The choice is filled in even when
  // answerOk is false, so a caller has to heed the return value.
  bool SelectPartNames(const std::string& text, const std::vector<std::string>& names,
                       std::vector<int>& selected) override {
    caption = text;
    listed = names;
    selected.clear();
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
      if (i != deselect) selected.push_back(i);
    return answerOk;
  }

  int refreshes = 0;
  int focus = 0;
  int replots = 0;
  Rect screen{500, 0, 800, 400};
  std::string caption;
  std::vector<std::string> listed;
  int deselect = -1;  // the list position the user clears
  bool answerOk = true;
};

class RecordingCircuitView : public AttributeDialogHost {
 public:
  explicit RecordingCircuitView(SpiceCircuit& spice) : circuit(spice) {}
  SpiceCircuit& Circuit() override { return circuit; }
  CircuitTextArea& TextArea() override { return area; }
  std::string Title() const override { return "divider.cir"; }
  void UnselectObject(CircuitObject&, int) override {}
  void SelectObject(CircuitObject& part) override { selected = &part; }
  void Redraw(int flags) override { redraws.push_back(flags); }
  std::vector<CircuitPaneView> PanesShowingPage(int) override { return {{0, Rect{0, 0, 800, 600}, 1.0}}; }
  void SetPaneScrollPos(int pane, int x, int y) override { scrolls.push_back({pane, x, y}); }
  // Returns the index of the first page with that name and appends a page when there is none. The
  // right bound only grows: a rightmost part with x1 at 12 makes it at least 13.
  int SupplyPage(std::string_view name) override {
    std::vector<SchematicPage>& pages = circuit.document.pages;
    std::size_t page = 0;
    while (page < pages.size() && pages[page].name != name) ++page;
    // Adding a page may move the others in memory, which is why the page is kept as an index and
    // not as a reference.
    if (page == pages.size()) pages.emplace_back().name = std::string(name);
    // The extent reaches one grid unit past the rightmost part.
    for (const CircuitObject& part : circuit.document.objects)
      if (part.page == static_cast<int>(page))
        pages[page].contentsBounds.right = std::max(pages[page].contentsBounds.right, part.x1 + 1);
    return static_cast<int>(page);
  }

  SpiceCircuit& circuit;
  StringTextArea area;
  CircuitObject* selected = nullptr;
  std::vector<int> redraws;
  struct Scroll {
    int pane, x, y;
  };
  std::vector<Scroll> scrolls;
};

class AttributeDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDialog = SetMessageDialog(&messages);
    circuit.title = "divider.cir";
  }
  void TearDown() override { SetMessageDialog(previousDialog); }

  CircuitObject& Add(int kind, std::string_view component, int x, int y,
                     std::initializer_list<std::pair<std::string_view, std::string_view>> attributes, int pins = 2) {
    return parts.Add(document, parts.Component(kind, component, pins), x, y, attributes);
  }
  // Opens the dialog on the part.
  AttributeDialogController& Open(CircuitObject& part, bool newPart = false) {
    // The new controller is built before the assignment destroys the former one.
    dialog = std::make_unique<AttributeDialogController>(view, part, 2, newPart);
    dialog->Open(window);
    return *dialog;
  }
  // Gives the first line that starts with the prefix, or -1. "VALUE" also fits a line "VALUE1=",
  // so the earlier of the two wins.
  int Row(std::string_view prefix) const {
    const auto& lines = dialog->AttributeLines();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
  }
  void Select(std::string_view prefix) { dialog->SelectAttribute(Row(prefix)); }
  // Types the value into the box and leaves it.
  void Commit(std::string_view prefix, std::string_view value) {
    // The row comes first, because EditValue names no attribute and works on the selected one.
    Select(prefix);
    dialog->EditValue(value);
    dialog->LeaveValue();
  }

  CircuitDocument document;
  SpiceCircuit circuit{document};
  AttributeParts parts;
  RecordingCircuitView view{circuit};
  RecordingAttributeWindow window;
  std::unique_ptr<AttributeDialogController> dialog;
  CapturingMessageDialog messages;
  MessageDialog* previousDialog = nullptr;
};
