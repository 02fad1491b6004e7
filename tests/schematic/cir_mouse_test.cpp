// The mouse of the circuit view without a window toolkit: modes, drags,
// panning, zoom by the right button, double clicks and placing parts.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_file.h"
#include "circuit/component_file.h"
#include "circuit/part_attributes.h"
#include "cir_view_fixture.h"
#include "analysis/analysis_kind.h"
#include "circuit/device_kind.h"
#include "core/file_names.h"
#include "core/message_sinks.h"
#include "core/option_bits.h"
#include "circuit/model_type.h"
#include "netlist/lbr_document.h"
#include "netlist/lbr_file.h"
#include "netlist/lbr_find.h"
#include "shell/document_kinds.h"
#include "shell/file_types.h"
#include "shell/window_list.h"
#include "shell/dialog_rules.h"
#include "shell/recording_draw_context.h"
#include "tests/circuit/temp_folder.h"

namespace {

constexpr int kModeWire = 17564;

class CirMouseTest : public CirViewTest {
 protected:
  void SetUp() override {
    CirViewTest::SetUp();
    resistor.kind = 2;
    resistor.shape = &boxShape;
    AssignHeapString(resistor.name, "RESISTOR");
    resistor.pins = {{"1", 0, 1, 0, 0}, {"2", 5, 1, 0, 0}};
    savedComponent = CurrentComponent;
    CurrentComponent = &resistor;
    savedOptions = OptionBits;
    OptionBits = 0;
  }
  void TearDown() override {
    RegisterDocumentKind(kFileTypeText, nullptr);
    CurrentComponent = savedComponent;
    OptionBits = savedOptions;
  }
  // The names of the files opened as texts from now on (none opens).
  std::vector<std::string>& RecordOpenedTexts() {
    RegisterDocumentKind(kFileTypeText, [this](const std::string& path) -> DocumentView* {
      openedTexts.push_back(GetFileNameAndExt(path));
      return nullptr;
    });
    return openedTexts;
  }
  void Click(Point at, int keys = 0) {
    view.OnLButtonDown(kMouseLeft | keys, at);
    view.OnLButtonUp(keys, at);
  }
  // Where a grid point lies now in the active pane (a shown definition
  // scrolls it).
  Point PaneClientOf(int x, int y) {
    const int pane = view.GetActivePane();
    const Rect rect = view.GetPaneRect(pane);
    const Point client = view.GridToClient({x, y}, pane);
    return Point{rect.left + client.x, rect.top + client.y};
  }
  void Drag(Point from, Point to, int keys = 0) {
    view.OnLButtonDown(kMouseLeft | keys, from);
    view.OnMouseMove(kMouseLeft | keys, to);
    view.OnLButtonUp(keys, to);
  }
  std::string NameOf(const CircuitObject& part) { return std::string(GetPartAttribute(&part, kAttrPart)); }

