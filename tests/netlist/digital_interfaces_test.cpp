// Mixed nodes of a text circuit: the interface subcircuits inserted by the
// build, the digital nodes they make and the digital set-up that follows.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/part_attributes.h"
#include "core/message_context.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "engine/device_lists.h"
#include "engine/digital/analog_digital.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_codes.h"
#include "devices/circuit_temperatures.h"
#include "devices/device_families.h"
#include "devices/independent_sources.h"
#include "devices/lossy_lines.h"
#include "engine/device_passes.h"
#include "engine/digital/digital_engine.h"
#include "engine/engine_state.h"
#include "engine/run_errors.h"
#include "engine/run_host.h"
#include "engine/time_step_loop.h"
#include "engine/transient_run.h"
#include "expr/expression_engine.h"
#include "engine/linear_devices.h"
#include "netlist/netlist_build.h"
#include "netlist/node_table.h"
#include "netlist/scoped_spice_circuit.h"
#include "interface_library_deck.h"
#include "spice_test_circuit.h"
#include "tests/core/temp_folder.h"
#include "tests/engine/recording_run_host.h"

namespace {

using TestScopedCircuit = TestTextCircuit<ScopedSpiceCircuit>;

class DigitalInterfaces : public ::testing::Test, public SpiceReaderFixtureOf<TestScopedCircuit> {
 protected:
  ~DigitalInterfaces() override {
    ResetSimulationData();
    ResetEngineState();
  }

  int Build(const std::string& deck) {
    circuit.deck.SetText("interfaces\n" + deck + kInterfaceLibrary + ".END\n");
    circuit.title = "deck.cir";
    return BuildNetlist(circuit, {});
  }

  static const NodeRecord* Record(std::string_view name) {
    for (const NodeRecord& record : RunNodeTable().records)
      if (record.name == name) return &record;
    return nullptr;
  }

  // The parts made from a subcircuit of that name (the inserted interface
  // and supply parts).
  int InsertedParts(std::string_view subckt) {
    int count = 0;
    for (CircuitObject& part : circuit.document.objects)
      if (part.IsPart() && (part.style.state & 0x80) && GetPartAttribute(&part, kAttrName) == subckt) ++count;
    return count;
  }

  std::string MessageText() const {
    std::string text;
    for (const auto& m : dialog.Messages()) text += m.text + "\n";
    return text.empty() ? "(no message)" : text;
  }
};

TEST_F(DigitalInterfaces, AGateBetweenTwoAnalogNodesGetsBothInterfaces) {
  ASSERT_EQ(Build("V1 IN 0 5\n"
                  "R1 IN 0 1k\n"
                  "U1 INV $G_DPWR $G_DGND IN OUT DLY IOM\n"
                  "R2 OUT 0 1k\n"),
            status::kOk)
      << MessageText();
  const NodeRecord* atod = Record("IN$ATOD");
  const NodeRecord* dtoa = Record("OUT$DTOA");
  ASSERT_NE(atod, nullptr);
  ASSERT_NE(dtoa, nullptr);
  EXPECT_EQ(atod->domain, 1);
  EXPECT_EQ(dtoa->domain, 1);
  EXPECT_EQ(Record("IN")->domain, 0);
  EXPECT_EQ(Record("OUT")->domain, 0);
  EXPECT_EQ(InsertedParts("ATODX"), 1);
  EXPECT_EQ(InsertedParts("DTOAX"), 1);
  EXPECT_EQ(InsertedParts("PWRX"), 1);

  // The gate's pins moved onto the digital nodes; its output drives analog.
  CircuitObject* gate = Part("U1");
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->nodes[0], atod->number);
  EXPECT_EQ(gate->nodes[1], dtoa->number);
  EXPECT_EQ(GetPartAttribute(gate, kAttrIsDtoA), "TRUE");

  // The interface parameters come from the gate's I/O model.
  for (CircuitObject& part : circuit.document.objects) {
    if (part.IsPart() && GetPartAttribute(&part, kAttrName) == "ATODX") {
      EXPECT_EQ(GetPartAttribute(&part, kAttrParams), "CAPACITANCE=1e-12 DRVH=96 DRVL=104");
    }
  }

