// Drawn circuits with macro parts and with gates between analog parts, built
// and run end to end: the macros expand into scopes of their own, the gates
// get their interfaces, and the drawing comes back as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_file.h"
#include "circuit/node_label.h"
#include "circuit/node_labels.h"
#include "circuit/part_attributes.h"
#include "core/error_location.h"
#include "core/message_context.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "deck_run_fixture.h"
#include "drawn_kind_parts.h"
#include "drawn_parts.h"
#include "locating_message_context.h"
#include "macro_test_library.h"
#include "expr/define_circuit.h"
#include "netlist/definition_sources.h"
#include "netlist/macro_error_place.h"
#include "netlist/node_table_lookups.h"
#include "netlist/scoped_spice_circuit.h"
#include "tests/core/temp_folder.h"

namespace {

using DrawnRun = DeckRunOf<TestTextCircuit<ScopedSpiceCircuit>>;

// A drawn circuit on the components the macro fixtures are drawn with.
class DrawnHierarchy : public DrawnRun {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library_.Open());
    divider_ = library_.Add("DIV", 22, {{"aIN", 0, 0}, {"aOUT", 2, 0}});
    circuit.text = nullptr;
    circuit.title = "top.cir";
  }
  void TearDown() override { library_.Close(); }

  CircuitObject& AddPart(int kind, std::string name, std::vector<std::int32_t> nodes, std::string value = {}) {
    return parts_.Add(circuit.document, kind, name, std::move(nodes), value);
  }
  CircuitObject& AddDivider(std::string_view name, std::string_view file, std::vector<std::int32_t> nodes) {
    return AddBlock(divider_, name, file, std::move(nodes));
  }
  // A macro or subcircuit part of the component, its FILE attribute given.
  CircuitObject& AddBlock(const ComponentEntry* component, std::string_view name, std::string_view file,
                          std::vector<std::int32_t> nodes) {
    return AddMacroPart(circuit.document, component, name, file, std::move(nodes));
  }

  int BuildDrawn() {
    NetlistBuildSettings settings;
    settings.windowType = 1;
    return BuildAtNominalTemperature(settings);
  }

  static double VoltageAt(std::string_view node) {
    const int number = Node(node);
    EXPECT_GE(number, 0) << node;
    return number < 0 ? NAN : OperatingPoint(number);
  }

  // Two dividers in a chain: X1 (R = 1k) from node 1 to node 2, X2 (R = 2k)
  // from node 2 to node 3, loaded by 1k; each divider is R from IN to MID,
  // R from MID to ground and R from MID to OUT.
  void DrawChain() {
    AddPart(1, "V1", {1, 0}, "1");
    AddDivider("X1", "DIVIDER", {1, 2});
    AddDivider("X2", "DIVIDER(2K)", {2, 3});
    AddPart(2, "RL", {3, 0}, "1k");
    AddPart(18, "GND", {0});
    AddNodeLabel(circuit.document, "LOAD", 3);
  }

  std::vector<std::vector<std::int32_t>> DrawnNodes() {
    std::vector<std::vector<std::int32_t>> nodes;
    for (const CircuitObject& part : circuit.document.objects) nodes.push_back(part.nodes);
    return nodes;
  }

  MacroTestLibrary library_;

 private:
  ComponentEntry* divider_ = nullptr;
  DrawnKindParts parts_;
};

TEST_F(DrawnHierarchy, MacroInstancesExpandIntoScopesAndSolve) {
  DrawChain();
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  EXPECT_EQ(Devices.ResistorList.Count(), 7);
  EXPECT_EQ(circuit.scopes.Entry(2).name, "X1");
  EXPECT_EQ(circuit.scopes.Entry(3).name, "X2");
  // X2 (3.2k into its IN) loads X1's OUT: V(X1.MID) = 21/47, V(2) = 16/47,
  // V(X2.MID) = 6/47, V(LOAD) = 2/47.
  EXPECT_NEAR(VoltageAt("X1.MID"), 21.0 / 47, 1e-9);
  EXPECT_NEAR(VoltageAt("2"), 16.0 / 47, 1e-9);
  EXPECT_NEAR(VoltageAt("X2.MID"), 6.0 / 47, 1e-9);
  EXPECT_NEAR(VoltageAt("LOAD"), 2.0 / 47, 1e-9);
}