  ComponentEntry resistor;
  ComponentEntry* savedComponent = nullptr;
  std::vector<std::string> openedTexts;
  int savedOptions = 0;
};

TEST_F(CirMouseTest, CtrlClickInWireModeSelectsInsteadOfDrawing) {
  CircuitObject& part = AddPart(box, 10, 10);
  view.SetMode(kModeWire);
  view.OnLButtonDown(kMouseLeft | kMouseControl, ClientOf(12, 11));
  EXPECT_NE(view.dragState, 8) << "no wire started";
  EXPECT_TRUE(part.Selected());
  view.OnLButtonUp(kMouseControl, ClientOf(12, 11));
}

TEST_F(CirMouseTest, AMoveToThePressPointStartsNoDrag) {
  AddPart(box, 10, 10);
  view.SetMode(kModeSelect);
  view.OnLButtonDown(kMouseLeft, ClientOf(12, 11));
  view.OnMouseMove(kMouseLeft, ClientOf(12, 11));
  EXPECT_EQ(view.dragState, kDragIdle);
  EXPECT_TRUE(view.mouse.pendingSelect);
  view.OnMouseMove(kMouseLeft, ClientOf(14, 11));
  EXPECT_EQ(view.dragState, kDragSelection) << "the first real move starts the drag";
  view.OnLButtonUp(0, ClientOf(14, 11));
  EXPECT_EQ(view.dragState, kDragIdle);
}

TEST_F(CirMouseTest, DraggingASelectedPartMovesIt) {
  CircuitObject& part = AddPart(box, 10, 10);
  view.SetMode(kModeSelect);
  Click(ClientOf(12, 11));
  Drag(ClientOf(12, 11), ClientOf(15, 13));
  EXPECT_EQ(part.x1, 13);
  EXPECT_EQ(part.y1, 12);
}

TEST_F(CirMouseTest, ShiftRightClickTogglesTheZoomCentredOnTheClick) {
  AddPart(box, 3000, 3000);
  view.UpdatePageExtent(0);
  const int pane = view.GetActivePane();
  view.SetPaneScrollPos(pane, 3600, 2900);
  view.OnRButtonDown(kMouseRight | kMouseShift, {400, 300});  // grid (500, 400)
  EXPECT_EQ(view.GetPaneScale(pane), 4.0);
  const Rect rect = view.GetPaneRect(pane);
  const Point centre = view.ClientToGrid({(rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2}, pane);
  EXPECT_NEAR(centre.x, 500, 1);
  EXPECT_NEAR(centre.y, 400, 1);
  EXPECT_GT(view.PaneOrigin(pane).x, 0);
  view.OnRButtonDown(kMouseRight | kMouseShift, ClientOf(10, 10));
  EXPECT_EQ(view.GetPaneScale(pane), 1.0);
}

TEST_F(CirMouseTest, TheRightButtonAlonePans) {
  const int pane = view.GetActivePane();
  view.SetPaneScrollPos(pane, 400, 400);
  view.OnRButtonDown(kMouseRight, {300, 300});
  view.OnMouseMove(kMouseRight, {280, 290});
  EXPECT_EQ(view.PaneOrigin(pane).x, 420);
  EXPECT_EQ(view.PaneOrigin(pane).y, 410);
  view.OnMouseMove(kMouseRight, {270, 290});
  EXPECT_EQ(view.PaneOrigin(pane).x, 430) << "measured from the point the last scroll reached";
  view.OnRButtonUp(0, {270, 290});
}

TEST_F(CirMouseTest, ADoubleClickOnEmptySpaceOpensTheWindowProperties) {
  view.SetMode(kModeSelect);
  view.OnLButtonDblClk(kMouseLeft, ClientOf(30, 30));
  EXPECT_EQ(hooks.Count("window properties"), 1);
  CircuitObject& wire = AddSegment(kWire, 10, 10, 20, 10);
  view.OnLButtonDblClk(kMouseLeft, ClientOf(15, 10));
  EXPECT_EQ(hooks.Count("wire"), 1);
  EXPECT_EQ(hooks.Count("window properties"), 1);
  (void)wire;
}

// A double-clicked part opens its attribute dialog; what the dialog changed
// marks the circuit modified and repaints it (the dialog covered it). Ground parts have no dialog.
TEST_F(CirMouseTest, ADoubleClickedPartIsEditedAndAChangeRepaints) {
  const struct {
    int kind;
    int dialogResult;
    int dialogs;
    bool modified;
  } cases[] = {{2, 1, 1, true}, {2, 2, 1, false}, {18, 1, 0, false}};
  view.SetMode(kModeSelect);
  AddPart(resistor, 10, 10);
  for (const auto& c : cases) {
    resistor.kind = c.kind;
    hooks.calls.clear();
    hooks.editPartResult = c.dialogResult;
    view.Circuit().modified = false;
    const int paints = host.Count("acquire");
    view.OnLButtonDblClk(kMouseLeft, ClientOf(12, 11));
    EXPECT_EQ(hooks.Count("edit part"), c.dialogs) << "kind " << c.kind << " result " << c.dialogResult;
    EXPECT_EQ(view.Circuit().modified, c.modified) << "kind " << c.kind << " result " << c.dialogResult;
    EXPECT_EQ(host.Count("acquire") > paints, c.modified)
        << "kind " << c.kind << " result " << c.dialogResult;
  }
}

// Ctrl or Shift going down shows the selecting cursor (its event may not yet
// carry the key's own flag); Esc returns to Select mode.
TEST_F(CirMouseTest, CtrlShowsTheSelectingCursorAndEscSelects) {
  view.SetMode(kModeComponent);
  constexpr int kShiftKey = 0x10, kControlKey = 0x11;
  for (int key : {kControlKey, kShiftKey}) {
    host.calls.clear();
    view.OnKeyDown(key, 0);
    ASSERT_EQ(host.Count("cursor"), 1);
    for (const auto& call : host.calls) {
      if (call.what == "cursor") {
        EXPECT_EQ(call.numbers[0], 805) << "key " << key;
      }
    }
    EXPECT_EQ(view.Mode(), kModeComponent);
  }
  view.OnKeyDown(kVkEscape, 0);
  EXPECT_EQ(view.Mode(), kModeSelect);
}

// An attribute text selected on its own goes with any click on empty space,
// with Esc and with a click in Text or Wire mode, and each of them repaints.
TEST_F(CirMouseTest, AnAttributeTextSelectedOnItsOwnGoesWithAClickElsewhereOrEsc) {
  constexpr int kModeText = 17563;
  CircuitObject& part = AddPart(resistor, 10, 10);
  SetPartAttribute(&view.Circuit(), part, kAttrValue, "1k");
  Attribute& value = *FindPartAttribute(&part, kAttrValue);
  value.flags |= kAttrShowValue;
  value.textRect = {80, 120, 104, 132};  // grid 10..13, 15..16.5 in logical units
  const std::function<void()> deselections[] = {
      [&] { Click(ClientOf(60, 60)); },
      [&] { view.OnEscapeKey(kVkEscape); },
      [&] {
        view.SetMode(kModeText);
        Click(ClientOf(60, 60));
      },
      [&] {
        view.SetMode(kModeWire);
        Click(ClientOf(60, 60));
      },
  };
  int n = 0;
  for (const auto& deselect : deselections) {
    SCOPED_TRACE(n++);
    view.SetMode(kModeSelect);
    Click({90, 126});
    ASSERT_TRUE(view.AttributeTextSelected());
    EXPECT_EQ(view.currentAttribute, &value);
    const int paints = host.Count("acquire");
    deselect();
    EXPECT_FALSE(view.AttributeTextSelected());
    EXPECT_GT(host.Count("acquire"), paints) << "the deselection is painted";
  }
  EXPECT_EQ(hooks.Count("grid text"), 1) << "Text mode then opens its sheet";
}

// A click in Help mode opens the help topic of the part's device kind, or of
// the statement a grid text holds; empty space opens nothing.
TEST_F(CirMouseTest, HelpModeShowsThePartsOrTheStatementsTopic) {
  std::vector<int> topics;
  SetHelpViewer([&](int context) { topics.push_back(context); });
  AddPart(resistor, 10, 10);
  AddText(".MODEL Q1 NPN", 10, 30);
  view.SetMode(kModeHelp);
  Click(ClientOf(12, 11));
  Click({10 * 8 + 6, 30 * 8 - 4});
  Click(ClientOf(60, 60));
  SetHelpViewer(nullptr);
  EXPECT_EQ(topics, (std::vector<int>{6002, 7000}));  // the resistor's and .MODEL's topics
}

// Text mode and Flag mode open the sheet of a new text or Flag at the click,
// and Info mode what defines the part; the press that opens the window lets
// the mouse go first, or the window could not be clicked.
TEST_F(CirMouseTest, TextAndFlagModesAddTheirTexts) {
  constexpr int kModeText = 17563, kModeFlag = 17576;
  AddPart(resistor, 10, 10);
  for (const int mode : {kModeText, kModeFlag, static_cast<int>(kModeInfo)}) {
    view.SetMode(mode);
    host.calls.clear();
    view.OnLButtonDown(kMouseLeft, ClientOf(12, 11));
    ASSERT_GE(host.Count("capture"), 2) << mode;
    EXPECT_EQ(std::find_if(host.calls.rbegin(), host.calls.rend(), [](const auto& call) { return call.what == "capture"; })
                  ->numbers[0],
              0)
        << "mode " << mode << ": the mouse is free while the window is open";
    view.OnLButtonUp(0, ClientOf(12, 11));
  }
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{"grid text", "flag", "edit part"}));
}

