/*
 * Checks how the state of a simulation (node voltages, inductor currents, charges, digital levels
 * and pending events) is written to a file, read back, edited, listed and turned into .IC
 * statements. The usual path is to run a deck, write the state, disturb the engine's values and
 * read the file again, so that what is compared can only have come from the file. A refused file
 * must leave the present state alone. The engine, the digital circuit, the event list and the time
 * base are global, which is why the fixtures reset them and why the order of steps within a test
 * matters.
 */
#include "analysis/state_variables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "analysis/state_variable_file.h"
#include "circuit/text_area_lines.h"
#include "deck_view_fixture.h"
#include "devices/circuit_temperatures.h"
#include "devices/independent_sources.h"
#include "netlist/scoped_spice_circuit.h"
#include "engine/digital/analog_digital.h"
#include "engine/digital/digital_circuit.h"
#include "engine/digital/digital_engine.h"
#include "engine/digital/event_list.h"
#include "engine/engine_state.h"
#include "engine/linear_devices.h"
#include "netlist/node_table.h"
#include "tests/engine/recording_run_host.h"
#include "tests/netlist/interface_library_deck.h"

namespace {

// An unreadable file yields an empty vector, not an error, so a test that indexes the bytes has to
// check the size first.
std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  // The stream is a temporary that closes with this statement; a read that follows directly finds
  // the complete file.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// One volt across 2k in total settles at 0.5 mA, with a time constant of 10m / 2k = 5 us. The
// pulse stays high for 1 s, so at the end of the 3 ms run the inductor carries a steady current
// that is clearly not zero.
constexpr char kRlDeck[] =
    "V1 1 0 PULSE(0 1 0 1n 1n 1 2)\n"
    "R1 1 2 1k\n"
    "L1 2 3 10m\n"
    "R2 3 0 1k\n"
    ".TRAN 10u 3m\n";

bool HasFileRow(const ComposedMessage& message, const std::string& path) {
  for (const DetailRow& row : message.rows)
    if (row.label == "File:" && row.value == path) return true;
  return false;
}

class StateVariablesTest : public DeckViewFixture {
 protected:
  // These globals are not tied to the view; digital nodes, events or a set change flag left over
  // from one test would otherwise show up in the next.
  ~StateVariablesTest() override {
    ResetDigitalCircuit();
    Events.Clear();
    TimeBase = EventTimeBase();
    StateVariablesChanged = false;
  }
  std::string Top() const { return folder.Path() + "/deck.TOP"; }
  void RunRl() { ASSERT_EQ(Run(kRlDeck, "I(L1)"), status::kOk) << MessageText(); }
  // Two digital nodes, "A" at 1 and "B" at X, both strongly driven.
  static void TwoDigitalNodes() {
    // Nodes count from 1, so slot 0 is unused. The low three bits hold the level, 3 for 1 and 4
    // for X, and 0x1f8 is the full strength 63 shifted above them (63 * 8 = 504). The three
    // vectors get the same contents, as for nodes with no change under way.
    Digital.NodeCount = 2;
    for (std::vector<int16_t>* v : {&Digital.NodeState, &Digital.ProjectedState, &Digital.PriorState})
      *v = {0, 0x1f8 | 3, 0x1f8 | 4, 0};
  }
};

TEST_F(StateVariablesTest, AStateFileRoundTripsByteForByte) {
  RunRl();
  const std::vector<double> solution = Engine.Solution;
  const std::vector<double> charges = Engine.ChargeStates;
  ASSERT_EQ(ReadWriteStateFile(true, Top(), 1e-5), status::kOk) << MessageText();
  const std::vector<unsigned char> bytes = FileBytes(Top());
  ASSERT_GE(bytes.size(), 28u);
  // The first 16 bytes are the tag, the version 0x30000 with its low byte first, and the program
  // name with its closing zero.
  const std::vector<unsigned char> header = {'T', 'O', 'P', 0, 0, 0, 3, 0, 'Q', 'u', 'a', 'r', 'v', 'e', 'l', 0};
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 16), header);
  // The last header word is the length of what follows the 28 header bytes, low byte first. The
  // reader relies on it to recognise a file of the wrong length.
  const std::size_t size = bytes[24] | bytes[25] << 8 | bytes[26] << 16 | bytes[27] << 24;
  EXPECT_EQ(size, bytes.size() - 28);

  // Without this the comparison after the read would pass even if the read did nothing.
  ZeroStateVariables();
  EXPECT_EQ(Engine.Solution[2], 0.0);
  ASSERT_EQ(ReadWriteStateFile(false, Top(), 1e-5), status::kOk) << MessageText();
  EXPECT_EQ(Engine.Solution, solution);
  EXPECT_EQ(Engine.ChargeStates, charges);
  const std::string again = folder.Path() + "/again.TOP";
  ASSERT_EQ(ReadWriteStateFile(true, again, 1e-5), status::kOk);
  // Writing the restored state once more also covers those parts of the file that are not compared
  // one by one above.
  EXPECT_EQ(FileBytes(again), bytes);
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();
}

