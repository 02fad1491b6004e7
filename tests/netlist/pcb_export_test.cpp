// PCB netlist export: the four layouts byte for byte, the companion error
// file, the package and gate checks and the pads of the nets.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <tuple>
#include <string>
#include <vector>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/component_file.h"
#include "circuit/component_library_file.h"
#include "circuit/package_library.h"
#include "circuit/part_attributes.h"
#include "circuit/shape_file.h"
#include "core/date_time.h"
#include "core/file_names.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "netlist/pcb_export.h"
#include "netlist/pcb_netlist_formats.h"
#include "drawn_parts.h"
#include "fixed_clock.h"
#include "tests/core/temp_folder.h"
#include "tests/circuit/standard_libraries.h"

namespace {

// The packages of the tests: a resistor footprint with pads 1 and 2, a TO-92
// transistor and a quad NAND gate package with its supply pads.
constexpr std::string_view kTestPackages =
    "M=Resistor\nAccel=RES400\nOrCad=RES400\nProtel=RES400\nPADS=RES400\nPinCnt=2\nComp=Resistor\nP0=0\nP1=1\n"
    "M=TO-92\nProtel=TO92\nPinCnt=3\nComp=NPN\nP0=2,E\nP1=1,B\nP2=0,C\n"
    "M=7400\nC=Yes\nPinCnt=14\nComp=NAND2\nP0=0,A\nP1=1,A\nP2=2,A\nP3=0,B\nP4=1,B\nP5=2,B\nP6=NC#,*,GND\n"
    "P7=2,C\nP8=0,C\nP9=1,C\nP10=2,D\nP11=0,D\nP12=1,D\nP13=NC#,*,VCC\n";

// A drawn circuit whose node numbers are given.
class TestPcbCircuit : public PcbExportCircuit {
 public:
  CircuitDocument& Document() override { return document; }
  std::string WindowTitle() const override { return "amp.cir"; }
  // Does no numbering, so the node numbers the tests pass to Add reach the export unchanged.
  int PrepareNets() override { return status::kOk; }
  int NodeCount() const override { return nodeCount; }
  bool CloseDocumentWindow(std::string_view path) override {
    // The path is recorded before the answer is given, so a refused request can be checked too.
    closed.emplace_back(path);
    return closeAgreed;
  }
  void ShowTextFile(std::string_view path) override { shown.emplace_back(path); }

  CircuitObject& Add(std::string_view component, std::string_view name, std::vector<std::int32_t> nodes) {
    return AddDrawnPart(document, component, name, std::move(nodes));
  }
  void Label(std::string_view text, int node) { AddNodeLabel(document, text, node); }

  CircuitDocument document;
  int nodeCount = 0;
  bool closeAgreed = true;  // the user's answer to closing the error file's window
  std::vector<std::string> closed;
  std::vector<std::string> shown;
};

class PcbExportTest : public ::testing::Test {
 protected:
  // Emptying the package list before the read leaves it with the test packages alone, whatever
  // loading the libraries put there. The fixed clock and the two names in the settings are needed
  // because the Accel and OrCAD headers print them, and those files are compared byte for byte.
  void SetUp() override {
    previousDialog_ = SetMessageDialog(&dialog);
    ASSERT_EQ(LoadStandardLibraries(), status::kOk);
    FreePackageList();
    ASSERT_EQ(ReadPackageLibrary(PackageList(), folder.Write("test.pkg", kTestPackages).c_str()), status::kOk);
    UseFixedLocalTime();
    settings.userName = "Ann Lee";
    settings.companyName = "Lee Labs";
  }
  // The clock, libraries, package list and dialog are shared by the whole program. The dialog is a
  // member of this fixture, so the earlier one has to be put back before the fixture is destroyed.
  void TearDown() override {
    SetLocalTimeSource({});
    FreePackageList();
    FreeStandardLibraries();
    SetMessageDialog(previousDialog_);
  }

  // R1 from node 1 to ground as in the layouts' examples.
  void OneResistor() {
    SetPartAttribute(&circuit.document, circuit.Add("Resistor", "R1", {1, 0}), kAttrValue, "10k");
    // The count leaves out ground: nodes 0 and 1 are in use and the count is 1.
    circuit.nodeCount = 1;
  }