// A click in Info mode opens what defines the part: the file a waveform
// source names (with the waveform extension), or, for a part without a
// model, its attribute dialog; nothing during an analysis.
TEST_F(CirMouseTest, InfoModeOpensThePartsFileOrItsDialog) {
  std::vector<std::string>& opened = RecordOpenedTexts();
  ComponentEntry source = resistor;
  source.kind = device_kind::kUserSource;
  CircuitObject& wave = AddPart(source, 10, 10);
  SetPartAttribute(&view.Circuit(), wave, kAttrFile, "\"ramp\"");
  AddPart(resistor, 10, 30);
  view.SetMode(kModeInfo);
  Click(ClientOf(12, 11));
  Click(ClientOf(12, 31));
  CurrentAnalysisKind = 0;
  Click(ClientOf(12, 11));
  Click(ClientOf(12, 31));
  CurrentAnalysisKind = kNoAnalysis;
  RegisterDocumentKind(kFileTypeText, nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"ramp.USR"});
  EXPECT_EQ(hooks.Count("edit part"), 1);
}

// Info mode on parts that the circuit itself defines: a LOGICEXP part shows
// the ".define" its LOGIC names in the text area, a macro without a file the
// ".MACRO" text of the schematic, a logic array opens its JEDEC file; a macro
// defined nowhere reports its missing file.
TEST_F(CirMouseTest, InfoModeShowsWhatTheCircuitDefinesAndTheJedecFile) {
  std::vector<std::string>& opened = RecordOpenedTexts();
  CapturingMessageDialog messages;
  MessageDialog* previous = SetMessageDialog(&messages);
  WindowList::Get().Insert(&view);
  view.TextArea().SetText("* notes\r\n.define GATES {o = a & b}\r\n");
  ComponentEntry logic = resistor, macro = resistor, array = resistor;
  logic.kind = 120;
  macro.kind = device_kind::kMacro;
  array.kind = 101;
  SetPartAttribute(&view.Circuit(), AddPart(logic, 10, 10), kAttrLogic, "GATES");
  SetPartAttribute(&view.Circuit(), AddPart(macro, 10, 30), kAttrName, "NOWHERE_B31(1)");
  SetPartAttribute(&view.Circuit(), AddPart(array, 10, 50), kAttrFile, "\"prog.jed\"");
  GridText& statement = AddText(".MACRO NOWHERE_B31(a, b)", 40, 40);
  // Where the grid point lies now: a shown definition scrolls the pane.
  const auto at = [this](int x, int y) {
    const int pane = view.GetActivePane();
    const Rect rect = view.GetPaneRect(pane);
    const Point client = view.GridToClient({x, y}, pane);
    return Point{rect.left + client.x, rect.top + client.y};
  };
  view.SetMode(kModeInfo);
  Click(at(12, 31));
  EXPECT_TRUE(statement.Selected()) << "the .MACRO text of the schematic";
  Click(at(12, 51));
  EXPECT_EQ(opened, std::vector<std::string>{"prog.jed"});
  view.Circuit().gridTexts.Clear();
  Click(at(12, 31));
  ASSERT_FALSE(messages.Messages().empty());
  EXPECT_EQ(messages.Last().code, 16002);
  Click(at(12, 11));  // last: the text pane it shows takes room from the drawing
  int start = 0, end = 0;
  view.TextArea().GetSel(start, end);
  EXPECT_EQ(start, view.TextArea().LineIndex(1)) << "the .define line is selected";
  EXPECT_EQ(hooks.Count("edit part"), 0);
  WindowList::Get().Remove(&view);
  SetMessageDialog(previous);
  RegisterDocumentKind(kFileTypeText, nullptr);
}

