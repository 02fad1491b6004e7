// SPICE netlist export: the file bytes of small circuits in the three
// dialects, the details of device lines and models, line wrapping, and the
// exported netlists run in ngspice against our own operating point.

#include <gtest/gtest.h>

#include <ctime>
#include <sstream>

#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/part_attributes.h"
#include "core/date_time.h"
#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/report_width.h"
#include "core/status_codes.h"
#include "devices/device_families.h"
#include "engine/device_lists.h"
#include "engine/engine_state.h"
#include "engine/run_errors.h"
#include "engine/run_host.h"
#include "engine/time_step_loop.h"
#include "engine/transient_run.h"
#include "expr/expression_engine.h"
#include "netlist/library_list.h"
#include "netlist/model_statement.h"
#include "netlist/netlist_build.h"
#include "netlist/scoped_spice_circuit.h"
#include "engine/simulator_options.h"
#include "netlist/spice_export.h"
#include "deck_run_fixture.h"
#include "drawn_kind_parts.h"
#include "drawn_parts.h"
#include "fixed_clock.h"
#include "macro_test_library.h"
#include "tests/circuit/fake_component.h"
#include "tests/circuit/standard_libraries.h"
#include "tests/core/temp_folder.h"
#include "tests/devices/ngspice_oracle.h"

namespace {

class RecordingExportHost : public SpiceExportHost {
 public:
  std::string UserName() const override { return "Ann Lee"; }
  void ShowTextFile(std::string_view path) override { shown = path; }
  std::string shown;
};

class SpiceExportTest : public DeckRun {
 protected:
  SpiceExportTest() {
    ReportWidth = 80;
    UseFixedLocalTime();
  }
  ~SpiceExportTest() override {
    SetLocalTimeSource({});
    SetNetlistExportMode(false, kDialectPspice);
  }

  // Exports the deck in the dialect; the file's text comes back.
  std::string Export(const std::string& deck, int dialect, int analyses = kExportTransient, bool options = false) {
    circuit.deck.SetText("export test\n" + deck);
    circuit.title = "deck.cir";
    SpiceExportSettings settings;
    settings.dialect = dialect;
    settings.analyses = analyses;
    settings.options = options;
    settings.report = true;
    const std::string path = folder.File("deck.ckt");
    status = ExportSpiceNetlist(circuit, exportHost, settings, path, "rc.cir");
    std::string text = TempFolder::Read(path);
    // The master library's folder depends on where the tests run.
    const std::string library = NormalizeLibraryName("");
    if (const std::size_t at = text.find(library); at != std::string::npos) text.replace(at, library.size(), "NOM.LIB");
    return text;
  }

  // The parts and statements the reading of a text made, so that it can be read again.
  void ForgetText() {
    circuit.document.objects.Clear();
    circuit.document.gridTexts.Clear();
    FreeModelStatements(circuit);
    for (auto& list : circuit.modelLists) list.Clear();
    circuit.defines.Init(&circuit);
    ClearNodeTable();
  }

  TempFolder folder;
  RecordingExportHost exportHost;
  int status = -1;
};

constexpr const char* kSmallDeck =
    ".PARAM RVAL=2k\n"
    "V1 1 0 DC 5\n"
    "R1 1 2 {RVAL}\n"
    "R2 2 0 RMOD 1k\n"
    "C1 2 0 1u IC=1\n"
    "D1 2 3 DMOD 2 OFF\n"
    "Q1 3 2 0 QMOD\n"
    ".MODEL RMOD RES (R=1 TC1=0.001)\n"
    ".MODEL DMOD D (IS=1e-14 CJO=2p)\n"
    ".MODEL QMOD NPN (BF=100 VAF=80)\n"
    ".TRAN 10u 1m\n";

constexpr const char* kRcDeck =
    "V1 1 0 DC 5\n"
    "R1 1 2 1k\n"
    "R2 2 0 2k\n"
    "C1 2 0 1u\n"
    ".TRAN 10u 1m\n";

TEST_F(SpiceExportTest, SmallCircuitInPspice) {
  const std::string text = Export(kSmallDeck, kDialectPspice);
  ASSERT_EQ(status, 0) << MessageText();
  EXPECT_EQ(text,
            "RC.CIR Transient Analysis\n* Ann Lee \n* 03/07/26 09:05:03\n*\n"
            ".PARAM RVAL=2K\n"
            "C1 2 0 1U IC=1\nD1 2 3 DMOD 2\nQ1 3 2 0 QMOD\nR1 1 2 {RVAL}\nR2 2 0 RMOD 1K\nV1 1 0 DC 5\n*\n"
            ".MODEL RMOD RES (R=1 TC1=0.001)\n.MODEL DMOD D (IS=1E-14 CJO=2P)\n.MODEL QMOD NPN (BF=100 VAF=80)\n*\n"
            ".LIB \"NOM.LIB\"\n*\n"
            ".TEMP 27\n.TRAN 1e-05 0.001 0 \n"
            ".PROBE\n"
            "***  Parts Count\n** Resistor         2\n** Capacitor        1\n** Diode            1\n"
            "** NPN              1\n** VSpice           1\n"
            ".END\n");
}

TEST_F(SpiceExportTest, SmallCircuitInSpice3) {
  const std::string text = Export(kSmallDeck, kDialectSpice3);
  ASSERT_EQ(status, 0) << MessageText();
  EXPECT_EQ(text,
            "RC.CIR Transient Analysis\n* Ann Lee \n* 03/07/26 09:05:03\n*\n"
            ".PARAM RVAL=2K\n"
            "C1 2 0 1U IC=1\nD1 2 3 DMOD 2 OFF\nQ1 3 2 0 QMOD\nR1 1 2 {RVAL}\nR2 2 0 1K RMOD\nV1 1 0 DC 5\n*\n"
            ".MODEL RMOD RES (R=1 TC1=0.001)\n.MODEL DMOD D (IS=1E-14 CJO=2P)\n.MODEL QMOD NPN (BF=100 VAF=80)\n*\n"
            "*\n"
            ".TEMP 27\n.TRAN 1e-05 0.001 0 \n"
            ".PROBE\n"
            "***  Parts Count\n** Resistor         2\n** Capacitor        1\n** Diode            1\n"
            "** NPN              1\n** VSpice           1\n"
            ".END\n");
}

TEST_F(SpiceExportTest, SmallCircuitInSpice2G) {
  const std::string text = Export(kSmallDeck, kDialectSpice2G);
  ASSERT_EQ(status, 0) << MessageText();
  EXPECT_EQ(text,
            "RC.CIR Transient Analysis\n* ANN LEE \n* 03/07/26 09:05:03\n*\n"
            ".PARAM RVAL=2K\n"
            "C1 2 0 1U IC=1\nD1 2 3 DMOD 2 OFF\nQ1 3 2 0 QMOD\nR1 1 2 {RVAL}\nR2 2 0 1K\nV1 1 0 DC 5\n*\n"
            ".MODEL RMOD RES R=1 TC1=0.001 \n.MODEL DMOD D IS=1E-14 CJO=2P \n.MODEL QMOD NPN BF=100 VAF=80 \n*\n"
            ".TEMP 27\n.TRAN 1E-05 0.001 0 \n"
            "***  PARTS COUNT\n** RESISTOR         2\n** CAPACITOR        1\n** DIODE            1\n"
            "** NPN              1\n** VSPICE           1\n"
            ".END\n");
}

// The exported netlist without its title line and .END, with an operating
// point asked for, runs in ngspice; its node voltages are compared with the
// first point of our own transient run of the original deck.
class NgspiceExport : public SpiceExportTest {
 protected:
  // The node voltages of the first point of our own transient run.
  std::vector<double> OwnOperatingPoint(const std::string& deck, int& nodes) {
    EXPECT_EQ(Run(deck), status::kOk) << MessageText();
    // The nodes of the parts: the internal nodes of series resistances have no name outside.
    nodes = 0;
    for (const CircuitObject& part : circuit.document.objects)
      for (const std::int32_t node : part.nodes) nodes = std::max(nodes, static_cast<int>(node));
    std::vector<double> op = host.points.empty() ? std::vector<double>() : host.points.front().solution;
    Reset();
    ForgetText();
    return op;
  }