  // A resistor divider into a transistor's base, the collector labelled OUT,
  // two gates of one 7400 and a battery that has no package.
  void Amplifier() {
    SetPartAttribute(&circuit.document, circuit.Add("Resistor", "R1", {1, 0}), kAttrValue, "10k");
    SetPartAttribute(&circuit.document, circuit.Add("Resistor", "R2", {2, 1}), kAttrValue, "1k");
    // The nodes are in the part's pin order: collector on 2, base on 1, emitter on 0. The TO-92
    // entry ties pin 0 to pad C and pin 2 to pad E, so C lands on node 2 and E on ground.
    CircuitObject& q1 = circuit.Add("NPN", "Q1", {2, 1, 0});
    SetPartAttribute(&circuit.document, q1, kAttrModel, "Q2N3904");
    SetPartAttribute(&circuit.document, q1, kAttrPackage, "TO-92");
    // Both gates carry the component name U1, so they come out as one package. The gate letter
    // selects the pads: gate A with nodes 1, 2, 3 takes pads 1 to 3, and gate B with nodes 3, 3, 0
    // takes pads 4 to 6.
    for (const auto& [name, gate, nodes] : {std::tuple{"U1A", "A", std::vector<std::int32_t>{1, 2, 3}},
                                            std::tuple{"U1B", "B", std::vector<std::int32_t>{3, 3, 0}}}) {
      CircuitObject& part = circuit.Add("NAND2", name, nodes);
      SetPartAttribute(&circuit.document, part, kAttrCompName, "U1");
      SetPartAttribute(&circuit.document, part, kAttrGate, gate);
      SetPartAttribute(&circuit.document, part, kAttrPackage, "7400");
    }
    SetPartAttribute(&circuit.document, circuit.Add("Battery", "V1", {1, 0}), kAttrValue, "5");
    // The ground has no name and, unlike the battery, causes no warning about a missing package.
    circuit.Add("Ground", "", {0});
    circuit.Label("OUT", 2);
    circuit.nodeCount = 3;
  }

  // Keeps the path in the fixture, because Netlist and ErrorFile read the files of the last export
  // from it.
  int Export(int format, std::string_view name = "amp.net") {
    path = folder.File(name);
    return ExportPcbNetlist(circuit, format, settings, path);
  }
  std::string Netlist() const { return TempFolder::Read(path); }
  std::string ErrorFile() const {
    std::string error = path;
    // Swaps the last three characters, so the export's file name must have an extension of three
    // letters: amp.net gives amp.ERR.
    return TempFolder::Read(error.replace(error.size() - 3, 3, "ERR"));
  }