TEST_F(DrawnHierarchy, RebuildingAndLeavingPutTheDrawingBack) {
  DrawChain();
  const int drawnObjects = circuit.document.objects.Count();
  const auto drawnNodes = DrawnNodes();
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  const int expandedObjects = circuit.document.objects.Count();
  EXPECT_EQ(expandedObjects, drawnObjects + 8) << "three resistors and a ground per divider";
  ResetSimulationData();
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  EXPECT_EQ(circuit.document.objects.Count(), expandedObjects) << "the second build expands the drawing afresh";
  EXPECT_EQ(Devices.ResistorList.Count(), 7);
  ResetSimulationData();
  ClearRunArrays(circuit, run_arrays::kExpansion);
  EXPECT_EQ(circuit.document.objects.Count(), drawnObjects);
  EXPECT_EQ(DrawnNodes(), drawnNodes);
  for (const CircuitObject& part : circuit.document.objects) EXPECT_EQ(part.deviceRecord, nullptr);
}

TEST_F(DrawnHierarchy, LabelWithoutItsClosingBracketFailsTheBuild) {
  DrawChain();
  const int drawnObjects = circuit.document.objects.Count();
  AddNodeLabel(circuit.document, "[OUT", 2);
  EXPECT_EQ(BuildDrawn(), status::kAlreadyReported);
  ASSERT_EQ(dialog.Messages().size(), 1u) << MessageText();
  EXPECT_EQ(MessageText().substr(0, MessageText().find('\n')), "Illegal character in label '[OUT'.");
  EXPECT_EQ(Devices.ResistorList.Count(), 0);
  EXPECT_EQ(circuit.document.objects.Count(), drawnObjects) << "a failed build leaves the drawing as drawn";
}

TEST_F(DrawnHierarchy, ASubcircuitPartExpandsFromItsLibraryFile) {
  TempFolder library;
  const std::string file = library.File("half.lib");
  std::ofstream(file) << "* halves its input\n.SUBCKT HALF IN OUT\nR1 IN OUT 1k\nR2 OUT 0 1k\n.ENDS\n";
  AddPart(1, "V1", {1, 0}, "1");
  CircuitObject& half = AddBlock(library_.Add("HALF", 49, {{"aIN", 0, 0}, {"aOUT", 2, 0}}), "X1", file, {1, 2});
  SetPartAttribute(&circuit.document, half, kAttrName, "HALF");
  AddPart(18, "GND", {0});
  AddNodeLabel(circuit.document, "OUT", 2);
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  EXPECT_EQ(Devices.ResistorList.Count(), 2);
  EXPECT_NEAR(VoltageAt("OUT"), 0.5, 1e-9);
}

// An inverter drawn between two resistors, with the shipped interface
// library: the gate's input node gets an analog-to-digital interface, its
// output node a digital-to-analog one, and the output follows the input.
// An inverter from node 1 (a pulse source and 1k) to node 2 ("OUT", 10k),
// with the shipped interface library.
class DrawnGate : public DrawnHierarchy {
 protected:
  void SetUp() override {
    DrawnHierarchy::SetUp();
    std::filesystem::copy(std::string(QUARVEL_SHIPPED_DATA) + "/library", library.Path());
    SetFolderList(kLibraryFolders, library.Path().string() + "/");
    circuit.document.textArea = ".MODEL INVT UGATE (TPLHTY=5n TPHLTY=5n)\n";
    AddPart(30, "V1", {1, 0}, "PULSE(0 5 1u 10n 10n 2u 4u)");
    AddPart(2, "R1", {1, 0}, "1k");
    gate = &AddPart(59, "U1", {1, 2});
    SetPartAttribute(&circuit.document, *gate, kAttrTimingModel, "INVT");
    SetPartAttribute(&circuit.document, *gate, kAttrIoModel, "IO_STD");
    SetPartAttribute(&circuit.document, *gate, kAttrPowerNode, "$G_DPWR");
    SetPartAttribute(&circuit.document, *gate, kAttrGroundNode, "$G_DGND");
    AddPart(2, "R2", {2, 0}, "10k");
    AddPart(18, "GND", {0});
    AddNodeLabel(circuit.document, "OUT", 2);
  }
  TempFolder library;
  CircuitObject* gate = nullptr;
};