// Info mode on parts with a model or a subcircuit: a diode shows the .MODEL
// its MODEL names, in the circuit's text or on the schematic; a diode whose
// model is defined nowhere opens its dialog; a subcircuit opens the file it
// names at its .SUBCKT statement; a macro without a file or a .MACRO text
// opens the library the circuit names that defines it.
TEST_F(CirMouseTest, InfoModeShowsTheModelStatementAndTheSubcircuitsFile) {
  std::vector<std::string>& opened = RecordOpenedTexts();
  // The search of the missing model reports the default library missing.
  CapturingMessageDialog messages;
  MessageDialog* previous = SetMessageDialog(&messages);
  TempFolder folder;
  const std::string library = folder.Write("amps_b31.lib", "* amplifiers\n.SUBCKT AMP 1 2 3\nR1 1 2 1k\n.ENDS\n");
  const std::string macros = folder.Write("macros_b31.lib", "* macros\n.MACRO HALF_B31(a b)\n");
  WindowList::Get().Insert(&view);
  view.TextArea().SetText("* notes\r\n.MODEL DTEXT D(IS=1e-14)\r\n.LIB \"" + macros + "\"\r\n");
  ComponentEntry diode = resistor, subcircuit = resistor, macro = resistor;
  diode.kind = device_kind::kDiode;
  subcircuit.kind = device_kind::kSubckt;
  macro.kind = device_kind::kMacro;
  SetPartAttribute(&view.Circuit(), AddPart(macro, 50, 10), kAttrName, "HALF_B31(1)");
  SetPartAttribute(&view.Circuit(), AddPart(diode, 10, 10), kAttrModel, "DTEXT");
  SetPartAttribute(&view.Circuit(), AddPart(diode, 10, 30), kAttrModel, "DDRAWN");
  SetPartAttribute(&view.Circuit(), AddPart(diode, 10, 50), kAttrModel, "DNOWHERE");
  CircuitObject& amp = AddPart(subcircuit, 10, 70);
  SetPartAttribute(&view.Circuit(), amp, kAttrName, "AMP");
  SetPartAttribute(&view.Circuit(), amp, kAttrFile, "\"" + library + "\"");
  GridText& drawn = AddText(".MODEL DDRAWN D(IS=2e-14)", 40, 40);
  view.SetMode(kModeInfo);
  Click(PaneClientOf(12, 31));
  EXPECT_TRUE(drawn.Selected()) << "the .MODEL text of the schematic";
  Click(PaneClientOf(12, 51));
  EXPECT_EQ(hooks.Count("edit part"), 1) << "no statement: the dialog";
  Click(PaneClientOf(12, 71));
  EXPECT_EQ(opened, std::vector<std::string>{"amps_b31.lib"});
  Click(PaneClientOf(52, 11));
  EXPECT_EQ(opened, (std::vector<std::string>{"amps_b31.lib", "macros_b31.lib"}));
  Click(PaneClientOf(12, 11));  // last: the text pane it shows takes room from the drawing
  int start = 0, end = 0;
  view.TextArea().GetSel(start, end);
  EXPECT_EQ(start, view.TextArea().LineIndex(1)) << "the .MODEL line is selected";
  WindowList::Get().Remove(&view);
  SetMessageDialog(previous);
  RegisterDocumentKind(kFileTypeText, nullptr);
}

