// Clicks in probe mode through a schematic of the test: each click becomes a
// curve plotted from the saved run, or a list to choose from.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "circuit/device_kind.h"
#include "probe_fixture.h"

namespace {

// Objects of the test's schematic under points given by their x alone.
class TestSchematic : public ProbeSchematic {
 public:
  // The lookup key is the whole part of x, so a click at 18.5 looks under 18; y plays no part. A
  // point without an entry has no pin.
  std::optional<ProbePin> FindPinNodeAtPoint(ProbePoint point) override {
    const auto it = pins.find(static_cast<int>(point.x));
    if (it == pins.end()) return std::nullopt;
    return it->second;
  }
  // A default ProbeHit stands for empty space, so clicking nothing is an ordinary answer here and
  // not an error.
  ProbeHit HitTestObject(ProbePoint point) override {
    const auto it = objects.find(static_cast<int>(point.x));
    return it == objects.end() ? ProbeHit() : it->second;
  }
  // The two maps are searched separately. The tests keep their keys apart (1, 2 and 5 for objects,
  // 11 and 12 for pins) so that a click reaches a node either as a wire or as a pin, and 40 is in
  // neither.
  std::map<int, ProbePin> pins;
  std::map<int, ProbeHit> objects;
};

ProbeHit Wire(int node) {
  ProbeHit hit;
  hit.kind = ProbeHit::kNamedWire;
  hit.node = node;
  return hit;
}

// pinNodes, pinNames and pins run in step: index i of each describes the same pin. Changing the
// number of pins in one means changing all three.
ProbeHit TwoPinPart(std::string name, int a, int b) {
  ProbeHit hit;
  hit.kind = ProbeHit::kPart;
  hit.partName = std::move(name);
  hit.pinNodes = {{a, 0}, {b, 0}};
  hit.pinNames = {"Plus", "Minus"};
  hit.pins = {{0, 0}, {0, 4}};
  return hit;
}

class ProbeClickTest : public ProbeFixture {
 protected:
  // R1 lies between the two nodes, so its voltage is V(1,2) and its first pin is on node 1.
  // Several expectations below depend on that order.
  ProbeClickTest() {
    // Node 1 is the source's, node 2 the capacitor's.
    schematic.objects = {{1, Wire(1)}, {2, Wire(2)}, {5, TwoPinPart("R1", 1, 2)}};
    schematic.pins = {{11, {1, 0}}, {12, {2, 0}}};
  }
  // The deck must be in place before RunAnalysis, which simulates it. A failed ASSERT in this
  // helper returns from the helper only; the calling test goes on.
  void Enter(std::string deck = kRcDeck, int kind = kTransientAnalysis) {
    Deck(std::move(deck));
    mode.RunAnalysis(kind, true);
    ASSERT_EQ(view.probeState, kProbeRerunDone) << MessageText();
  }
  void Click(int x, int flags = 0) { probe.ProbeClickToPlot(schematic, {static_cast<double>(x), 0}, flags); }