// An inverter between two analog nodes: the file carries the digital node
// states, the interface records and the devices' output times as well.
constexpr char kMixedDeck[] =
    "V1 IN 0 PULSE(0 5 1u 100n 100n 10u 20u)\n"
    "R1 IN 0 1k\n"
    "U1 INV $G_DPWR $G_DGND IN OUT DLY IOM\n"
    "R2 OUT RC 1k\n"
    "C2 RC 0 1n\n"
    ".TRAN 10n 4u\n";

// Mixed circuits build as scoped text circuits (the interfaces are
// subcircuits) and run through a recording host.
class MixedStateTest : public ::testing::Test, public SpiceReaderFixtureOf<TestTextCircuit<ScopedSpiceCircuit>> {
 protected:
  // Starts from default run values, loop counts and options, because these are globals that an
  // earlier test may have changed. The two hooks connect the recording host to the engine's own
  // source functions, so the sources drive the run as in a real one.
  MixedStateTest() {
    InstallExpressionEngine();
    InstallDeviceFamilies();
    TransientRun = TransientRunValues();
    TimeLoop = TimeLoopCounts();
    Options = SimulatorOptions();
    host.updateSources = [] { return ::UpdateSourceValues(); };
    host.maxStep = [] { return ::MaxStepFromSources(); };
  }
  // Takes down the run data, the engine state and the device hooks, since they outlive the fixture
  // object.
  ~MixedStateTest() override {
    ResetSimulationData();
    ResetEngineState();
    ClearFamilyHooks();
  }
  TmpDirFolder folder;
  RecordingRunHost host;
};

TEST_F(MixedStateTest, AMixedCircuitsStateRoundTripsWithItsDigitalPart) {
  circuit.deck.SetText(std::string("mixed\n") + kMixedDeck + kInterfaceLibrary + ".END\n");
  circuit.title = "deck.cir";
  ASSERT_EQ(BuildNetlist(circuit, {}), status::kOk) << dialog.Last().text;
  // The host has no view to take the limits from, so they are copied from the document, after the
  // build has read the deck with its .TRAN line.
  host.limits = circuit.document.analysis.kinds[0].limits.texts;
  ASSERT_EQ(RunTransientAnalysis(host), status::kOk) << dialog.Last().text;
  // The round trip proves something about the digital part only if there is one; these checks stop
  // the test when the deck has produced no digital nodes, devices or interfaces.
  ASSERT_GT(Digital.NodeCount, 0);
  ASSERT_GT(Digital.DeviceCount, 0);
  ASSERT_FALSE(Interfaces.dtoas.empty());
  const std::string top = folder.Path() + "/deck.TOP";
  ASSERT_EQ(ReadWriteStateFile(true, top, 1e-8), status::kOk);
  const std::vector<unsigned char> bytes = FileBytes(top);
  const std::vector<int16_t> states = Digital.NodeState;
  const std::vector<int32_t> eventTicks = Digital.OutputEventTick;
  const DtoaRecord dtoa = Interfaces.dtoas[0];
  // If every tick were 0, the fill with zeros below would change nothing, and the comparison after
  // the read could not fail.
  ASSERT_TRUE(std::any_of(eventTicks.begin(), eventTicks.end(), [](int32_t t) { return t != 0; }));

  ZeroStateVariables();
  // The output ticks and the interface record are spoiled by hand, with values such as a change
  // time of -1, so that the read has to put them back.
  std::fill(Digital.OutputEventTick.begin(), Digital.OutputEventTick.end(), 0);
  Interfaces.dtoas[0].present = 2;
  Interfaces.dtoas[0].changeTime = -1;
  ASSERT_EQ(ReadWriteStateFile(false, top, 1e-8), status::kOk);
  EXPECT_EQ(Digital.NodeState, states);
  EXPECT_EQ(Digital.OutputEventTick, eventTicks);
  EXPECT_EQ(Interfaces.dtoas[0].present, dtoa.present);
  EXPECT_EQ(Interfaces.dtoas[0].changeTime, dtoa.changeTime);
  ASSERT_EQ(ReadWriteStateFile(true, folder.Path() + "/again.TOP", 1e-8), status::kOk);
  EXPECT_EQ(FileBytes(folder.Path() + "/again.TOP"), bytes);
}