  // The digital set-up: the gate, the AtoD and the DtoA, with the DtoA's
  // two branch resistors in the analog netlist.
  EXPECT_EQ(Digital.DeviceCount, 3);
  ASSERT_EQ(Interfaces.atods.size(), 1u);
  ASSERT_EQ(Interfaces.dtoas.size(), 1u);
  EXPECT_EQ(Interfaces.atods[0].digitalNode, atod->number);
  EXPECT_EQ(Interfaces.atods[0].interfaceNode, Record("IN")->number);
  EXPECT_EQ(Interfaces.dtoas[0].digitalNode, dtoa->number);
  EXPECT_EQ(Interfaces.dtoas[0].interfaceNode, Record("OUT")->number);
  ASSERT_NE(Interfaces.dtoas[0].rloBranch, nullptr);
  EXPECT_EQ(Interfaces.dtoas[0].rloBranch->NodeMinus, Record("OUT")->number);
  EXPECT_EQ(Interfaces.dtoas[0].rhiBranch->NodePlus, Record("$G_DPWR")->number);
  ASSERT_EQ(Interfaces.dtoas[0].states.size(), 3u);
  EXPECT_EQ(Interfaces.dtoas[0].states[2].name, 'X');
  EXPECT_EQ(Interfaces.dtoas[0].states[0].rhi, 100e3);
  EXPECT_EQ(Devices.ResistorList.Count(), 4);
}

TEST_F(DigitalInterfaces, GatesOnOneMixedNodeShareItsInterfaceAndTheSupply) {
  ASSERT_EQ(Build("V1 IN 0 5\n"
                  "U1 BUF $G_DPWR $G_DGND IN A DLY IOM\n"
                  "U2 BUF $G_DPWR $G_DGND IN B DLY IOM\n"
                  "U3 INV $G_DPWR $G_DGND A C DLY IOM\n"),
            status::kOk)
      << MessageText();
  EXPECT_EQ(InsertedParts("ATODX"), 1);
  EXPECT_EQ(InsertedParts("DTOAX"), 0);
  EXPECT_EQ(InsertedParts("PWRX"), 1);
  const NodeRecord* atod = Record("IN$ATOD");
  ASSERT_NE(atod, nullptr);
  EXPECT_EQ(Part("U1")->nodes[0], atod->number);
  EXPECT_EQ(Part("U2")->nodes[0], atod->number);
  // A purely digital net gets no interface and keeps its name.
  EXPECT_EQ(Record("A")->domain, 1);
  EXPECT_EQ(Record("A$DTOA"), nullptr);
  EXPECT_TRUE(GetPartAttribute(Part("U1"), kAttrIsDtoA).empty());
  EXPECT_EQ(Digital.DeviceCount, 4);
}

// A numbered node gives its number to the interface node, which both gates share.
TEST_F(DigitalInterfaces, GatesOnANumberedNodeShareItsNumberedInterface) {
  ASSERT_EQ(Build("V1 1 0 5\n"
                  "U1 BUF $G_DPWR $G_DGND 1 A DLY IOM\n"
                  "U2 INV $G_DPWR $G_DGND 1 B DLY IOM\n"),
            status::kOk)
      << MessageText();
  const NodeRecord* atod = Record("1$ATOD");
  ASSERT_NE(atod, nullptr);
  EXPECT_EQ(InsertedParts("ATODX"), 1);
  EXPECT_EQ(Part("U1")->nodes[0], atod->number);
  EXPECT_EQ(Part("U2")->nodes[0], atod->number);
}

