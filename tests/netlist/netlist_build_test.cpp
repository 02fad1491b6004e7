/*
 * Builds small SPICE decks and drawn circuits through BuildNetlist and checks what comes out:
 * device records, node, unknown and state counts, messages, options and warnings. Results land in
 * globals such as Devices, Engine and Options, so the base fixture resets them around a test, and
 * a test that builds several circuits also clears what the circuit itself keeps. Messages are
 * caught by a dialog that keeps collecting from build to build. Derived fixtures parse source
 * values alone, place parts with ready node numbers, add op-amp models or catch status texts.
 */
#include "netlist/netlist_build.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "core/error_location.h"
#include "core/program_folders.h"
#include "core/report_width.h"
#include "core/status_codes.h"
#include "core/status_sink.h"
#include "engine/device_passes.h"
#include "engine/engine_state.h"
#include "engine/matrix_reservation.h"
#include "engine/newton_solve.h"
#include "expr/expression_engine.h"
#include "devices/bjt.h"
#include "devices/diode.h"
#include "devices/mosfet_instance.h"
#include "engine/coupling_devices.h"
#include "engine/poly_source_device.h"
#include "engine/transient_run.h"
#include "netlist/circuit_checks.h"
#include "netlist/model_statement.h"
#include "engine/model_warnings.h"
#include "netlist/options_statements.h"
#include "netlist/part_registration.h"
#include "netlist/source_builders.h"
#include "drawn_kind_parts.h"
#include "locating_message_context.h"
#include "spice_test_circuit.h"
#include "tests/core/temp_folder.h"

namespace {

// The SPICE sources as the source family will load them at DC: a voltage
// source's branch equation, a current source's current from plus to minus
// through the source.
int SetupSources() {
  // A current source touches nothing but the right-hand side in LoadSources, so matrix elements
  // are reserved for Kind 30 records alone. The first nonzero status ends the pass.
  for (const SpiceSourceRecord& s : Devices.SpiceSourceList.As<SpiceSourceRecord>())
    if (s.Kind == 30)
      if (const int st = ReserveBranchElements(s.BranchRow, s.NodePlus, s.NodeMinus)) return st;
  return 0;
}

// Kind 30 stamps its branch equation with the DC value scaled by the engine's source factor; the
// other records are taken as current sources.
int LoadSources() {
  for (const SpiceSourceRecord& s : Devices.SpiceSourceList.As<SpiceSourceRecord>()) {
    if (s.Kind == 30) {
      StampBranchSource(s.BranchRow, s.NodePlus, s.NodeMinus, Engine.SourceFactor * s.DcValue);
      continue;
    }
    // Current leaves the plus node and enters the minus node. For "I1 0 a 2m" the row of a gains 2
    // mA and row 0, ground, loses it; ground's row is written like the others.
    Engine.RightHandSide[s.NodePlus] -= s.DcValue;
    Engine.RightHandSide[s.NodeMinus] += s.DcValue;
  }
  return 0;
}

class NetlistBuildTest : public ::testing::Test, public SpiceReaderFixture {
 protected:
  // The globals may hold what an earlier test left, so the reset runs here as well as in the
  // destructor.
  NetlistBuildTest() {
    InstallExpressionEngine();
    Reset();
  }
  ~NetlistBuildTest() override { Reset(); }

  // Puts back the global run data, engine state, options and family hooks. It does not touch the
  // fixture's circuit or dialog, so tests that build again with other parts clear the document
  // themselves.
  static void Reset() {
    ResetSimulationData();
    ResetEngineState();
    Options = SimulatorOptions();
    ClearFamilyHooks();
  }

  // SPICE takes the first line of a deck as its title, so a title line is put in front; without it
  // the first part of the deck would be swallowed.
  int Build(std::string deck, NetlistBuildSettings settings = {}) {
    circuit.deck.SetText("test deck\n" + std::move(deck));
    circuit.title = "deck.cir";
    return BuildNetlist(circuit, settings);
  }

  // The node number of a node name of the deck.
  static int Node(std::string_view name) {
    // The comparison is exact and the table holds names in upper case: a deck's "in" is found as
    // "IN". An unknown name gives -1.
    for (const NodeRecord& record : RunNodeTable().records)
      if (record.name == name) return record.number;
    return -1;
  }

  // Solves the built circuit at DC and returns one node's voltage. The source hooks must be in
  // place before the engine is initialised, and the load mode, DC kind and initial junction state
  // before the Newton solve, which gets ITL1 as its iteration limit. The name must exist, as
  // Node's -1 would become a huge index.
  static double OperatingPointVoltage(std::string_view name) {
    SetFamilyHooks(FamilySlot::IndependentSources, SetupSources, LoadSources);
    EXPECT_EQ(InitAnalogEngine(1, Engine.DcPair), 0);
    Engine.LoadMode = LoadDc;
    Engine.DcKind = DcOperatingPoint;
    Engine.InitState = InitJunction;
    EXPECT_EQ(NewtonSolve(nullptr, Options.ITL1, Options.GMIN), 0);
    return Engine.Solution[static_cast<std::size_t>(Node(name))];
  }

  // Gives the oldest message caught, not the latest. A test with several failing builds has to
  // index from a saved count, replace the dialog or read dialog.Last().
  std::string MessageText() const {
    return dialog.Messages().empty() ? "(no message)" : dialog.Messages().front().text;
  }

