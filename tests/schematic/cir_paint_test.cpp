// What the circuit view paints, recorded: placeholders of missing shapes,
// node labels, digital wire colours, formula texts, the hover text, the redraw
// request and the switches that values depend on.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "circuit/attribute_kind.h"
#include "circuit/device_kind.h"
#include "circuit/node_labels.h"
#include "circuit/part_attributes.h"
#include "circuit/shape.h"
#include "circuit/shape_object.h"
#include "engine/digital/digital_circuit.h"
#include "engine/engine_state.h"
#include "analysis/analysis_kind.h"
#include "cir_view_fixture.h"
#include "netlist/node_table.h"
#include "schematic/result_values.h"
#include "schematic/wire_colours.h"
#include "shell/color_table.h"
#include "tests/shell/fake_printer.h"

namespace {

class CirPaintTest : public CirViewTest {
 protected:
  void SetUp() override {
    CirViewTest::SetUp();
    host.context = &screen;
  }
  void PaintAll() {
    screen.Clear();
    view.OnPaint(screen, {0, 0, 800, 600});
  }
  const DrawRecord* Find(std::string_view primitive, std::string_view text = {}) const {
    for (const DrawRecord& record : screen.Records()) {
      if (record.primitive == primitive && (text.empty() || record.text == text)) return &record;
    }
    return nullptr;
  }
  NodeLabel& AddLabel(int node, int x, int y) {
    auto& labels = view.Circuit().nodeLabels;
    if (labels.empty()) labels.resize(1);
    NodeLabel label;
    label.node = node;
    label.anchorX = x;
    label.anchorY = y;
    label.labelClass = kAnalogLabel;
    labels.push_back(label);
    view.Circuit().labelCount = static_cast<int>(labels.size()) - 1;
    return labels.back();
  }
  RecordingDrawContext screen;
};

TEST_F(CirPaintTest, AMissingShapeShowsItsNameInADottedFrame) {
  view.Circuit().nodesStale = false;
  AddPart(shapeless, 10, 10);
  AddPart(box, 20, 10);
  PaintAll();
  const DrawRecord* text = Find("TextOut", "Shape 'XYZ' not Found");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->points[0].x, 80);
  bool dotted = false;
  for (const DrawRecord& record : screen.Records()) {
    dotted |= record.primitive == "Rectangle" && record.state.pen.style == PenStyle::kDot && record.state.pen.width == 3;
  }
  EXPECT_TRUE(dotted);
  EXPECT_NE(Find("Rectangle"), nullptr);  // the box symbol's rectangle is drawn too
}

TEST_F(CirPaintTest, NodeLabelsAreRoundSquareForDigitalAndConvertersSitHigher) {
  view.Circuit().nodesStale = false;
  view.Circuit().viewOptions |= kShowNodeNumbers;
  NodeLabel& analog = AddLabel(3, 10, 10);
  PaintAll();
  EXPECT_NE(Find("RoundRect"), nullptr);
  const Rect analogRect = analog.drawn;
  NodeLabel& converter = AddLabel(4, 10, 10);
  converter.converter = kAtoDConverter;
  converter.labelClass = kDigitalLabel;
  PaintAll();
  EXPECT_NE(Find("Rectangle"), nullptr);
  const int line = 18;  // the recording context's height and leading
  EXPECT_EQ(analogRect.top, 80 - line / 2);
  EXPECT_EQ(view.Circuit().nodeLabels[2].drawn.top, 80 - line);
  EXPECT_NE(Find("DrawText", "4$ATOD"), nullptr);
}