// Digital nodes are numbered apart from the analog ones (X shares its number
// with one of A..D): a floating analog node is reported by its own name and
// with the analog part on it, never with a digital node or gate of the same
// number.
TEST_F(DigitalInterfaces, AFloatingAnalogNodeNamesItsAnalogPart) {
  // Messages name their parts by the PART attribute, as the program does.
  class PartNamingContext : public MessageContext {
   public:
    std::optional<std::string> PartName(const CircuitObject* part) const override {
      return std::string(GetPartAttribute(part, kAttrPart));
    }
  } context;
  MessageContext* previous = SetMessageContext(&context);
  const int built = Build("U1 BUF $G_DPWR $G_DGND A B DLY IOM\n"
                          "U2 BUF $G_DPWR $G_DGND B C DLY IOM\n"
                          "U3 BUF $G_DPWR $G_DGND C D DLY IOM\n"
                          "U4 INV $G_DPWR $G_DGND D A DLY IOM\n"
                          "V1 1 0 5\n"
                          "R1 1 0 1k\n"
                          "C1 1 X 1n\n");
  SetMessageContext(previous);
  EXPECT_EQ(built, status::kAlreadyReported);
  ASSERT_EQ(dialog.Messages().size(), 1u) << MessageText();
  const ComposedMessage& message = dialog.Messages()[0];
  EXPECT_EQ(message.text.substr(0, message.text.find('\n')), "Node X has no DC path to ground.");
  EXPECT_NE(message.text.find("Part:\tC1"), std::string::npos) << message.text;
}

TEST_F(DigitalInterfaces, FileStimulusSignalNamesFollowTheNamingRules) {
  TempFolder folder;
  const std::string file = folder.File("signals.stm");
  std::ofstream(file) << "GOOD A@B\n\n0 00\n";
  EXPECT_EQ(Build("U1 FSTIM(2) $G_DPWR $G_DGND X Y FILE=|" + file + "| SIGNAMES=GOOD A@B\n"
                  "U2 AND(2) $G_DPWR $G_DGND X Y Z DLY IOM\n"),
            status::kAlreadyReported);
  EXPECT_EQ(dialog.Messages().back().text.substr(0, 33), "Illegal character in label 'A@B'.") << MessageText();
}

struct FailureCase {
  const char* name;
  const char* deck;
  const char* message;
};

class DigitalInterfaceFailures : public DigitalInterfaces, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DigitalInterfaceFailures, NameTheirCause) {
  EXPECT_EQ(Build(GetParam().deck), status::kAlreadyReported);
  EXPECT_NE(MessageText().find(GetParam().message), std::string::npos) << MessageText();
}