  TempFolder folder;
  TestPcbCircuit circuit;
  PcbExportSettings settings;
  std::string path;
  CapturingMessageDialog dialog;
  MessageDialog* previousDialog_ = nullptr;
};

TEST_F(PcbExportTest, ProtelVersion2OfOneResistor) {
  OneResistor();
  ASSERT_EQ(Export(kPcbProtel2), status::kOk);
  // Ground is written first and then the numbered nets. R1 has its first pin on node 1 and its
  // second on node 0, so pad 2 appears under GND and pad 1 under node_1.
  EXPECT_EQ(Netlist(),
            "PROTEL NETLIST 2.0\n"
            "[\nDESIGNATOR\nR1\nFOOTPRINT\nRES400\nPARTTYPE\n10k\nDESCRIPTION\n\nPART FIELD 1\n\nLIBRARYFIELD1 1\n\n]\n"
            "(\nGND\nR1-2 10k-Minus PASSIVE\n)\n"
            "(\nnode_1\nR1-1 10k-Plus PASSIVE\n)\n"
            "{\nTRACK\n10\nVIA\n50\nNET TOPOLOGY\nSHORTEST\nROUTING PRIORITY\nMEDIUM\nLAYER\nUNDEFINED\n}\n");
  // The error file is written even when there is nothing to report and then holds just the line
  // naming the netlist. It is shown only when more lines follow.
  EXPECT_EQ(ErrorFile(), "PCB File:" + path + "\n");
  EXPECT_EQ(circuit.shown, std::vector<std::string>{path}) << "only the netlist is shown";
}

TEST_F(PcbExportTest, PadsOfOneResistor) {
  OneResistor();
  ASSERT_EQ(Export(kPcbPads, "amp.asc"), status::kOk);
  // An unlabelled net goes by its bare number here, where the Protel layouts write node_1.
  EXPECT_EQ(Netlist(),
            "!PADS-POWERPCB-V3.0-MILS!\n*PART*          ITEMS\nR1              RES400\n"
            "*NET*\n*SIGNAL* GND\nR1.2 \n*SIGNAL* 1\nR1.1 \n*END*\n");
}

TEST_F(PcbExportTest, ProtelVersion1OfTheAmplifier) {
  Amplifier();
  ASSERT_EQ(Export(kPcbProtel1), status::kOk);
  // U1 is listed once although two gates were drawn. The footprint of Q1 is TO92, from the
  // package's Protel line, while the 7400 has no such line and appears under its own name. The
  // battery is left out of the parts and of both nets it touches.
  EXPECT_EQ(Netlist(),
            "[\nR1\nRES400\n10k\n\n\n\n]\n[\nR2\nRES400\n1k\n\n\n\n]\n[\nQ1\nTO92\nQ2N3904\n\n\n\n]\n[\nU1\n"
            "7400\nNAND\n\n\n\n]\n(\nGND\nR1-2\nQ1-E\nU1-6\n)\n(\nnode_1\nR1-1\nR2-2\nQ1-B\nU1-1\n)\n(\nOUT\n"
            "R2-1\nQ1-C\nU1-2\n)\n(\nnode_3\nU1-3\nU1-4\nU1-5\n)\n");
  // A part without a package is a warning: the export still succeeds and writes the other parts.
  // The extra line is what makes the error file be shown after the netlist.
  EXPECT_EQ(ErrorFile(), "PCB File:" + path + "\nWarning 'V1' has no Package\n");
  EXPECT_EQ(circuit.shown, (std::vector<std::string>{path, folder.File("amp.ERR")}));
  // The request to close the error file's window is made on each export that gets this far,
  // whether or not such a window is open.
  EXPECT_EQ(circuit.closed, std::vector<std::string>{folder.File("amp.ERR")});
}

TEST_F(PcbExportTest, AccelOfTheAmplifier) {
  Amplifier();
  ASSERT_EQ(Export(kPcbAccel), status::kOk);
  // The TO-92 package has no Accel line, so its own name stands as the original name. Q1 has a
  // model but no value and gets an empty compValue, while U1 has no compValue line at all. The
  // time stamp comes from the fixed clock.
  EXPECT_EQ(Netlist(),
            "ACCEL_ASCII \"amp.cir\"\n\n(asciiHeader\n  (asciiVersion 2 2)\n  (timeStamp 2026 3 7 9 5 3)\n"
            "  (fileAuthor \"Ann Lee\")\n  (copyright \"Copyright (C) Quarvel\")\n"
            "  (program \"Quarvel\" \"7.0.0\")\n  (headerString \"Created by Quarvel\")\n  (fileUnits Mil)\n)\n\n"
            "(netlist \"amp\"\n  (compInst \"R1\"\n    (compRef \"Resistor\")\n    (originalName \"RES400\")\n"
            "    (compValue \"10k\")\n  )\n  (compInst \"R2\"\n    (compRef \"Resistor\")\n"
            "    (originalName \"RES400\")\n    (compValue \"1k\")\n  )\n  (compInst \"Q1\"\n"
            "    (compRef \"NPN\")\n    (originalName \"TO-92\")\n    (compValue \"\")\n  )\n  (compInst \"U1\"\n"
            "    (compRef \"NAND2\")\n    (originalName \"7400\")\n  )\n  (net \"GND\"\n    (node \"R1\" \"2\")\n"
            "    (node \"Q1\" \"E\")\n    (node \"U1\" \"6\")\n  )\n  (net \"1\"\n    (node \"R1\" \"1\")\n"
            "    (node \"R2\" \"2\")\n    (node \"Q1\" \"B\")\n    (node \"U1\" \"1\")\n  )\n  (net \"OUT\"\n"
            "    (node \"R2\" \"1\")\n    (node \"Q1\" \"C\")\n    (node \"U1\" \"2\")\n  )\n  (net \"3\"\n"
            "    (node \"U1\" \"3\")\n    (node \"U1\" \"4\")\n    (node \"U1\" \"5\")\n  )\n)\n");
}

TEST_F(PcbExportTest, OrcadOfTheAmplifier) {
  Amplifier();
  ASSERT_EQ(Export(kPcbOrcad), status::kOk);
  // This layout has no list of nets: each part names the net at each of its pads. The pads follow
  // the part's pin order, so Q1 is written C, B, E although the package lists E first. The date is
  // that of the fixed clock and the company name comes from the settings.
  EXPECT_EQ(Netlist(),
            "( { OrCAD/PCB II Netlist Format\namp.cir                                       Revised: 03/07/26\n"
            "                                              Revision: A\nLee Labs\n\n\n\n\n\nTime Stamp - }\n"
            " (Z RES400 R1 Resistor\n  (1 1)\n  (2 GND)\n )\n (Z RES400 R2 Resistor\n  (1 OUT)\n  (2 1)\n )\n"
            " (Z TO-92 Q1 NPN\n  (C OUT)\n  (B 1)\n  (E GND)\n )\n (Z 7400 U1 NAND2\n  (1 1)\n  (2 OUT)\n"
            "  (3 3)\n  (4 3)\n  (5 3)\n  (6 GND)\n )\n)\n");
}

TEST_F(PcbExportTest, PadsOfTheAmplifier) {
  Amplifier();
  ASSERT_EQ(Export(kPcbPads, "amp.asc"), status::kOk);
  // Each pin is followed by a blank, the last one of a line included, and the comparison depends
  // on it.
  EXPECT_EQ(Netlist(),
            "!PADS-POWERPCB-V3.0-MILS!\n*PART*          ITEMS\nR1              RES400\nR2              RES400\n"
            "Q1              TO-92\nU1              7400\n*NET*\n*SIGNAL* GND\nR1.2 Q1.E U1.6 \n*SIGNAL* 1\n"
            "R1.1 R2.2 Q1.B U1.1 \n*SIGNAL* OUT\nR2.1 Q1.C U1.2 \n*SIGNAL* 3\nU1.3 U1.4 U1.5 \n*END*\n");
}

// A window open on the error file is closed only when the user agrees;
// keeping it ends the export before anything is written.
TEST_F(PcbExportTest, KeepingTheErrorFilesWindowEndsTheExport) {
  OneResistor();
  circuit.closeAgreed = false;
  // The count is taken after SetUp, so it already includes the package file.
  const std::size_t before = folder.EntryCount();
  // Declining to close the window is the user's choice and not an error, so the status is still
  // kOk.
  EXPECT_EQ(Export(kPcbProtel1), status::kOk);
  EXPECT_EQ(circuit.closed, std::vector<std::string>{folder.File("amp.ERR")});
  EXPECT_EQ(folder.EntryCount(), before) << "neither the netlist nor the error file";
  EXPECT_TRUE(circuit.shown.empty());
}

TEST_F(PcbExportTest, AnErrorFileNameIsRefused) {
  OneResistor();
  // The extension is refused in lower case too. The netlist would otherwise share its name with
  // its own error file. The reason has been shown in a message, which is why the status says it is
  // already reported.
  EXPECT_EQ(Export(kPcbProtel1, "amp.err"), status::kAlreadyReported);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Last().text.substr(0, dialog.Last().text.find('\n')), "File Name can't have an Extension of 'ERR'.");
  EXPECT_EQ(folder.EntryCount(), 1u) << "only the package file";
  EXPECT_EQ(Export(kPcbEdif, "amp.edf"), status::kOk);
  EXPECT_EQ(folder.EntryCount(), 1u) << "EDIF has no writer";
}