  void Compare(const std::string& deck, int dialect, bool options = false) {
    int nodes = 0;
    const std::vector<double> own = OwnOperatingPoint(deck, nodes);
    ASSERT_GT(nodes, 0);
    ASSERT_GT(own.size(), static_cast<std::size_t>(nodes));
    std::string exported = Export(deck, dialect, 0, options);
    ASSERT_EQ(status, 0) << MessageText();
    exported = exported.substr(exported.find('\n') + 1);
    exported = exported.substr(0, exported.rfind(".END"));
    std::string vectors;
    for (int node = 1; node <= nodes; ++node) vectors += FormatText(" v(%d)", node);
    std::string log;
    const NgspiceRows rows = RunNgspiceDeck(exported + ".op\n", vectors, &log);
    ASSERT_EQ(rows.size(), 1u) << exported << log;
    ASSERT_GE(rows[0].size(), static_cast<std::size_t>(nodes)) << log;
    const std::vector<double> reference(rows[0].end() - nodes, rows[0].end());
    for (int node = 1; node <= nodes; ++node)
      EXPECT_NEAR(own[static_cast<std::size_t>(node)], reference[static_cast<std::size_t>(node - 1)], 1e-4)
          << "node " << node << "\n" << exported;
  }
};

constexpr const char* kDiodeBjtDeck =
    "V1 1 0 5\n"
    "R1 1 2 1k\n"
    "D1 2 3 DMOD\n"
    "R2 3 0 1k\n"
    "RB 1 5 100k\n"
    "RC 1 4 2k\n"
    "Q1 4 5 0 QMOD\n"
    ".MODEL DMOD D (IS=1e-14 RS=10 N=1.5)\n"
    ".MODEL QMOD NPN (BF=100 IS=1e-15 VAF=50 RB=20)\n"
    ".TRAN 1u 10u\n";

// Controlled sources of a SPICE text: polynomial and linear, controlled by
// node pairs and by sources.
constexpr const char* kControlledSourcesDeck =
    "V1 A 0 1.5\n"
    "V2 B 0 0.5\n"
    "RA A 0 1k\n"
    "RB B 0 1k\n"
    "E1 X1 0 POLY(2) A 0 B 0 0.1 2 -1 0.5\n"
    "RX1 X1 0 1k\n"
    "G1 0 X2 A B 1m\n"
    "RX2 X2 0 2k\n"
    "VS X2 XS 0\n"
    "RS XS 0 500\n"
    "F1 0 X3 POLY(2) VS V2 0 3 1m\n"
    "RX3 X3 0 1k\n"
    "H1 X4 0 VS 250\n"
    "RX4 X4 0 1k\n"
    ".TRAN 1u 10u\n";

// With its .OPTIONS line: the options SPICE3 knows.
TEST_F(NgspiceExport, RcRunsInNgspice) { Compare(kRcDeck, kDialectSpice3, true); }
TEST_F(NgspiceExport, DiodeAndBjtRunInNgspice) { Compare(kDiodeBjtDeck, kDialectSpice3); }
TEST_F(NgspiceExport, ControlledSourcesOfATextRunInNgspice) { Compare(kControlledSourcesDeck, kDialectSpice3); }

// The controlling nodes of a text's controlled sources are written by their
// export names, as their pins are; controlling sources are named bare.
TEST_F(SpiceExportTest, ControlledSourcesOfATextNameTheirControlsByExportNames) {
  const std::string text = Export(kControlledSourcesDeck, kDialectPspice, 0);
  ASSERT_EQ(status, 0) << MessageText();
  for (const char* line : {"\nE1 3 0 POLY (2) 1 0 2 0 0.1 2 -1 0.5\n", "\nG1 0 4 1 2 1M\n",
                           "\nF1 0 6 POLY (2) VS V2 0 3 1M\n", "\nH1 7 0 VS 250\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
}

// The netlist build makes no MOSFET devices yet, so the exported MOSFET
// stage is checked against the square law: Vd = 5 - RD * KP/2 * W/L * (VGS -
// VTO)^2 * (1 + LAMBDA * Vd).
TEST_F(NgspiceExport, MosfetRunsInNgspice) {
  const std::string deck =
      "V1 1 0 5\n"
      "VG 3 0 2\n"
      "RD 1 2 10k\n"
      "M1 2 3 0 0 MMOD L=2u W=20u\n"
      ".MODEL MMOD NMOS (LEVEL=1 VTO=1 KP=5e-5 LAMBDA=0.02)\n";
  std::string exported = Export(deck, kDialectSpice3, 0);
  ASSERT_EQ(status, 0) << MessageText();
  EXPECT_NE(exported.find("M1 3 2 0 0 MMOD L=2U W=20U\n"), std::string::npos) << exported;
  exported = exported.substr(exported.find('\n') + 1);
  exported = exported.substr(0, exported.rfind(".END"));
  std::string log;
  const NgspiceRows rows = RunNgspiceDeck(exported + ".op\n", "v(3)", &log);
  ASSERT_EQ(rows.size(), 1u) << exported << log;
  EXPECT_NEAR(rows[0].back(), 2.5 / 1.05, 1e-6) << log;
}

// Read back by our own reader, a PSpice export has the parts and nodes of the original.
TEST_F(NgspiceExport, PspiceExportReadsBackWithTheSameCounts) {
  const auto counts = [this] {
    int parts = 0;
    for (const CircuitObject& part : circuit.document.objects) parts += part.IsPart() ? 1 : 0;
    return std::pair{parts, NetlistBuild().nodeCount};
  };
  ASSERT_EQ(Build(kDiodeBjtDeck), status::kOk) << MessageText();
  const auto original = counts();
  Reset();
  ForgetText();
  const std::string exported = Export(kDiodeBjtDeck, kDialectPspice);
  ASSERT_EQ(status, 0) << MessageText();
  Reset();
  ForgetText();
  ASSERT_EQ(Build(exported.substr(exported.find('\n') + 1)), status::kOk) << MessageText() << exported;
  EXPECT_EQ(counts(), original) << exported;
}


// A text read again after its .TEMP line was taken out keeps the list
// method of its limits; its export writes the default temperature, never a
// bare ".TEMP" (which ngspice reads as 0 degrees).
TEST_F(SpiceExportTest, ATextWithoutItsTemperatureLineExportsTheDefault) {
  const std::string listed = Export(std::string(kRcDeck) + ".TEMP 0 27 100\n", kDialectSpice3);
  ASSERT_EQ(status, 0) << MessageText();
  EXPECT_NE(listed.find("\n.TEMP 0 27 100\n"), std::string::npos) << listed;
  Reset();
  ForgetText();
  const std::string text = Export(kRcDeck, kDialectSpice3);
  ASSERT_EQ(status, 0) << MessageText();
  EXPECT_NE(text.find("\n.TEMP 27\n"), std::string::npos) << text;
}

// An export in either dialect, read back by our own reader and run, gives the
// original run's points at every node (by the nodes' export names), and
// ngspice's transient of it starts from the same operating point.
TEST_F(NgspiceExport, ExportsRunAsTheirOriginalInBothDialects) {
  struct Case {
    const char* name;
    const char* deck;
  };
  const Case decks[] = {{"rc", kRcDeck}, {"diode and bjt", kDiodeBjtDeck}, {"controlled sources", kControlledSourcesDeck}};
  // The next build starts from nothing, with the device families installed.
  const auto startAfresh = [this] {
    Reset();
    ForgetText();
    InstallDeviceFamilies();
    host.points.clear();
  };
  for (const Case& deck : decks) {
    for (const int dialect : {kDialectPspice, kDialectSpice3}) {
      const std::string label = std::string(deck.name) + (dialect == kDialectPspice ? " in PSpice" : " in SPICE3");
      startAfresh();
      ASSERT_EQ(Run(deck.deck), status::kOk) << label << MessageText();
      int nodes = 0;
      for (const CircuitObject& part : circuit.document.objects)
        for (const std::int32_t node : part.nodes) nodes = std::max(nodes, static_cast<int>(node));
      const auto original = host.points;
      ASSERT_FALSE(original.empty()) << label;
      startAfresh();
      std::string exported = Export(deck.deck, dialect);
      ASSERT_EQ(status, 0) << label << MessageText();
      exported = exported.substr(exported.find('\n') + 1);
      exported = exported.substr(0, exported.rfind(".END"));
      startAfresh();
      ASSERT_EQ(Run(exported), status::kOk) << label << MessageText() << exported;
      ASSERT_EQ(host.points.size(), original.size()) << label << exported;
      for (int node = 1; node <= nodes; ++node) {
        const int again = Node(std::to_string(node));
        ASSERT_GT(again, 0) << label << ": node " << node << exported;
        for (const std::size_t at : {std::size_t{0}, original.size() / 2, original.size() - 1})
          EXPECT_NEAR(host.points[at].solution[static_cast<std::size_t>(again)],
                      original[at].solution[static_cast<std::size_t>(node)], 1e-9)
              << label << ": node " << node << " at point " << at << exported;
      }
      std::string vectors;
      for (int node = 1; node <= nodes; ++node) vectors += FormatText(" v(%d)", node);
      std::string log;
      // ngspice reads a .LIB line as a library section, which PSpice's master
      // library line is not; the circuit needs nothing from it.
      std::string forNgspice = exported;
      if (const std::size_t lib = forNgspice.find(".LIB \"NOM.LIB\"\n"); lib != std::string::npos)
        forNgspice.erase(lib, forNgspice.find('\n', lib) + 1 - lib);
      // Its first transient row is the operating point.
      const NgspiceRows rows = RunNgspiceDeck(forNgspice, vectors, &log);
      ASSERT_GT(rows.size(), 1u) << label << forNgspice << log;
      ASSERT_GE(rows[0].size(), static_cast<std::size_t>(nodes)) << label << log;
      for (int node = 1; node <= nodes; ++node)
        EXPECT_NEAR(rows[0][rows[0].size() - static_cast<std::size_t>(nodes - node + 1)],
                    original[0].solution[static_cast<std::size_t>(node)], 1e-4)
            << label << ": node " << node << " in ngspice" << exported;
    }
  }
}

// A drawn circuit: parts of the standard library with their node numbers
// given, exported without a netlist build.
class DrawnExportTest : public ::testing::Test {
 protected:
  class GivenNodesHost : public SpiceExportHost {
   public:
    int GatherCircuitModels(SpiceCircuit& /*circuit*/, int /*flags*/) override { return status::kOk; }
    void FinishExport(SpiceCircuit& /*circuit*/) override {}
  };

  DrawnExportTest() : circuit(document) {
    previousDialog_ = SetMessageDialog(&dialog);
    EXPECT_EQ(LoadStandardLibraries(), status::kOk);
    defines.Init(&circuit);
    UseFixedLocalTime();
    ReportWidth = 80;
  }
  ~DrawnExportTest() override {
    SetLocalTimeSource({});
    SetNetlistExportMode(false, kDialectPspice);
    FreeStandardLibraries();
    SetMessageDialog(previousDialog_);
  }

  class DrawnCircuit : public SpiceCircuit {
   public:
    using SpiceCircuit::SpiceCircuit;
    DefineTable* Defines() override { return table; }
    ScopeTable* CircuitScopes() override { return &scopes; }
    DefineTable* table = nullptr;
    ScopeTable scopes;  // the macros expanded for the export
  };

  CircuitObject& Add(std::string_view component, std::string_view name, std::vector<std::int32_t> nodes,
                     std::string_view value = {}) {
    CircuitObject& part = AddDrawnPart(document, component, name, std::move(nodes));
    if (!value.empty()) SetPartAttribute(&document, part, kAttrValue, value);
    return part;
  }
  // A model statement; every export reads the statements afresh, as the
  // gathering of a circuit does.
  void Model(std::string_view text) { models.emplace_back(text); }
  void Label(std::string_view text, int node) { AddNodeLabel(document, text, node); }

  // The device and model lines of the export: from the line after the header
  // comments to the analysis lines.
  std::string Body(int dialect, int analyses = 0) {
    SpiceExportSettings settings;
    settings.dialect = dialect;
    settings.analyses = analyses;
    settings.options = false;
    settings.report = false;
    const std::string path = folder.File("drawn.ckt");
    circuit.table = &defines;
    FreeModelStatements(circuit);
    for (const std::string& model : models)
      EXPECT_EQ(ParseModelStatement(circuit, model, 1, ModelStatementSource{}), status::kOk) << model;
    EXPECT_EQ(ExportSpiceNetlist(circuit, host, settings, path, "drawn"), status::kOk)
        << (dialog.Messages().empty() ? "" : dialog.Last().text);
    const std::string text = TempFolder::Read(path);
    const std::size_t start = text.find("*\n") + 2;
    return text.substr(start, text.find(dialect == kDialectSpice2G ? ".END" : ".PROBE") - start);
  }

  CircuitDocument document;
  DrawnCircuit circuit;
  DefineTable defines;
  GivenNodesHost host;
  std::vector<std::string> models;
  TempFolder folder;
  CapturingMessageDialog dialog;
  MessageDialog* previousDialog_ = nullptr;
};

TEST_F(DrawnExportTest, NamesClashesAndLabels) {
  Add("Resistor", "1", {1, 2}, "1k");
  Add("Resistor", "R1", {2, 0}, "2k");
  Add("Capacitor", "C1", {2, 0}, "1n");
  Add("Ground", "", {0});
  Label("OUT", 2);
  EXPECT_EQ(Body(kDialectPspice), "C1 OUT 0 1N\nR1 OUT 0 2K\nR2 1 OUT 1K\n*\n*\n*\n");
  EXPECT_EQ(Body(kDialectSpice2G), "C1 2 0 1N\nR1 2 0 2K\nR2 1 2 1K\n*\n*\n");
}

// The substrate node of a four-pin transistor: in brackets for PSpice, plain
// for SPICE3 (which reads no brackets) and SPICE 2G.
TEST_F(DrawnExportTest, SubstrateNodes) {
  Model(".MODEL QN NPN (BF=50)");
  SetPartAttribute(&document, Add("NPN4", "Q1", {1, 2, 0, 3}), kAttrModel, "QN");
  const auto deviceLine = [](const std::string& body) { return body.substr(0, body.find('\n')); };
  EXPECT_EQ(deviceLine(Body(kDialectPspice)), "Q1 1 2 0 [3] QN");
  EXPECT_EQ(deviceLine(Body(kDialectSpice3)), "Q1 1 2 0 3 QN");
  EXPECT_EQ(deviceLine(Body(kDialectSpice2G)), "Q1 1 2 0 3 QN");
}

TEST_F(DrawnExportTest, SourcesFromModels) {
  Model(".MODEL P1 PUL (VZERO=0 VONE=5 P1=100n P2=110n P3=500n P4=510n P5=1u)");
  Model(".MODEL S1 SIN (F=1MEG A=2 DC=1 PH=1.5708 RS=50)");
  SetPartAttribute(&document, Add("Pulse_source", "V1", {1, 0}), kAttrModel, "P1");
  SetPartAttribute(&document, Add("Sine_source", "V2", {2, 0}), kAttrModel, "S1");
  Add("Resistor", "R1", {1, 2}, "1k");
  EXPECT_EQ(Body(kDialectPspice),
            "R1 1 2 1K\nRV2 2 INTERIOR_NONE1 50 ;added by V2\nV1 1 0 PULSE (0 5 1e-07 1e-08 1e-08 3.9e-07 1e-06)\n"
            "V2 INTERIOR_NONE1 0 SIN (1 2 1MEG 0 0 90.0002)\n*\n*\n*\n");
  EXPECT_EQ(Body(kDialectSpice2G),
            "R1 1 2 1K\nRV2 2 3 50 ;ADDED BY V2\nV1 1 0 PULSE 0 5 1E-07 1E-08 1E-08 3.9E-07 1E-06 \n"
            "V2 3 0 SIN 1 2 1MEG 0 0 \n*\n*\n");
}

TEST_F(DrawnExportTest, ControlledSourcesTransformerAndUnsupported) {
  Add("Transformer", "K1", {1, 0, 2, 0}, "1m,4m,0.99");
  Add("VofI", "H1", {3, 0, 1, 0}, "10");
  Add("IofI", "F1", {4, 0, 1, 0}, "10");
  Add("Switch", "S1", {1, 2, 3, 0}, "1,2");
  EXPECT_EQ(Body(kDialectPspice),
            "F1 4 0 VF1 10\nH1 3 0 VH1 {10}\nK1 L1_1 L1_2 0.99\nL1_1 1 0 0.001 ;added by K1\n"
            "L1_2 2 0 0.004 ;added by K1\nVF1 1 0 0 ;added by F1\nVH1 1 0 0 ;added by H1\n"
            "***\n* Error: Switch S1 not supported by SPICE\n* Nodes: 1 2 3 0\n* Attributes:\n*   VALUE: 1,2\n"
            "*\n*\n*\n");
  ASSERT_FALSE(dialog.Messages().empty());
  EXPECT_EQ(dialog.Last().text,
            "These parts are not supported by this SPICE dialect; the netlist holds them as comments:\nSwitch S1\n")
      << "one warning names the parts written as comments";
}

// With the AC analysis exported: sources driven by "AC 1", FREQ tables noted
// as ignored, the .AC statement of the limits.
TEST_F(DrawnExportTest, AcAnalysis) {
  Model(".MODEL P1 PUL (VZERO=0 VONE=5 P1=100n P2=110n P3=500n P4=510n P5=1u)");
  SetPartAttribute(&document, Add("Pulse_source", "V1", {1, 0}), kAttrModel, "P1");
  SetPartAttribute(&document, Add("Resistor", "R1", {1, 2}, "1k"), kAttrFreq, "(1k,1,0)");
  Add("Capacitor", "C1", {2, 0}, "1n");
  document.analysis.LimitText(1, "FRange") = "1Meg,1k";
  document.analysis.LimitText(1, "NPts") = "61";
  EXPECT_EQ(Body(kDialectPspice, kExportAc),
            "C1 2 0 1N\nR1 1 2 1K;'FREQ=(1k,1,0)' ignored.\nV1 1 0 AC 1 PULSE (0 5 1e-07 1e-08 1e-08 3.9e-07 1e-06)\n"
            "*\n*\n*\n.TEMP 27\n.AC DEC 20 1000 1e+06\n");
}

TEST_F(DrawnExportTest, GatesInPspice) {
  Add("NAND2", "U1", {1, 2, 3});
  EXPECT_EQ(Body(kDialectPspice), "U1 NAND(2) $G_DPWR $G_DGND  1 2 3\n+ Model IO_STD\n*\n*\n*\n");
  SetPartAttribute(&document, *document.objects.Head(), kAttrIoLevel, "2");
  EXPECT_EQ(Body(kDialectSpice2G),
            "***\n* ERROR: NAND U1 NOT SUPPORTED BY SPICE\n* NODES: 1 2 3\n* ATTRIBUTES:\n*   IO_LEVEL: 2\n*\n*\n");
}

TEST_F(DrawnExportTest, ArraysAndFileStimuli) {
  CircuitObject& array = Add("PLAND", "U1", {1, 2, 3, 4, 5, 6});
  SetPartAttribute(&document, array, kAttrFile, "fuses.jed");
  SetPartAttribute(&document, array, kAttrData, "L0000 0101*");
  CircuitObject& stimulus = Add("FSTIM4", "U2", {7, 8, 9, 10});
  SetPartAttribute(&document, stimulus, kAttrSigNames, "A B C D");
  const std::string body = Body(kDialectPspice);
  EXPECT_NE(body.find("U1 PLAND(4,2) $G_DPWR $G_DGND  1 2 3 4 5 6\n+ Model IO_STD\n+ FILE=fuses.jed\n"
                      "+ DATA=L0000 0101*\n+\n"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("U2 FSTIM(4) $G_DPWR $G_DGND  7 8 9 10\n+ IO_STD FILE=FILE SIGNAMES=A B C D\n"), std::string::npos)
      << body;
}

// Behavioural expressions in SPICE syntax: the names of parts in them are
// their export names, and a Z-domain expression writes Z through its clock;
// table and frequency-table sources with their tables.
TEST_F(DrawnExportTest, BehaviouralExpressionsUseExportNames) {
  Add("Resistor", "LOAD", {1, 0}, "1k");
  Add("VSpice", "V1", {1, 0}, "1");
  SetPartAttribute(&document, Add("NFV", "E3", {2, 0}), kAttrExpression, "I(LOAD)*1k+ln(V(1))");
  SetPartAttribute(&document, Add("LFVofV", "E1", {3, 0, 1, 0}), kAttrLaplace, "1/(1+s)");
  CircuitObject& z = Add("ZLFVofV", "E2", {4, 0, 1, 0});
  SetPartAttribute(&document, z, kAttrZExp, "1/z");
  SetPartAttribute(&document, z, kAttrClockFrequency, "10k");
  SetPartAttribute(&document, Add("NTVofV", "E4", {5, 0, 1, 0}), kAttrTable, "(-1,-1) (1,LOAD)");
  CircuitObject& freq = Add("LTVofV", "E5", {6, 0, 1, 0});
  SetPartAttribute(&document, freq, kAttrKeyword, "MAG DEG ");
  SetPartAttribute(&document, freq, kAttrFreq, "(0,1,0) (1k,0.5,-45)");
  EXPECT_EQ(Body(kDialectPspice),
            "E1 3 0 LAPLACE {V(1,0)} = {1/(1+s)}\nE2 4 0 LAPLACE {V(1,0)} = {1/(EXP(S/(10k)))}\n"
            "E3 2 0 VALUE = {I(RLOAD)*1k+LOG(V(1))}\nE4 5 0 TABLE {V(1,0)} = (-1,-1)(1,RLOAD)\n"
            "E5 6 0 FREQ {V(1,0)} =MAG DEG  (0,1,0) (1k,0.5,-45)\nRE1 1 0 1G;added by E1\n"
            "RE2 1 0 1G;added by E2\nRE4 1 0 1G;added by E4\nRE5 1 0 1G;added by E5\nRLOAD 1 0 1K\nV1 1 0 1\n"
            "*\n*\n*\n");
  const std::string spice3 = Body(kDialectSpice3);
  EXPECT_NE(spice3.find("E3 2 0 V = I(RLOAD)*1k+LOG(V(1))\n"), std::string::npos) << spice3;
}

// A part name after a sign, an operator or a brace is a name too; the sign
// of an exponent stays with its number.
TEST_F(DrawnExportTest, SignedPartNamesInValuesUseExportNames) {
  Add("Resistor", "LOAD", {1, 0}, "1k");
  Add("VSpice", "V1", {1, 0}, "1");
  SetPartAttribute(&document, Add("NTVofV", "E4", {5, 0, 1, 0}), kAttrTable, "(-1,-LOAD) (1E-3,{2*LOAD})");
  const std::string body = Body(kDialectPspice);
  EXPECT_NE(body.find("E4 5 0 TABLE {V(1,0)} = (-1,-RLOAD)(1E-3,{2*RLOAD})\n"), std::string::npos) << body;
}

// An expanded macro becomes a .SUBCKT of its symbol's pins made from its
// parts, with a comment line for a pin grounded inside it and one for two
// pins wired together; the call names it.
TEST_F(DrawnExportTest, MacroSubcircuitFromItsParts) {
  const circuit_test::FakeComponent symbol("AMPMAC", kMacroScopeKind,
                                           {{{0, 0}, "aIn"}, {{2, 0}, "aOut"}, {{4, 0}, "aGnd"}, {{6, 0}, "aSense"}});
  Add("VSpice", "V1", {1, 0}, "1");
  Add("Resistor", "RL", {2, 0}, "10k");
  CircuitObject& macro = Add("Resistor", "X1", {1, 2, 0, 2});
  macro.component = &symbol;
  SetPartAttribute(&document, macro, kAttrFile, "amp.mac");
  Add("Resistor", "R1", {11, 12}, "1k").scope = 2;
  Add("Resistor", "R2", {12, 0}, "2k").scope = 2;
  for (const auto& [text, node] : {std::pair{"In", 11}, {"Out", 12}, {"Gnd", 0}, {"Sense", 12}}) {
    Label(text, node);
    document.gridTexts.Tail()->scope = 2;
  }
  circuit.scopes.GrowScopeTable(2, &defines);
  ScopeEntry& scope = circuit.scopes.Entry(2);
  scope.kind = kMacroScopeKind;
  scope.title = "AMP";
  scope.instancePart = &macro;
  scope.instanceLevel = 1;
  EXPECT_EQ(Body(kDialectPspice),
            "RL 2 0 10K\nV1 1 0 1\nX1 1 2 0 2 AMP\n*\n*\n.lib \"amp.mac\"\n*\n.SUBCKT AMP  IN OUT GND SENSE\n"
            ";Warning pin 'Out' and 'Sense' are linked.\n;Warning pin 'Gnd' should be Grounded.\n"
            "R1 In Out 1K\nR2 Out 0 2K\n.ENDS AMP\n*\n*\n");
  // SPICE3 names no macro file, and ngspice runs the netlist.
  const std::string body = Body(kDialectSpice3);
  EXPECT_EQ(body.find(".lib"), std::string::npos) << body;
  std::string log;
  const NgspiceRows rows = RunNgspiceDeck(body + ".op\n", "v(2)", &log);
  ASSERT_EQ(rows.size(), 1u) << body << log;
  EXPECT_NEAR(rows[0].back(), 0.625, 1e-9) << log;
  const std::string spice2g = Body(kDialectSpice2G);
  EXPECT_NE(spice2g.find(".SUBCKT AMP  11 12 13 12\n"), std::string::npos) << spice2g;
}

TEST_F(DrawnExportTest, OneOpampSubcircuitPerModel) {
  Model(".MODEL OA1 OPA (LEVEL=1 A=1e5 ROUTAC=50 ROUTDC=25 GBW=1e6)");
  for (const char* name : {"X1", "X2"}) SetPartAttribute(&document, Add("Opamp", name, {1, 2, 3, 4, 5}), kAttrModel, "OA1");
  EXPECT_EQ(Body(kDialectPspice),
            "X1 1 2 3 4 5 OA1\nX2 1 2 3 4 5 OA1\n*\n*\n"
            "* OPAMP\n* PINS:  1=NC+ 2=NC- 3=VEE 4=VO 5=VCC\n.SUBCKT OA1 1 2 3 4 5\n"
            "GOUT 0 4 1 2 1333.33\nRIN 1 2 1G\nROUT 4 0 75\nRSUPMIN  3 0 1\nRSUPPLUS 5 0 1\n.ENDS OA1\n*\n*\n");
}

// The level-3 macro model of an NPN-input op-amp, its element values from the
// device layer, as a voltage follower in ngspice.
TEST_F(DrawnExportTest, Level3OpampFollowerRunsInNgspice) {
  // The program's start-up installs the device layer's macro values.
  InstallDeviceFamilies();
  Model(".MODEL OA3 OPA (LEVEL=3 TYPE=1)");
  SetPartAttribute(&document, Add("Opamp", "X1", {1, 2, 3, 2, 4}), kAttrModel, "OA3");
  Add("VSpice", "VIN", {1, 0}, "1");
  Add("VSpice", "VEE", {3, 0}, "-15");
  Add("VSpice", "VCC", {4, 0}, "15");
  Add("Resistor", "RL", {2, 0}, "10k");
  const std::string body = Body(kDialectSpice3);
  ClearFamilyHooks();
  EXPECT_NE(body.find("IEE 10 3 "), std::string::npos) << body;
  EXPECT_NE(body.find(".MODEL QINN NPN (BF="), std::string::npos) << body;
  std::string log;
  const NgspiceRows rows = RunNgspiceDeck(body + ".op\n", "v(2)", &log);
  ASSERT_EQ(rows.size(), 1u) << body << log;
  EXPECT_NEAR(rows[0].back(), 1.0, 1e-3) << body << log;
}

TEST_F(DrawnExportTest, LongLinesWrapOutsideQuotes) {
  SpiceExport().settings.dialect = kDialectPspice;
  std::string line = "V1 1 0 PWL";
  for (int i = 0; i < 30; ++i) line += FormatText(" %dn %d", i * 10, i % 2);
  line += " FILE=\"/a/very/long/folder/name/that/goes/on/and/on/past/the/width/of/a/line/waveform.txt\"\n";
  const std::string wrapped = WrapExportLine(line, 80);
  std::istringstream lines(wrapped);
  int count = 0;
  for (std::string piece; std::getline(lines, piece); ++count) {
    if (count == 0) continue;
    EXPECT_TRUE(piece.starts_with("+ ")) << piece;
  }
  EXPECT_GE(count, 3);
  EXPECT_NE(wrapped.find("\"/a/very/long/folder/name/that/goes/on/and/on/past/the/width/of/a/line/waveform.txt\""),
            std::string::npos)
      << wrapped;
  std::string joined = wrapped;
  for (std::size_t at = joined.find("\n+ "); at != std::string::npos; at = joined.find("\n+ ", at)) joined.replace(at, 3, " ");
  EXPECT_EQ(joined, line);
  EXPECT_EQ(WrapExportLine("R1 1 2 1k\n", 80), "R1 1 2 1k\n");
}


// The .OPTIONS line carries the options the dialect knows.
TEST_F(SpiceExportTest, OptionsByDialect) {
  struct Case {
    int dialect;
    std::vector<std::string_view> present;
    std::vector<std::string_view> absent;
  } cases[] = {
      {kDialectPspice, {" RELTOL=100u", " DIGDRVF=", " WIDTH=80"}, {"TRYTOCOMPACT", "METHOD=", "DEFAD", " RMIN"}},
      {kDialectSpice3, {" RELTOL=100u", " DIGDRVF=", " METHOD=TRAP\n*\n"}, {"TRYTOCOMPACT", " SD="}},
      {kDialectSpice2G, {" RELTOL=100U", " ITL4=10"}, {"DIGDRVF", "METHOD="}},
  };
  // The option texts of the settings, as the user gave them.
  const auto reltol = static_cast<std::size_t>(FindSimulatorOption("RELTOL") - SimulatorOptionsTable().data());
  const std::string kept = GlobalSettingTexts[reltol];
  GlobalSettingTexts[reltol] = "100u";
  for (const Case& c : cases) {
    const std::string text = Export(kRcDeck, c.dialect, kExportTransient, true);
    ForgetText();
    const std::size_t start = text.find(".OPTIONS ACCT LIST OPTS ABSTOL=");
    ASSERT_NE(start, std::string::npos) << text;
    const std::string line = text.substr(start, text.find(".TEMP") - start);
    for (const std::string_view item : c.present) EXPECT_NE(line.find(item), std::string::npos) << item << "\n" << line;
    for (const std::string_view item : c.absent) EXPECT_EQ(line.find(item), std::string::npos) << item << "\n" << line;
  }
  GlobalSettingTexts[reltol] = kept;
}

TEST_F(SpiceExportTest, TheProposalIsNeverTheCircuitsOwnFile) {
  EXPECT_EQ(ProposedSpiceNetlistPath("/w/amp.cir"), "/w/amp.CKT");
  EXPECT_EQ(ProposedSpiceNetlistPath("/w/deck.ckt"), "/w/deck_spice.CKT");
}

TEST_F(SpiceExportTest, AnExistingFileIsKeptUnlessTheUserAgrees) {
  class RefusingHost : public RecordingExportHost {
   public:
    bool ConfirmOverwrite(std::string_view /*path*/) override { return false; }
  } refusing;
  const std::string path = folder.Write("old.ckt", "old");
  circuit.deck.SetText("t\nR1 1 0 1k\n");
  EXPECT_EQ(ExportSpiceNetlist(circuit, refusing, SpiceExportSettings(), path, "t"), status::kOk);
  EXPECT_EQ(TempFolder::Read(path), "old");
}

// A text circuit whose subcircuit calls expand into scopes.
using ScopedDeck = TestTextCircuit<ScopedSpiceCircuit>;

class SubcircuitExportTest : public ::testing::Test, public SpiceReaderFixtureOf<ScopedDeck> {
 protected:
  SubcircuitExportTest() {
    InstallExpressionEngine();
    UseFixedLocalTime();
    ReportWidth = 80;
  }
  ~SubcircuitExportTest() override {
    SetLocalTimeSource({});
    SetNetlistExportMode(false, kDialectPspice);
    ResetSimulationData();
  }

  std::string Export(const std::string& deck, int dialect, bool expand) {
    circuit.deck.SetText("subcircuit test\n" + deck);
    circuit.title = "deck.cir";
    SpiceExportSettings settings;
    settings.dialect = dialect;
    settings.analyses = 0;
    settings.options = false;
    settings.report = false;
    settings.expandSubcircuits = expand;
    const std::string path = folder.File("sub.ckt");
    EXPECT_EQ(ExportSpiceNetlist(circuit, host, settings, path, "sub"), status::kOk)
        << (dialog.Messages().empty() ? "" : dialog.Last().text);
    const std::string text = TempFolder::Read(path);
    const std::size_t start = text.find("*\n") + 2;
    return text.substr(start, text.find(".PROBE") - start);
  }

  // The divider netlist runs in ngspice: 6 V over 1k into 2k parallel 3k (1.2k).
  static void ExpectDividerRunsInNgspice(const std::string& body) {
    std::string log;
    const NgspiceRows rows = RunNgspiceDeck(body + ".op\n", "v(2)", &log);
    ASSERT_EQ(rows.size(), 1u) << body << log;
    EXPECT_NEAR(rows[0].back(), 6.0 * 1.2 / 2.2, 1e-9) << log;
  }

  SpiceExportHost host;
  TempFolder folder;
};

constexpr const char* kDividerDeck =
    "V1 1 0 6\n"
    "X1 1 2 DIV\n"
    "RL 2 0 3k\n"
    ".SUBCKT DIV TOP OUT\n"
    "R1 TOP OUT 1k\n"
    "* the lower half\n"
    "R2 OUT 0 2k\n"
    ".ENDS DIV\n"
    ".SUBCKT SPARE A B\n"
    "R9 A B 1\n"
    ".ENDS\n";

TEST_F(SubcircuitExportTest, UsedDefinitionsAreCopiedAndUnusedOnesFollow) {
  const std::string body = Export(kDividerDeck, kDialectSpice3, true);
  EXPECT_EQ(body,
            "RL 2 0 3K\nV1 1 0 6\nX1 1 2 DIV\n*\n*\n"
            "*** From file deck.cir\n.SUBCKT DIV TOP OUT\nR1 TOP OUT 1k\n* the lower half\nR2 OUT 0 2k\n.ENDS DIV\n"
            "*\n.SUBCKT SPARE A B\nR9 A B 1\n.ENDS\n*\n*\n");
  ExpectDividerRunsInNgspice(body);
}

// Definitions nested in another one go with it: a used definition is copied
// through its own ".ENDS", an unused one too, and nothing nested in a used one
// is copied on its own.
TEST_F(SubcircuitExportTest, NestedDefinitionsStayWithTheirOuterOne) {
  const std::string deck =
      "V1 1 0 6\n"
      "X1 1 2 DIV\n"
      "RL 2 0 3k\n"
      ".SUBCKT DIV TOP OUT\n"
      "R1 TOP OUT 1k\n"
      ".SUBCKT LOOSE A B\n"
      "R8 A B 1\n"
      ".ENDS LOOSE\n"
      "R2 OUT 0 2k\n"
      ".ENDS DIV\n"
      ".SUBCKT SPARE A B\n"
      ".SUBCKT HALF C D\n"
      "R7 C D 1\n"
      ".ENDS HALF\n"
      "X7 A B HALF\n"
      ".ENDS SPARE\n";
  const std::string body = Export(deck, kDialectSpice3, true);
  EXPECT_EQ(body,
            "RL 2 0 3K\nV1 1 0 6\nX1 1 2 DIV\n*\n*\n"
            "*** From file deck.cir\n.SUBCKT DIV TOP OUT\nR1 TOP OUT 1k\n.SUBCKT LOOSE A B\nR8 A B 1\n.ENDS LOOSE\n"
            "R2 OUT 0 2k\n.ENDS DIV\n"
            "*\n.SUBCKT SPARE A B\n.SUBCKT HALF C D\nR7 C D 1\n.ENDS HALF\n*\nX7 A B HALF\n.ENDS SPARE\n*\n*\n");
  ExpectDividerRunsInNgspice(body);
}

// A drawn circuit with macro parts, gathered and exported as the export
// command does it: the macro expands into its scopes and becomes one
// subcircuit of its parts with its parameters, each call passing its own
// values, and the drawing is put back afterwards.
// An export of the netlist alone: no analyses, options or report.
SpiceExportSettings NetlistOnlySettings(int dialect) {
  SpiceExportSettings settings;
  settings.dialect = dialect;
  settings.analyses = 0;
  settings.options = false;
  settings.report = false;
  return settings;
}

class DrawnMacroExportTest : public DeckRunOf<ScopedDeck> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library_.Open());
    divider_ = library_.Add("DIV", 22, {{"aIN", 0, 0}, {"aOUT", 2, 0}});
    circuit.text = nullptr;
    circuit.title = "top.cir";
    UseFixedLocalTime();
    ReportWidth = 80;
  }
  void TearDown() override {
    library_.Close();
    SetLocalTimeSource({});
    SetNetlistExportMode(false, kDialectPspice);
  }

  CircuitObject& AddDivider(std::string_view name, std::string_view file, std::vector<std::int32_t> nodes) {
    return AddMacroPart(circuit.document, divider_, name, file, std::move(nodes));
  }

  MacroTestLibrary library_;
  ComponentEntry* divider_ = nullptr;
  DrawnKindParts parts_;
  TempFolder folder;
};

TEST_F(DrawnMacroExportTest, AMacroBecomesASubcircuitAndTheDrawingComesBack) {
  parts_.Add(circuit.document, 1, "V1", {1, 0}, "1");
  AddDivider("X1", "DIVIDER", {1, 3});
  AddDivider("X2", "DIVIDER(2K)", {3, 2});
  parts_.Add(circuit.document, 2, "RL", {2, 0}, "1k");
  parts_.Add(circuit.document, 18, "GND", {0});
  AddNodeLabel(circuit.document, "LOAD", 2);
  const int drawnObjects = circuit.document.objects.Count();
  const SpiceExportSettings settings = NetlistOnlySettings(kDialectSpice3);
  SpiceExportHost host;
  const std::string path = folder.File("top.ckt");
  ASSERT_EQ(ExportSpiceNetlist(circuit, host, settings, path, "top"), status::kOk) << MessageText();
  std::string text = TempFolder::Read(path);
  EXPECT_EQ(text,
            "TOP Multiple Analysis\n* 03/07/26 09:05:03\n*\nRL LOAD 0 1K\nV1 1 0 1\nX1 1 3 DIVIDER\n"
            "X2 3 LOAD DIVIDER\n+PARAMS: R=2K \n*\n*\n*\n"
            ".SUBCKT DIVIDER  IN OUT\n+PARAMS: R=1K \nRA IN MID {R}\nRB MID 0 {R}\nRC MID OUT {R}\n.ENDS DIVIDER\n"
            "*\n*\n.PROBE\n.END\n")
      << "one definition with the default, the instance's own value on its call";
  EXPECT_EQ(circuit.document.objects.Count(), drawnObjects) << "the drawing is put back";
  text = text.substr(text.find('\n') + 1);
  text = text.substr(0, text.rfind(".END"));
  // Each divider is R from IN to MID, R from MID to ground and R from MID to
  // OUT (X1 1k, X2 2k); loaded by 1k, V(LOAD) = 2/47.
  std::string log;
  const NgspiceRows rows = RunNgspiceDeck(text + ".op\n", "v(load)", &log);
  ASSERT_EQ(rows.size(), 1u) << text << log;
  EXPECT_NEAR(rows[0].back(), 2.0 / 47, 1e-9) << text << log;
}

// A drawn inverter between two resistors, gathered and exported: the gate's
// pins are on its interface nodes, the interfaces are subcircuit calls on the
// supply nodes the gate names, and each call passes only the parameters its
// definition declares (here the library's analog-to-digital interface
// declares CAPACITANCE alone).
class DrawnMixedExportTest : public DeckRunOf<ScopedDeck> {
 protected:
  void SetUp() override {
    std::filesystem::copy(std::string(QUARVEL_SHIPPED_DATA) + "/library", library.Path());
    for (const auto& entry : std::filesystem::directory_iterator(library.Path()))
      if (entry.path().extension() == ".INX") std::filesystem::remove(entry.path());
    std::string digio = TempFolder::Read(library.File("DIGIO.LIB"));
    const std::string header = "AtoDDefault A D PWR GND PARAMS: CAPACITANCE=0 DRVH=96.4 DRVL=104";
    digio.replace(digio.find(header), header.size(), "AtoDDefault A D PWR GND PARAMS: CAPACITANCE=0");
    library.Write("DIGIO.LIB", digio);
    SetFolderList(kLibraryFolders, library.Path().string() + "/");
    circuit.text = nullptr;
    circuit.title = "mixed.cir";
    UseFixedLocalTime();
    ReportWidth = 80;
    circuit.document.textArea = ".MODEL INVT UGATE (TPLHTY=5n TPHLTY=5n)\n";
    parts_.Add(circuit.document, 30, "V1", {1, 0}, "5");
    parts_.Add(circuit.document, 2, "R1", {1, 0}, "1k");
    gate = &parts_.Add(circuit.document, 59, "U1", {1, 2});
    SetPartAttribute(&circuit.document, *gate, kAttrTimingModel, "INVT");
    SetPartAttribute(&circuit.document, *gate, kAttrIoModel, "IO_STD");
    SetPartAttribute(&circuit.document, *gate, kAttrPowerNode, "$G_DPWR");
    SetPartAttribute(&circuit.document, *gate, kAttrGroundNode, "$G_DGND");
    parts_.Add(circuit.document, 2, "R2", {2, 0}, "10k");
    parts_.Add(circuit.document, 18, "GND", {0});
    AddNodeLabel(circuit.document, "OUT", 2);
  }
  void TearDown() override {
    SetLocalTimeSource({});
    SetNetlistExportMode(false, kDialectPspice);
  }