// Info mode on a part whose model lies in a binary library: the library
// opens in its window with that model selected, a NMOS part's LEVEL 8 entry
// under its own type; the dialog does not open.
TEST_F(CirMouseTest, InfoModeSelectsTheModelOfABinaryLibraryInItsWindow) {
  class Windows : public LbrWindowList {
   public:
    LbrDocument* OpenLibrary(std::string_view path) override {
      opened = std::make_unique<LbrDocument>(std::string(path));
      return opened->Open() == 0 ? opened.get() : nullptr;
    }
    void Activate(LbrDocument& document) override { activated = &document; }
    std::unique_ptr<LbrDocument> opened;
    LbrDocument* activated = nullptr;
  } windows;
  SetLbrWindowList(&windows);
  CapturingMessageDialog messages;
  MessageDialog* previous = SetMessageDialog(&messages);
  TempFolder folder;
  LbrModelList models;
  for (const auto& [type, name] : {std::pair{model_type::kDiode, "DOTHER"}, std::pair{model_type::kDiode, "DBIN"},
                                   std::pair{model_type::kNmosLevel8, "FAST8"}})
    models[NewLbrModel(models, type)].name = name;
  const std::string library = folder.File("parts_b31.lbr");
  ASSERT_EQ(WriteLbrFile(models, library), 0);
  WindowList::Get().Insert(&view);
  view.TextArea().SetText("* notes\r\n.LIB \"" + library + "\"\r\n");
  ComponentEntry diode = resistor, nmos = resistor;
  diode.kind = device_kind::kDiode;
  nmos.kind = device_kind::kNmos;
  SetPartAttribute(&view.Circuit(), AddPart(diode, 10, 10), kAttrModel, "DBIN");
  SetPartAttribute(&view.Circuit(), AddPart(nmos, 10, 30), kAttrModel, "FAST8");
  view.SetMode(kModeInfo);

  Click(PaneClientOf(12, 11));
  ASSERT_NE(windows.opened, nullptr);
  EXPECT_EQ(windows.opened->Path(), library);
  EXPECT_EQ(windows.activated, windows.opened.get());
  EXPECT_EQ(windows.opened->CurrentType(), model_type::kDiode);
  ASSERT_NE(windows.opened->CurrentModel(), nullptr);
  EXPECT_EQ(windows.opened->CurrentModel()->name, "DBIN");

  Click(PaneClientOf(12, 31));
  EXPECT_EQ(windows.opened->CurrentType(), model_type::kNmosLevel8);
  ASSERT_NE(windows.opened->CurrentModel(), nullptr);
  EXPECT_EQ(windows.opened->CurrentModel()->name, "FAST8");
  EXPECT_EQ(hooks.Count("edit part"), 0);
  WindowList::Get().Remove(&view);
  SetMessageDialog(previous);
  SetLbrWindowList(nullptr);
}