// .IC gives digital nodes their start level at full strength (a node of
// both kinds through its interface's digital node), and inductors without an
// IC= of their own their start current.
TEST_F(MixedStateTest, IcStatementsGiveDigitalNodesAndInductorsTheirStartValues) {
  // Four entries take four ways: D(OUT) reaches the interface's digital node, D(RC) is dropped
  // because RC is purely analog, I(L1) sets 5 mA, and I(L2) loses to the inductor's own IC=2m. R5
  // and R6 give the inductors a path to ground.
  circuit.deck.SetText(std::string("mixed\n") + kMixedDeck + kInterfaceLibrary +
                       "L1 RC 5 1m\nR5 5 0 1k\nL2 RC 6 1m IC=2m\nR6 6 0 1k\n.IC D(OUT)='0' D(RC)='1' I(L1)=5m I(L2)=7m\n.END\n");
  circuit.title = "deck.cir";
  ASSERT_EQ(BuildNetlist(circuit, {}), status::kOk) << dialog.Last().text;
  int out = -1;
  // OUT is analog; its state is that of the interface's digital node.
  for (const NodeRecord& record : RunNodeTable().records)
    if (record.name == "OUT$DTOA" && record.domain == 1) out = record.number;
  // The start value -1 shows that no record matched; without this check it would turn into a huge
  // index further down.
  ASSERT_GT(out, 0);
  ASSERT_EQ(Engine.InitialConditionTable.size(), 1u) << "RC has no digital side";
  EXPECT_EQ(Engine.InitialConditionTable[0].Kind, 'D');
  EXPECT_EQ(Engine.InitialConditionTable[0].Node1, out);
  ApplyInitialConditions();
  const auto node = static_cast<std::size_t>(out);
  // Present, projected and prior state must agree, or the node would start the run with a change
  // that never took place.
  for (const std::vector<int16_t>* v : {&Digital.NodeState, &Digital.ProjectedState, &Digital.PriorState})
    EXPECT_EQ((*v)[node], MakeState(0, 63));
  std::vector<double> currents;
  for (const InductorRecord& l : Devices.InductorList.As<InductorRecord>()) currents.push_back(l.IcCurrent);
  // The currents come in the order of the inductor list: 5 mA from the statement for L1, 2 mA from
  // its own line for L2.
  EXPECT_EQ(currents, (std::vector<double>{5e-3, 2e-3}));

  // The reset of the run data takes the digital part with it.
  ResetSimulationData();
  EXPECT_EQ(Digital.NodeCount, 0);
  EXPECT_TRUE(Digital.NodeState.empty());
  EXPECT_TRUE(Interfaces.dtoas.empty());
}