// The checks stop the export before any netlist is written; their lines are
// in the error file, which is shown.
TEST_F(PcbExportTest, GateAndCompNameChecksStopTheExport) {
  struct Case {
    const char* gateA;
    const char* gateB;
    const char* compB;
    const char* errors;
  } cases[] = {
      {"A", "a", "U1",
       "'U1B' and 'U1A' can't have the same GATE 'a' for COMPNAME 'U1'\n'R1' and 'U1A' must have the same Package\n"
       "'R1' and 'U1B' must have the same Package\n"},
      {"1A", "B", "U1",
       "Bad Gate value '1A' for 'U1A'.\n'R1' and 'U1A' must have the same Package\n"
       "'R1' and 'U1B' must have the same Package\n"},
      {"A", "B", "", "missing COMPNAME value 'U1B'\n'R1' and 'U1A' must have the same Package\n"},
  };
  for (const Case& c : cases) {
    // A new circuit for each case keeps its parts and its list of shown files from running into
    // the next case.
    TestPcbCircuit gates;
    for (const auto& [name, gate, comp] : {std::tuple{"U1A", c.gateA, "U1"}, std::tuple{"U1B", c.gateB, c.compB}}) {
      CircuitObject& part = gates.Add("NAND2", name, {1, 2, 3});
      SetPartAttribute(&gates.document, part, kAttrPackage, "7400");
      SetPartAttribute(&gates.document, part, kAttrGate, gate);
      SetPartAttribute(&gates.document, part, kAttrCompName, comp);
    }
    CircuitObject& other = gates.Add("Resistor", "R1", {1, 0});
    SetPartAttribute(&gates.document, other, kAttrCompName, "U1");
    path = folder.File("gates.net");
    EXPECT_EQ(ExportPcbNetlist(gates, kPcbProtel2, settings, path), status::kAlreadyReported) << c.errors;
    // The text is compared whole: when the checks fail, the error file lacks the opening line that
    // names the netlist.
    EXPECT_EQ(ErrorFile(), c.errors);
    EXPECT_FALSE(std::filesystem::exists(path)) << c.errors;
    EXPECT_EQ(gates.shown, std::vector<std::string>{folder.File("gates.ERR")});
  }
}