// The path modes pick digital parts only: point-to-end opens the paths of
// one part; point-to-point keeps the first pick for the second, and a mode
// change forgets it.
TEST_F(CirMouseTest, PathModesOpenTheDigitalPathsOfThePickedParts) {
  constexpr int kModePathToEnd = 17582, kModePathToPoint = 17583;
  ComponentEntry buffer = resistor;
  buffer.kind = 58;  // BUF, a digital primitive
  CircuitObject& first = AddPart(buffer, 10, 10);
  CircuitObject& second = AddPart(buffer, 30, 10);
  AddPart(resistor, 10, 30);
  view.SetMode(kModePathToEnd);
  Click(ClientOf(12, 31));  // analog: nothing
  Click(ClientOf(12, 11));
  EXPECT_EQ(hooks.Count("digital path"), 1);
  EXPECT_EQ(hooks.pathFrom, &first);
  EXPECT_EQ(hooks.pathTo, nullptr);
  view.SetMode(kModePathToPoint);
  Click(ClientOf(12, 11));
  view.SetMode(kModeSelect);
  view.SetMode(kModePathToPoint);
  Click(ClientOf(32, 11));  // the first pick was forgotten: this is a first pick
  EXPECT_EQ(hooks.Count("digital path"), 1);
  Click(ClientOf(12, 11));
  EXPECT_EQ(hooks.Count("digital path"), 2);
  EXPECT_EQ(hooks.pathFrom, &second);
  EXPECT_EQ(hooks.pathTo, &first);
}

TEST_F(CirMouseTest, AWireEndsInSelectModeWhenTheOptionSaysSo) {
  OptionBits = 0x80;
  view.SetMode(kModeWire);
  Drag(ClientOf(5, 5), ClientOf(15, 5));
  EXPECT_EQ(view.Mode(), kModeSelect);
  ASSERT_EQ(view.Circuit().objects.Count(), 1);
  const CircuitObject& wire = *view.Circuit().objects.Head();
  EXPECT_TRUE(wire.IsWire());
  EXPECT_EQ(wire.x1, 5);
  EXPECT_EQ(wire.x2, 15);
}

TEST_F(CirMouseTest, AnLWireMakesTwoLegs) {
  view.SetMode(kModeWire);
  view.OnLButtonDown(kMouseLeft, ClientOf(5, 5));
  view.OnMouseMove(kMouseLeft, ClientOf(15, 8));
  view.OnRButtonDown(kMouseLeft | kMouseRight, ClientOf(15, 8));  // vertical first
  view.OnLButtonUp(0, ClientOf(15, 8));
  ASSERT_EQ(view.Circuit().objects.Count(), 2);
  const CircuitObject& first = *view.Circuit().objects.Head();
  EXPECT_EQ(first.x2, 5);
  EXPECT_EQ(first.y2, 8);
  EXPECT_EQ(view.Mode(), kModeWire);
}

// The outline of an L wire is drawn and taken away in the same corner order,
// through moves and a corner switch, so no XOR line stays behind.
TEST_F(CirMouseTest, TheWireOutlineLeavesNothingBehind) {
  RecordingDrawContext screen;
  host.context = &screen;
  view.SetMode(kModeWire);
  view.OnLButtonDown(kMouseLeft, ClientOf(5, 5));
  view.OnMouseMove(kMouseLeft, ClientOf(15, 8));
  view.OnMouseMove(kMouseLeft, ClientOf(20, 12));
  view.OnRButtonDown(kMouseLeft | kMouseRight, ClientOf(20, 12));
  view.OnMouseMove(kMouseLeft, ClientOf(25, 20));
  view.OnLButtonUp(0, ClientOf(25, 20));
  std::map<std::string, int> outlines;
  for (const DrawRecord& record : screen.Records()) {
    if (record.primitive == "Polyline" && record.state.rasterOp == RasterOp::kXor) ++outlines[DescribeDrawRecord(record)];
  }
  EXPECT_FALSE(outlines.empty());
  for (const auto& [outline, times] : outlines) EXPECT_EQ(times % 2, 0) << outline;
}

TEST_F(CirMouseTest, AClickInComponentModePlacesAndDragsR1) {
  view.SetMode(kModeComponent);
  view.OnLButtonDown(kMouseLeft, ClientOf(10, 10));
  ASSERT_EQ(view.Circuit().objects.Count(), 1);
  CircuitObject& part = *view.Circuit().objects.Head();
  EXPECT_EQ(view.componentBeingPlaced, &part);
  view.OnMouseMove(kMouseLeft, ClientOf(14, 12));
  EXPECT_EQ(part.x1, 14) << "dragged until the release";
  view.OnKeyDown(0x20, 0);
  EXPECT_EQ(part.orientation, 1) << "Space turns the part being placed";
  view.OnLButtonUp(0, ClientOf(14, 12));
  EXPECT_EQ(NameOf(part), "R1");
  EXPECT_EQ(hooks.Count("new part"), 1);
  EXPECT_EQ(view.componentBeingPlaced, nullptr);
}