// During an analysis the labels painted on the schematic give the run's
// present node values, as the hover text does; outside it the stored ones.
TEST_F(CirPaintTest, NodeLabelsShowTheRunsValuesDuringAnAnalysis) {
  const std::vector<double> keptSolution = Engine.Solution;
  Engine.Solution = {0.0, 0.0, 0.0, 1.5};
  view.Circuit().nodesStale = false;
  view.Circuit().viewOptions |= kShowNodeNumbers | kShowNodeValues;
  NodeLabel& label = AddLabel(3, 10, 10);
  label.valueIndex = 3;
  label.storedValue = 2.5;
  PaintAll();
  EXPECT_NE(Find("DrawText", ":2.5"), nullptr);
  CurrentAnalysisKind = 0;
  PaintAll();
  CurrentAnalysisKind = kNoAnalysis;
  EXPECT_NE(Find("DrawText", ":1.5"), nullptr) << "the run's voltage of node 3";
  Engine.Solution = keptSolution;
}

// After a run a shape's current arrow points with the part's current:
// against its drawn direction while the current is negative, and not at all
// with the Currents display off.
TEST_F(CirPaintTest, ACurrentArrowPointsWithTheSignOfThePartsCurrent) {
  Shape arrowShape;
  ShapeObjectList objects(1);
  objects.front().kind = kShapeCurrent;
  objects.front().rect = {8, 10, 32, 10};
  PackShapeObjects(arrowShape, objects, false);
  box.shape = &arrowShape;
  CircuitObject& part = AddPart(box, 10, 10);
  ValueRecord current;
  current.flags = kValueCurrent;
  current.firstValue = 1e-3;
  current.part = &part;
  view.valueRecords = {current};
  view.resultsShown = true;
  view.showCurrents = true;
  auto tip = [&]() -> std::optional<DrawPoint> {
    PaintAll();
    const DrawRecord* head = Find("Polygon");
    if (head == nullptr) return std::nullopt;
    return head->points.front();
  };
  ASSERT_TRUE(tip().has_value());
  EXPECT_EQ(tip()->x, 80 + 32);
  EXPECT_EQ(tip()->y, 80 + 10);
  view.valueRecords.front().firstValue = -1e-3;
  EXPECT_EQ(tip()->x, 80 + 8);
  view.valueRecords.front().flags |= kValueCurrentOff;
  EXPECT_FALSE(tip().has_value()) << "the part's current display is off";
  view.valueRecords.front().flags = kValueCurrent;
  view.showCurrents = false;
  EXPECT_FALSE(tip().has_value());
}

// A refresh in place erases only what a label's new, narrower text leaves
// of its old place, then paints the document over the picture; a current
// that changed sign first erases its part's arrow, which the paint then
// draws turned.
TEST_F(CirPaintTest, ARefreshInPlaceErasesWhatTheNewLabelsLeaveAndTurnsTheArrow) {
  Shape arrowShape;
  ShapeObjectList objects(1);
  objects.front().kind = kShapeCurrent;
  objects.front().rect = {8, 10, 32, 10};
  PackShapeObjects(arrowShape, objects, false);
  box.shape = &arrowShape;
  CircuitObject& part = AddPart(box, 10, 10);
  SetPartAttribute(&view.Circuit(), part, kAttrPart, "R1");
  ValueRecord current;
  current.flags = kValueCurrent;
  current.firstValue = 12.5e-3;
  current.part = &part;
  current.anchorX = 200;
  current.anchorY = 200;
  view.valueRecords = {current};
  view.resultsShown = true;
  view.showCurrents = true;
  ResultValuePainter painter;
  view.SetValuePainter(&painter);
  PaintAll();
  const Rect wide = view.valueRecords.front().drawn;
  ASSERT_FALSE(IsEmptyRect(wide));

  view.valueRecords.front().firstValue = -2e-3;  // "12.5M" becomes "2M"
  screen.Clear();
  view.RedrawResultValues(true);
  const Rect narrow = view.valueRecords.front().drawn;
  EXPECT_EQ(narrow.left, wide.left);
  EXPECT_LT(narrow.right, wide.right);
  std::vector<Rect> fills;
  std::vector<int> tips;
  bool erasedBeforePaint = false;
  for (const DrawRecord& record : screen.Records()) {
    if (record.primitive == "FillRect" && record.points.size() == 2)
      fills.push_back({record.points[0].x, record.points[0].y, record.points[1].x, record.points[1].y});
    if (record.primitive == "Polygon") tips.push_back(record.points.front().x);
    if (record.primitive == "FillRect" && tips.size() == 1) erasedBeforePaint = true;
  }
  // The strip from the new right edge to the old one, inflated by 1.
  const Rect strip{narrow.right - 1, wide.top - 1, wide.right + 1, wide.bottom + 1};
  const auto same = [&](const Rect& r) {
    return r.left == strip.left && r.top == strip.top && r.right == strip.right && r.bottom == strip.bottom;
  };
  EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), same));
  // The old arrow (tip at its drawn end) erased, the new one drawn turned.
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[0], 80 + 32);
  EXPECT_EQ(tips[1], 80 + 8);
  EXPECT_TRUE(erasedBeforePaint) << "the label's background is erased after the arrow, before the paint";
  EXPECT_EQ(view.valueRecords.front().directionMark, 0);
  view.SetValuePainter(nullptr);
}