TEST_F(StateVariablesTest, FilesThatDoNotFitThePresentCircuitAreObsoleteAndSpreadNothing) {
  RunRl();
  ASSERT_EQ(ReadWriteStateFile(true, Top(), 1e-5), status::kOk);
  const std::vector<unsigned char> good = FileBytes(Top());
  // Works on a copy, so each case differs from the good file in a single byte.
  const auto withByte = [&](std::size_t at, unsigned char value) {
    std::vector<unsigned char> bytes = good;
    bytes[at] = value;
    return bytes;
  };
  std::vector<unsigned char> cut = good;
  cut.pop_back();
  // Byte 6 holds the version's 3. The event count starts at 28, directly behind the header, and
  // byte 31 is its top byte, so 0x80 there makes it negative. A wrong tag has a message of its
  // own, as such a file is no state file at all, while the others count as obsolete.
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
    int message;
  } cases[] = {
      {"version 2", withByte(6, 2), 13659},
      {"more events than the size holds", withByte(28, 3), 13659},
      {"a negative event count", withByte(31, 0x80), 13659},
      {"a size word that is too small", withByte(24, good[24] - 8), 13659},
      {"a file cut short", cut, 13659},
      {"another tag", withByte(0, 'X'), 5355},
  };
  for (const auto& c : cases) {
    WriteBytes(Top(), c.bytes);
    // The mark 42 shows whether a refused file got as far as the solution: the checks must be
    // finished before the first value is stored.
    Engine.Solution[2] = 42;
    EXPECT_EQ(ReadWriteStateFile(false, Top(), 1e-5), status::kAlreadyReported) << c.name;
    ASSERT_FALSE(dialog.Messages().empty()) << c.name;
    EXPECT_EQ(dialog.Last().code, c.message) << c.name;
    EXPECT_TRUE(HasFileRow(dialog.Last(), Top())) << c.name;
    EXPECT_EQ(Engine.Solution[2], 42) << c.name;
  }

  // A file of another circuit.
  WriteBytes(Top(), good);
  // The good file was written for three nodes and an inductor. The RC circuit has only two nodes,
  // so a file that is intact in itself still has to be refused.
  Reset();
  InstallDeviceFamilies();
  ASSERT_EQ(Run(kRcDeck), status::kOk) << dialog.Last().text;
  EXPECT_EQ(ReadWriteStateFile(false, Top(), 1e-5), status::kAlreadyReported);
  EXPECT_EQ(dialog.Last().code, 13659);
  EXPECT_EQ(dialog.Last().workText, "Obsolete state variables file.");
}

TEST_F(StateVariablesTest, PendingEventsTravelRelativeToTmaxAndBeyondTheFormatAreRefused) {
  RunRl();
  Engine.Tmax = 1e-3;
  Engine.TickLength = 1e-12;  // TMAX at tick 1e9
  TimeBase.TickOrigin = 0;
  TimeBase.EndTick = 2000000000u;
  TwoDigitalNodes();
  Events.Clear();
  // Tick 1.5e9 is 0.5e9 ticks of 1 ps after TMAX, that is 0.5 ms.
  ASSERT_EQ(Events.ScheduleEvent(1500000000u, 0, 0, 1, 1, 0, 0x1f8), 0);
  ASSERT_EQ(ReadWriteStateFile(true, Top(), 1e-5), status::kOk) << MessageText();

  // Read back with TMAX and the tick length doubled: the event stays 0.5 ms
  // after TMAX.
  Events.Clear();
  Engine.Tmax = 2e-3;
  Engine.TickLength = 2e-12;
  ASSERT_EQ(ReadWriteStateFile(false, Top(), 1e-5), status::kOk) << MessageText();
  ASSERT_EQ(Events.Count(), 1);
  // TMAX is still at tick 2e-3 / 2e-12 = 1e9, but 0.5 ms is now 0.25e9 ticks, which gives 1.25e9.
  // An event stored by its absolute tick would have come back at 1.5e9.
  EXPECT_EQ(Events.Head()->Tick, 1250000000u);
  EXPECT_EQ(Events.Head()->Node, 1);

  // 3.5e9 ticks lie 2.5e9 beyond TMAX: more than 32 bits can say.
  Engine.Tmax = 1e-3;
  Engine.TickLength = 1e-12;
  // The distance of 2.5e9 is above 2147483647, the largest signed 32-bit value. The write must
  // fail rather than store a wrapped number.
  ASSERT_EQ(Events.ScheduleEvent(3500000000u, 0, 0, 1, 2, 0, 0x1f8), 0);
  // Taken before the failing write, to show that the file of the previous write is not truncated
  // or replaced.
  const auto before = std::filesystem::file_size(Top());
  EXPECT_EQ(ReadWriteStateFile(true, Top(), 1e-5), status::kAlreadyReported);
  EXPECT_EQ(dialog.Last().code, 16000 + EOVERFLOW);
  EXPECT_EQ(std::filesystem::file_size(Top()), before);  // the old file is kept
}