TEST_F(CirMouseTest, ACancelledDialogRemovesThePartAndGivesItsNameBack) {
  view.SetMode(kModeComponent);
  hooks.acceptNewPart = false;
  Click(ClientOf(10, 10));
  EXPECT_TRUE(view.Circuit().objects.Empty());
  hooks.acceptNewPart = true;
  Click(ClientOf(20, 10));
  ASSERT_EQ(view.Circuit().objects.Count(), 1);
  EXPECT_EQ(NameOf(*view.Circuit().objects.Head()), "R1");
}

TEST_F(CirMouseTest, APartReachingPastTheTopEdgeIsCancelled) {
  boxShape.bounds = {0, -40, 40, 20};  // five grid units above its origin
  view.SetMode(kModeComponent);
  Click(ClientOf(10, 2));
  EXPECT_TRUE(view.Circuit().objects.Empty());
  EXPECT_EQ(hooks.Count("new part"), 0);
}

// A graphic-object dialog that gives a picture its file.
class PictureHooks : public RecordingCirEditorHooks {
 public:
  void EditGraphicObject(CCirDraw& view, CircuitObject& object) override {
    RecordingCirEditorHooks::EditGraphicObject(view, object);
    if (!file.empty()) SetPartAttribute(nullptr, object, kAttrFile, file);
  }
  std::string file;
};

TEST_F(CirMouseTest, AOneClickPictureIsTwentyUnitsSquareAndNeedsAFile) {
  PictureHooks pictures;
  view.SetEditorHooks(&pictures);
  view.SetMode(kModePicture);
  Click(ClientOf(10, 10));
  EXPECT_EQ(pictures.Count("graphic"), 1);
  EXPECT_TRUE(view.Circuit().objects.Empty()) << "closed without a file name";
  pictures.file = "logo.bmp";
  Click(ClientOf(10, 10));
  ASSERT_EQ(view.Circuit().objects.Count(), 1);
  const CircuitObject& picture = *view.Circuit().objects.Head();
  EXPECT_EQ(picture.x2 - picture.x1, 20);
  EXPECT_EQ(picture.y2 - picture.y1, 20);
  EXPECT_TRUE(picture.Selected());
}

TEST_F(CirMouseTest, ARectangleNeedsAnAreaAndALineTwoPoints) {
  view.SetMode(kModeRectangle);
  Drag(ClientOf(10, 10), ClientOf(10, 10));
  EXPECT_TRUE(view.Circuit().objects.Empty()) << "ending on its start makes nothing";
  Drag(ClientOf(10, 10), ClientOf(20, 15));
  ASSERT_EQ(view.Circuit().objects.Count(), 1);
  EXPECT_EQ(view.Circuit().objects.Head()->styleWord & kObjectKindMask, kObjectRectangle);
  view.SetMode(kModeLine);
  Drag(ClientOf(30, 10), ClientOf(40, 10));
  ASSERT_EQ(view.Circuit().objects.Count(), 2);
  EXPECT_EQ(view.Circuit().objects.Head()->x2, 40) << "new objects go to the head of the list";
}

TEST_F(CirMouseTest, ABoxDragSelectsWhatItHoldsAndShiftTogglesOnlyThat) {
  CircuitObject& inside = AddPart(box, 10, 10);
  CircuitObject& outside = AddPart(box, 40, 40);
  outside.style.state = kStateSelected;
  view.SetMode(kModeSelect);
  Drag(ClientOf(5, 5), ClientOf(25, 25), kMouseShift);
  EXPECT_TRUE(inside.Selected());
  EXPECT_TRUE(outside.Selected()) << "Shift leaves the objects outside alone";
  inside.style.state = 0;
  Drag(ClientOf(26, 26), ClientOf(4, 4));  // from outside the region box the first drag left
  EXPECT_TRUE(inside.Selected());
  EXPECT_FALSE(outside.Selected()) << "without Shift the others are cleared";
}