TEST(WireColoursTest, DigitalStatesPickTheirSlotsAndUnknownStatesShowZ) {
  CircuitAppearance look;
  look.digitalStateColours = {40, 41, 42, 43, 44, 45};
  EXPECT_EQ(DigitalWireSlot(look, 0x08 | 0), 40);
  EXPECT_EQ(DigitalWireSlot(look, 0x10 | 3), 43);
  EXPECT_EQ(DigitalWireSlot(look, 0x08 | 6), 44);
  EXPECT_EQ(DigitalWireSlot(look, 0x08 | 7), 44);
  EXPECT_EQ(DigitalWireSlot(look, 3), 45);
}

TEST_F(CirPaintTest, FormulaTextsShowTheirResultUntilTheEqualsGoes) {
  GridText& text = AddText("=2*3", 5, 5);
  view.UpdateFormulaTexts();
  ASSERT_FALSE(text.shownValue.empty());
  EXPECT_EQ(std::stod(text.shownValue), 6.0);
  view.Circuit().nodesStale = false;
  PaintAll();
  EXPECT_NE(Find("TextOut", "2*3=" + text.shownValue), nullptr);
  text.text = "2*3";
  view.UpdateFormulaTexts();
  EXPECT_TRUE(text.shownValue.empty());
}

TEST_F(CirPaintTest, HoverNamesAGateByItsInputNodes) {
  ComponentEntry gate;
  AssignHeapString(gate.name, "AND2");
  gate.kind = 60;
  gate.data1 = 2;
  gate.shape = &boxShape;
  gate.pins = {{"A", 0, 0, 0, 0}, {"B", 0, 2, 0, 0}, {"Y", 5, 1, 0, 0}};
  CircuitObject& part = AddPart(gate, 10, 10);
  part.nodes = {3, 7, 9};
  SetPartAttribute(&view.Circuit(), part, kAttrPart, "U1");
  for (auto [name, node] : {std::pair{"IN1", 3}, std::pair{"IN2", 7}}) {
    GridText& label = AddText(name, 2, node);
    label.textFlags = kGridTextNodeLabel;
    label.node = node;
  }
  std::string grid, description;
  ASSERT_TRUE(view.DescribeObjectAt({84, 84}, grid, description));
  EXPECT_EQ(grid, "Grid 11,11");
  EXPECT_EQ(description, "U1 AND2 IN1 & IN2");
  EXPECT_FALSE(view.DescribeObjectAt({795, 595}, grid, description));
}

// A wire names its node: by its number and node-name texts, and during an
// analysis by every name the run's node table gives it in its domain.
TEST_F(CirPaintTest, HoverNamesAWiresNodeByItsTextsOrByTheRunsNames) {
  CircuitObject& wire = AddSegment(kWire, 2, 10, 20, 10);
  wire.wireNode = 2;
  GridText& label = AddText("OUT", 30, 30);
  label.textFlags = kGridTextNodeLabel;
  label.node = 2;
  std::string grid, description;
  ASSERT_TRUE(view.DescribeObjectAt({80, 80}, grid, description));
  EXPECT_EQ(description, " Node= 2 OUT");
  NodeTable& table = RunNodeTable();
  const NodeTable kept = table;
  table.records = {{"0", 0}, {"OUT", 2}, {"X1.IN", 2}, {"D", 2, 1, kDigitalDomain}, {"OTHER", 3}};
  CurrentAnalysisKind = 0;
  ASSERT_TRUE(view.DescribeObjectAt({80, 80}, grid, description));
  CurrentAnalysisKind = kNoAnalysis;
  table = kept;
  EXPECT_EQ(description, " Node= OUT X1.IN");
}