  std::string Export() {
    SpiceExportHost host;
    const std::string path = folder.File("mixed.ckt");
    EXPECT_EQ(ExportSpiceNetlist(circuit, host, NetlistOnlySettings(kDialectPspice), path, "mixed"), status::kOk)
        << MessageText();
    return TempFolder::Read(path);
  }

  TempFolder library;
  TempFolder folder;
  DrawnKindParts parts_;
  CircuitObject* gate = nullptr;
};

TEST_F(DrawnMixedExportTest, InterfacesAreCallsOnTheGatesSupplyNodes) {
  const int objects = circuit.document.objects.Count();
  auto labels = [&] {
    int count = 0;
    for (const GridText& label : circuit.document.gridTexts) count += label.IsNodeLabel() ? 1 : 0;
    return count;
  };
  const std::string text = Export();
  const std::string body = text.substr(0, text.find(".MODEL"));
  EXPECT_EQ(body.substr(body.find("R1 ")),
            "R1 1 0 1K\nR2 OUT 0 10K\nU1 INV $G_DPWR $G_DGND  1$ATOD 2$DTOA\n+ INVT IO_STD\nV1 1 0 5\n"
            "X1$ 1 1$ATOD $G_DPWR $G_DGND ATODDEFAULT\n+PARAMS: CAPACITANCE=0 \nX2$ 0 DIGIFPWR\n"
            "X3$ 2$DTOA OUT $G_DPWR $G_DGND DTOADEFAULT\n+PARAMS: CAPACITANCE=0 DRVH=96.4 DRVL=104 \n*\n");
  EXPECT_NE(text.find(".SUBCKT AtoDDefault A D PWR GND PARAMS: CAPACITANCE=0\nO0 A GND DO_STD DGTLNET=D IO_STD\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("S1VHI=7\n+ S2NAME=X S2VLO=0.8 S2VHI=2)\n"), std::string::npos)
      << "a state name is no expression to brace: " << text;
  EXPECT_EQ(circuit.document.objects.Count(), objects) << "the interfaces go";
  EXPECT_EQ(labels(), 1) << "their supply labels go too";
  EXPECT_EQ(gate->nodes, (std::vector<std::int32_t>{1, 2}));
}

}  // namespace