TEST_F(PcbExportTest, GatesOneCharacterLongPass) {
  // A single digit, a single letter and two letters are all accepted, whereas the test above has
  // "1A" refused.
  for (const char* gate : {"1", "AB", "Z"}) {
    TestPcbCircuit gates;
    CircuitObject& part = gates.Add("NAND2", "U1A", {1, 2, 3});
    SetPartAttribute(&gates.document, part, kAttrPackage, "7400");
    SetPartAttribute(&gates.document, part, kAttrGate, gate);
    SetPartAttribute(&gates.document, part, kAttrCompName, "U1");
    path = folder.File("gate.net");
    EXPECT_EQ(ExportPcbNetlist(gates, kPcbPads, settings, path), status::kOk) << gate;
  }
}

// A pin the package lacks is an error line and no pad; a package with a pad
// of no pin (the 7400's supply pads) hides it.
TEST_F(PcbExportTest, PinsMissingFromThePackage) {
  FreePackageList();
  // The NPN package has pads for pins 0 and 2 but none for pin 1, the base. The NAND2 package has
  // one pad for gate A's first pin and one pad tied to no pin.
  ASSERT_EQ(ReadPackageLibrary(PackageList(), folder.Write("short.pkg",
                                                           "M=NPN\nPinCnt=2\nComp=NPN\nP0=0\nP1=2\n"
                                                           "M=NAND2\nC=Yes\nPinCnt=2\nComp=NAND2\nP0=0,A\nP1=NC#,*\n")
                                                  .c_str()),
            status::kOk);
  circuit.Add("NPN", "Q1", {1, 2, 0});
  CircuitObject& gate = circuit.Add("NAND2", "U1A", {1, 2, 3});
  SetPartAttribute(&circuit.document, gate, kAttrGate, "A");
  SetPartAttribute(&circuit.document, gate, kAttrCompName, "U1");
  circuit.nodeCount = 3;
  ASSERT_EQ(Export(kPcbPads, "short.asc"), status::kOk);
  // Q1 has nodes 1, 2, 0, so its two pads fall on node 1 and ground. Nets 2 and 3 get no pad, and
  // their signal lines are still written with nothing below them.
  EXPECT_EQ(Netlist(),
            "!PADS-POWERPCB-V3.0-MILS!\n*PART*          ITEMS\nQ1              NPN\nU1              NAND2\n"
            "*NET*\n*SIGNAL* GND\nQ1.2 \n*SIGNAL* 1\nQ1.1 U1.1 \n*SIGNAL* 2\n*SIGNAL* 3\n*END*\n");
  // The missing base is reported, yet the export succeeds. U1A lacks pads for two of its pins and
  // is not reported, because its package has a pad of no pin.
  EXPECT_EQ(ErrorFile(), "PCB File:" + path + "\nTranslate Error:Component NPN Pin Base not found in package library\n");
}

TEST_F(PcbExportTest, PadsBreaksANetAfterFivePins) {
  for (int i = 1; i <= 7; ++i) circuit.Add("Resistor", "R" + std::to_string(i), {1, 0});
  circuit.nodeCount = 1;
  ASSERT_EQ(Export(kPcbPads, "seven.asc"), status::kOk);
  const std::string text = Netlist();
  // Seven pins on ground give a line of five and a line of two under a single signal header.
  EXPECT_NE(text.find("*SIGNAL* GND\nR1.2 R2.2 R3.2 R4.2 R5.2 \nR6.2 R7.2 \n*SIGNAL* 1\n"), std::string::npos) << text;
}

// A drawn circuit numbered by the export itself.
class DrawnPcbCircuit : public TestPcbCircuit {
 public:
  // Undoes the stubs of the parent class, so that both the numbering and the count come from the
  // exporter's own code.
  int PrepareNets() override { return PcbExportCircuit::PrepareNets(); }
  int NodeCount() const override { return PcbExportCircuit::NodeCount(); }
};