// A wire's node value: the label's stored one outside an analysis, the run's
// present one during it (the stored 0 once showed all through a run).
TEST_F(CirPaintTest, HoverGivesAWiresNodeValueFromTheRunDuringAnAnalysis) {
  const std::vector<double> keptSolution = Engine.Solution;
  const std::vector<int16_t> keptStates = Digital.NodeState;
  Engine.Solution = {0.0, 0.0, 1.5};
  Digital.NodeState = {0, 0, 0, 3};
  struct Case {
    bool digital;
    int node;
    const char* stored;
    const char* run;
  };
  const Case cases[] = {{false, 2, " Voltage=2.5 Node= 2", " Voltage=1.5 Node="},
                        {true, 3, " State=F Node= 3", " State=1 Node="},
                        {false, 7, " Voltage=2.5 Node= 7", " Voltage=0 Node="}};
  for (const Case& c : cases) {
    view.Circuit().objects.Clear();
    view.Circuit().nodeLabels.clear();
    CircuitObject& wire = AddSegment(kWire, 2, 10, 20, 10);
    wire.wireNode = c.node;
    if (c.digital) wire.styleWord |= kWireDigital;
    NodeLabel label;
    label.labelClass = c.digital ? kDigitalLabel : kAnalogLabel;
    label.node = c.node;
    label.valueIndex = c.node;
    label.storedValue = c.digital ? 2 : 2.5;
    view.Circuit().nodeLabels.push_back(label);
    std::string grid, description;
    ASSERT_TRUE(view.DescribeObjectAt({80, 80}, grid, description));
    EXPECT_EQ(description, c.stored);
    CurrentAnalysisKind = 0;
    ASSERT_TRUE(view.DescribeObjectAt({80, 80}, grid, description));
    CurrentAnalysisKind = kNoAnalysis;
    EXPECT_EQ(description, c.run) << "node " << c.node << ", beyond the run's nodes reads 0";
  }
  Engine.Solution = keptSolution;
  Digital.NodeState = keptStates;
}

TEST_F(CirPaintTest, TheFullRedrawRenumbersRunsDynamicDcAndPaintsEveryPane) {
  AddSegment(kWire, 2, 2, 10, 2);
  view.Circuit().hasWindow = true;
  view.Circuit().nodesStale = true;
  view.Redraw(kRedrawNormaliseWires | kRedrawDynamicDc | kRedrawLayout | kRedrawAll);
  EXPECT_FALSE(view.Circuit().nodesStale);
  EXPECT_EQ(view.Circuit().wireNormalisePending, kNormaliseNone);
  EXPECT_EQ(hooks.Count("dynamic dc"), 1);
  ASSERT_FALSE(screen.Records().empty());
  bool erased = false, wire = false;
  for (const DrawRecord& record : screen.Records()) {
    erased |= record.primitive == "FillRect" && !wire;
    wire |= record.primitive == "LineTo" && record.points.back().x == 80;
  }
  EXPECT_TRUE(erased);
  EXPECT_TRUE(wire);
  EXPECT_EQ(host.Count("release"), host.Count("acquire"));
}

TEST_F(CirPaintTest, NodeValuesNeedResultsAndAnEditSwitchesThemOff) {
  EXPECT_FALSE(view.DisplaySwitchEnabled(kCmdShowNodeValues));
  view.resultsShown = true;
  EXPECT_TRUE(view.DisplaySwitchEnabled(kCmdShowNodeValues));
  view.OnDisplaySwitch(kCmdShowNodeValues);
  view.OnDisplaySwitch(kCmdShowCurrents);
  EXPECT_TRUE(view.Shows(kShowNodeValues));
  view.MarkChanged();
  EXPECT_FALSE(view.Shows(kShowNodeValues));
  EXPECT_FALSE(view.showCurrents);
  EXPECT_FALSE(view.resultsShown);
}