TEST_F(StateVariablesTest, WritingWithAMaximumStepOfZeroUsesTheRunsEffectiveStep) {
  ASSERT_EQ(Build(kRlDeck), status::kOk) << MessageText();
  // The third text asks for 51 points, which are 50 intervals over 3 ms. With the maximum step
  // given as 0, the effective step becomes 3m / 50 = 60 us.
  analysis().kinds[0].limits.texts = {"3m,0", "0", "51", "27"};
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  EXPECT_DOUBLE_EQ(EffectiveMaxStep(view), 60e-6);
  // Clearing the steps makes sure that the values checked below are set by the write and are not
  // left from the run: half the effective step for the next step, the whole one for the earlier
  // steps.
  Engine.TimeStep = 0;
  std::fill(std::begin(Engine.PreviousSteps), std::end(Engine.PreviousSteps), 0.0);
  ASSERT_EQ(WriteStateVariables(view, ""), status::kOk) << MessageText();
  EXPECT_TRUE(std::filesystem::exists(Top()));
  EXPECT_DOUBLE_EQ(Engine.TimeStep, 30e-6);
  for (double step : Engine.PreviousSteps) EXPECT_DOUBLE_EQ(step, 60e-6);
  EXPECT_TRUE(StateVariablesChanged);
}

TEST_F(StateVariablesTest, ARunAskedToReadTheStatesStartsFromThem) {
  RunRl();
  // The unknowns behind the node voltages start with the inductor current. It has settled near 0.5
  // mA, well away from the 0 at which a run without the file would start.
  const double current = Engine.Solution[Engine.NodeCount + 1];
  ASSERT_GT(current, 0.4e-3);
  ASSERT_EQ(WriteStateVariables(view, ""), status::kOk);
  // Read, without an operating point.
  analysis().kinds[0].limits.options = (0x78 & ~0x40) | 0x400;
  ASSERT_EQ(view.RunAnalysisOfKind(kTransientAnalysis), status::kOk) << MessageText();
  // Point 0 of the plotted I(L1) must already carry the stored current.
  EXPECT_NEAR(view.GetDataValue(view.plotGroups[0].Column[1], 0), current, 1e-9);
}