TEST_F(DrawnGate, GateBetweenAnalogPartsGetsItsInterfacesAndRuns) {
  CircuitObject& gate = *this->gate;
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  EXPECT_GE(Node("1$ATOD"), 1) << "the interface node is named after the drawn node";
  EXPECT_GE(Node("2$DTOA"), 1);
  EXPECT_EQ(GetPartAttribute(&gate, kAttrIsDtoA), "TRUE");

  std::vector<std::string>& limits = circuit.document.analysis.kinds[0].limits.texts;
  if (limits.size() < 2) limits.resize(2);
  limits[0] = "4u";
  limits[1] = "10n";
  host.limits = limits;
  ASSERT_EQ(RunTransientAnalysis(host), status::kOk) << MessageText();
  const std::size_t out = static_cast<std::size_t>(Node("OUT"));
  EXPECT_GT(host.points.front().solution[out], 4.9);
  double at2us = NAN;
  for (const auto& point : host.points)
    if (point.x <= 2e-6) at2us = point.solution[out];
  EXPECT_LT(at2us, 0.1);

  ResetSimulationData();
  ClearRunArrays(circuit, run_arrays::kExpansion | run_arrays::kTemporaryAttributes);
  EXPECT_TRUE(GetPartAttribute(&gate, kAttrIsDtoA).empty());
  EXPECT_EQ(gate.nodes, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(circuit.ownComponents.entries.Count(), 0) << "the interfaces' components go with them";
}

// A gate that needs an interface names its supply nodes, or the build fails.
TEST_F(DrawnGate, AnInterfacedGateNeedsItsSupplyNodes) {
  struct Case {
    int attribute;
    std::string message;
  };
  for (const Case& c : {Case{kAttrGroundNode, "Missing GND node in part."}, Case{kAttrPowerNode, "Missing PWR node in part."}}) {
    SCOPED_TRACE(c.message);
    SetPartAttribute(&circuit.document, *gate, kAttrPowerNode, "$G_DPWR");
    SetPartAttribute(&circuit.document, *gate, kAttrGroundNode, "$G_DGND");
    SetPartAttribute(&circuit.document, *gate, c.attribute, "");
    const std::size_t before = dialog.Messages().size();
    EXPECT_EQ(BuildDrawn(), status::kAlreadyReported);
    ASSERT_GT(dialog.Messages().size(), before);
    const std::string& text = dialog.Messages()[before].text;
    EXPECT_EQ(text.substr(0, text.find('\n')), c.message);
    EXPECT_EQ(gate->nodes, (std::vector<std::int32_t>{1, 2})) << "the drawing is put back";
  }
}

// While the circuit is built, the drawing's node labels show the run's
// nodes: each label's value index becomes the run number of the node it
// names, the converter labels' their digital node.
TEST_F(DrawnGate, NodeLabelsShowTheRunsNodes) {
  // The labels node numbering gives the drawing, value indices in order.
  auto label = [](std::uint8_t labelClass, std::int32_t node, std::uint8_t converter, std::int32_t index) {
    NodeLabel made;
    made.labelClass = labelClass;
    made.node = node;
    made.converter = converter;
    made.valueIndex = index;
    return made;
  };
  circuit.document.nodeLabels = {NodeLabel{}, label(kAnalogLabel, 1, kNoConverter, 1),
                                 label(kAnalogLabel, 2, kNoConverter, 2), label(kDigitalLabel, 1, kAtoDConverter, 3),
                                 label(kDigitalLabel, 2, kDtoAConverter, 4)};
  circuit.document.labelCount = 4;
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  const std::vector<NodeLabel>& labels = circuit.document.nodeLabels;
  EXPECT_EQ(labels[1].valueIndex, Node("1"));
  EXPECT_EQ(labels[2].valueIndex, Node("OUT"));
  EXPECT_EQ(labels[3].valueIndex, FindNodeNumber("1$ATOD", 1, 1));
  EXPECT_EQ(labels[4].valueIndex, FindNodeNumber("2$DTOA", 1, 1));
  EXPECT_NE(labels[3].valueIndex, labels[4].valueIndex);
  for (std::size_t i = 1; i < labels.size(); ++i) EXPECT_GE(labels[i].valueIndex, 1) << i;
  EXPECT_EQ(labels[0].valueIndex, -1) << "a free slot stays free";
}

// The window layer: shows a macro's file again from disk.
class ShownMacroFiles : public MacroDocumentWindows {
 public:
  CircuitDocument* ShowCircuitFile(std::string_view path) override {
    shown.emplace_back(path);
    document.emplace();
    if (ReadCircuitFile(*document, path, kLoadHidden | kLoadSilent) != status::kOk) document.reset();
    return document ? &*document : nullptr;
  }
  std::vector<std::string> shown;
  std::optional<CircuitDocument> document;
};

// A part of an expanded macro is a copy that goes with the run: the error
// points at the part of the macro's file, shown again in a window, and at
// nothing when no window can show it.
TEST_F(DrawnHierarchy, AFaultInsideAMacroPointsIntoItsFile) {
  // The divider with a value its resistor RB cannot take.
  std::ifstream source(std::string(QUARVEL_TEST_DATA) + "/macro/DIVIDER.MAC", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  const std::string rb = "ONV=8,0,PART,RB\nStyle=8192\n[Attr]\nONV=8,12,VALUE,{R}";
  ASSERT_NE(text.find(rb), std::string::npos);
  text.replace(text.find(rb), rb.size(), "ONV=8,0,PART,RB\nStyle=8192\n[Attr]\nONV=8,12,VALUE,NOSUCH");
  TempFolder folder;
  std::ofstream(folder.File("BADDIV.MAC"), std::ios::binary) << text;

  AddPart(1, "V1", {1, 0}, "1");
  AddDivider("X1", folder.File("BADDIV"), {1, 2});
  AddPart(2, "RL", {2, 0}, "1k");
  AddPart(18, "GND", {0});
  circuit.document.analysisKind = 0;
  LocatingMessageContext context;
  MessageContext* previous = SetMessageContext(&context);
  EXPECT_EQ(BuildDrawn(), status::kAlreadyReported);
  EXPECT_EQ(PendingErrorLocation().kind, ErrorLocationKind::kNone) << MessageText();

  ClearErrorLocation();
  ShownMacroFiles windows;
  SetMacroDocumentWindows(&windows);
  EXPECT_EQ(BuildDrawn(), status::kAlreadyReported);
  SetMacroDocumentWindows(nullptr);
  SetMessageContext(previous);
  ASSERT_EQ(windows.shown.size(), 1u) << MessageText();
  EXPECT_TRUE(windows.shown[0].ends_with("BADDIV.MAC")) << windows.shown[0];
  ASSERT_EQ(PendingErrorLocation().kind, ErrorLocationKind::kPart) << MessageText();
  const CircuitObject* located = nullptr;
  for (const CircuitObject& part : windows.document->objects)
    if (part.identity == PendingErrorLocation().identity) located = &part;
  ASSERT_NE(located, nullptr) << "the part lies in the shown file";
  EXPECT_EQ(GetPartAttribute(located, kAttrPart), "RB") << MessageText();
  circuit.document.analysisKind = -1;
  ClearErrorLocation();
}

// A text line the expansion copied from a macro's drawing points at the
// same line of the macro's file shown again.
TEST_F(DrawnHierarchy, AFaultOnACopiedMacroLinePointsIntoItsFile) {
  DrawChain();
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  const GridText* copy = nullptr;
  for (const GridText& text : circuit.document.gridTexts)
    if (text.scope == 2 && !copy) copy = &text;
  ASSERT_NE(copy, nullptr);
  circuit.document.analysisKind = 0;
  EXPECT_FALSE(SetErrorJumpTarget(circuit, *copy)) << "no window shows the macro";
  EXPECT_EQ(PendingErrorLocation().kind, ErrorLocationKind::kNone);

  ShownMacroFiles windows;
  SetMacroDocumentWindows(&windows);
  EXPECT_TRUE(SetErrorJumpTarget(circuit, *copy));
  SetMacroDocumentWindows(nullptr);
  ASSERT_EQ(windows.shown.size(), 1u);
  EXPECT_TRUE(windows.shown[0].ends_with("DIVIDER.MAC")) << windows.shown[0];
  ASSERT_EQ(PendingErrorLocation().kind, ErrorLocationKind::kGridText);
  const GridText* located = nullptr;
  for (const GridText& text : windows.document->gridTexts)
    if (text.identity == PendingErrorLocation().identity) located = &text;
  ASSERT_NE(located, nullptr) << "the line lies in the shown file";
  EXPECT_EQ(located->text, copy->text);
  circuit.document.analysisKind = -1;
  ClearErrorLocation();
}

}  // namespace