TEST_F(CirPaintTest, SavingInAnOlderFormatCancelledWritesNothing) {
  const std::string path = std::filesystem::temp_directory_path() / "s31view_cancelled_qv5.cir";
  std::filesystem::remove(path);
  EXPECT_EQ(view.SaveInOldFormat(kCmdSaveQv5Ver1, path), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace

namespace {

TEST_F(CirPaintTest, PageOutlinesCoverTheDrawingAndANegativeScaleDrawsOne) {
  FakePrintServices printer;
  view.Circuit().nodesStale = false;
  view.Circuit().titleBlock.border = 1;
  AddSegment(kWire, 0, 2, 199, 2);  // 1600 logical units wide
  view.View().EditPage(0).zoom[3] = 4.0;  // the whole wire in the pane
  view.Panes().printerScale = 1.0;        // 100 %
  view.PreparePaint();
  int w = 0, h = 0;
  view.GetPrintPages(w, h);
  ASSERT_GT(w, 0);
  auto outlines = [&] {
    view.PreparePaint();
    PaintAll();
    int n = 0;
    for (const DrawRecord& record : screen.Records()) {
      n += record.primitive == "Rectangle" && record.points.size() == 2 && record.points[1].x - record.points[0].x == w;
    }
    return n;
  };
  EXPECT_EQ(outlines(), (1603 + w - 1) / w);  // the sheets across the wire, one row
  view.Panes().printerScale = -1;
  view.PrinterChanged();
  view.GetPrintPages(w, h);
  EXPECT_EQ(outlines(), 1);
}

}  // namespace

namespace {

TEST_F(CirPaintTest, ADynamicDcSnapshotComesBackOrGoes) {
  AddPart(box, 10, 10);
  view.TextArea().SetText(".tran 1n 1u");
  view.SnapshotTextArea();
  AddSegment(kWire, 1, 1, 5, 1);
  view.TextArea().SetText("changed");
  view.RestoreSnapshot(true);
  EXPECT_EQ(view.Circuit().objects.Count(), 1);
  EXPECT_EQ(view.TextArea().Text(), ".tran 1n 1u");
  EXPECT_FALSE(view.HasSnapshot());
  view.SnapshotTextArea();
  AddSegment(kWire, 1, 1, 5, 1);
  view.RestoreSnapshot(false);
  EXPECT_EQ(view.Circuit().objects.Count(), 2);
  EXPECT_FALSE(view.HasSnapshot());
}

}  // namespace

namespace {

// With the block-select preference on (the default) a selected part sits on
// a rectangle and a selected wire on a line two units wider, both in the
// "Block Select" colour; the erase pass of a drag paints both over in the
// background, wires included.
TEST_F(CirPaintTest, BlockSelectHighlightsAndTheErasePassRemovesThem) {
  ColorTable::Init();
  view.Circuit().nodesStale = false;
  CircuitObject& part = AddPart(box, 20, 10);
  CircuitObject& wire = AddSegment(kWire, 10, 30, 40, 30);
  wire.style.weight = 1;
  part.style.state |= kStateSelected;
  wire.style.state |= kStateSelected;
  const int block = view.Circuit().appearance.blockSelectColour = 41;
  const int background = view.Circuit().appearance.windowBackground = 15;
  auto wireLines = [&](int slot) {
    std::vector<int> widths;
    for (const DrawRecord& record : screen.Records()) {
      if (record.primitive == "LineTo" && record.points.back().y == 240 && record.state.pen.slot == slot) {
        widths.push_back(record.state.pen.width);
      }
    }
    return widths;
  };
  auto filled = [&](int slot) {
    for (const DrawRecord& record : screen.Records()) {
      if (record.primitive == "Rectangle" && record.state.brush.slot == slot && record.points[0].x < 160 &&
          record.points[1].x > 200) {
        return true;
      }
    }
    return false;
  };
  PaintAll();
  EXPECT_EQ(wireLines(block), std::vector<int>{3});
  EXPECT_TRUE(filled(block));
  view.paintPass = kPassErase;
  view.SetPaintFilter(1);
  PaintAll();
  view.paintPass = kPassNormal;
  view.SetPaintFilter(3);
  EXPECT_EQ(wireLines(background), std::vector<int>{3});
  EXPECT_TRUE(filled(background));
  EXPECT_TRUE(wireLines(block).empty());
}

}  // namespace

namespace {

// While a drag moves objects, junction dots are taken away in the erase pass
// and the repaint of what stays does not put them back at the old places.
TEST_F(CirPaintTest, DuringADragJunctionDotsAreOnlyErased) {
  view.Circuit().nodesStale = false;
  ConnectionPoint junction;
  junction.x = 15;
  junction.y = 30;
  junction.kind = kPointJunction;
  view.Circuit().connectionPoints.push_back(junction);
  auto count = [&](std::string_view primitive) {
    int n = 0;
    for (const DrawRecord& record : screen.Records()) {
      n += record.primitive == primitive && record.points[0].x == (primitive == "Ellipse" ? 118 : 116);
    }
    return n;
  };
  PaintAll();
  EXPECT_EQ(count("Ellipse"), 1);
  view.nodeMarksInEraseOnly = true;
  view.paintPass = kPassErase;
  PaintAll();
  EXPECT_EQ(count("FillRect"), 1);
  view.paintPass = kPassNormal;
  PaintAll();
  EXPECT_EQ(count("Ellipse"), 0);
  view.nodeMarksInEraseOnly = false;
}

}  // namespace

namespace {

// A run's value records of the part under the mouse follow its names in the
// hover text: powers when not zero, currents as magnitudes with the labels of
// the part's kind, each once and in order, and the junction condition, in
// the program's number format (M is milli).
TEST_F(CirPaintTest, HoverAddsThePartsRunValues) {
  ComponentEntry transistor;
  AssignHeapString(transistor.name, "NPN");
  transistor.kind = device_kind::kNpn;
  transistor.shape = &boxShape;
  ComponentEntry transformer = transistor;
  AssignHeapString(transformer.name, "XFMR");
  transformer.kind = device_kind::kTransformer;
  const auto current = [](double amps) { return ValueRecord{kValueCurrent, amps}; };
  const auto power = [](int flag, double watts) {
    ValueRecord record{flag};
    (flag == kValueStoredPower ? record.secondValue : record.firstValue) = watts;
    return record;
  };
  ValueRecord saturated{kValueCondition};
  saturated.condition = 1;
  const struct {
    ComponentEntry* component;
    std::vector<ValueRecord> records;
    std::string expected;
  } cases[] = {
      {&transistor, {current(1e-3), current(-2e-3), current(3e-3), saturated}, "Q1 NPN  Ib=1M Ic=2M Ie=3M SAT"},
      {&transistor, {power(kValueDissipatedPower, 0.25), power(kValueGeneratedPower, 0)}, "Q1 NPN  PD=250M"},
      {&transformer, {power(kValueStoredPower, 2), power(kValueStoredPower, 1), current(0.5)},
       "Q1 XFMR  PSin=2  PSout=1  Iin=500M"},  // numbers of the unit scale end in a blank
  };
  for (const auto& c : cases) {
    view.Circuit().objects.Clear();
    CircuitObject& part = AddPart(*c.component, 10, 10);
    part.nodes = {1, 2, 3};
    SetPartAttribute(&view.Circuit(), part, kAttrPart, "Q1");
    view.valueRecords = c.records;
    for (ValueRecord& record : view.valueRecords) record.part = &part;
    std::string grid, description;
    ASSERT_TRUE(view.DescribeObjectAt({84, 84}, grid, description));
    EXPECT_EQ(description, c.expected);
  }
  view.valueRecords.clear();
}

}  // namespace