// Value labels under one client point and a slider under another; every
// hook call is logged with its point.
class LabelValues : public RecordingValuePainter {
 public:
  int HitValue(CCirDraw&, Point client) override { return Same(client, label) ? 3 : -1; }
  void MoveValue(CCirDraw&, int index, Point client) override { moves.push_back({index, client.x, client.y}); }
  bool StartSliderAt(CCirDraw&, Point client) override { return Same(client, slider); }
  void MoveSlider(CCirDraw&, Point client) override { moves.push_back({-1, client.x, client.y}); }
  static bool Same(Point a, Point b) { return a.x == b.x && a.y == b.y; }
  Point label;
  Point slider;
  std::vector<std::array<int, 3>> moves;  // the label (-1 the slider) and the point
};

// In Select mode a value label or a slider under the click moves with the
// mouse until the release and selects nothing; the slider's move is its own.
TEST_F(CirMouseTest, AValueLabelOrASliderUnderTheClickFollowsTheMouse) {
  LabelValues values;
  values.label = ClientOf(12, 11);
  values.slider = ClientOf(30, 11);
  view.SetValuePainter(&values);
  CircuitObject& part = AddPart(box, 10, 10);
  view.SetMode(kModeSelect);
  view.OnLButtonDown(kMouseLeft, values.label);
  EXPECT_EQ(view.dragState, 0x4000);
  view.OnMouseMove(kMouseLeft, ClientOf(20, 20));
  view.OnLButtonUp(0, ClientOf(20, 20));
  EXPECT_EQ(view.dragState, kDragIdle);
  EXPECT_FALSE(part.Selected()) << "the part under the label stays as it was";
  EXPECT_EQ(part.x1, 10);
  view.OnLButtonDown(kMouseLeft, values.slider);
  EXPECT_EQ(view.dragState, 0x1000);
  view.OnMouseMove(kMouseLeft, ClientOf(32, 11));
  view.OnLButtonUp(0, ClientOf(32, 11));
  EXPECT_EQ(view.dragState, kDragIdle);
  const std::vector<std::array<int, 3>> expected{{3, 160, 160}, {-1, 256, 88}};
  EXPECT_EQ(values.moves, expected);
  view.SetValuePainter(nullptr);
}

// Every point of the page, in list order.
std::vector<int> PagePoints(const CircuitDocument& circuit) {
  std::vector<int> points;
  for (const CircuitObject& object : circuit.objects) {
    points.insert(points.end(), {object.x1, object.y1});
    if (!object.IsPart()) points.insert(points.end(), {object.x2, object.y2});
  }
  for (const GridText& text : circuit.gridTexts) points.insert(points.end(), {text.x, text.y});
  return points;
}

// A point at 0 would read back from the file as (10, 10): a wire, a line, a
// wire end and a grid text taken to the top and left edge stay at 1 or more,
// and the saved file loads them where the edit left them.
TEST_F(CirMouseTest, EditsAtTheTopAndLeftEdgeLoadBackWhereTheyWereLeft) {
  struct Case {
    const char* name;
    std::function<void()> edit;
  };
  const Case cases[] = {
      {"wire", [&] {
         view.SetMode(kModeWire);
         Drag(ClientOf(5, 5), {0, 0});
       }},
      {"line", [&] {
         view.SetMode(kModeLine);
         Drag(ClientOf(8, 8), {2, 3});  // rounds to grid (0, 0)
       }},
      {"wire end", [&] {
         AddSegment(kWire, 3, 30, 10, 30);
         view.SetMode(kModeSelect);
         Click(ClientOf(6, 30));
         Drag(ClientOf(3, 30), ClientOf(0, 30));
       }},
      {"grid text", [&] {
         GridText& text = AddText("NOTE", 4, 20);
         const Rect box = view.GetGridTextRect(text);
         const Point inside{(box.left + box.right) / 16, (box.top + box.bottom) / 16};
         view.SetMode(kModeSelect);
         Drag(ClientOf(inside.x, inside.y), ClientOf(inside.x - text.x, inside.y));
       }},
  };
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "b31view_edge_edits.cir";
  for (const Case& c : cases) {
    view.Circuit().objects.Clear();
    view.Circuit().gridTexts.Clear();
    c.edit();
    const std::vector<int> points = PagePoints(view.Circuit());
    EXPECT_FALSE(points.empty()) << c.name;
    EXPECT_TRUE(std::ranges::all_of(points, [](int point) { return point >= 1; })) << c.name;
    ASSERT_EQ(SaveCircuitFile(view.Circuit(), view.View(), path.string()), 0) << c.name;
    CCirDraw loaded;
    ASSERT_EQ(loaded.ReadFile(path.string()), 0) << c.name;
    EXPECT_EQ(PagePoints(loaded.Circuit()), points) << c.name;
  }
  std::filesystem::remove(path);
}

}  // namespace