TEST_F(PcbExportTest, TheExportNumbersADrawnCircuit) {
  DrawnPcbCircuit drawn;
  // No nodes are given: they have to come from the positions of the parts.
  CircuitObject& r1 = drawn.Add("Resistor", "R1", {});
  SetPartAttribute(&drawn.document, r1, kAttrValue, "10k");
  r1.x1 = 10;
  r1.y1 = 10;
  CircuitObject& ground = drawn.Add("Ground", "", {});
  // No wire is drawn. The ground sits four grid units to the right of R1's origin, where it must
  // meet the resistor's second pin for R1.2 to land in GND. The free first pin becomes node 1.
  ground.x1 = 14;
  ground.y1 = 10;
  path = folder.File("drawn.asc");
  ASSERT_EQ(ExportPcbNetlist(drawn, kPcbPads, settings, path), status::kOk);
  EXPECT_EQ(Netlist(),
            "!PADS-POWERPCB-V3.0-MILS!\n*PART*          ITEMS\nR1              RES400\n"
            "*NET*\n*SIGNAL* GND\nR1.2 \n*SIGNAL* 1\nR1.1 \n*END*\n");
}

TEST_F(PcbExportTest, TheDialogProposesTheFormatsExtension) {
  EXPECT_EQ(GetExtension(ProposedPcbNetlistPath("amp.cir", kPcbProtel1)), ".NET");
  EXPECT_EQ(GetExtension(ProposedPcbNetlistPath("amp.cir", kPcbPads)), ".ASC");
  // The circuit's own extension is replaced and not kept in the title.
  EXPECT_EQ(GetFileTitle(ProposedPcbNetlistPath("amp.cir", kPcbAccel)), "amp");
}

// A subcircuit's optional node (its supply, named by the part's "$.O VDD")
// is a net of its own with the package's extra pad, written before the node
// nets; its node is not written again.
TEST_F(PcbExportTest, OptionalNodesOfSubcircuits) {
  FreePackageList();
  // SUB4 has five pads for a part drawn with four pins. The fifth pad, PWR, belongs to the
  // optional node VDD named by the package's O line.
  ASSERT_EQ(ReadPackageLibrary(PackageList(),
                               folder.Write("sub.pkg", std::string(kTestPackages) +
                                                           "M=SUB4\nO=VDD\nPinCnt=5\nComp=Subckt\n"
                                                           "P0=0\nP1=1\nP2=2\nP3=3\nP4=4,PWR\n")
                                   .c_str()),
            status::kOk);
  CircuitObject& x1 = circuit.Add("Subckt", "X1", {1, 2, 0, 0});
  SetPartAttribute(&circuit.document, x1, kAttrPackage, "SUB4");
  SetPartAttribute(&circuit.document, x1, kAttrName, "DIV");
  // Ties the optional node VDD to the net VCC, which is the label placed on node 3 below. Without
  // that label there would be no drawn node for the supply pad to join.
  SetPartAttribute(&circuit.document, x1, "$.O VDD", "VCC");
  SetPartAttribute(&circuit.document, circuit.Add("Resistor", "R1", {3, 0}), kAttrValue, "10k");
  circuit.Label("VCC", 3);
  circuit.nodeCount = 3;
  ASSERT_EQ(Export(kPcbProtel1, "sub.net"), status::kOk);
  // VCC comes first and collects PWR and R1's pad on node 3. Ground and nodes 1 and 2 follow, and
  // there is no node_3 net, since that would list R1-1 twice. DIV, the part's name attribute, is
  // written as its part type.
  EXPECT_EQ(Netlist(),
            "[\nX1\nSUB4\nDIV\n\n\n\n]\n[\nR1\nRES400\n10k\n\n\n\n]\n"
            "(\nVCC\nX1-PWR\nR1-1\n)\n(\nGND\nX1-3\nX1-4\nR1-2\n)\n(\nnode_1\nX1-1\n)\n(\nnode_2\nX1-2\n)\n");
  // Writes over the Protel file of the same name, so the text read next is the OrCAD one. The
  // optional pad follows the four drawn pins.
  ASSERT_EQ(Export(kPcbOrcad, "sub.net"), status::kOk);
  const std::string orcad = Netlist();
  EXPECT_NE(orcad.find(" (Z SUB4 X1 Subckt\n  (1 1)\n  (2 2)\n  (3 GND)\n  (4 GND)\n  (PWR VCC)\n )\n"), std::string::npos)
      << orcad;
}

}  // namespace