// A mixed node whose name leaves no room for the interface suffix.
const std::string kLongMixedNodeDeck =
    "V1 " + std::string(196, 'N') + " 0 5\nU1 BUF $G_DPWR $G_DGND " + std::string(196, 'N') + " B DLY IOM\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, DigitalInterfaceFailures,
    ::testing::Values(
        FailureCase{"ConstantNodeOnAnalogPins", "V1 $D_HI 0 5\nR1 $D_HI 0 1k\nU1 BUF $G_DPWR $G_DGND A B DLY IOM\n",
                    "$D_HI can't be connected to an analog device."},
        FailureCase{"MissingIoModel", "V1 IN 0 5\nU1 BUF $G_DPWR $G_DGND IN B DLY NOIO\n", "Missing I/O model statement 'NOIO'."},
        FailureCase{"InterfaceDeviceOnMixedNode", "V1 IN 0 5\nR1 IN 0 1k\nO1 IN 0 DOUT DGTLNET=IN IOM\nU1 BUF $G_DPWR $G_DGND IN B DLY IOM\n",
                    "O device has an analog node where a digital node was expected"},
        FailureCase{"MixedNodeNameTooLong", kLongMixedNodeDeck.c_str(), "Label name too long 'NNNN"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Runs of mixed decks: the recording host with the device layer's sources,
// which also keeps the digital phase and node states of every stored point.
class MixedHost : public RecordingRunHost {
 public:
  struct Mark {
    double x = 0;
    int phase = 0;
    std::vector<std::int16_t> states;
    int lineIndex = -1;  // the newest time point the lossy lines keep
  };
  MixedHost() {
    updateSources = [] { return ::UpdateSourceValues(); };
    maxStep = [] { return ::MaxStepFromSources(); };
  }
  int AcceptPoint(int kind, double x) override {
    marks.push_back({x, Engine.DigitalPhase, Digital.NodeState, LtraTimeIndex()});
    return RecordingRunHost::AcceptPoint(kind, x);
  }
  std::vector<Mark> marks;
};

int loadPasses = 0;

class MixedRuns : public DigitalInterfaces {
 protected:
  MixedRuns() {
    InstallExpressionEngine();
    InstallDeviceFamilies();
    // A family slot without devices counts the load passes.
    SetFamilyHooks(FamilySlot::TableSources, nullptr, [] {
      ++loadPasses;
      return 0;
    });
    loadPasses = 0;
    RunErrorShown = 0;
    TransientRun = TransientRunValues();
    TimeLoop = TimeLoopCounts();
    Options = SimulatorOptions();
  }
  ~MixedRuns() override { ClearFamilyHooks(); }

  int Run(const std::string& deck) {
    if (const int st = Build(deck)) return st;
    host.limits = circuit.document.analysis.kinds[0].limits.texts;
    return RunTransientAnalysis(host);
  }

  // The first time the analog node falls through the level, linear between
  // analog points.
  double FallTime(int node, double level) const {
    const MixedHost::Mark* before = nullptr;
    for (std::size_t i = 0; i < host.points.size(); ++i) {
      if (host.marks[i].phase == 1) continue;
      const double v = host.points[i].solution[static_cast<std::size_t>(node)];
      if (before && v < level) {
        const double v0 = host.points[static_cast<std::size_t>(before - host.marks.data())].solution[static_cast<std::size_t>(node)];
        return before->x + (v0 - level) / (v0 - v) * (host.marks[i].x - before->x);
      }
      before = &host.marks[i];
    }
    return NAN;
  }

  // The times at which the digital node's level changed between stored points.
  std::vector<double> Edges(int node) const {
    std::vector<double> times;
    for (std::size_t i = 1; i < host.marks.size(); ++i)
      if (LevelOf(host.marks[i].states[static_cast<std::size_t>(node)]) !=
          LevelOf(host.marks[i - 1].states[static_cast<std::size_t>(node)]))
        times.push_back(host.marks[i].x);
    return times;
  }

  MixedHost host;
  std::size_t analogPoints_ = 0;
};

constexpr const char* kRcDeck =
    "V1 1 0 PULSE(0 1 0 1n 1n 1 2)\n"
    "R1 1 2 1k\n"
    "C1 2 0 1u\n"
    ".TRAN 10u 3m\n";

TEST_F(MixedRuns, AClockDrivingOnlyGatesCausesNoExtraAnalogSolves) {
  // The same analog deck alone, in a circuit of its own.
  {
    TestScopedCircuit analog;
    analog.deck.SetText(std::string("analog\n") + kRcDeck + ".END\n");
    analog.title = "analog.cir";
    ASSERT_EQ(BuildNetlist(analog, {}), status::kOk);
    MixedHost analogHost;
    analogHost.limits = analog.document.analysis.kinds[0].limits.texts;
    ASSERT_EQ(RunTransientAnalysis(analogHost), status::kOk);
    analogPoints_ = analogHost.points.size();
  }
  const int analogOnly = loadPasses;
  ResetSimulationData();
  ResetEngineState();
  ClearNodeTable();
  loadPasses = 0;
  TransientRun = TransientRunValues();
  ASSERT_EQ(Run(std::string(kRcDeck) +
                "U9 STIM(1,1) $G_DPWR $G_DGND CLK 0 0 REPEAT 14 TIMES +101us 1 +101us 0 ENDREPEAT\n"
                "U1 INV $G_DPWR $G_DGND CLK A DLY IOM\n"
                "U2 BUF $G_DPWR $G_DGND A B DLY IOM\n"),
            status::kOk)
      << MessageText();
  EXPECT_EQ(loadPasses, analogOnly);
  // The edges are output at their own times with the next analog point.
  const NodeRecord* b = Record("B");
  ASSERT_NE(b, nullptr);
  const std::vector<double> edges = Edges(b->number);
  ASSERT_EQ(edges.size(), 28u);
  EXPECT_NEAR(edges[0], 101e-6 + 20e-9, 1e-9);
  EXPECT_NEAR(edges[1], 202e-6 + 20e-9, 1e-9);
  EXPECT_GE(host.points.size(), analogPoints_ + 28);
}

// Digital event times between analog points leave the analog histories
// alone: a lossy line keeps one time point per accepted analog point.
TEST_F(MixedRuns, DigitalEventTimesAddNoPointToTheLineHistories) {
  ASSERT_EQ(Build(std::string(kRcDeck) +
                  "V2 5 0 DC 1\nR5 5 6 1\nT1 6 0 7 0 LEN=1 L=1m C=1m\nR7 7 0 1\n"
                  "U9 STIM(1,1) $G_DPWR $G_DGND CLK 0 0 REPEAT 14 TIMES +101us 1 +101us 0 ENDREPEAT\n"
                  "U1 INV $G_DPWR $G_DGND CLK A DLY IOM\n"),
            status::kOk)
      << MessageText();
  // The line's model values are made with the temperatures.
  ASSERT_EQ(UpdateModelTemperatures(27.0), status::kOk);
  ASSERT_EQ(UpdateInstanceTemperatures(27.0), status::kOk);
  host.limits = circuit.document.analysis.kinds[0].limits.texts;
  ASSERT_EQ(RunTransientAnalysis(host), status::kOk) << MessageText();
  int analogPoints = 0, digitalPoints = 0;
  for (const MixedHost::Mark& mark : host.marks) {
    if (mark.phase == 1) {
      ++digitalPoints;
      continue;
    }
    EXPECT_EQ(mark.lineIndex, analogPoints - 1) << "t=" << mark.x;
    ++analogPoints;
  }
  EXPECT_GT(digitalPoints, 20);
  // The other runs of this fixture build without the temperatures, which
  // make the line models: none may outlive this circuit's lines.
  ResetSimulationData();
  EXPECT_EQ(PrepareLtraModels(), status::kOk);
}

TEST_F(MixedRuns, AnAnalogEdgeThroughAGateReachesTheRcAtTheRightTime) {
  ASSERT_EQ(Run("V1 IN 0 PULSE(0 5 1u 100n 100n 10u 20u)\n"
                "R1 IN 0 1k\n"
                "U1 INV $G_DPWR $G_DGND IN OUT DLY IOM\n"
                "R2 OUT RC 1k\n"
                "C2 RC 0 1n\n"
                ".TRAN 10n 4u\n"),
            status::kOk)
      << MessageText();
  const int rc = Record("RC")->number;
  EXPECT_NEAR(host.points.front().solution[static_cast<std::size_t>(rc)], 5.0, 1e-2);
  // The input passes 1.5 V at 1.03 us, the gate answers 10 ns later, the RC
  // (1 k + the DtoA's 10 ohm, 1 nF) then falls to half in ln 2 x tau.
  EXPECT_NEAR(FallTime(rc, 2.5), 1.04e-6 + std::log(2.0) * 1.01e-6, 20e-9);
  const std::vector<double> edges = Edges(Record("OUT$DTOA")->number);
  ASSERT_FALSE(edges.empty());
  EXPECT_NEAR(edges.front(), 1.04e-6, 5e-9);
  EXPECT_NEAR(host.points.back().solution[static_cast<std::size_t>(rc)], 5.0 * std::exp(-(4 - 1.04) / 1.01), 0.01);
}

TEST_F(MixedRuns, RejectedAnalogStepsUndoTheDigitalChangesOfTheirInterval) {
  // Unannounced source edges make the step control reject points after
  // digital events were processed; every edge still comes out once, on time.
  ASSERT_EQ(Run("V1 1 0 PULSE(0 1 3u 1n 1n 10u 20u)\n"
                "R1 1 2 1k\n"
                "C1 2 0 1n\n"
                "U9 STIM(1,1) $G_DPWR $G_DGND CLK 0 0 REPEAT 40 TIMES +7us 1 +7us 0 ENDREPEAT\n"
                "U1 INV $G_DPWR $G_DGND CLK A DLY IOM\n"
                "U2 BUF $G_DPWR $G_DGND A B DLY IOM\n"
                ".TRAN 1u 600u\n"),
            status::kOk)
      << MessageText();
  EXPECT_GT(TimeLoop.RejectedPointCount, 0);
  const std::vector<double> edges = Edges(Record("B")->number);
  ASSERT_EQ(edges.size(), 80u);
  for (std::size_t i = 0; i < edges.size(); ++i) EXPECT_NEAR(edges[i], 7e-6 * static_cast<double>(i + 1) + 20e-9, 1e-9) << i;
}

TEST_F(MixedRuns, ADigitalOnlyCircuitRunsItsEvents) {
  ASSERT_EQ(Run("U9 STIM(1,1) $G_DPWR $G_DGND CLK 0 0 REPEAT 5 TIMES +1us 1 +1us 0 ENDREPEAT\n"
                "U1 INV $G_DPWR $G_DGND CLK A DLY IOM\n"
                ".TRAN 100n 12u\n"),
            status::kOk)
      << MessageText();
  EXPECT_EQ(Engine.DigitalOnly, 1);
  const std::vector<double> edges = Edges(Record("A")->number);
  ASSERT_EQ(edges.size(), 10u);
  for (std::size_t i = 0; i < edges.size(); ++i) EXPECT_NEAR(edges[i], 1e-6 * static_cast<double>(i + 1) + 10e-9, 1e-9) << i;
  EXPECT_DOUBLE_EQ(host.points.back().x, 12e-6);
}

TEST_F(MixedRuns, AnEightBitAdcTurnsHalfItsReferenceInto128) {
  ASSERT_EQ(Run("VIN IN 0 2.5\n"
                "VREF REF 0 5\n"
                "U9 STIM(1,1) $G_DPWR $G_DGND CNV 0 0 +1us 1\n"
                "U1 ADC(8) $G_DPWR $G_DGND IN REF 0 CNV STAT OVER D7 D6 D5 D4 D3 D2 D1 D0 ADCT IOM\n"
                ".MODEL ADCT UADC (TPCSTY=10n TPSDTY=20n TPDSTY=10n)\n"
                ".TRAN 100n 2u\n"),
            status::kOk)
      << MessageText();
  ASSERT_EQ(Interfaces.adcs.size(), 1u);
  EXPECT_EQ(Interfaces.adcs[0].code, 128);
  const auto level = [&](const char* node) { return LevelOf(Digital.NodeState[static_cast<std::size_t>(Record(node)->number)]); };
  EXPECT_EQ(level("D7"), digital_state::kHigh);
  for (const char* low : {"D6", "D5", "D4", "D3", "D2", "D1", "D0", "OVER", "STAT"}) EXPECT_EQ(level(low), digital_state::kLow) << low;
  // The data come out TPCS + TPSD after the convert edge.
  const std::vector<double> edges = Edges(Record("D7")->number);
  ASSERT_FALSE(edges.empty());
  EXPECT_NEAR(edges.back(), 1.03e-6, 1e-9);
}

TEST_F(MixedRuns, TheShippedInterfaceLibraryJoinsAGateToAnalogNodes) {
  // A copy of the shipped libraries, so that their index files are written there.
  TempFolder folder;
  std::filesystem::copy(std::string(QUARVEL_SHIPPED_DATA) + "/library", folder.Path());
  const std::string previous = GetFolderList(kLibraryFolders);
  SetFolderList(kLibraryFolders, folder.Path().string() + "/");
  circuit.deck.SetText("shipped interfaces\n"
                       "V1 IN 0 PULSE(0 5 1u 10n 10n 2u 4u)\n"
                       "R1 IN 0 1k\n"
                       "U1 INV $G_DPWR $G_DGND IN OUT INVT IO_STD\n"
                       "R2 OUT 0 10k\n"
                       ".MODEL INVT UGATE (TPLHTY=5n TPHLTY=5n)\n"
                       ".TRAN 10n 4u\n.END\n");
  circuit.title = "deck.cir";
  const int built = BuildNetlist(circuit, {});
  SetFolderList(kLibraryFolders, previous);
  ASSERT_EQ(built, status::kOk) << MessageText();
  host.limits = circuit.document.analysis.kinds[0].limits.texts;
  ASSERT_EQ(RunTransientAnalysis(host), status::kOk) << MessageText();
  const std::size_t out = static_cast<std::size_t>(Record("OUT")->number);
  // High before the input edge, low after it and the gate's delay.
  EXPECT_GT(host.points.front().solution[out], 4.9);
  double at2us = NAN;
  for (std::size_t i = 0; i < host.points.size(); ++i)
    if (host.marks[i].phase != 1 && host.points[i].x <= 2e-6) at2us = host.points[i].solution[out];
  EXPECT_LT(at2us, 0.1);
}

}  // namespace