  TestSchematic schematic;
};

// Walks through the click rules in one session, so each step starts from the curves the one before
// it left.
TEST_F(ProbeClickTest, ClickedNodesBecomeCurves) {
  Enter();
  Click(2);
  ASSERT_EQ(PlottedY(), (std::vector<std::string>{"V(2)"})) << MessageText();
  EXPECT_EQ(view.plotGroups[0].xText, "T");
  // 1 - exp(-3) is about 0.950: the capacitor charging towards 1 V, seen three time constants
  // after the start.
  EXPECT_NEAR(LastY(0), 1 - std::exp(-3.0), 2e-3);
  Click(1);
  EXPECT_EQ(PlottedY(), (std::vector<std::string>{"V(2)", "V(1)"}));
  Click(2);
  EXPECT_EQ(PlottedY(), (std::vector<std::string>{"V(1)"})) << "clicking a node again takes its curve away";
  Click(40);
  EXPECT_EQ(PlottedY(), (std::vector<std::string>{"V(1)"})) << "a click on nothing adds nothing";
  EXPECT_EQ(ProbeCurves().size(), 1u);

  // Changing the setting leaves the present curve alone; V(1) goes only when the next click brings
  // V(2).
  ProbeSettingsOf(kTransientAnalysis).trace = kProbeOneTrace;
  Click(2);
  EXPECT_EQ(PlottedY(), (std::vector<std::string>{"V(2)"})) << "one trace: the click replaces the curve";
  // Ctrl does not stop the toggle: V(2) is already plotted, so asking for it again removes it,
  // though this click reaches node 2 through a pin and the earlier one through a wire.
  Click(12, kProbeCtrl);
  EXPECT_EQ(ProbeCurves().size(), 0u) << "the same node through its pin removes the curve";
  // The list is empty here, so the plain click adds V(1). Ctrl then adds V(2) beside it even
  // though the one-trace setting is still on.
  Click(11);
  Click(12, kProbeCtrl);
  EXPECT_EQ(PlottedY(), (std::vector<std::string>{"V(1)", "V(2)"})) << "Ctrl keeps the curve and adds one";
}

TEST_F(ProbeClickTest, ShiftClickThenClickGivesTheVoltageBetweenTwoNodes) {
  Enter();
  // The Shift click already puts a curve in the list but plots nothing. The second click completes
  // that same curve, which is why the count stays at 1.
  Click(11, kProbeShift);
  EXPECT_EQ(windows.prompts.back(), "First node is 1. Click again for the second node.");
  EXPECT_TRUE(view.plotGroups.empty());
  ASSERT_EQ(ProbeCurves().size(), 1u) << "the curve waits for its second node";
  Click(12);
  EXPECT_EQ(ProbeCurves().size(), 1u) << "the second click adds no curve";
  ASSERT_EQ(PlottedY(), (std::vector<std::string>{"V(1,2)"})) << MessageText();
  // V(1) - V(2) at the end of the run is 1 - 0.950 = 0.050, which is exp(-3).
  EXPECT_NEAR(LastY(0), -(1 - std::exp(-3.0)) + 1, 2e-3);
  EXPECT_EQ(probe.pendingFirstNode, -1);

  // A second click that hits nothing must also end the pending state. Were pendingFirstNode kept,
  // the next plain click would be taken as a second node.
  Click(11, kProbeShift);
  Click(40);
  EXPECT_EQ(windows.prompts.back(), "Click on a node or a part.") << "a second click on nothing";
  EXPECT_EQ(probe.pendingFirstNode, -1);
  EXPECT_EQ(PlottedY(), (std::vector<std::string>{"V(1,2)"}));
}

TEST_F(ProbeClickTest, APartGivesItsQuantity) {
  Enter();
  ASSERT_EQ(probe.OnProbeCommand(16009), 0);  // current
  Click(5);
  ASSERT_EQ(PlottedY(), (std::vector<std::string>{"I(R1)"})) << MessageText();
  EXPECT_EQ(ProbeCurves()[0].node, 1) << "a two-pin part gives its first pin's node";
  // The resistor still has exp(-3) = 0.0498 V across it, and over 1000 ohms that is 49.8 uA. The
  // tolerance of 2 uA is about 4 % of it.
  EXPECT_NEAR(LastY(0), std::exp(-3.0) / 1000, 2e-6);
}

// The netlist's parts give the expression engine their currents only, so
// the part quantities below are seen in the message of their failed plot.
TEST_F(ProbeClickTest, PowerAndEnergyOfferTheirCandidates) {
  Enter();
  ASSERT_EQ(probe.OnProbeCommand(kProbeSaveAll), 0);  // power needs everything saved
  ASSERT_EQ(probe.OnProbeCommand(kProbeTransientPowerY), 0);
  // The choice is an index into the lines offered, so 1 takes PDT. The test window gives the same
  // answer to later lists until it is set again.
  windows.chosen = {1};
  Click(40);
  EXPECT_EQ(windows.dialogs, (std::vector<int>{15800}));
  EXPECT_EQ(windows.captions.back(), "Power Vertical");
  EXPECT_EQ(windows.listed, (std::vector<std::string>{"PST", "PDT", "PGT"})) << "empty space: the circuit totals";
  ASSERT_EQ(PlottedY(), (std::vector<std::string>{"PDT"})) << MessageText();

  // A resistor stores no power: the one candidate does not compile.
  schematic.objects[5].storesPower = true;
  // With a single candidate no list opens, so the dialog count stays at the one from the click on
  // empty space.
  Click(5);
  EXPECT_EQ(windows.dialogs.size(), 1u) << "one candidate is added at once";
  EXPECT_TRUE(MessageText().starts_with("Illegal expression using PS(R1).")) << MessageText();
  EXPECT_EQ(PlottedY(), (std::vector<std::string>{"PDT"})) << "a curve that does not plot is taken back";

  // Both flags are now set, which makes two candidates and brings the list back. An empty choice
  // is how the window reports a cancelled list.
  schematic.objects[5].dissipatesPower = true;
  windows.chosen = {};
  Click(5);
  EXPECT_EQ(windows.listed, (std::vector<std::string>{"PS(R1)", "PD(R1)"}));
  EXPECT_EQ(ProbeCurves().size(), 1u) << "cancelled: nothing added";

  // The choice is still empty, so this click only shows what is offered: the same three circuit
  // totals, with E in place of P.
  ASSERT_EQ(probe.OnProbeCommand(kProbeTransientEnergyY), 0);
  Click(40);
  EXPECT_EQ(windows.captions.back(), "Energy Vertical");
  EXPECT_EQ(windows.listed, (std::vector<std::string>{"EST", "EDT", "EGT"}));

  schematic.objects[5].storesPower = schematic.objects[5].dissipatesPower = false;
  // The count is taken just before the click, because the lists opened earlier in the test would
  // otherwise hide whether this click opened one.
  const std::size_t dialogs = windows.dialogs.size();
  Click(5);
  EXPECT_EQ(windows.dialogs.size(), dialogs) << "a kind without power figures offers nothing";
  EXPECT_EQ(ProbeCurves().size(), 1u);
}

TEST_F(ProbeClickTest, ATransistorsNearestPinPairNamesItsQuantity) {
  // The bias keeps Q1 conducting: with about 0.7 V on the base, RB passes (5 - 0.7) / 430k = 10
  // uA, BF=100 turns that into 1 mA through RC, and the collector sits near 4 V.
  Enter("VC 1 0 5\nRC 1 3 1k\nRB 1 2 430k\nQ1 3 2 0 QN\n.MODEL QN NPN(BF=100)\n.TRAN 1u 10u\n");
  ProbeHit q1;
  q1.kind = ProbeHit::kPart;
  q1.partName = "Q1";
  q1.modelType = "NPN";
  // Collector, base, emitter is the node order of the Q1 line, 3 2 0; names and positions follow
  // the same order.
  q1.pinNodes = {{3, 0}, {2, 0}, {0, 0}};
  q1.pinNames = {"Collector", "Base", "Emitter"};
  q1.pins = {{20, 0}, {18, 2}, {20, 4}};
  schematic.objects.clear();
  schematic.objects[18] = schematic.objects[19] = q1;
  // The base at (18, 2) is 0.78 away and the emitter at (20, 4) 2.05, while the line joining them
  // passes within 0.1 of the click. Base first gives the letters BE.
  probe.ProbeClickToPlot(schematic, {18.5, 2.6}, 0);  // between base and emitter, nearer the base
  ASSERT_EQ(PlottedY(), (std::vector<std::string>{"VBE(Q1)"})) << MessageText();
  EXPECT_GT(LastY(0), 0.5) << "the base-emitter junction conducts";
  EXPECT_LT(LastY(0), 0.9);
  q1.modelType = "D";
  // The map holds a copy of q1, so the changed model type has to be stored again before the click
  // can see it.
  schematic.objects[18] = q1;
  probe.ProbeClickToPlot(schematic, {18.5, 2.6}, 0);
  EXPECT_TRUE(dialog.Messages().back().text.starts_with("Illegal expression using V(Q1)."))
      << "no pin pair for other kinds";
}

TEST_F(ProbeClickTest, DigitalAndMacroPartsListTheirVariables) {
  Enter();
  ProbeHit gate;
  gate.kind = ProbeHit::kPart;
  gate.partName = "U1";
  gate.digitalClass = 1;
  gate.pinNodes = {{1, 0}, {2, 0}};
  gate.pinNames = {"In", "Out"};
  schematic.objects[7] = gate;
  // Index 1 is the second line, Out on node 2, so the curve takes node 2.
  windows.chosen = {1};
  Click(7);
  ASSERT_EQ(windows.dialogs.size(), 1u);
  EXPECT_EQ(windows.dialogs[0], 16086);
  EXPECT_EQ(windows.captions[0], "Select Variables");
  EXPECT_EQ(windows.listed, (std::vector<std::string>{"In\t1", "Out\t2"}));
  ASSERT_EQ(ProbeCurves().size(), 1u);
  EXPECT_EQ(ProbeCurves()[0].node, 2);

  ProbeHit macro;
  macro.kind = ProbeHit::kPart;
  macro.partName = "X1";
  macro.digitalClass = 2;
  macro.macroOrSubckt = true;
  macro.pinNodes = {{1, 0}};
  macro.pinNames = {"A"};
  macro.innerNodes = {{2, 0}};
  macro.innerDevices = {"R1"};
  schematic.objects[8] = macro;
  // A macro lists its pins first, then its inner nodes, then its inner devices; the inner ones
  // have no pin name, hence the leading tab. Indexes 1 and 2 pick node 2 and R1, and both curves
  // join the gate's one.
  windows.chosen = {1, 2};
  Click(8);
  EXPECT_EQ(windows.listed, (std::vector<std::string>{"A\t1", "\t2", "\tR1"}));
  ASSERT_EQ(ProbeCurves().size(), 3u) << MessageText();
  EXPECT_EQ(ProbeCurves()[1].node, 2);
  EXPECT_EQ(ProbeCurves()[2].userY, "V(R1)");
}

TEST_F(ProbeClickTest, NoiseNeedsNoObject) {
  Enter("V1 1 0 AC 1\nR1 1 2 1k\nC1 2 0 1u\n.AC DEC 10 10 100k\n.NOISE V(2) V1\n", kAcAnalysis);
  ASSERT_EQ(probe.OnProbeCommand(16034), 0);  // input noise
  Click(40);
  ASSERT_EQ(ProbeCurves().size(), 1u) << MessageText();
  // AC wraps the variable in DB by default. The node stays -1 because the expression comes from
  // the chosen variable alone.
  EXPECT_EQ(ProbeCurves()[0].yExpression, "DB(inoise)");
  EXPECT_EQ(ProbeCurves()[0].node, -1);
}

}  // namespace