// A .LOADOP circuit reads the state file before its operating point: from
// the states of a solved operating point the Newton iteration starts at the
// answer and needs fewer rounds; without the file the run fails on the read.
TEST_F(StateVariablesTest, ALoadopCircuitStartsItsOperatingPointFromTheStateFile) {
  const std::string diode = "V1 1 0 DC 5\nR1 1 2 1k\nD1 2 0 DMOD\n.MODEL DMOD D\n.TRAN 10u 3m\n";
  // Builds the deck anew, brings models and instances to 27 degrees and solves the operating point
  // alone, so that the iteration total holds no transient steps. The first status other than zero
  // ends it, and the caller gets that status.
  auto operatingPoint = [&](const std::string& deck) {
    if (const int st = Build(deck)) return st;
    if (const int st = UpdateModelTemperatures(27)) return st;
    if (const int st = UpdateInstanceTemperatures(27)) return st;
    analysis().kinds[0].limits.options |= kOptionOperatingPoint | kOptionOperatingPointOnly;
    return view.RunAnalysisOfKind(kTransientAnalysis);
  };
  ASSERT_EQ(operatingPoint(diode), status::kOk) << MessageText();
  EXPECT_FALSE(view.LoadsOperatingPoint());
  // Kept now because the next run counts anew. The check on the diode voltage below makes sure
  // that the diode conducts and that the solver had real work to do.
  const int coldIterations = Engine.TotalIterations;
  const double diodeVoltage = Engine.Solution[2];
  ASSERT_GT(diodeVoltage, 0.5);
  ASSERT_EQ(WriteStateVariables(view, ""), status::kOk) << MessageText();

  ASSERT_EQ(operatingPoint(diode + ".LOADOP\n"), status::kOk) << MessageText();
  EXPECT_TRUE(view.LoadsOperatingPoint());
  EXPECT_LT(Engine.TotalIterations, coldIterations);
  // A better start may shorten the way but must not change the result.
  EXPECT_NEAR(Engine.Solution[2], diodeVoltage, 1e-9);

  std::filesystem::remove(Top());
  EXPECT_NE(operatingPoint(diode + ".LOADOP\n"), status::kOk);
  EXPECT_EQ(dialog.Messages().size(), 1u);
}

TEST_F(StateVariablesTest, EditsOfValuesAndLevels) {
  RunRl();
  // The edit takes text with a unit suffix. It has to reach the accepted and the older accepted
  // solution too, since the past values would otherwise still hold the old voltage.
  EditNodeVoltage(2, "1k");
  EXPECT_EQ(Engine.Solution[2], 1000);
  EXPECT_EQ(Engine.AcceptedSolution[2], 1000);
  EXPECT_EQ(Engine.OlderAcceptedSolution[2], 1000);
  EXPECT_EQ(FormatNodeVoltage(2), "+1.00000e+03");
  EXPECT_TRUE(StateVariablesChanged);
  EditInductorCurrent(1, "2m");
  EXPECT_EQ(FormatInductorCurrent(1), "+2.00000e-03");
  // The circuit has one inductor; a row beyond it gives empty text, which the listing uses to fill
  // its shorter column.
  EXPECT_EQ(FormatInductorCurrent(2), "");

  TwoDigitalNodes();
  StateVariablesChanged = false;
  // Node 1 is at 1 already, so entering the same level is no edit and must not raise the change
  // flag.
  EditDigitalLevel(1, "h");
  EXPECT_EQ(Digital.NodeState[1], 0x1f8 | 3);
  EXPECT_FALSE(StateVariablesChanged);
  EditDigitalLevel(1, "x");
  for (const std::vector<int16_t>* v : {&Digital.NodeState, &Digital.ProjectedState, &Digital.PriorState})
    EXPECT_EQ((*v)[1], 0x1f8 | 4);
  EXPECT_EQ(FormatDigitalLevel(1), "X");
  EXPECT_TRUE(StateVariablesChanged);
  // Zeroing brings voltages to 0, but a digital node reads X afterwards and not level 0.
  ZeroStateVariables();
  EXPECT_EQ(FormatDigitalLevel(1), "X");
  EXPECT_EQ(Engine.Solution[2], 0.0);
}