  // Builds the deck in a fresh state and checks the first line of its first message.
  void ExpectBuildError(const std::string& deck, const std::string& message) {
    // The same circuit serves case after case, so its objects, grid texts and node table are
    // emptied along with the globals; parts left over would join the next deck.
    Reset();
    circuit.document.objects.Clear();
    circuit.document.gridTexts.Clear();
    ClearNodeTable();
    // Earlier messages stay in the dialog, so the count taken here is the index of the first
    // message this build adds.
    const std::size_t before = dialog.Messages().size();
    EXPECT_EQ(Build(deck), status::kAlreadyReported);
    // Stops before the index below could run past the end when the build failed without a message.
    ASSERT_GT(dialog.Messages().size(), before);
    const std::string& text = dialog.Messages()[before].text;
    // Text after the first line break is ignored. With no line break find gives npos and substr
    // returns the whole text.
    EXPECT_EQ(text.substr(0, text.find('\n')), message);
  }
};

TEST_F(NetlistBuildTest, DividerDeckBuildsAndSolves) {
  ASSERT_EQ(Build("V1 in 0 DC 10\n"
                  "R1 in out 1k\n"
                  "R2 out 0 {RB}\n"
                  "C1 out 0 1n\n"
                  ".param RB=3k\n"
                  ".end\n"),
            status::kOk)
      << MessageText();
  EXPECT_EQ(Devices.ResistorList.Count(), 2);
  EXPECT_EQ(Devices.CapacitorList.Count(), 1);
  EXPECT_EQ(Devices.SpiceSourceList.Count(), 1);
  EXPECT_EQ(Engine.NodeCount, 2);
  EXPECT_EQ(Engine.UnknownCount, 3) << "two nodes and the source's branch";
  // The one state group belongs to C1; sources and resistors take none.
  EXPECT_EQ(Engine.StateGroupCount, 1);
  EXPECT_NEAR(OperatingPointVoltage("IN"), 10.0, 1e-9);
  // 10 V * 3k / (1k + 3k) = 7.5 V, which also shows that {RB} took its value from a .param line
  // standing after its use. The capacitor carries no current at DC.
  EXPECT_NEAR(OperatingPointVoltage("OUT"), 7.5, 1e-9);
  const auto* r2 = static_cast<const ResistorRecord*>(Part("R2")->deviceRecord);
  ASSERT_NE(r2, nullptr);
  EXPECT_DOUBLE_EQ(r2->NominalValue, 3000.0);
  EXPECT_EQ(Part("R2")->scopedName, "R2");
}

// The current flows from plus to minus through the source, so 2 mA comes out of it into node a,
// and 2 mA * 500 ohms gives +1 V. A sign slip in the build or in LoadSources would show as -1 V.
TEST_F(NetlistBuildTest, CurrentSourceIntoResistor) {
  ASSERT_EQ(Build("I1 0 a 2m\nR1 a 0 500\n.end\n"), status::kOk) << MessageText();
  EXPECT_NEAR(OperatingPointVoltage("A"), 1.0, 1e-9);
}

TEST_F(NetlistBuildTest, CircuitErrors) {
  struct Case {
    std::string_view name;
    std::string deck;
    std::string message;
  };
  // The loop check goes by connections and not by values: two batteries of the same 5 V in
  // parallel are refused, and so is a source with both pins on one node. Capacitors and current
  // sources do not count as a DC path. The messages give node names in upper case, so x is
  // reported as X.
  const Case cases[] = {
      {"no ground", "V1 1 2 5\nR1 1 2 1k\n", "The SPICE circuit is missing a ground node."},
      {"battery across inductor", "V1 1 0 5\nL1 1 0 1m\nR1 1 0 1k\n", "Inductor/voltage source loop found."},
      {"parallel batteries", "V1 1 0 5\nV2 1 0 5\n", "Inductor/voltage source loop found."},
      {"source on one node", "V1 1 1 5\nR1 1 0 1k\n", "Inductor/voltage source loop found."},
      {"capacitor-only node", "V1 1 0 5\nC1 1 2 1n\nC2 2 0 1n\n", "Node 2 has no DC path to ground."},
      {"current source and capacitor", "I1 0 x 1m\nC1 x 0 1n\n", "Node X has no DC path to ground."},
      {"second DC value", "V1 1 0 5 DC 2\nR1 1 0 1k\n", "Already have a DC value."},
      {"text after TC1", "V1 1 0 5\nR1 1 0 1k TC=1m FOO\n", "Unknown identifier 'FOO'."},
      {"duplicate part", "V1 1 0 5\nR1 1 0 1k\nR1 1 0 2k\n", "Duplicate definition of part."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBuildError(c.deck + ".end\n", c.message);
  }
}

// The two batteries share node 2, but the way back from node 1 to ground is the resistor, which
// does not close a voltage loop.
TEST_F(NetlistBuildTest, SeriesBatteriesAndResistorAreNoLoop) {
  EXPECT_EQ(Build("V1 1 2 5\nV2 2 0 5\nR1 1 0 1k\n.end\n"), status::kOk) << MessageText();
}

// The same battery and inductor pair that CircuitErrors refuses builds once the setting turns that
// check off for inductors.
TEST_F(NetlistBuildTest, SkippedInductorLoops) {
  NetlistBuildSettings settings;
  settings.skipInductorLoops = true;
  EXPECT_EQ(Build("V1 1 0 5\nL1 1 0 1m\n.end\n", settings), status::kOk) << MessageText();
}

// With addDcPath the floating node no longer fails the build: the message text stays the same, its
// severity becomes "Warning", and a resistor from ground supplies the path.
TEST_F(NetlistBuildTest, DcPathResistorAddedWithWarning) {
  NetlistBuildSettings settings;
  settings.addDcPath = true;
  ASSERT_EQ(Build("V1 1 0 5\nC1 1 2 1n\nC2 2 0 1n\n.end\n", settings), status::kOk);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_EQ(dialog.Messages()[0].text.substr(0, dialog.Messages()[0].text.find('\n')),
            "Node 2 has no DC path to ground.");
  EXPECT_EQ(dialog.Messages()[0].severity, "Warning");
  ASSERT_EQ(Devices.ResistorList.Count(), 1);
  const auto& added = static_cast<const ResistorRecord&>(*Devices.ResistorList.Records.Head());
  // The added resistor stands for no part of the deck. Its value of 1/GMIN makes it as weak as the
  // minimum conductance, and its plus pin is on ground.
  EXPECT_EQ(added.IsPart, 0);
  EXPECT_DOUBLE_EQ(added.Value, 1.0 / Options.GMIN);
  EXPECT_EQ(added.NodePlus, 0);
}

// The capacitors leave n0 to n11 floating, twelve nodes, but the message lists nine names and
// stops at N8.
TEST_F(NetlistBuildTest, TwelveFloatingNodesNameNine) {
  std::string deck = "V1 1 0 5\n";
  for (int i = 0; i < 12; ++i) deck += "C" + std::to_string(i) + " n" + std::to_string(i) + " 0 1n\n";
  ASSERT_EQ(Build(deck + ".end\n"), status::kAlreadyReported);
  const std::string text = MessageText();
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "Nodes N0, N1, N2, N3, N4, N5, N6, N7, N8 have no DC path to ground.");
}

// The chain runs from n0 to n33000, which makes 33001 nodes, more than a signed 16-bit number can
// hold. A node number or count kept in such a type anywhere on the way would wrap and break the
// two counts below.
TEST_F(NetlistBuildTest, NodeCountsAbove32767) {
  std::string deck = "V1 n0 0 1\n";
  constexpr int kCount = 33000;
  for (int i = 0; i < kCount; ++i) deck += "R" + std::to_string(i) + " n" + std::to_string(i) + " n" + std::to_string(i + 1) + " 1\n";
  deck += "RL n" + std::to_string(kCount) + " 0 1\n.end\n";
  ASSERT_EQ(Build(deck), status::kOk) << MessageText();
  EXPECT_EQ(Engine.NodeCount, kCount + 1);
  // 33000 resistors in the chain and RL at its end.
  EXPECT_EQ(Devices.ResistorList.Count(), kCount + 1);
}

// Source values, parsed into a record of their own.
class SourceValueTest : public NetlistBuildTest {
 protected:
  // Starts from a fresh record, so a value from an earlier call in the same test cannot make a
  // later check pass.
  int Parse(std::string_view text, bool report = true) {
    record = SpiceSourceRecord();
    return ParseSourceValue(record, text, report, nullptr);
  }
  SpiceSourceRecord record;
};

TEST_F(SourceValueTest, DcAndAc) {
  ASSERT_EQ(Parse("DC 5 AC 1 90"), status::kOk);
  EXPECT_EQ(record.DcValue, 5.0);
  EXPECT_EQ(record.NominalDcValue, 5.0);
  EXPECT_EQ(record.AcMagnitude, 1.0);
  EXPECT_EQ(record.AcPhase, 90.0);
  // An empty text is a valid value: it gives 0 V DC and no waveform rather than an error.
  ASSERT_EQ(Parse(""), status::kOk);
  EXPECT_EQ(record.DcValue, 0.0);
  EXPECT_EQ(record.WaveformKind, kWaveNone);
}

TEST_F(SourceValueTest, TransientForms) {
  ASSERT_EQ(Parse("SIN 0 1 1K DC 2"), status::kOk);
  EXPECT_EQ(record.WaveformKind, kWaveSin);
  // This is the index of the last value and not a count: 0, 1 and 1K fill indexes 0 to 2. The DC
  // keyword ends the list, so its 2 goes to DcValue and not to a fourth parameter.
  EXPECT_EQ(record.LastParameterIndex, 2);
  EXPECT_EQ(record.Parameters[2], 1000.0);
  EXPECT_EQ(record.DcValue, 2.0);
  ASSERT_EQ(Parse("PULSE (0 5 1N 1N 1N 5U 10U)"), status::kOk);
  EXPECT_EQ(record.LastParameterIndex, 6);
}

// AC and DC may follow a transient form whether it lists all its values or
// fewer.
TEST_F(SourceValueTest, AcAndDcAfterEveryForm) {
  struct Case {
    std::string_view text;
    int waveform, lastParameter;
    double dc, acMagnitude;
  };
  // PULSE holds at most seven values and SIN and EXP six, so the full lists end at index 6 and 5,
  // while "PULSE (0 1)" ends at 1. What follows must be read as a keyword in both situations, and
  // AC and DC may come in either order.
  const Case cases[] = {
      {"PULSE(0 1 0 0.1 0.1 7 7) AC 1", kWavePulse, 6, 0, 1},
      {"PULSE (0 1) AC 1", kWavePulse, 1, 0, 1},
      {"SIN(0 1 1K 0 0 0) AC 1 DC 2", kWaveSin, 5, 2, 1},
      {"EXP(0 1 0 1N 2N 1N) DC 0.5", kWaveExp, 5, 0.5, 0},
      {"SFFM(0 1 1K 2 10) AC 2", kWaveSffm, 4, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(Parse(c.text), status::kOk) << (dialog.Messages().empty() ? "" : dialog.Messages().back().text);
    EXPECT_EQ(record.WaveformKind, c.waveform);
    EXPECT_EQ(record.LastParameterIndex, c.lastParameter);
    EXPECT_EQ(record.DcValue, c.dc);
    EXPECT_EQ(record.AcMagnitude, c.acMagnitude);
  }
}

TEST_F(SourceValueTest, Errors) {
  struct Case {
    std::string_view text;
    std::string message;
  };
  // The extra text is the first value beyond a form's limit: the eighth of PULSE, the seventh of
  // SIN. A REPEAT block is empty when no point stands between its keywords, also when it is nested
  // in a block that has one.
  const Case cases[] = {
      {"5 DC 2", "Already have a DC value."},
      {"PULSE 0 5 1N 1N 1N 5U 10U 3", "Extra text '3' found."},
      {"SIN 0 1 1K 0 0 0 7", "Extra text '7' found."},
      {"SIN 0", "Need at least two values for 'SIN'."},
      {"DC", "Expecting '<value>' to follow 'DC'."},
      {"PWL 0 0 REPEAT FOREVER ENDREPEAT", "Empty REPEAT ENDREPEAT block in PWL."},
      {"PWL 0 0 REPEAT FOR 2 1 1 REPEAT FOREVER ENDREPEAT ENDREPEAT", "Empty REPEAT ENDREPEAT block in PWL."},
      {"PWL 0 0 ENDREPEAT", "ENDREPEAT before REPEAT in PWL"},
      {"PWL 0 0 REPEAT FOR 2 1 1", "Missing ENDREPEAT in PWL."},
      {"PWL 0 0 1", "Missing vn value in PWL."},
      {"PWL 0 0 STIMULUS", "Stimulus not supported in PWL."},
      {"PWL FILE 0 0", "FILE not supported in PWL."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::size_t before = dialog.Messages().size();
    EXPECT_EQ(Parse(c.text), status::kAlreadyReported);
    // Exactly one message for each refused text; the total checked after the loop relies on it.
    ASSERT_EQ(dialog.Messages().size(), before + 1);
    const std::string& text = dialog.Messages()[before].text;
    EXPECT_EQ(text.substr(0, text.find('\n')), c.message);
    EXPECT_EQ(dialog.Messages()[before].severity, "Error");
  }
  // The first case's text once more, now with reporting off: the status is the same, but the
  // dialog's count stays at one message for each case above.
  EXPECT_EQ(Parse("5 DC 2", false), status::kAlreadyReported);
  EXPECT_EQ(dialog.Messages().size(), std::size(cases)) << "no message with the report flag off";
}

TEST_F(SourceValueTest, PwlRepeatBlock) {
  ASSERT_EQ(Parse("PWL 0 0 REPEAT FOR 3 1U 5 2U 0 ENDREPEAT"), status::kOk);
  // The five entries are the point 0 0, the REPEAT mark, the points 1U 5 and 2U 0, and the
  // ENDREPEAT mark. The block is stored once with its count of 3 and is not unrolled here.
  ASSERT_EQ(record.PwlEntries.size(), 5u);
  EXPECT_EQ(record.RepeatDepth, 1);
  EXPECT_EQ(record.PwlEntries[1].EntryKind, PwlEntry::kRepeat);
  EXPECT_EQ(record.PwlEntries[1].RepeatCount, 3);
  // The value of a point is kept as the text that was written, not as a number.
  EXPECT_EQ(record.PwlEntries[2].ValueText, "5");
  EXPECT_EQ(record.PwlEntries[4].EntryKind, PwlEntry::kEndRepeat);
}

// The field texts of a value, as the attribute dialog shows them; whatever
// ParseSourceValue refuses gives no texts.
TEST_F(SourceValueTest, FieldTexts) {
  struct Case {
    std::string_view text;
    SourceValueTexts expected;
  };
  // The expected fields run in the order dc, AC magnitude, AC phase, waveform, parameters, PWL
  // text. Texts keep their spelling, so 1n stays 1n, and a written zero is "0" while a value not
  // given is empty. A PWL body goes into one string, without the DC clause after it, and leaves
  // the parameter list empty.
  const Case cases[] = {
      {"DC 5 SIN 0 1 1K", {"5", "", "", kWaveSin, {"0", "1", "1K"}, ""}},
      {"ac 0 90", {"", "0", "90", kWaveNone, {}, ""}},
      {"2m pulse (0 5 1n 1n 1n 5u 10u)", {"2m", "", "", kWavePulse, {"0", "5", "1n", "1n", "1n", "5u", "10u"}, ""}},
      {"PWL 0 0 REPEAT FOR 3 1U 5 ENDREPEAT DC 1", {"1", "", "", kWavePwl, {}, "0 0 REPEAT FOR 3 1U 5 ENDREPEAT"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SourceValueTexts texts;
    ASSERT_EQ(ParseSourceValueTexts(texts, c.text), status::kOk);
    EXPECT_EQ(texts.dc, c.expected.dc);
    EXPECT_EQ(texts.acMagnitude, c.expected.acMagnitude);
    EXPECT_EQ(texts.acPhase, c.expected.acPhase);
    EXPECT_EQ(texts.waveform, c.expected.waveform);
    EXPECT_EQ(texts.parameters, c.expected.parameters);
    EXPECT_EQ(texts.pwl, c.expected.pwl);
  }
  const std::size_t before = dialog.Messages().size();
  for (std::string_view refused : {"5 DC 2", "SIN 0", "PWL 0 0 STIMULUS", "SQUARE 1 2"}) {
    SourceValueTexts texts;
    // Filled beforehand to show that a refusal empties the fields; otherwise a dialog reusing the
    // object could show the previous source's value.
    texts.dc = "stale";
    EXPECT_EQ(ParseSourceValueTexts(texts, refused), status::kAlreadyReported) << refused;
    EXPECT_TRUE(texts.dc.empty()) << refused;
  }
  EXPECT_EQ(dialog.Messages().size(), before) << "refusals are silent";
}

TEST_F(NetlistBuildTest, ResistorTemperatureCoefficients) {
  ASSERT_EQ(Build("V1 1 0 5\nR1 1 0 1k TC=1m,2u\n.end\n"), status::kOk) << MessageText();
  const auto* r1 = static_cast<const ResistorRecord*>(Part("R1")->deviceRecord);
  // "TC=1m,2u" gives the linear coefficient first and the quadratic one second. They are stored
  // beside Value, which stays at 1000.
  EXPECT_EQ(r1->Tc1Given, 1);
  EXPECT_DOUBLE_EQ(r1->Tc1, 1e-3);
  EXPECT_DOUBLE_EQ(r1->Tc2, 2e-6);
  EXPECT_DOUBLE_EQ(r1->Value, 1000.0);
}

// The deck names one of its own nodes R1_PSIDE, the very name an inner node of R1 would get.
TEST_F(NetlistBuildTest, InternalNodeNamesAvoidClashes) {
  ASSERT_EQ(Build("V1 1 0 5\nR1 1 R1_PSIDE 1k\nR2 R1_PSIDE 0 1k\n.end\n"), status::kOk) << MessageText();
  // AddInternalNode is called here outside a build, so the build's running node count is first set
  // to the circuit's two nodes. New nodes are then numbered 3 and 4.
  NetlistBuild().nodeCount = Engine.NodeCount;
  const CircuitObject& r1 = *Part("R1");
  // The third argument is the series value and the last the node to use without one: with 0 the
  // call hands back 7 and adds nothing.
  EXPECT_EQ(AddInternalNode(r1, "_X", 0.0, 7), 7) << "no series value, no node";
  const int first = AddInternalNode(r1, "_PSIDE", 5.0, 1);
  EXPECT_EQ(first, Engine.NodeCount + 1);
  // R1_PSIDE is taken by the deck, so a number is appended. R2_PSIDE below is free and stays as it
  // is.
  EXPECT_EQ(RunNodeTable().records.back().name, "R1_PSIDE_1");
  EXPECT_EQ(AddInternalNode(*Part("R2"), "_PSIDE", 5.0, 1), first + 1);
  EXPECT_EQ(RunNodeTable().records.back().name, "R2_PSIDE");
  EXPECT_EQ(RunNodeTable().records.back().internal, 1);
}

}  // namespace

namespace {

// Inner nodes appear just where a model has a series resistance: RS=10 gives D1 an inner anode and
// RB=10 gives Q1 an inner base, while Q2's plain model leaves its inner base on the base node.
TEST_F(NetlistBuildTest, SemiconductorInternalNodes) {
  ASSERT_EQ(Build("V1 a 0 5\n"
                  "R1 a c 1k\n"
                  "D1 a b DMOD 2 OFF IC=0.6\n"
                  "D2 b b DMOD\n"
                  "R2 b 0 1k\n"
                  "Q1 c b 0 QMOD\n"
                  "Q2 c b 0 QPLAIN\n"
                  ".model DMOD D(RS=10)\n"
                  ".model QMOD NPN(RB=10)\n"
                  ".model QPLAIN NPN\n"
                  ".end\n"),
            status::kOk)
      << MessageText();
  EXPECT_EQ(Devices.DiodeList.Count(), 1) << "a diode on one node builds nothing";
  // Area 2, OFF and IC=0.6 come from the text after the model name on D1's line.
  const auto& d1 = static_cast<const DiodeRecord&>(*Devices.DiodeList.Records.Head());
  EXPECT_EQ(d1.Area, 2.0);
  EXPECT_EQ(d1.Off, 1);
  EXPECT_DOUBLE_EQ(d1.Ic, 0.6);
  EXPECT_EQ(d1.InternalAnode, Node("D1_PSIDE"));
  EXPECT_NE(d1.InternalAnode, d1.Anode);
  const auto& q1 = static_cast<const BjtRecord&>(*Devices.BjtList.Records.Head());
  EXPECT_EQ(q1.BasePrime, Node("Q1_BASE"));
  EXPECT_EQ(q1.EmitterPrime, q1.Emitter) << "RE 0 makes no node";
  // The list keeps the deck's order, so the record after Q1's is Q2's.
  const auto& q2 = static_cast<const BjtRecord&>(*Devices.BjtList.Records.Head()->next);
  EXPECT_EQ(q2.BasePrime, q2.Base);
  // a, b and c from the deck, then D1_PSIDE and Q1_BASE.
  EXPECT_EQ(Engine.NodeCount, 5) << "three nodes and two internal ones";
  // 1 + 2 * 5 = 11. D2, with both pins on b, adds nothing to the state either.
  EXPECT_EQ(Engine.StateGroupCount, 1 + 2 * 5) << "one diode and two BJTs";
}

// The state count: seven a MOSFET, five a BJT, three a GaAsFET, two a JFET,
// one a diode, an inductor or a capacitor; the node vectors hold the
// unknowns and three more.
TEST_F(NetlistBuildTest, StateCountOfEveryFamily) {
  ASSERT_EQ(Build("V1 a 0 5\nR1 a b 1k\n"
                  "M1 b a 0 0 NM\nQ1 b a 0 QN\nB1 b a 0 GM\nJ1 b a 0 JN\nD1 b 0 DM\n"
                  "L1 b c 1m\nC1 c 0 1n\nR2 c 0 1k\n"
                  ".MODEL NM NMOS(LEVEL=1)\n.MODEL QN NPN\n.MODEL GM GASFET\n.MODEL JN NJF\n.MODEL DM D\n.end\n"),
            status::kOk)
      << MessageText();
  // One part of each family, 20 groups in all. V1 and the resistors keep no state, so they do not
  // appear in the sum.
  EXPECT_EQ(Engine.StateGroupCount, 7 + 5 + 3 + 2 + 1 + 1 + 1);
  EXPECT_EQ(Engine.NodeCount, 3) << "no series resistance, no internal node";
  // Three nodes and the branches of V1 and L1 make 5 unknowns, so the vector has 8 entries.
  EXPECT_EQ(Engine.Solution.size(), static_cast<std::size_t>(Engine.UnknownCount) + 3);
}

// A diode's inner node is named after it, with a number when a node of the
// circuit has the name already.
TEST_F(NetlistBuildTest, DiodeInnerNodeAvoidsACircuitNodeOfItsName) {
  ASSERT_EQ(Build("V1 a 0 5\nD1 a D1_PSIDE DMOD\nR1 D1_PSIDE 0 1k\n.model DMOD D(RS=10)\n.end\n"), status::kOk)
      << MessageText();
  const auto& d1 = static_cast<const DiodeRecord&>(*Devices.DiodeList.Records.Head());
  EXPECT_EQ(d1.Cathode, Node("D1_PSIDE"));
  EXPECT_EQ(d1.InternalAnode, Node("D1_PSIDE_1"));
  // If the inner node were matched to the deck's node by name, both ends of the junction would be
  // on one node and the diode would be shorted behind its series resistance.
  EXPECT_NE(d1.InternalAnode, d1.Cathode);
}

// An area written as 0 is an error. It is not read as "not given", unlike the M=0 of the MOSFET
// test below.
TEST_F(NetlistBuildTest, ZeroAreaIsRefused) {
  EXPECT_EQ(Build("V1 a 0 5\nD1 a 0 DMOD 0\n.model DMOD D\n.end\n"), status::kAlreadyReported);
  EXPECT_EQ(MessageText().substr(0, MessageText().find('\n')), "Area must be positive.");
}

TEST_F(NetlistBuildTest, MosfetGeometryDefaults) {
  // M=0 is replaced by 1, and NRD and NRS, which the line leaves out, become 1 too. WGiven tells a
  // width written on the line from a default one.
  ASSERT_EQ(Build("V1 d 0 5\nM1 d d 0 0 NM M=0 L=1u W=10u\n.model NM NMOS(LEVEL=1)\n.end\n"), status::kOk)
      << MessageText();
  const auto& m1 = static_cast<const MosfetInstance&>(*Devices.MosfetList.Records.Head());
  EXPECT_EQ(m1.NRD, 1.0);
  EXPECT_EQ(m1.NRS, 1.0);
  EXPECT_EQ(m1.M, 1.0);
  EXPECT_DOUBLE_EQ(m1.W, 10e-6);
  EXPECT_EQ(m1.WGiven, 1);
  EXPECT_EQ(m1.Level, 1);
}

}  // namespace

namespace {

// One K part with three inductors yields 3 * 2 / 2 = 3 coupling records, all with the factor 0.9.
TEST_F(NetlistBuildTest, CouplingPartCouplesEveryPair) {
  ASSERT_EQ(Build("V1 in 0 AC 1\nRS in a 1\n"
                  "L1 a 0 1m\nR1 a 0 1\n"
                  "L2 b 0 1m\nR2 b 0 1\n"
                  "L3 c 0 1m\nR3 c 0 1\n"
                  "K1 L1 L2 L3 0.9\n.end\n"),
            status::kOk)
      << MessageText();
  ASSERT_EQ(Devices.TransformerList.Count(), 3);
  // The four resistors of the deck and three that the build adds.
  EXPECT_EQ(Devices.ResistorList.Count(), 4 + 3) << "a resistor of 1/GMIN for every pair";
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const InductorCouplingRecord& c : Devices.TransformerList.As<InductorCouplingRecord>()) {
    EXPECT_DOUBLE_EQ(c.Factor, 0.9);
    pairs.emplace_back(c.First->Part->scopedName, c.Second->Part->scopedName);
  }
  // Pairs come in the order of the names on the K line, the earlier inductor being First.
  const std::vector<std::pair<std::string, std::string>> expected = {{"L1", "L2"}, {"L1", "L3"}, {"L2", "L3"}};
  EXPECT_EQ(pairs, expected);
}

TEST_F(NetlistBuildTest, CouplingErrors) {
  struct Case {
    std::string_view name;
    std::string deck;
    std::string message;
  };
  const Case cases[] = {
      {"unknown inductor", "L1 a 0 1m\nK1 L1 L9 0.5\n", "Error in coupling device. Inductor L9 not found."},
      {"one inductor without a core", "L1 a 0 1m\nK1 L1 0.5\n",
       "Error in coupling device. Must have more than one inductor name."},
      {"inductor named twice", "L1 a 0 1m\nL2 b 0 1m\nK1 L1 L1 0.5\n",
       "Error in coupling device. Inductor L1 found more than once."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // V1 and L1 stand in parallel on node a in these decks, yet the coupling message comes first.
    // The K line must therefore be resolved before the check for voltage loops.
    ExpectBuildError("V1 a 0 1\n" + c.deck + ".end\n", c.message);
  }
}

TEST_F(NetlistBuildTest, LosslessLineTimeFromFrequencyAndLength) {
  ASSERT_EQ(Build("V1 a 0 1\nR1 a 0 50\nT1 a 0 b 0 Z0=50 F=1G NL=0.25\nR2 b 0 50\n.end\n"), status::kOk)
      << MessageText();
  ASSERT_EQ(Devices.TlineList.Count(), 1);
  const auto& line = static_cast<const TlineRecord&>(*Devices.TlineList.Records.Head());
  // Without TD the delay is NL / F: 0.25 wavelengths at 1 GHz take 0.25 / 1e9 = 0.25 ns.
  EXPECT_DOUBLE_EQ(line.ModelValues[tline_model::kTd], 0.25e-9);
  EXPECT_DOUBLE_EQ(line.ModelValues[tline_model::kZo], 50.0);
  EXPECT_EQ(line.ModelValues[tline_model::kLosslessMark], 1.0);
  // The two ends of the line need inner nodes of their own; sharing one would tie the ends
  // together.
  EXPECT_NE(line.Internal1, line.Internal2);
}

TEST_F(NetlistBuildTest, LineWithBothZ0SpellingsStaysLossless) {
  // Only the line's own keywords decide; a text holding ZO and Z0 is no lossy line.
  ASSERT_EQ(Build("V1 a 0 1\nR1 a 0 50\nT1 a 0 b 0 ZO=50 TD=1N Z0=50\nR2 b 0 50\n.end\n"), status::kOk)
      << MessageText();
  EXPECT_EQ(Devices.TlineList.Count(), 1);
  EXPECT_EQ(Devices.LtraList.Count(), 0);
}

// LEN and R on the T line select the lossy model, so the record lands in LtraList and not in
// TlineList.
TEST_F(NetlistBuildTest, LossyLineLengthAndResistance) {
  ASSERT_EQ(Build("V1 a 0 1\nR1 a 0 50\nT1 a 0 b 0 LEN=100 R=3m\nR2 b 0 50\n.end\n"), status::kOk) << MessageText();
  ASSERT_EQ(Devices.LtraList.Count(), 1);
  const auto& line = static_cast<const LossyLineRecord&>(*Devices.LtraList.Records.Head());
  EXPECT_DOUBLE_EQ(line.LEN.Value, 100.0);
  EXPECT_DOUBLE_EQ(line.R.Value, 3e-3);
}

// A delay alone does not describe a line: without Z0 the part is refused, and the message spells
// out the accepted form.
TEST_F(NetlistBuildTest, LosslessLineErrors) {
  EXPECT_EQ(Build("V1 a 0 1\nT1 a 0 b 0 TD=1N\n.end\n"), status::kAlreadyReported);
  EXPECT_EQ(MessageText().substr(0, MessageText().find('\n')),
            "Illegal transmission line model parameters. Format is '<Z0=value> <[TD=val2] | [F=freq[NL=nlen]]>'.");
}

}  // namespace

namespace {

// A drawn circuit: parts of library kinds with their node numbers set.
class DrawnCircuitTest : public NetlistBuildTest {
 protected:
  // The nodes are given pin by pin in the part's pin order, with 0 for ground. Of the kinds used
  // below, 1 is a battery, 2 a resistor, 3 an inductor, 4 a capacitor and 18 a ground. The
  // returned part lives in the document, so the reference is no longer valid once the document's
  // objects are cleared.
  CircuitObject& AddPart(int kind, std::string name, std::vector<std::int32_t> nodes, std::string value = {}) {
    return parts.Add(circuit.document, kind, name, std::move(nodes), value);
  }
  int BuildDrawn() {
    circuit.text = nullptr;  // a drawn circuit has no SPICE text
    // Drawn circuits in these tests are built with windowType 1, while the decks leave the setting
    // at its default.
    NetlistBuildSettings settings;
    settings.windowType = 1;
    return BuildNetlist(circuit, settings);
  }
  std::string FirstLine() const {
    const std::string text = MessageText();
    return text.substr(0, text.find('\n'));
  }
  DrawnKindParts parts;
};

// No part touches node 0. The wording differs from that for a deck, which speaks of a missing
// ground node in the SPICE circuit.
TEST_F(DrawnCircuitTest, MissingGround) {
  AddPart(1, "V1", {1, 2}, "5");
  AddPart(2, "R1", {1, 2}, "1k");
  EXPECT_EQ(BuildDrawn(), status::kAlreadyReported);
  EXPECT_EQ(FirstLine(), "The circuit is missing a ground.");
}

// A resistor, capacitor or inductor whose value was emptied stops the build
// with a message that names it and points at it, instead of running with a
// placeholder value.
TEST_F(DrawnCircuitTest, APassivePartWithoutAValueIsRefusedByName) {
  LocatingMessageContext context;
  // The context is a local object, so the previous one must be back in place before the test
  // returns; otherwise later messages would go through a dangling pointer.
  MessageContext* previousContext = SetMessageContext(&context);
  circuit.document.analysisKind = 0;
  const struct {
    int kind;
    const char* name;
    const char* value;
  } cases[] = {{2, "R1", ""}, {2, "R2", "   "}, {4, "C1", ""}, {3, "L1", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    circuit.document.objects.Clear();
    // FirstLine reads the oldest message, so every case needs an empty dialog or it would compare
    // against the first case's text.
    dialog = CapturingMessageDialog();
    AddPart(1, "V1", {1, 0}, "5");
    AddPart(2, "RS", {1, 2}, "1k");
    CircuitObject& part = AddPart(c.kind, c.name, {2, 0});
    // Sets the value under test after the part is made, including the text of three blanks, which
    // counts as missing like the empty one.
    SetPartAttribute(&circuit.document, part, kAttrValue, c.value);
    AddPart(18, "GND", {0});
    EXPECT_EQ(BuildDrawn(), status::kAlreadyReported);
    EXPECT_EQ(FirstLine(), std::string("Missing value for '") + c.name + "'.");
    EXPECT_EQ(PendingErrorLocation().identity, part.identity) << "the message selects the part";
    // The location stays pending until it is cleared, and a leftover one could stand in for a
    // location the next case fails to set.
    ClearErrorLocation();
  }
  // A complete circuit still builds after the refusals, so a failed build leaves nothing behind
  // that stops the next one.
  circuit.document.objects.Clear();
  AddPart(1, "V1", {1, 0}, "5");
  AddPart(2, "R1", {1, 0}, "1k");
  AddPart(18, "GND", {0});
  EXPECT_EQ(BuildDrawn(), status::kOk) << MessageText();
  SetMessageContext(previousContext);
}

TEST_F(DrawnCircuitTest, BatteryAndIsourceBuildAsSpiceSources) {
  AddPart(1, "V1", {1, 0}, "5");
  AddPart(21, "I1", {0, 2}, "1m");
  AddPart(2, "R1", {1, 2}, "1k");
  AddPart(2, "R2", {2, 0}, "1k");
  AddPart(18, "GND", {0});
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  std::vector<int> kinds;
  for (const SpiceSourceRecord& s : Devices.SpiceSourceList.As<SpiceSourceRecord>()) kinds.push_back(s.Kind);
  // The battery becomes a record of Kind 30 and the drawn current source one of Kind 11, in
  // drawing order.
  EXPECT_EQ(kinds, (std::vector<int>{30, 11}));
}

// There is no ground part here. The one-pin part supplies the reference itself: it is built as a
// voltage source from its node to node 0, which satisfies the ground check.
TEST_F(DrawnCircuitTest, AnalogStateIsAGround) {
  AddPart(129, "S1", {1}, "2");
  AddPart(2, "R1", {1, 0}, "1k");
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  const auto& s = static_cast<const SpiceSourceRecord&>(*Devices.SpiceSourceList.Records.Head());
  EXPECT_EQ(s.NodeMinus, 0);
  EXPECT_EQ(s.Kind, 30);
}

TEST_F(DrawnCircuitTest, TransformerWindingsAndCoupling) {
  AddPart(1, "V1", {3, 0}, "1");
  // The primary is on pins 3 and 4, here nodes 3 and 0, right across V1, so its winding closes a
  // loop with the battery. RS in TransformerBuilds breaks that loop.
  AddPart(10, "X1", {1, 0, 3, 0}, "1m,4m,1.0");
  AddPart(2, "R1", {1, 0}, "1k");
  AddPart(18, "GND", {0});
  ASSERT_EQ(BuildDrawn(), status::kAlreadyReported) << "the primary is across the battery";
  EXPECT_EQ(FirstLine(), "Inductor/voltage source loop found.");
}

TEST_F(DrawnCircuitTest, TransformerBuilds) {
  AddPart(1, "V1", {3, 0}, "1");
  AddPart(2, "RS", {3, 2}, "1");
  // VALUE lists the primary inductance, the secondary inductance and the coupling. Pins 3 and 4
  // belong to the primary, so its record starts at node 2.
  AddPart(10, "X1", {1, 0, 2, 0}, "1m,4m,1.0");
  AddPart(2, "R1", {1, 0}, "1k");
  AddPart(18, "GND", {0});
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  ASSERT_EQ(Devices.TransformerList.Count(), 1);
  const auto& c = static_cast<const InductorCouplingRecord&>(*Devices.TransformerList.Records.Head());
  EXPECT_EQ(c.First->NodePlus, 2) << "the primary on pins 3 and 4";
  EXPECT_DOUBLE_EQ(c.First->Value, 1e-3);
  EXPECT_DOUBLE_EQ(c.Second->Value, 4e-3);
  EXPECT_EQ(c.Count, 1);
  // RS and R1 from the drawing, and the resistor that comes with the coupled pair.
  EXPECT_EQ(Devices.ResistorList.Count(), 3);
}

TEST_F(DrawnCircuitTest, TransformerCouplingAboveOne) {
  // 1.0, used above, is the upper end of the range and is accepted; 1.01 is the first step beyond
  // it.
  AddPart(10, "X1", {1, 0, 3, 0}, "1m,4m,1.01");
  AddPart(18, "GND", {0});
  EXPECT_EQ(BuildDrawn(), status::kAlreadyReported);
  EXPECT_EQ(FirstLine(), "K value must be >= 0.0 and <= 1.0.");
}

TEST_F(DrawnCircuitTest, AHiddenNodeNoPartNamesFailsTheBuild) {
  AddPart(1, "V1", {1, 0}, "5");
  CircuitObject& resistor = AddPart(2, "R1", {1, 0}, "1k");
  AddPart(18, "GND", {0});
  // The document carries the name of the missing node and the part that wants it, and the build
  // turns this into an error before any resistor record is made.
  circuit.document.missingHiddenNode = MissingHiddenNode{"VCC", &resistor};
  EXPECT_EQ(BuildDrawn(), status::kAlreadyReported);
  EXPECT_EQ(FirstLine(), "Hidden node VCC is missing.");
  EXPECT_EQ(Devices.ResistorList.Count(), 0);
}

TEST_F(DrawnCircuitTest, NullDefinition) {
  // Kind 0 has no definition to build from, so the part must be refused instead of being skipped
  // like the kinds in PartsWithoutDevicesBuildNothing.
  AddPart(0, "Z1", {1, 0});
  EXPECT_EQ(BuildDrawn(), status::kAlreadyReported);
  EXPECT_EQ(FirstLine(), "Circuit contains a component which has a NULL definition.");
}

TEST_F(DrawnCircuitTest, AnIllegalPartNameIsRenamedWhenTheUserAgrees) {
  for (const bool agree : {true, false}) {
    SCOPED_TRACE(agree);
    circuit.document.objects.Clear();
    // The second pass draws the same parts again, so both the document and the device lists of the
    // first pass have to go; the count at the end would otherwise include them.
    Reset();
    // The answer is set ahead, because the question comes up inside PrepareAnalysis.
    dialog.SetAnswer(agree ? kButtonYes : kButtonNo);
    AddPart(1, "V1", {1, 0}, "1");
    CircuitObject& resistor = AddPart(2, "R@1", {1, 0}, "1k");
    AddPart(18, "GND", {0});
    NetlistBuildSettings settings;
    settings.windowType = 1;
    EXPECT_EQ(PrepareAnalysis(circuit, settings), agree ? status::kOk : status::kAlreadyReported) << MessageText();
    EXPECT_EQ(dialog.Last().code, 10899) << "the rename question";
    // The name is still R@1 exactly when the user refused. Refusing also stops the build, so no
    // resistor record exists then.
    EXPECT_EQ(GetPartAttribute(&resistor, kAttrPart) == "R@1", !agree);
    EXPECT_EQ(Devices.ResistorList.Count(), agree ? 1 : 0);
  }
}

TEST_F(DrawnCircuitTest, PartsWithoutDevicesBuildNothing) {
  // These parts are drawn across node 1 and ground, yet they neither add a record nor cause an
  // error; R1 alone reaches the lists.
  for (const int kind : {14, 20, 23, 47}) AddPart(kind, "P" + std::to_string(kind), {1, 0});
  AddPart(2, "R1", {1, 0}, "1k");
  AddPart(18, "GND", {0});
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  EXPECT_EQ(Devices.ResistorList.Count(), 1);
}

}  // namespace

namespace {

// The cast relies on the list holding this record type and at least one entry, so call it after
// the build has been asserted to succeed.
const PolySourceRecord& FirstPoly() { return static_cast<const PolySourceRecord&>(*Devices.PolySourceList.Records.Head()); }

TEST_F(NetlistBuildTest, LinearGainIsOneDimensional) {
  ASSERT_EQ(Build("V1 3 0 1\nR3 3 4 1k\nR4 4 0 1k\nE1 1 0 3 4 2.5\nR1 1 0 1k\n.end\n"), status::kOk) << MessageText();
  const PolySourceRecord& e1 = FirstPoly();
  EXPECT_EQ(e1.Dimension, 1);
  ASSERT_EQ(e1.Controls.size(), 1u);
  EXPECT_EQ(e1.Controls[0].NodePlus, Node("3"));
  EXPECT_EQ(e1.Controls[0].NodeMinus, Node("4"));
  // The first coefficient is the constant and the second the gain. V1 is halved by R3 and R4, so
  // V(3,4) is 0.5 V and the source gives 0 + 2.5 * 0.5 = 1.25 V.
  EXPECT_EQ(e1.Coefficients, (std::vector<double>{0.0, 2.5}));
  EXPECT_EQ(e1.OutputPlus, Node("1"));
}

TEST_F(NetlistBuildTest, PolyFormWithTwoInputs) {
  ASSERT_EQ(Build("V1 3 0 1\nV2 4 0 1\nE1 1 0 POLY(2) 3 0 4 0 0 1 1\nR1 1 0 1k\n.end\n"), status::kOk)
      << MessageText();
  const PolySourceRecord& e1 = FirstPoly();
  EXPECT_EQ(e1.Dimension, 2);
  // The constant comes first and then one factor per input, so the output is 0 + 1 * V(3) + 1 *
  // V(4), here 2 V.
  EXPECT_EQ(e1.Coefficients, (std::vector<double>{0.0, 1.0, 1.0}));
}

TEST_F(NetlistBuildTest, CurrentControlledPolyFindsItsSource) {
  ASSERT_EQ(Build("VIN 1 0 1\nR1 1 0 1k\nH1 2 0 VIN 100\nR2 2 0 1k\n.end\n"), status::kOk) << MessageText();
  const PolySourceRecord& h1 = FirstPoly();
  const auto* vin = static_cast<const DeviceRecord*>(Part("VIN")->deviceRecord);
  // A current-controlled source reads its controlling current from the branch row of the named
  // voltage source. Branch rows are numbered after the nodes, hence the check against NodeCount.
  EXPECT_EQ(h1.Controls[0].BranchRow, vin->BranchRow);
  EXPECT_GT(vin->BranchRow, Engine.NodeCount);
  // The name is needed just until the row is known; after the build the row is what links the two
  // records.
  EXPECT_TRUE(h1.Controls[0].SourceName.empty()) << "names freed once the netlist is complete";
}

TEST_F(NetlistBuildTest, PolyErrors) {
  struct Case {
    std::string_view name;
    std::string deck;
    std::string message;
  };
  // The first case has an expression outside braces, the second a leftover word after the
  // coefficients. The other two name a source and a node that the deck does not have, which can be
  // told once the whole deck is read.
  const Case cases[] = {
      {"coefficient without braces", "V1 3 0 1\nE1 1 0 3 0 2*K\nR1 1 0 1\n",
       "Expressions used in poly coefficients require curly brackets '{' '}'."},
      {"text after the coefficients", "VIN 3 0 1\nF1 1 0 POLY(1) VIN 0 1 IC=0\nR1 1 0 1\n", "Extra text 'IC=0' found."},
      {"unknown source", "V1 3 0 1\nF1 1 0 VX 2\nR1 1 0 1\n", "Can't find the source 'VX'."},
      {"unknown node", "V1 3 0 1\nE1 1 0 9 0 2\nR1 1 0 1\n", "Bad controlling node '9' in source."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectBuildError(c.deck + ".end\n", c.message);
  }
}

TEST_F(DrawnCircuitTest, LinearControlledSourceTakesItsGain) {
  AddPart(1, "V1", {3, 0}, "1");
  // The first two pins are the output and the last two the control. A drawn source with a plain
  // gain goes to ControlledSourceList, whereas the deck's E line above becomes a polynomial
  // source.
  AddPart(28, "E1", {1, 0, 3, 0}, "4");
  AddPart(2, "R1", {1, 0}, "1k");
  AddPart(2, "R2", {3, 2}, "1k");
  AddPart(2, "R3", {2, 0}, "1k");
  AddPart(18, "GND", {0});
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  const auto& e1 = static_cast<const ControlledSourceRecord&>(*Devices.ControlledSourceList.Records.Head());
  EXPECT_EQ(e1.Gain, 4.0);
  EXPECT_EQ(e1.ControlPlus, 3);
  EXPECT_EQ(e1.OutputPlus, 1);
}

}  // namespace

namespace {

TEST_F(NetlistBuildTest, OptionsSetSimulatorValues) {
  // The warning list is global and is emptied by hand before and after, so the count below covers
  // this deck's options alone.
  ModelWarnings().clear();
  ASSERT_EQ(Build("V1 1 0 1\nR1 1 0 1k\n"
                  ".OPTIONS RELTOL=1E-4 GMIN=1P ITL1=200 NOOUTMSG FOO=1 ACCT\n"
                  ".OPTIONS MAXTIMESTEP=1U\n.OPTIONS MAXTIMESTEP=10N METHOD=GEAR\n.OPTIONS MAXTIMESTEP=100N\n.end\n"),
            status::kOk)
      << MessageText();
  EXPECT_EQ(Options.RELTOL, 1e-4);
  EXPECT_DOUBLE_EQ(Options.GMIN, 1e-12);
  EXPECT_EQ(Options.ITL1, 200);
  EXPECT_EQ(Options.METHOD, MethodGear);
  // Three statements give 1U, 10N and 100N. Neither the first nor the last wins but the smallest,
  // 10 ns, and the transient run gets the same limit.
  EXPECT_DOUBLE_EQ(RunOptionValues().maxTimeStep, 10e-9) << "the smallest value given";
  EXPECT_DOUBLE_EQ(TransientRun.UserMaxStep, 10e-9) << "the transient run's maximum step";
  // An unknown option such as FOO does not fail the build; it leaves one warning under its name.
  ASSERT_EQ(ModelWarnings().size(), 1u) << "ACCT is accepted and ignored";
  EXPECT_EQ(ModelWarnings()[0].text, "FOO");
  EXPECT_EQ(ModelWarnings()[0].kind, model_warning::kUnknownOption);
  ModelWarnings().clear();
}

TEST_F(NetlistBuildTest, OptionsOfOneCircuitDoNotSurviveIntoTheNext) {
  ModelWarnings().clear();
  ASSERT_EQ(Build("V1 1 0 1\nR1 1 0 1k\n.OPTIONS RELTOL=1E-4 ITL1=200 WIDTH=132 METHOD=GEAR\n.end\n"), status::kOk)
      << MessageText();
  EXPECT_EQ(ReportWidth, 132);
  const SimulatorOptions left = Options;  // the first circuit's values, kept past the reset of the run data
  Reset();
  // Reset has just restored the defaults, which would hide the effect under test. Putting the
  // first circuit's values back shows that BuildNetlist itself returns the options to their
  // defaults.
  Options = left;
  TestSpiceCircuit next;
  next.deck.SetText("next deck\nV1 1 0 1\nR1 1 0 1k\n.end\n");
  next.title = "next.cir";
  ASSERT_EQ(BuildNetlist(next, {}), status::kOk) << MessageText();
  EXPECT_DOUBLE_EQ(Options.RELTOL, 1e-3);
  EXPECT_EQ(Options.ITL1, 100);
  EXPECT_EQ(Options.METHOD, MethodTrapezoidal);
  EXPECT_EQ(ReportWidth, 80);
}

// An integer option outside its range leaves the option at its default, so
// that no iteration limit or width is zero, negative or beyond an int.
TEST_F(NetlistBuildTest, OutOfRangeIntegerOptionsKeepTheirDefaults) {
  struct Case {
    const char* option;
    const int* value;
    int expected;
  };
  // The pointers lead to the globals themselves, so they stay valid across Reset, which assigns in
  // place. A limit too large for an int is cut to 2147483647, but a negative one falls back to the
  // default, 10 for ITL4. WIDTH accepts 1000 and refuses 1001.
  const Case cases[] = {
      {"ITL1=0", &Options.ITL1, 100},     {"ITL2=-3", &Options.ITL2, 50},       {"ITL4=1e20", &Options.ITL4, 2147483647},
      {"ITL4=-1e20", &Options.ITL4, 10},  {"WIDTH=9", &ReportWidth, 80},        {"WIDTH=1001", &ReportWidth, 80},
      {"WIDTH=1000", &ReportWidth, 1000}, {"ITL1=1", &Options.ITL1, 1},
  };
  for (const Case& c : cases) {
    Reset();
    ASSERT_EQ(Build(std::string("V1 1 0 1\nR1 1 0 1k\n.OPTIONS ") + c.option + "\n.end\n"), status::kOk)
        << MessageText();
    EXPECT_EQ(*c.value, c.expected) << c.option;
  }
}

TEST_F(NetlistBuildTest, ATextCircuitBuildsAgainFromItsTextAlone) {
  ASSERT_EQ(Build("V1 1 0 1\nR1 1 2 1k\nR2 2 0 1k\n.SUBCKT X A\nR9 A 0 1\n.ENDS\n.end\n"), status::kOk)
      << MessageText();
  const int parts = circuit.document.objects.Count();
  Reset();
  // The circuit still holds the parts of the first build. The second must replace them and not add
  // to them, or the part count would double or R1 be refused as a duplicate.
  ASSERT_EQ(BuildNetlist(circuit, {}), status::kOk) << MessageText();
  EXPECT_EQ(circuit.document.objects.Count(), parts);
  EXPECT_EQ(circuit.subcircuits.size(), 1u);
  // R9 is inside a subcircuit that no part calls, so it does not count.
  EXPECT_EQ(Devices.ResistorList.Count(), 2);
}

// A build made on top of an earlier one (a text export while the circuit is
// built for a run) starts from empty device lists.
TEST_F(NetlistBuildTest, ABuildOverAnEarlierOneKeepsNoRecordsOfIt) {
  const std::string deck = "V1 1 0 1\nL1 1 2 1m\nR1 2 0 1k\nC1 2 0 1n\n.end\n";
  ASSERT_EQ(Build(deck), status::kOk) << MessageText();
  // No Reset in between, on purpose: the build has to empty the lists by itself.
  ASSERT_EQ(Build(deck), status::kOk) << MessageText();
  EXPECT_EQ(Devices.SpiceSourceList.Count(), 1);
  EXPECT_EQ(Devices.InductorList.Count(), 1);
  EXPECT_EQ(Devices.ResistorList.Count(), 1);
  // One group each for L1 and C1.
  EXPECT_EQ(Engine.StateGroupCount, 2);
  EXPECT_EQ(Engine.UnknownCount, 4) << "two nodes and the branches of V1 and L1";
}

// A good build hands its sizes to the statistics hook; a failed one does not.
TEST_F(NetlistBuildTest, AGoodBuildReportsItsStatistics) {
  std::vector<BuildStatistics> reported;
  // The hook keeps a reference to the local vector, so it has to be removed before the test ends.
  SetBuildStatisticsHook([&](const BuildStatistics& s) { reported.push_back(s); });
  EXPECT_EQ(Build("V1 1 0 1\nR1 1 2 1k\nR2 2 0 1k\nD1 2 0 DM\n.MODEL DM D(RS=1)\n.end\n"), status::kOk)
      << MessageText();
  // Two sources in parallel fail the loop check, so the vector must still hold one entry
  // afterwards.
  EXPECT_EQ(Build("V1 1 0 1\nV2 1 0 2\n.end\n"), status::kAlreadyReported);
  SetBuildStatisticsHook({});
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].analogNodes, 3) << "two nodes and the diode's inner one";
  EXPECT_EQ(reported[0].digitalNodes, 0);
  // V1, R1, R2 and D1. The counts by kind below are indexed by kind number: 2 for the resistors, 5
  // for the diode and 30 for the source.
  EXPECT_EQ(reported[0].analogParts, 4);
  EXPECT_EQ(reported[0].partsByKind[2], 2);
  EXPECT_EQ(reported[0].partsByKind[5], 1);
  EXPECT_EQ(reported[0].partsByKind[30], 1);
}

TEST_F(NetlistBuildTest, ClearingTheModelStatementsTakesTheirModelsAndWarnings) {
  ModelWarnings().clear();
  // The .MODEL line supplies a model and the unknown option FOO a warning, so there is something
  // of both to clear.
  ASSERT_EQ(Build("V1 1 0 1\nD1 1 0 DM\n.MODEL DM D(IS=1E-14)\n.OPTIONS FOO=1\n.end\n"), status::kOk) << MessageText();
  // Without these two checks the test could pass on lists that were empty from the start.
  ASSERT_FALSE(circuit.modelStatements.empty());
  ASSERT_FALSE(ModelWarnings().empty());
  ResetSimulationData();
  ClearRunArrays(circuit, run_arrays::kModelStatements);
  EXPECT_TRUE(circuit.modelStatements.empty());
  for (const auto& list : circuit.modelLists) EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(ModelWarnings().empty());
}

TEST_F(NetlistBuildTest, OptionErrors) {
  struct Case {
    std::string deck;
    std::string message;
  };
  // A known option with a bad form is an error that stops the build, in contrast to an unknown
  // name, which just warns.
  const Case cases[] = {
      {".OPTIONS METHOD=BDF\n", "Method must be followed by ether GEAR or TRAP."},
      {".OPTIONS RELTOL\n", "Expecting '=' to follow 'RELTOL'."},
      {".OPTIONS RELTOL=X\n", "Bad value following RELTOL."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deck);
    ExpectBuildError("V1 1 0 1\nR1 1 0 1k\n" + c.deck + ".end\n", c.message);
  }
}

}  // namespace

namespace {

class OpampBuildTest : public DrawnCircuitTest {
 protected:
  // Draws one op-amp using the model OA, defined by the given text. Pins 2 and 4 share node 2, so
  // the drawing has two nodes besides ground; any node beyond these was added by the build.
  int BuildOpampCircuit(std::string_view model) {
    // The build reads its models from the circuit's text area.
    circuit.document.textArea = std::string(model) + "\n";
    AddPart(1, "V1", {1, 0}, "1");
    CircuitObject& opamp = AddPart(19, "X1", {1, 2, 0, 2, 0});
    SetPartAttribute(&circuit.document, opamp, kAttrModel, "OA");
    AddPart(18, "GND", {0});
    return BuildDrawn();
  }
  // Valid after a successful build; the list must not be empty.
  const OpampRecord& Opamp() const { return static_cast<const OpampRecord&>(*Devices.OpampList.Records.Head()); }
};

TEST_F(OpampBuildTest, LevelOneOutputResistor) {
  ASSERT_EQ(BuildOpampCircuit(".MODEL OA OPA (LEVEL=1 A=1E5 ROUTAC=75 ROUTDC=125)"), status::kOk) << MessageText();
  ASSERT_EQ(Devices.ResistorList.Count(), 1);
  const auto& r = static_cast<const ResistorRecord&>(*Devices.ResistorList.Records.Head());
  // ROUTAC + ROUTDC = 75 + 125 = 200 ohms, placed at the output node.
  EXPECT_DOUBLE_EQ(r.Value, 200.0);
  EXPECT_EQ(r.NodePlus, 2);
  // The stage is a current source into that resistor, so its gain is A / R = 1e5 / 200 = 500, and
  // the resistor turns it back into a voltage gain of 1e5.
  EXPECT_DOUBLE_EQ(Opamp().StageGain, 1e5 / 200.0);
  EXPECT_EQ(Engine.NodeCount, 2) << "no internal nodes";
}

TEST_F(OpampBuildTest, LevelTwoCompensationFromGainBandwidthAndMargin) {
  ASSERT_EQ(BuildOpampCircuit(".MODEL OA OPA (LEVEL=2 A=200000 GBW=1E6 PM=60 ROUTAC=75 ROUTDC=125)"), status::kOk)
      << MessageText();
  const OpampRecord& opamp = Opamp();
  EXPECT_EQ(Engine.NodeCount, 4) << "two internal nodes";
  ASSERT_NE(opamp.CompensationCapacitor, nullptr);
  // The first pole is GBW / A = 1e6 / 200000 = 5 Hz, and with 200 ohms it takes 1 / (2 * pi * 5 *
  // 200), about 159 uF.
  EXPECT_NEAR(opamp.CompensationCapacitor->Value, 1.0 / (2 * M_PI * 5.0 * 200.0), 1e-12);
  EXPECT_EQ(opamp.CompensationCapacitor->NodeMinus, opamp.StageNode1);
  const auto& c2 = static_cast<const CapacitorRecord&>(*Devices.CapacitorList.Records.Head()->next);
  // p2 = GBW / tan(180 - atan(GBW / p1) - 60 degrees)
  const double p2 = 1e6 / std::tan(M_PI - std::atan(1e6 / 5.0) - 60 * M_PI / 180);
  // The arc tangent is almost 90 degrees, which leaves tan(30 degrees) and a second pole near 1.73
  // MHz. With 200 ohms that gives about 459 pF.
  EXPECT_NEAR(c2.Value, 1.0 / (2 * M_PI * p2 * 200.0), 1e-15);
  EXPECT_EQ(Devices.ResistorList.Count(), 3);
  // The gain is split evenly over three stages: the cube root of 200000 is about 58.5, and divided
  // by 200 ohms it gives about 0.29 for one stage.
  EXPECT_NEAR(opamp.StageGain, std::cbrt(200000.0) / 200.0, 1e-12);
}

TEST_F(OpampBuildTest, Refusals) {
  struct Case {
    std::string_view model;
    std::string message;
  };
  // At PM=90 the angle in the formula for the second pole shrinks to almost nothing, so the pole
  // would run off towards infinity. LEVEL is refused on both sides of 1 to 3.
  const Case cases[] = {
      {".MODEL OA OPA (LEVEL=2 PM=90)", "The op-amp phase margin PM must be below 90 degrees."},
      {".MODEL OA OPA (LEVEL=4)", "LEVEL=4 Value must be >=1 and <=3."},
      {".MODEL OA OPA (LEVEL=0)", "LEVEL=0 Value must be >=1 and <=3."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Reset();
    circuit.document.objects.Clear();
    // Reset leaves the circuit's own model data alone. The cases all call their model OA, so the
    // statements and lists of the previous case must go, or its model could be found again.
    circuit.modelStatements.clear();
    for (auto& list : circuit.modelLists) list.Clear();
    const std::size_t before = dialog.Messages().size();
    EXPECT_EQ(BuildOpampCircuit(c.model), status::kAlreadyReported);
    ASSERT_GT(dialog.Messages().size(), before);
    const std::string& text = dialog.Messages()[before].text;
    EXPECT_EQ(text.substr(0, text.find('\n')), c.message);
  }
}

// An op-amp naming a model that no statement defines, searched for in a
// library folder that holds what the test writes into it.
class MissingOpampModelTest : public OpampBuildTest {
 protected:
  // Points the library search at the temporary folder, so the result does not depend on libraries
  // present on the machine.
  MissingOpampModelTest() { SetFolderList(kLibraryFolders, folder.Path().string() + "/"); }
  // Runs before the folder member is destroyed, so the search path does not outlive the directory.
  ~MissingOpampModelTest() override { ResetFolderPaths(); }
  int BuildWithMissingModel() {
    AddPart(1, "V1", {1, 0}, "1");
    CircuitObject& opamp = AddPart(19, "X1", {1, 2, 0, 2, 0});
    SetPartAttribute(&circuit.document, opamp, kAttrModel, "NOSUCH");
    AddPart(18, "GND", {0});
    return BuildDrawn();
  }
  TempFolder folder;
};

TEST_F(MissingOpampModelTest, MissingModelIsReportedByName) {
  // The library exists but holds a comment line and no model, so the search runs to its end and
  // the model's name is reported.
  folder.Write("NOM.LIB", "* standard models\n");
  EXPECT_EQ(BuildWithMissingModel(), status::kAlreadyReported);
  EXPECT_EQ(FirstLine(), "Missing model statement 'NOSUCH'.");
}

TEST_F(MissingOpampModelTest, MissingStandardLibraryIsReportedWithItsFile) {
  // Nothing was written to the folder. The missing file is reported with its path and takes the
  // place of the message about the model.
  EXPECT_EQ(BuildWithMissingModel(), status::kAlreadyReported);
  EXPECT_EQ(FirstLine(), "No such file or directory " + (folder.Path() / "NOM.LIB").string());
}

}  // namespace

namespace {

class CapturingStatus : public StatusSink {
 public:
  // Stores a copy, since the view need not stay valid after the call.
  void ShowStatusText(std::string_view text) override { texts.emplace_back(text); }
  std::vector<std::string> texts;
};

class BuildProgressTest : public DrawnCircuitTest {
 protected:
  // The sink is a member of this fixture, so the destructor has to unhook it before the member
  // goes away.
  BuildProgressTest() { SetStatusSink(&status); }
  ~BuildProgressTest() override { SetStatusSink(nullptr); }

  // A ground and resistors in parallel up to `objects` parts in all.
  int ProgressTexts(int objects) {
    AddPart(18, "GND", {0});
    AddPart(1, "V1", {1, 0}, "1");
    // Starts at 2 because the ground and V1 already count as parts; 1001 therefore means 999
    // resistors.
    for (int i = 2; i < objects; ++i) AddPart(2, "R" + std::to_string(i), {1, 0}, "1k");
    EXPECT_EQ(BuildDrawn(), status::kOk) << MessageText();
    int count = 0;
    for (const std::string& text : status.texts) count += text.starts_with("Processing component") ? 1 : 0;
    return count;
  }
  CapturingStatus status;
};

TEST_F(BuildProgressTest, ThousandPartsShowNoProgress) {
  // A thousand parts is still within the limit. The text for the loop check appears regardless of
  // the size, which proves that the sink was connected.
  EXPECT_EQ(ProgressTexts(1000), 0);
  EXPECT_NE(std::find(status.texts.begin(), status.texts.end(), "Checking for voltage loops."), status.texts.end());
}

TEST_F(BuildProgressTest, ProgressEveryPercentBeyondAThousand) {
  // One part in a hundred of 1001 is 10 parts in whole numbers, so texts come at 10, 20 and on to
  // 1000, a hundred of them. The first shows 0%, as 10 of 1001 is less than one percent.
  EXPECT_EQ(ProgressTexts(1001), 100);
  EXPECT_NE(std::find(status.texts.begin(), status.texts.end(), "Processing component 10 of 1001 0%"),
            status.texts.end());
}

}  // namespace

namespace {

// Needs a build that made at least one switch; the head of an empty list must not be dereferenced.
const RangeSwitchRecord& FirstSwitch() {
  return static_cast<const RangeSwitchRecord&>(*Devices.SwitchList.Records.Head());
}

// The Switch's VALUE: a type letter, then the two switching values and the
// optional Ron and Roff.
TEST_F(DrawnCircuitTest, SwitchValuesGiveTypeThresholdsAndConductances) {
  struct Case {
    const char* value;
    int type;
    double first, second, on, off;
  };
  // Resistances are stored as conductances: 10 ohms gives 0.1 and 1meg gives 1e-6, and without
  // them the values are 1000 and 1e-9. A missing second threshold becomes 1e30, a point that is
  // not reached in practice. A blank after a comma is accepted.
  const Case cases[] = {
      {"T,1m", 1, 1e-3, 1e30, 1000.0, 1e-9},
      {"V,3,0", 2, 3, 0, 1000.0, 1e-9},
      {"V, 1,2,10,1meg", 2, 1, 2, 0.1, 1e-6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Reset();
    circuit.document.objects.Clear();
    AddPart(1, "V1", {1, 0}, "1");
    AddPart(2, "R1", {1, 2}, "1k");
    AddPart(12, "SW1", {2, 0, 1, 0}, c.value);
    AddPart(18, "GND", {0});
    ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
    const RangeSwitchRecord& s = FirstSwitch();
    EXPECT_EQ(s.ControlKind, c.type);
    EXPECT_DOUBLE_EQ(s.Threshold1, c.first);
    EXPECT_DOUBLE_EQ(s.Threshold2, c.second);
    EXPECT_DOUBLE_EQ(s.OnConductance, c.on);
    EXPECT_DOUBLE_EQ(s.OffConductance, c.off);
    EXPECT_EQ(s.OutputPlus, 2);
    EXPECT_EQ(s.ControlB, 1) << "the control voltage is pin 3 against pin 4";
  }
}

// A build keeps the drawing's node numbers until the next one puts them back;
// a part drawn in between, perhaps where a removed part was in memory, keeps
// the nodes it was drawn with.
TEST_F(DrawnCircuitTest, APartDrawnAfterABuildKeepsItsOwnNodes) {
  AddPart(1, "V1", {1, 0}, "1");
  CircuitObject& removed = AddPart(2, "R1", {1, 0}, "1k");
  AddPart(18, "GND", {0});
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  circuit.document.objects.Remove(&removed);
  // If V2 landed in R1's old memory and were given R1's saved nodes 1 and 0, it would stand
  // parallel to V1 and the build would fail on a voltage loop.
  AddPart(1, "V2", {2, 0}, "2");
  AddPart(2, "R2", {1, 2}, "1k");
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  EXPECT_EQ(Devices.SpiceSourceList.Count(), 2);
}

TEST_F(DrawnCircuitTest, IllegalSwitchValues) {
  // Two equal thresholds are refused, and so is a type letter that is not known. The message
  // repeats the whole VALUE text.
  for (const char* value : {"V,1,1", "X,1,2"}) {
    SCOPED_TRACE(value);
    Reset();
    circuit.document.objects.Clear();
    AddPart(12, "SW1", {1, 0, 2, 0}, value);
    AddPart(18, "GND", {0});
    EXPECT_EQ(BuildDrawn(), status::kAlreadyReported);
    ASSERT_FALSE(dialog.Messages().empty());
    // The dialog keeps the first case's message, so the latest one is read here.
    const std::string& text = dialog.Last().text;
    EXPECT_EQ(text.substr(0, text.find('\n')), std::string("Illegal switch VALUE attribute ") + value + ".");
  }
}

// A Switch of type I reads the current of the inductor across its control pins.
TEST_F(DrawnCircuitTest, CurrentSwitchNeedsAnInductorAcrossItsControlPins) {
  AddPart(1, "V1", {1, 0}, "1");
  AddPart(2, "R1", {1, 2}, "1k");
  AddPart(3, "L1", {2, 0}, "1m");
  AddPart(2, "R2", {1, 3}, "1k");
  // The control pins are on nodes 0 and 2 while L1 runs from 2 to 0, so the inductor is found
  // whichever way round it is connected.
  AddPart(12, "SW1", {3, 0, 0, 2}, "I,1m,2m");
  AddPart(18, "GND", {0});
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  ASSERT_NE(FirstSwitch().ControlInductor, nullptr);
  EXPECT_EQ(FirstSwitch().ControlInductor->Part->scopedName, "L1");

  Reset();
  circuit.document.objects.Clear();
  AddPart(1, "V1", {1, 0}, "1");
  AddPart(2, "R1", {1, 2}, "1k");
  // The control pins are now on nodes 1 and 0, where V1 is and no inductor. The first build left
  // no message, so FirstLine reads this failure.
  AddPart(12, "SW1", {2, 0, 1, 0}, "I,1m,2m");
  AddPart(18, "GND", {0});
  EXPECT_EQ(BuildDrawn(), status::kAlreadyReported);
  EXPECT_EQ(FirstLine(), "Can't find an inductor across switch input nodes.");
}

// The W switch's REF must name a voltage source.
TEST_F(NetlistBuildTest, WSwitchControls) {
  const std::string model = ".MODEL WS ISWITCH(RON=1 ROFF=1MEG ION=1m IOFF=0)\n";
  // VC is a 0 V source in series with R1; it changes no voltage and serves to carry the current
  // that W1 senses.
  ASSERT_EQ(Build("V1 1 0 2\nR1 1 2 1k\nVC 2 0 0\nR2 1 3 1k\nW1 3 0 VC WS\n" + model + ".end\n"), status::kOk)
      << MessageText();
  const auto& w = static_cast<const CurrentSwitchRecord&>(*Devices.CurrentSwitchList.Records.Head());
  ASSERT_NE(w.ControlSource, nullptr);
  EXPECT_EQ(w.ControlSource->Part->scopedName, "VC");
  EXPECT_EQ(w.OutputPlus, Node("3"));
  // R1 exists as a part but is no voltage source, so it has no branch current to read and is
  // reported as not found.
  ExpectBuildError("V1 1 0 2\nR1 1 2 1k\nR2 1 3 1k\nW1 3 0 R1 WS\n" + model + ".end\n", "Can't find the source 'R1'.");
}

}  // namespace

namespace {

// Pulse and sine sources take their waveform from their models; a sine
// model's series resistance puts an internal node between the source and
// its plus pin.
TEST_F(DrawnCircuitTest, PulseAndSineSourcesReadTheirModels) {
  circuit.document.textArea = ".MODEL P1 PUL(VZERO=0 VONE=2)\n.MODEL S1 SIN(F=1k A=1 RS=10)\n";
  CircuitObject& pulse = AddPart(13, "VP", {1, 0});
  SetPartAttribute(&circuit.document, pulse, kAttrModel, "P1");
  CircuitObject& sine = AddPart(17, "VS", {2, 0});
  SetPartAttribute(&circuit.document, sine, kAttrModel, "S1");
  AddPart(2, "R1", {1, 0}, "1k");
  AddPart(2, "R2", {2, 0}, "1k");
  AddPart(18, "GND", {0});
  ASSERT_EQ(BuildDrawn(), status::kOk) << MessageText();
  const auto& p = static_cast<const PulseSourceRecord&>(*Devices.PulseSourceList.Records.Head());
  EXPECT_EQ(p.NodePlus, 1);
  EXPECT_DOUBLE_EQ(p.ModelValues[pulse_model::kVone], 2);
  const auto& s = static_cast<const SineSourceRecord&>(*Devices.SineSourceList.Records.Head());
  EXPECT_EQ(s.NodePlus, 2);
  // The drawing uses nodes 1 and 2, so a higher number is a node the build has added for RS=10.
  EXPECT_GT(s.BranchNode, 2) << "driven through an internal node";
  // R1, R2 and the sine model's RS; P1 gives no RS, so the pulse source adds no resistor.
  EXPECT_EQ(Devices.ResistorList.Count(), 3) << "RS between the internal node and pin 1";
  EXPECT_EQ(sine.builtKind, 17);
}

TEST_F(DrawnCircuitTest, PulseSourceWithoutModelFails) {
  CircuitObject& pulse = AddPart(13, "VP", {1, 0});
  // No statement defines this name. The build must stop instead of running the source on default
  // values.
  SetPartAttribute(&circuit.document, pulse, kAttrModel, "NOSUCH");
  AddPart(2, "R1", {1, 0}, "1k");
  AddPart(18, "GND", {0});
  EXPECT_EQ(BuildDrawn(), status::kAlreadyReported);
}

}  // namespace

namespace {

// Sine and pulse sources are voltage sources to the circuit checks: their
// nodes have a DC path, and one across an inductor closes a loop.
TEST_F(DrawnCircuitTest, ModelSourcesCountInTheCircuitChecks) {
  circuit.document.textArea = ".MODEL P1 PUL(VZERO=0 VONE=2)\n.MODEL S1 SIN(F=1k A=1 RS=10)\n";
  CircuitObject& sine = AddPart(17, "VS", {1, 0});
  SetPartAttribute(&circuit.document, sine, kAttrModel, "S1");
  // A capacitor gives no DC path, so node 1 passes the check through the sine source alone.
  AddPart(4, "C1", {1, 0}, "1u");
  AddPart(18, "GND", {0});
  EXPECT_EQ(BuildDrawn(), status::kOk) << MessageText();

  Reset();
  // The text area is left as it was, so P1 is still defined for the second circuit.
  circuit.document.objects.Clear();
  CircuitObject& pulse = AddPart(13, "VP", {1, 0});
  // The pulse source stands directly across L1, the same loop that a battery would close.
  SetPartAttribute(&circuit.document, pulse, kAttrModel, "P1");
  AddPart(3, "L1", {1, 0}, "1m");
  AddPart(18, "GND", {0});
  EXPECT_EQ(BuildDrawn(), status::kAlreadyReported);
  EXPECT_EQ(dialog.Last().text.substr(0, dialog.Last().text.find('\n')), "Inductor/voltage source loop found.");
}

}  // namespace