namespace {

// Knows the single part R1, so any other name tests the path where the clicked word leads to no
// part.
class TestTextCircuit : public ProbeTextCircuit {
 public:
  std::optional<ProbeHit> FindPart(std::string_view name) override {
    if (name != "R1") return std::nullopt;
    ProbeHit r1 = TwoPinPart("R1", 1, 2);
    // TwoPinPart leaves the mask at its default, so it is filled here from the device table.
    r1.variableMask = static_cast<std::uint32_t>(FindDeviceKind(2)->variableMask);
    return r1;
  }
};

TEST_F(ProbeClickTest, WordsOfATextCircuit) {
  Enter();
  TestTextCircuit text;
  // The first name is the part and the second the word clicked, here one of its node numbers; true
  // in place of false says that the word is the part itself.
  probe.ProbeTextToPlot(text, "R1", "2", false, 0);
  ASSERT_EQ(PlottedY(), (std::vector<std::string>{"V(2)"})) << MessageText();
  // Shift works as on a schematic: node 1 waits, and the next word completes V(1,2) beside the
  // existing V(2).
  probe.ProbeTextToPlot(text, "R1", "1", false, kProbeShift);
  EXPECT_EQ(windows.prompts.back(), "First node is 1. Click again for the second node.");
  probe.ProbeTextToPlot(text, "R1", "2", false, 0);
  EXPECT_EQ(PlottedY(), (std::vector<std::string>{"V(2)", "V(1,2)"}));
  ASSERT_EQ(probe.OnProbeCommand(16009), 0);  // current
  // This answer would serve if a list opened; the empty dialogs below show that none was asked
  // for.
  windows.chosen = {0};
  probe.ProbeTextToPlot(text, "R1", "R1", true, 0);
  EXPECT_TRUE(windows.dialogs.empty()) << "the only current of a resistor is taken at once";
  EXPECT_EQ(PlottedY(), (std::vector<std::string>{"V(2)", "V(1,2)", "I(R1)"})) << MessageText();
  probe.ProbeTextToPlot(text, "R9", "R9", true, 0);
  EXPECT_EQ(ProbeCurves().size(), 3u) << "no such part";
  // R1 joins nodes 1 and 2, so a 7 belongs to none of its pins and leaves the curves alone.
  probe.ProbeTextToPlot(text, "R1", "7", false, 0);
  EXPECT_EQ(ProbeCurves().size(), 3u) << "no pin on that node";
}

}  // namespace