TEST_F(StateVariablesTest, ListingOfThreeNodesAndOneInductor) {
  RunRl();
  // The longer column decides: three nodes against one inductor.
  EXPECT_EQ(StateRowCount(), 3);
  const std::string listing = StateVariablesListing(kTransientAnalysis, 3e-3, 0);
  // file bytes: the column titles of the .SVV state variables listing
  std::string expected = std::string(34, ' ') + "Time =0.003\n " + std::string(9, ' ') + "Узловые потенциалы" +
                         std::string(6, ' ') + "Токи индуктивностей" + "\n";  // file bytes: .SVV listing
  // Rows 2 and 3 have no inductor, so its name and value stay blank while the column widths are
  // kept.
  for (int i = 1; i <= 3; ++i)
    expected += " " + FormatText("%-13s %-13s   %-8s %-13s", NodeName(i), FormatNodeVoltage(i),
                                 i == 1 ? "L1" : "", FormatInductorCurrent(i)) +
                "\n";
  EXPECT_EQ(listing, expected);
  // An operating point has no time to show, so the title names it instead.
  EXPECT_EQ(StateVariablesTitle(kAcAnalysis, 1, 0), "Operating Point State Variables");

  ASSERT_EQ(PrintStateVariables(view, 3e-3, 0), status::kOk);
  EXPECT_EQ(analysisWindows.calls.back().what, "file");
  EXPECT_EQ(analysisWindows.calls.back().text, folder.Path() + "/deck.SVV");
}

TEST_F(StateVariablesTest, IcStatementsBreakBeforeTheReportWidth) {
  RunRl();
  Engine.Solution[1] = 1;
  Engine.Solution[2] = 0.5;
  Engine.Solution[3] = 0.25;
  // The slot behind the last node voltage is the current of L1.
  Engine.Solution[Engine.NodeCount + 1] = 1e-3;
  EXPECT_EQ(BuildIcStatements(80),
            (std::vector<std::string>{".IC V(1)=1 V(2)=0.5 V(3)=0.25", ".IC I(L1)=0.001"}));
  // The first line has 19 characters; V(3) with its blank would bring it to 29, past the width of
  // 20, so it moves to a continuation line that starts with a plus sign.
  EXPECT_EQ(BuildIcStatements(20).front(), ".IC V(1)=1 V(2)=0.5\r\n+  V(3)=0.25");

  CircuitDocument& document = circuit.document;
  document.textArea = "* notes";
  // The answer decides before anything is touched: with No the text stays as it was and the result
  // is false.
  analysisWindows.answer = kAnswerNo;
  EXPECT_FALSE(AppendIcStatements(view, document, 80));
  EXPECT_EQ(document.textArea, "* notes");
  analysisWindows.answer = kAnswerYes;
  EXPECT_TRUE(AppendIcStatements(view, document, 80));
  EXPECT_EQ(analysisWindows.calls.back().a, 13660);
  EXPECT_EQ(document.textArea, "* notes\r\n.IC V(1)=1 V(2)=0.5 V(3)=0.25\r\n.IC I(L1)=0.001\r\n");

  // Appended lines take the line break the text already uses, also inside a
  // statement with a continuation line.
  const struct {
    std::string_view area;
    std::string_view appended;
  } endings[] = {
      {"* notes\n", "* notes\n.IC V(1)=1 V(2)=0.5\n+  V(3)=0.25\n"},
      {"* notes\nR1 1 0 1", "* notes\nR1 1 0 1\n.IC V(1)=1 V(2)=0.5\n+  V(3)=0.25\n"},
      {"* notes\r\n", "* notes\r\n.IC V(1)=1 V(2)=0.5\r\n+  V(3)=0.25\r\n"},
      {"* notes\r", "* notes\r.IC V(1)=1 V(2)=0.5\r+  V(3)=0.25\r"},
  };
  for (const auto& c : endings) {
    document.textArea = c.area;
    // The statement arrives with CRLF before its plus sign, so the break inside it has to be
    // converted as well as the one at its end.
    AppendCircuitTextLine(document, BuildIcStatements(20).front());
    EXPECT_EQ(document.textArea, c.appended) << "after " << ::testing::PrintToString(std::string(c.area));
  }

  TwoDigitalNodes();
  const std::vector<std::string> withLevels = BuildIcStatements(80);
  // The digital levels add one statement to the two from before and take the second place. Node 2,
  // at X, is written last, hence the ending.
  ASSERT_EQ(withLevels.size(), 3u);
  EXPECT_TRUE(withLevels[1].starts_with(".IC D(")) << withLevels[1];
  EXPECT_TRUE(withLevels[1].ends_with(")=X")) << withLevels[1];
}

}  // namespace
