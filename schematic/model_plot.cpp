/*
 * Plots the characteristic curves of an edited part by building a small test circuit around it and
 * running a transient, AC or DC analysis on that circuit. Constant builder tables say, by device
 * kind and graph, which parts, wires, texts, first limits and curves to use. PrepareData picks a
 * builder, removes the previous circuit and lets Build place the parts, number the nodes, enter
 * analysis mode, set limits and curve rows, and run. Graph slots keep their limits after a run
 * that plotted something, and curve styles are carried from run to run. The runs share the view's
 * own document, so a new build replaces the last one.
 */
#include "schematic/model_plot.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "analysis/analysis_defaults.h"
#include "analysis/curve_rows.h"
#include "circuit/attribute_kind.h"
#include "circuit/component_file.h"
#include "circuit/grid_text_ops.h"
#include "circuit/node_numbering.h"
#include "circuit/part_attributes.h"
#include "circuit/part_kinds.h"
#include "circuit/part_names.h"
#include "circuit/pin_geometry.h"
#include "core/status_codes.h"
#include "devices/independent_sources.h"
#include "devices/opamp_parameters.h"
#include "engine/device_lists.h"
#include "engine/run_keys.h"
#include "engine/source_devices.h"
#include "expr/define_table.h"
#include "netlist/device_line.h"
#include "plots/auto_scale.h"

namespace {

// How a part of a test circuit gets its attributes.
enum PartAttrs {
  kGiven,        // the row's name and value
  kValueModel,   // the device under test: the edited part's VALUE and MODEL
  kModelOnly,    // the device under test with the edited MODEL only
  kCopied,       // the device under test: copies of all the edited part's attributes
};

// The edited part's own component (a device under test of several kinds).
inline constexpr int kOwnComponent = 0;

// Rows hold bare pointers, so the strings must outlive the builder; the tables here use literals.
// A kGiven row needs a non-null name and value, because AddTestPart reads both in that mode only.
struct TestPart {
  // Null only in rows of kind kOwnComponent, where TestComponent returns the edited part's
  // component before it looks up a name.
  const char* component;  // looked up by name first
  int kind;               // else the first component of this device kind
  const char* name;       // PART (the edited part's name for the device under test)
  const char* value;
  // Copied into the placed object as they stand. Wires do not depend on them: links name pins, and
  // GetPinPosition finds the points after placement.
  int x, y, orientation;
  PartAttrs attrs = kGiven;
  const char* model = nullptr;  // MODEL of a given part
};

// Has the same value as kFixedPlace, but the two do not clash: this one is tested in
// TestLink::toPart, the other in TestText::part.
inline constexpr int kGround = -1;

// A wire from pin `pin` of part `part` to pin `toPin` of part `toPart`, or a
// ground on the pin (toPart kGround).
struct TestLink {
  // part and toPart are indexes into the builder's parts, so reordering parts means renumbering
  // links and texts. PlaceTestCircuit skips a link whose pin the first part does not have; toPin
  // must be a pin the second part does have.
  int part, pin, toPart, toPin;
};

// A grid text: on pin `pin` of part `part` (a node name), or at (x, y)
// where part is kFixedPlace (a statement).
inline constexpr int kFixedPlace = -1;

struct TestText {
  const char* text;
  int part, pin;
  int x = 0, y = 0;
};

// Formatted puts the device's PART name in place of each %s in x and y.
struct TestCurve {
  const char* x;
  const char* y;
  // Null takes the TRange limit text when the rows are written, so the axis follows the time range
  // that is really run.
  const char* xRange;
  const char* yRange;
  // With neither bit set both axes are logarithmic, as in CurrentGain.
  int options;  // linear X 0x40, linear Y 0x80
};

// Where a transient builder's first time range comes from: the defaults
// alone; the source's own waveform; the edited circuit's own transient range
// (the step and, for digital parts, the range too where the circuit gives
// them, the defaults where not).
enum TimeRange { kFixedTime, kSourceTime, kPulseTime, kSineTime, kCircuitRange, kCircuitTime };

// How the curve rows are made: the builder's own, or one digital state row
// per pin of the part.
enum CurveSet { kBuilderCurves, kPinStates };

struct TestLimit {
  const char* key;
  const char* text;
};

}  // namespace

// The recipe for one graph. The tables below fill it by position, so a field inserted in the
// middle shifts their values; a new one belongs at the end with a default.
struct ModelPlotBuilder {
  int kind;  // analysis kind
  std::vector<TestPart> parts;
  std::vector<TestLink> links;
  // True puts the subject's model text in the document's text area, which gives the part's MODEL
  // name its definition. Otherwise the area stays empty, as LeaveAnalysis left it.
  bool modelText;
  // Pairs of limit key and text. WriteDefaultLimits applies them while the graph's slot still has
  // firstRun set; later runs use the texts the limits hold by then.
  std::vector<TestLimit> defaults;  // first run
  int sweep1Type = kSweepAuto;
  int sweep2Type = kSweepAuto;
  TimeRange time = kFixedTime;
  std::vector<TestCurve> curves;
  const char* titleSuffix = "";
  std::vector<TestText> texts = {};
  const char* deviceName = nullptr;  // the device's PART instead of the edited part's
  CurveSet curveSet = kBuilderCurves;
  bool cutCopies = false;  // copied values end at their first blank or comma
};

namespace {

constexpr int kLinearX = 0x40;
constexpr int kLinearY = 0x80;
constexpr int kLinearXY = kLinearX | kLinearY;
// Equal to kLinearX but meant for another word: this one applies to limits.options, kLinearX to
// the options of a curve row.
constexpr int kTransientOptionMask = 0x40;

// Component kinds the builders name.
constexpr int kBattery = 1, kISpice = 11, kPulseSource = 13, kSineSource = 17, kNfi = 35, kVSpice = 30;

// Serves kinds 1, 11, 21, 30 and 129. The edited part's attributes are copied into a V component
// and the curve is that part's voltage, even for kind 11, a current source. Using V also means
// that SourceEndTime finds the waveform in the SPICE source list.
const ModelPlotBuilder kSourceBuilder{
    kTransientAnalysis,
    {{"V", kVSpice, nullptr, "", 10, 17, 3, kCopied}},
    {{0, 1, kGround, 0}},
    false,
    {},
    kSweepAuto,
    kSweepAuto,
    kSourceTime,
    {{"T", "V(%s)", nullptr, "2.5", kLinearXY}}};

// Only MODEL is carried over, so the waveform comes from the model text, which is why modelText is
// true. SourceEndTime shows twice the model's P5: a P5 of 10u gives a range of 20u.
const ModelPlotBuilder kPulseBuilder{
    kTransientAnalysis,
    {{"Pulse Source", kPulseSource, nullptr, "", 22, 32, 3, kModelOnly}},
    {{0, 1, kGround, 0}},
    true,
    {},
    kSweepAuto,
    kSweepAuto,
    kPulseTime,
    {{"T", "V(%s)", nullptr, "8,-2", kLinearXY}}};

// Wired like the pulse source, but the time range is 2 / F: a model with F = 1k is shown for 2 ms,
// which is two periods.
const ModelPlotBuilder kSineBuilder{
    kTransientAnalysis,
    {{"Sine Source", kSineSource, nullptr, "", 22, 32, 3, kModelOnly}},
    {{0, 1, kGround, 0}},
    true,
    {},
    kSweepAuto,
    kSweepAuto,
    kSineTime,
    {{"T", "V(%s)", nullptr, "1,-1", kLinearXY}}};

// The battery sits straight across the diode, both pins 1 at ground. The I1 limit names the swept
// source by its PART, so "V1" in the parts and "V1" in the defaults have to stay equal.
const ModelPlotBuilder kDiodeBuilder{
    kDcAnalysis,
    {{"Battery", kBattery, "V1", "10", 28, 32, 3}, {"Diode", 5, nullptr, "", 18, 32, 3, kValueModel}},
    {{0, 0, 1, 0}, {0, 1, kGround, 0}, {1, 1, kGround, 0}},
    true,
    {{"I1", "V1"}, {"I1Range", "2,.4,1.1"}},
    kSweepLog,
    kSweepAuto,
    kFixedTime,
    {{"V(%s)", "I(%s)", "2", "8.41659,5.08914e-006", kLinearX}}};

// Drain and gate supplies of a field-effect transistor (part 2; D G S, and a
// bulk pin where it has one).
std::vector<TestLink> FetLinks() {
  // Part 1, the drain supply, feeds pin 0, and part 0, the gate supply, feeds pin 1. The last row
  // grounds the bulk; for a transistor with three pins PlaceTestCircuit drops that row, so one
  // list serves both shapes.
  return {{1, 0, 2, 0}, {0, 0, 2, 1}, {0, 1, kGround, 0}, {1, 1, kGround, 0}, {2, 2, kGround, 0}, {2, 3, kGround, 0}};
}

// The parts must come in the order gate supply, drain supply, transistor, because FetLinks refers
// to them by index. The defaults name the drain supply as I1 and the gate supply as I2, which
// gives a family of drain curves over gate voltage.
ModelPlotBuilder FetBuilder(std::vector<TestPart> parts, std::vector<TestLimit> defaults, TestCurve curve) {
  return {kDcAnalysis, std::move(parts), FetLinks(), true, std::move(defaults), kSweepAuto, kSweepLinear,
          kFixedTime,  {curve}};
}

const ModelPlotBuilder kNmosBuilder = FetBuilder(
    {{"V", kVSpice, "VGG", "DC 1", 12, 28, 3}, {"V", kVSpice, "VDD", "DC 10", 39, 24, 3},
     {"DNMOS", 9, nullptr, "", 25, 21, 0, kValueModel}},
    {{"I1", "VDD"}, {"I1Range", "20,0,1"}, {"I2", "VGG"}, {"I2Range", "8,0,1"}},
    {"VDS(%s)", "ID(%s)", "20", "20", kLinearXY});
// The wiring is that of the NMOS circuit; the opposite polarity comes only from the negative drain
// supply, sweeps and axis ranges.
const ModelPlotBuilder kPmosBuilder = FetBuilder(
    {{"V", kVSpice, "VGG", "DC 1", 12, 28, 3}, {"V", kVSpice, "VDD", "DC -10", 39, 24, 3},
     {"DPMOS", 8, nullptr, "", 25, 21, 0, kValueModel}},
    {{"I1", "VDD"}, {"I1Range", "-20,0,-1"}, {"I2", "VGG"}, {"I2Range", "-8,0,-1"}},
    {"VDS(%s)", "ID(%s)", "-20,0", "-20,0", kLinearXY});

// The two N-channel devices differ here only in component name and kind. The gate is swept between
// 0 and -2 V because such a transistor conducts at zero gate voltage and a negative one reduces
// its current.
ModelPlotBuilder NChannelJfet(const char* component, int kind) {
  return FetBuilder({{"V", kVSpice, "VGG", "DC 0", 22, 22, 3}, {"V", kVSpice, "VDD", "DC 10", 43, 19, 3},
                     {component, kind, nullptr, "", 29, 16, 0, kValueModel}},
                    {{"I1", "VDD"}, {"I1Range", "10,0,1"}, {"I2", "VGG"}, {"I2Range", "-2,0,-0.5"}},
                    {"VDS(%s)", "ID(%s)", "10", ".05", kLinearXY});
}
const ModelPlotBuilder kNjfetBuilder = NChannelJfet("NJFET", 25);
const ModelPlotBuilder kGaasfetBuilder = NChannelJfet("GaAsFET", 48);
// The drain side is negative and the gate sweep positive, 0 to 2 V, since a P-channel JFET is
// turned off by a positive gate voltage.
const ModelPlotBuilder kPjfetBuilder = FetBuilder(
    {{"V", kVSpice, "VGG", "DC 0", 22, 22, 3}, {"V", kVSpice, "VDD", "DC -10", 43, 19, 3},
     {"PJFET", 24, nullptr, "", 29, 16, 0, kValueModel}},
    {{"I1", "VDD"}, {"I1Range", "-20,0,-1"}, {"I2", "VGG"}, {"I2Range", "2,0,.5"}},
    {"VDS(%s)", "ID(%s)", "-15,0", "-5m", kLinearXY});

// Bipolar test circuits: part 0 is the transistor (C B E), the others feed
// it. A current source drives the current from its first pin through itself
// out of its second.
ModelPlotBuilder IcVsVce(bool pnp) {
  // Both polarities use the same wiring, and a PNP gets negative sweeps instead. IB has pin 0 at
  // ground and pin 1 at the base, so a positive value pushes current into the base and the PNP's
  // -5ma draws it out.
  return {kDcAnalysis,
          {{pnp ? "PNP" : "NPN", pnp ? 7 : 6, nullptr, "", 31, 20, pnp ? 4 : 0, kValueModel},
           {"V", kVSpice, "VCC", "10", 45, 23, 3},
           {"I", kISpice, "IB", "1MA", 18, 26, 2}},
          {{1, 0, 0, 0}, {1, 1, kGround, 0}, {2, 0, kGround, 0}, {2, 1, 0, 1}, {0, 2, kGround, 0}},
          true,
          {{"I1", "VCC"},
           {"I1Range", pnp ? "-5v,0,-1" : "5v,0,1"},
           {"I2", "IB"},
           {"I2Range", pnp ? "-5ma,0,-.5ma" : "5ma,0,.5ma"},
           {"Temp", "27"}},
          kSweepAuto,
          kSweepLinear,
          kFixedTime,
          {{"Vce(%s)", "Ic(%s)", pnp ? "-5,-.01" : "5,.01", pnp ? "-150M,50M" : "200ma", kLinearXY}},
          " $Temperature $DCSource2"};
}

// The collector current is forced and the base gets a tenth of it.
ModelPlotBuilder SaturationVoltage(bool pnp) {
  // Here the PNP circuit swaps the source pins and keeps the sweep positive, unlike IcVsVce. For
  // an NPN, in is 1: the pin where the current leaves the source meets the collector. For a PNP,
  // in is 0, and the source draws current out of the collector. The same pair wires G1 to the
  // base, which gets 100 mA when IC is 1 A.
  const int in = pnp ? 0 : 1, out = pnp ? 1 : 0;
  return {kDcAnalysis,
          {{pnp ? "PNP" : "NPN", pnp ? 7 : 6, nullptr, "", 31, 20, pnp ? 4 : 0, kValueModel},
           {"I", kISpice, "IC", "1MA", 45, pnp ? 17 : 23, pnp ? 6 : 2},
           {"NFI", kNfi, "G1", "I(IC)/10", 18, pnp ? 20 : 26, pnp ? 6 : 2}},
          {{1, in, 0, 0}, {1, out, kGround, 0}, {2, in, 0, 1}, {2, out, kGround, 0}, {0, 2, kGround, 0}},
          true,
          {{"I1", "IC"}, {"I1Range", "1,1m,1.1"}, {"Temp", "27"}},
          kSweepLog,
          kSweepAuto,
          kFixedTime,
          {{pnp ? "abs(ic(%s))" : "ic(%s)", pnp ? "Vec(%s)" : "Vce(%s)", pnp ? "1000m,10m" : "90,1m",
            pnp ? "500m,0" : "2.5", kLinearY}},
          " $Temperature"};
}

ModelPlotBuilder CurrentGain(bool pnp) {
  // Battery pin 0 is the positive end. An NPN has it on the collector; a PNP has pin 1 there and
  // pin 0 at ground, so the VALUE of 5 puts -5 V on the collector.
  const int plus = pnp ? 1 : 0, minus = pnp ? 0 : 1;
  const int in = pnp ? 0 : 1, out = pnp ? 1 : 0;
  // In the default {"I1", "I1"} the first string is the limit key and the second the PART of the
  // current source. The PNP plots ABS of its collector current because a logarithmic axis cannot
  // show negative values; the ratio on Y needs no such step, as both currents have the same sign.
  return {kDcAnalysis,
          {{pnp ? "PNP" : "NPN", pnp ? 7 : 6, nullptr, "", 26, 32, pnp ? 4 : 0, kValueModel},
           {"Battery", kBattery, "V1", "5", 39, pnp ? 29 : 35, pnp ? 7 : 3},
           {"I", kISpice, "I1", "1m", 13, pnp ? 32 : 38, pnp ? 6 : 2}},
          {{1, plus, 0, 0}, {1, minus, kGround, 0}, {2, in, 0, 1}, {2, out, kGround, 0}, {0, 2, kGround, 0}},
          true,
          {{"I1", "I1"}, {"I1Range", "100m,1u,1.2"}, {"Temp", "27"}},
          kSweepLog,
          kSweepAuto,
          kFixedTime,
          {{pnp ? "ABS(IC(%s))" : "IC(%s)", "IC(%s)/IB(%s)", pnp ? "100m,2u" : ".1,1e-6", pnp ? "250,25" : "100,1",
            0}},
          " $Temperature"};
}

// The base source has a DC value that sets the operating point and an AC amplitude of 1 for the
// small-signal run. The amplitude cancels in the ratio of the two currents, so a gain of 100 plots
// as 40 dB. Polarity is handled by negative battery and DC values, with the wiring unchanged.
// Unlike the other three transistor graphs, this one copies the edited part's attributes instead
// of VALUE and MODEL alone.
ModelPlotBuilder BetaVsFrequency(bool pnp) {
  return {kAcAnalysis,
          {{pnp ? "PNP" : "NPN", pnp ? 7 : 6, nullptr, "", 36, 24, pnp ? 4 : 0, kCopied},
           {"Battery", kBattery, "V1", pnp ? "-10" : "10", 39, 15, 7},
           {"I", kISpice, "IB", pnp ? "DC -1m ac 1" : "DC 1m ac 1", 25, 30, 2}},
          {{1, 0, 0, 0}, {1, 1, kGround, 0}, {2, 0, kGround, 0}, {2, 1, 0, 1}, {0, 2, kGround, 0}},
          true,
          {{"FRange", "1E9,1e3"}, {"MaxChng", "1"}},
          kSweepAuto,
          kSweepAuto,
          kFixedTime,
          {{"F", "db(IC(%s)/IB(%s))", "1E9,1e3", "60,-40", kLinearY}},
          " $Temperature"};
}

// The position is the graph number. It must match the order of names in GraphTable, because
// BuilderOf indexes this array and Build indexes the names with the same value.
const std::array<ModelPlotBuilder, 4> kNpnBuilders{IcVsVce(false), CurrentGain(false), SaturationVoltage(false),
                                                   BetaVsFrequency(false)};
const std::array<ModelPlotBuilder, 4> kPnpBuilders{IcVsVce(true), CurrentGain(true), SaturationVoltage(true),
                                                   BetaVsFrequency(true)};

// The open-loop gain of an op-amp: a pulse source's AC drive on the
// non-inverting input (the inverting one grounded), 15 V supplies, the
// output named "out".
const ModelPlotBuilder kOpampBuilder{
    kAcAnalysis,
    {{"Opamp", 19, nullptr, "", 18, 22, 0, kValueModel},
     {"Pulse Source", kPulseSource, "PULSE$", "", 12, 28, 5, kGiven, "PULSE"},
     {"Battery", kBattery, "V4_BAT$", "15", 22, 29, 4},
     {"Battery", kBattery, "V5_BAT$", "15", 28, 21, 6}},
    {{1, 0, 0, 0}, {1, 1, kGround, 0}, {0, 1, kGround, 0}, {2, 0, kGround, 0}, {2, 1, 0, 2}, {3, 0, 0, 4},
     {3, 1, kGround, 0}},
    true,
    {{"FRange", "1E9,.1"}, {"MaxChng", "2"}},
    kSweepAuto,
    kSweepAuto,
    kFixedTime,
    {{"F", "db(V(out))", "1e+009,.1", "150,-100", kLinearY}},
    "",
    {{"out", 0, 3}, {".MODEL PULSE PUL (VONE=10 P1=1U P2=1.01U P3=5U P4=5.01U P5=10U)", kFixedPlace, 0, 100, 100}}};

// Transfer-function sources (Laplace, table and z-transform): pins 0 and 1
// the output, 2 and 3 the input. A voltage input is a pulse source named
// "IN", a current input a current source "In" through the input pins; a
// current output runs through a 1-ohm resistor and the device is named
// "OUT", a voltage output is the node "OUT".
struct TransferShape {
  bool currentOut, currentIn, zDomain;
};

TransferShape TransferShapeOf(int deviceKind) {
  // Folds three ranges of kinds onto 31 to 34: 133 - 100 and 45 - 12 both give 33, voltage in and
  // voltage out. The test for 131 has to come first, since those kinds would pass the test for 43
  // as well.
  const int base = deviceKind >= 131 ? deviceKind - 100 : deviceKind >= 43 ? deviceKind - 12 : deviceKind;
  return {base == 31 || base == 32, base == 32 || base == 34, deviceKind >= 131};
}

// Starts with the device as part 0, its input and output return pins (3 and 1) at ground, then
// adds the input source as part 1 and, for a current output, the load as part 2.
ModelPlotBuilder TransferBuilder(TransferShape shape, bool step) {
  ModelPlotBuilder builder{step ? kTransientAnalysis : kAcAnalysis,
                           {{nullptr, kOwnComponent, nullptr, "", 32, 22, 0, kCopied}},
                           {{0, 3, kGround, 0}, {0, 1, kGround, 0}},
                           false,
                           {},
                           shape.zDomain && !step ? kSweepLinear : kSweepLog,
                           kSweepAuto,
                           kFixedTime,
                           {}};
  if (shape.currentIn) {
    builder.parts.push_back({"I", kISpice, "In",
                             shape.zDomain ? "AC 1 pulse 0 1 100u 0 0 500u 1m" : "AC 1 pulse 0 1 100n 0 0 500n 1u", 15,
                             28, 2});
    // The current leaves the source by pin 1, so a positive source value enters the device at
    // input pin 2 and returns through pin 3.
    builder.links.insert(builder.links.end(), {{1, 1, 0, 2}, {1, 0, 0, 3}});
  } else {
    builder.parts.push_back({"Pulse Source", kPulseSource, "PULSE", "", 15, 28, 3, kGiven, "PULSE"});
    builder.links.insert(builder.links.end(), {{1, 0, 0, 2}, {1, 1, kGround, 0}});
    builder.texts.push_back({"IN", 1, 0});
  }
  // This has to follow the input block: each branch above adds exactly one part, which makes the
  // resistor part 2 in these links. The resistor closes the path for the output current, and the
  // name "OUT" lets the curve ask for I(OUT).
  if (shape.currentOut) {
    builder.deviceName = "OUT";
    builder.parts.push_back({"Resistor", 2, "R1", "1", 45, 22, 7});
    builder.links.insert(builder.links.end(), {{0, 0, 2, 0}, {2, 1, kGround, 0}});
  } else {
    // Names the node at output pin 0, so that V(OUT) has something to refer to.
    builder.texts.push_back({"OUT", 0, 0});
  }
  builder.texts.push_back({shape.zDomain ? ".MODEL PULSE PUL (VONE=1 P1=0 P2=10u P3=520u P4=530u P5=1m)"
                                         : ".MODEL PULSE PUL (VONE=1 P2=100N P4=500N)",
                           kFixedPlace, 0, 5, 35});
  const char* output = shape.currentOut ? "I(OUT)" : "V(OUT)";
  const char* input = shape.currentIn ? "I(IN)" : "V(IN)";
  if (step) {
    builder.defaults = {{"TRange", shape.zDomain ? "2m" : "1u"},
                        {"TStep", shape.zDomain ? "2u" : "0"},
                        {"NPts", "512"}};
    const char* range = shape.zDomain ? "2m" : "1e-6";
    // Input and output get the same ranges, so that the response can be compared directly with the
    // step that caused it.
    builder.curves = {{"T", input, range, "3,-2", kLinearXY}, {"T", output, range, "3,-2", kLinearXY}};
  } else {
    // The Bode graph plots the output alone, as magnitude in dB and as phase, so the curves show
    // the transfer function itself only as long as the AC input is 1.
    builder.defaults = {{"FRange", shape.zDomain ? "10k,1" : "1e9,1khz"}, {"NPts", "400"}, {"MaxChng", "1"}};
    const int options = shape.zDomain ? kLinearXY : kLinearY;
    builder.curves = {{"F", shape.currentOut ? "dB(I(OUT))" : "dB(V(OUT))", "1000000000,1000", "20,-80", options},
                      {"F", shape.currentOut ? "PH(I(OUT))" : "PH(V(OUT))", "1000000000,1000",
                       "-0.0007453668817816723,-200", options}};
  }
  return builder;
}

// Every transfer-function kind with its two graphs, Bode and step response.
const ModelPlotBuilder* TransferBuilderOf(int deviceKind, int graph) {
  // Built on the first call and kept for the rest of the program, so the returned pointers stay
  // valid. The kinds are listed in the order of the row numbers computed below.
  static const std::vector<std::array<ModelPlotBuilder, 2>> builders = [] {
    std::vector<std::array<ModelPlotBuilder, 2>> all;
    for (int kind : {31, 32, 33, 34, 131, 132, 133, 134})
      all.push_back({TransferBuilder(TransferShapeOf(kind), false), TransferBuilder(TransferShapeOf(kind), true)});
    return all;
  }();
  const TransferShape shape = TransferShapeOf(deviceKind);
  // Kind 46 folds to 34, voltage out and current in, so its row is 0 + 2 + 1 = 3; kind 131 gives 4
  // + 0 + 0 = 4. Kinds 43 to 46 need no rows of their own, because part 0 takes its component from
  // the edited part.
  const std::size_t row = (shape.zDomain ? 4u : 0u) + (shape.currentOut ? 0u : 2u) + (shape.currentIn ? 1u : 0u);
  return &builders[row][static_cast<std::size_t>(graph & 1)];
}

// A source standing alone, one pin grounded, plotted over a time of its own
// kind.
ModelPlotBuilder LoneSource(const char* component, int kind, PartAttrs attrs, bool modelText,
                            std::vector<TestLimit> defaults, TimeRange time) {
  // attrs must not be kGiven: the name is null here, and AddTestPart makes a string of it in that
  // mode.
  return {kTransientAnalysis, {{component, kind, nullptr, "", 22, 32, 3, attrs}}, {{0, 1, kGround, 0}}, modelText,
          std::move(defaults), kSweepAuto, kSweepAuto, time, {{"T", "V(%s)", "3u", "8,-2", kLinearXY}}};
}

const ModelPlotBuilder kUserSourceBuilder =
    LoneSource("User Source", 16, kCopied, false, {{"TRange", "3u"}, {"TStep", "25n"}}, kFixedTime);
// The component comes from the edited part. The edited circuit's TRange, if it has one, replaces
// the 3u, so the function is shown over the time it is used for; TStep stays at 25n.
const ModelPlotBuilder kFunctionBuilder =
    LoneSource(nullptr, kOwnComponent, kCopied, false, {{"TRange", "3u"}, {"TStep", "25n"}}, kCircuitRange);

// A current source alone would have no path to ground: it drives a 1-ohm
// load, and the curve is its current (the voltage across it is the
// current's negative).
ModelPlotBuilder LoadedFunctionBuilder() {
  // Copies kFunctionBuilder, so that constant must stay defined above kLoadedFunctionBuilder: such
  // objects in one file are initialized in the order of their definitions.
  ModelPlotBuilder builder = kFunctionBuilder;
  builder.parts.push_back({"Resistor", 2, "R1", "1", 26, 32, 3});
  builder.links.insert(builder.links.end(), {{0, 0, 1, 0}, {1, 1, kGround, 0}});
  builder.curves[0].y = "I(%s)";
  return builder;
}
const ModelPlotBuilder kLoadedFunctionBuilder = LoadedFunctionBuilder();

// A digital part alone, each of its pins plotted as a digital state.
ModelPlotBuilder DigitalBuilder() {
  ModelPlotBuilder builder = LoneSource(nullptr, kOwnComponent, kCopied, true, {{"TRange", "10u"}, {"TStep", "25n"}},
                                        kCircuitTime);
  // Drops the ground that LoneSource puts on pin 1, which would otherwise force the state of a pin
  // that is to be plotted.
  builder.links.clear();
  builder.curveSet = kPinStates;
  return builder;
}
const ModelPlotBuilder kDigitalBuilder = DigitalBuilder();

// A magnetic core: K couples L1, driven by a 1 Hz sine through R1, and the
// curve is the core's B-H loop.
const ModelPlotBuilder kCoreBuilder{
    kTransientAnalysis,
    {{"K", 123, nullptr, "", 48, 17, 1, kCopied},
     {"Sine Source", kSineSource, "V1", "", 19, 23, 3, kGiven, "V1"},
     {"Resistor", 2, "R1", ".2", 26, 17, 4},
     {"Inductor", 3, "L1", "1 IC=1", 41, 23, 3}},
    {{1, 0, 2, 0}, {2, 1, 3, 0}, {3, 1, kGround, 0}, {1, 1, kGround, 0}},
    true,
    {{"TRange", "1.5"}, {"TStep", "1"}},
    kSweepAuto,
    kSweepAuto,
    kFixedTime,
    {{"H(L1)", "B(L1)", "4,-6", "8000,-12000", kLinearXY}},
    "",
    {{".MODEL V1 SIN (F=1 RS=0.0001)", kFixedPlace, 0, 40, 40}},
    nullptr,
    kBuilderCurves,
    true};

struct KindGraphs {
  std::vector<int> kinds;
  std::vector<std::string> names;
};

// A kind that BuilderOf accepts needs a row here too, because Build takes the plot title from the
// kind's names. The names stand in graph-number order.
const std::vector<KindGraphs>& GraphTable() {
  static const std::vector<KindGraphs> table{
      {{1, 13, 16, 17, 30, 129}, {"Voltage vs. Time"}},
      {{11, 21}, {"Current vs. Time"}},
      {{5}, {"If vs. Vf"}},
      {{6, 7, 36, 38}, {"Ic vs. Vce", "DC Current Gain", "Vce Saturation Voltage", "Beta vs. Frequency"}},
      {{8, 9, 24, 25, 48}, {"Vds vs. Id"}},
      {{19}, {"Bode Plot"}},
      {{31, 32, 33, 34, 43, 44, 45, 46, 131, 132, 133, 134}, {"Bode", "Step Response"}},
      {{35, 37}, {"Plot"}},
      {{117, 124, 128, 130}, {"State vs. Time"}},
      {{123}, {"BH"}},
  };
  return table;
}

// graph matters only for the bipolar and transfer-function kinds. Null means that the kind has no
// characteristic plot, and PrepareData then does nothing. The result points to a static object
// that the caller does not own.
const ModelPlotBuilder* BuilderOf(int deviceKind, int graph) {
  switch (deviceKind) {
    case 1: case 11: case 21: case 30: case 129: return &kSourceBuilder;
    case 13: return &kPulseBuilder;
    case 17: return &kSineBuilder;
    case 5: return &kDiodeBuilder;
    case 6: case 36: return &kNpnBuilders[static_cast<std::size_t>(graph)];
    case 7: case 38: return &kPnpBuilders[static_cast<std::size_t>(graph)];
    case 8: return &kPmosBuilder;
    case 9: return &kNmosBuilder;
    case 24: return &kPjfetBuilder;
    case 25: return &kNjfetBuilder;
    case 48: return &kGaasfetBuilder;
    case 16: return &kUserSourceBuilder;
    case 19: return &kOpampBuilder;
    case 31: case 32: case 33: case 34: case 43: case 44: case 45: case 46:
    case 131: case 132: case 133: case 134: return TransferBuilderOf(deviceKind, graph);
    case 35: return &kLoadedFunctionBuilder;
    case 37: return &kFunctionBuilder;
    case 117: case 124: case 128: case 130: return &kDigitalBuilder;
    case 123: return &kCoreBuilder;
    default: return nullptr;
  }
}

std::string Formatted(const char* pattern, const std::string& name) {
  std::string text = pattern;
  // The search goes on behind the inserted name, so a name that itself contains %s is not expanded
  // again and the loop ends. For Q1, IC(%s)/IB(%s) becomes IC(Q1)/IB(Q1).
  for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + name.size()))
    text.replace(at, 2, name);
  return text;
}

// %g keeps six significant digits and uses an exponent for small values, so 0.00002 becomes 2e-05.
std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

const ComponentEntry* TestComponent(const TestPart& row, const ModelPlotSubject& subject) {
  if (row.kind == kOwnComponent) return subject.part->component;
  // A name the libraries do not have is no failure yet, as a component of the same kind can stand
  // in. The result is null only when that lookup finds nothing either.
  if (const ComponentEntry* named = FindComponent(row.component, nullptr, false)) return named;
  return FindComponentByKind(row.kind);
}

// The edited part's attribute of the kind, expanded by the edited circuit's
// definitions.
std::string Expanded(const ModelPlotSubject& subject, int kind) {
  // If the definitions give no expansion, the raw attribute text is used and the error code goes
  // no further.
  if (subject.defines != nullptr) {
    int error = 0;
    if (std::optional<std::string> text = subject.defines->ExpandAttribute(subject.part, kind, error)) return *text;
  }
  return std::string(GetPartAttribute(subject.part, kind));
}

void CopyModelAttributes(CircuitDocument& circuit, CircuitObject& part, const ModelPlotSubject& subject, bool cut) {
  for (const Attribute& attribute : subject.part->attributes) {
    // PART is left out because AddTestPart sets it last, to the name the curves use.
    if (attribute.kind == kAttrPart) continue;
    std::string text(attribute.value.View());
    if (subject.defines != nullptr) {
      int error = 0;
      if (std::optional<std::string> expanded = subject.defines->ExpandAttribute(subject.part, attribute.kind, error))
        text = *expanded;
    }
    // "L1 L2" and "L1,L2" both become "L1". With no blank or comma the search returns npos, and
    // substr then keeps the whole text.
    if (cut) text = text.substr(0, text.find_first_of(" ,"));
    SetPartAttribute(&circuit, part, attribute.kind, text);
  }
}

// Later steps override earlier ones, so the order counts: the component's defaults first, then the
// copied or given attributes, and PART at the end.
CircuitObject& AddTestPart(CircuitDocument& circuit, const TestPart& row, const ComponentEntry& component,
                           const ModelPlotSubject& subject, const std::string& partName, bool cutCopies) {
  CircuitObject& part = *circuit.NewCircuitObject();
  part.kind = kPart;
  part.component = &component;
  part.orientation = static_cast<std::int16_t>(row.orientation);
  part.x1 = row.x, part.y1 = row.y;
  InitPartNodeArray(part);
  SetDefaultPartAttributes(circuit, part, PartDefaults{}, component);
  if (row.attrs == kCopied) CopyModelAttributes(circuit, part, subject, cutCopies);
  if (row.model != nullptr) SetPartAttribute(&circuit, part, kAttrModel, row.model);
  if (row.attrs == kValueModel) SetPartAttribute(&circuit, part, kAttrValue, Expanded(subject, kAttrValue));
  // The model name comes from the subject, not from the part's own MODEL attribute, so the circuit
  // uses the model the caller asks for.
  if (row.attrs == kValueModel || row.attrs == kModelOnly) SetPartAttribute(&circuit, part, kAttrModel, subject.modelName);
  if (row.attrs == kGiven) SetPartAttribute(&circuit, part, kAttrValue, row.value);
  // Given parts keep their table names, which limits such as I1 refer to. The device under test
  // gets the same name that Formatted writes into the curve expressions.
  SetPartAttribute(&circuit, part, kAttrPart, row.attrs == kGiven ? std::string(row.name) : partName);
  return part;
}

void AddGround(CircuitDocument& circuit, const ComponentEntry& ground, ShapePoint at) {
  CircuitObject& part = *circuit.NewCircuitObject();
  part.kind = kPart;
  part.component = &ground;
  part.x1 = at.x, part.y1 = at.y;
  InitPartNodeArray(part);
  // The ground's pin goes on the point.
  const ShapePoint pin = GetPinPosition(&part, 0);
  // Where the pin lies relative to the origin is known only after placing the part, so the part is
  // first put on the point and then moved by the difference. With the point at (18, 32) and the
  // pin found at (18, 31), y1 becomes 33.
  part.x1 += at.x - pin.x, part.y1 += at.y - pin.y;
}

void AddWire(CircuitDocument& circuit, ShapePoint from, ShapePoint to) {
  CircuitObject& wire = *circuit.NewCircuitObject();
  wire.kind = kWire;
  wire.x1 = from.x, wire.y1 = from.y, wire.x2 = to.x, wire.y2 = to.y;
}

// Places the builder's parts and joins their pins; false when a component
// or the ground is missing from the libraries.
bool PlaceTestCircuit(CircuitDocument& circuit, const ModelPlotBuilder& builder, const ModelPlotSubject& subject,
                      const std::string& partName) {
  // Checked before any part is placed, and required even by a builder that has no links.
  const ComponentEntry* ground = FindComponentByKind(kKindGround);
  if (ground == nullptr) return false;
  std::vector<CircuitObject*> parts;
  for (const TestPart& row : builder.parts) {
    const ComponentEntry* component = TestComponent(row, subject);
    if (component == nullptr) return false;
    // Kept in row order, so the indexes in links and texts apply directly. The pointers are still
    // used while grounds and wires are being added, so the document must not move its objects when
    // it grows.
    parts.push_back(&AddTestPart(circuit, row, *component, subject, partName, builder.cutCopies));
  }
  for (const TestText& row : builder.texts) {
    GridText& text = *circuit.NewTextObject();
    text.text = row.text;
    const ShapePoint at = row.part == kFixedPlace ? ShapePoint{row.x, row.y}
                                                  : GetPinPosition(parts[static_cast<std::size_t>(row.part)], row.pin);
    text.x = at.x, text.y = at.y;
    UpdateGridTextNodeFlag(text);
  }
  for (const TestLink& link : builder.links) {
    const CircuitObject& part = *parts[static_cast<std::size_t>(link.part)];
    if (link.pin >= PartPinCount(part)) continue;
    const ShapePoint from = GetPinPosition(&part, link.pin);
    if (link.toPart == kGround)
      AddGround(circuit, *ground, from);
    else
      AddWire(circuit, from, GetPinPosition(parts[static_cast<std::size_t>(link.toPart)], link.toPin));
  }
  return true;
}

}  // namespace

// An empty list means that the kind has no characteristic graph. The reference is to static data
// and stays valid.
const std::vector<std::string>& CharacteristicGraphs(int deviceKind) {
  static const std::vector<std::string> none;
  for (const KindGraphs& row : GraphTable())
    for (int kind : row.kinds)
      if (kind == deviceKind) return row.names;
  return none;
}

// Gives the op-amp, kind 19, its kVoff index and any other kind -1.
int PlotZeroedParam(int deviceKind) { return deviceKind == 19 ? opamp_model::kVoff : -1; }

ModelPlotView::ModelPlotView()
    : circuit_(document_), view_(document_.analysis), analysis_(circuit_, view_) {
  document_.isCircuitWindow = false;
  document_.analysis.kinds[kTransientAnalysis].limits.options = 56;
  document_.analysis.kinds[kAcAnalysis].limits.options = 120;
  document_.analysis.kinds[kDcAnalysis].limits.options = 24;
  // The ten default styles repeat: entry 12 gets style 2.
  for (int i = 0; i < kSavedStyles; ++i) SetDefaultCurveStyle(styles_[static_cast<std::size_t>(i)], i % 10);
  circuit_.title = "Model plot";
  view_.circuitName = circuit_.title;
  view_.defines = &circuit_.defines;
  analysis_.quietRun = false;
  analysis_.buildSettings.windowType = 1;
}

ModelPlotView::~ModelPlotView() { LeaveAnalysis(); }

// The analysis kind of the graph's last run that plotted something, or -1 for a graph number out
// of range. ResetGraphLimits does not change it.
int ModelPlotView::GraphKind(int graph) const {
  return graph >= 0 && graph < kGraphSlots ? graphs_[static_cast<std::size_t>(graph)].kind : -1;
}

void ModelPlotView::LeaveAnalysis() {
  // entered_ makes sure that only an analysis started by this view is exited. The circuit is
  // emptied in either case, so a call with nothing to leave does no harm.
  if (entered_ && analysis_.InAnalysisMode()) analysis_.ExitAnalysis(true);
  entered_ = false;
  document_.objects.Clear();
  document_.gridTexts.Clear();
  document_.nodesStale = true;
  document_.textArea.clear();
}

// Graphs of one analysis kind share a single set of limits in the document, such as the three DC
// graphs of a transistor. This puts the graph's own stored limits back; without it PrepareData
// would run with whatever the kind holds at that moment. A slot that is still on its first run is
// skipped, because Build writes the defaults for it.
void ModelPlotView::SelectGraph(int graph) {
  if (graph < 0 || graph >= kGraphSlots) return;
  GraphSlot& slot = graphs_[static_cast<std::size_t>(graph)];
  if (slot.kind < 0 || slot.firstRun) return;
  document_.analysis.kinds[static_cast<std::size_t>(slot.kind)].limits = slot.limits;
}

// Only raises the flag. The stored limits remain, but SelectGraph ignores them and the next Build
// writes the builder's defaults.
void ModelPlotView::ResetGraphLimits(int graph) {
  if (graph >= 0 && graph < kGraphSlots) graphs_[static_cast<std::size_t>(graph)].firstRun = true;
}

// Takes the styles from the plot groups of the last run; RunTest puts them on the new curve rows.
// Groups beyond kSavedStyles are not kept.
void ModelPlotView::SaveCurveStyles() {
  const int count = std::min<int>(kSavedStyles, static_cast<int>(view_.plotGroups.size()));
  for (int i = 0; i < count; ++i) styles_[static_cast<std::size_t>(i)] = view_.plotGroups[static_cast<std::size_t>(i)].style;
}

void ModelPlotView::ResetCurveRows() {
  AnalysisState& state = document_.analysis;
  for (int kind : {kTransientAnalysis, kAcAnalysis, kDcAnalysis}) {
    // Going down to no rows first discards the old ones, so the single row that follows carries
    // nothing over from the previous graph.
    ResizeCurveRows(state, kind, 0);
    ResizeCurveRows(state, kind, 1);
    CurveRow& row = state.kinds[static_cast<std::size_t>(kind)].curveRows[0];
    ApplyDefaultCurveRowStyle(row, 0);
    row.plotGroup = '1';
    // A frequency axis starts out logarithmic, a time or DC axis linear.
    row.options = kLinearY | (kind == kAcAnalysis ? 0 : kLinearX);
  }
  state.kinds[kTransientAnalysis].limits.options &= ~kTransientOptionMask;
}

// building_ turns away a call that arrives while a build is running, for instance from the
// buildState callback. A result of 0 does not prove that curves exist, because it is also returned
// when there is no part, no builder or no such graph.
int ModelPlotView::PrepareData(const ModelPlotSubject& subject, int graph) {
  if (building_) return kModelPlotBusy;
  const ModelPlotBuilder* builder = subject.part != nullptr ? BuilderOf(subject.deviceKind, graph) : nullptr;
  if (builder == nullptr || graph < 0 || graph >= kGraphSlots) return 0;
  building_ = true;
  currentGraph_ = graph;
  if (buildState) buildState(true);
  // The styles are read before the rows are reset and the circuit is removed, while the last run's
  // plot groups can still supply them.
  SaveCurveStyles();
  ResetCurveRows();
  LeaveAnalysis();
  const int st = Build(*builder, subject, graph);
  building_ = false;
  if (buildState) buildState(false);
  return st;
}

// graph must be an index into the kind's list of names. Each early return leaves the slot as it
// was, and the next PrepareData clears whatever had been placed by then.
int ModelPlotView::Build(const ModelPlotBuilder& builder, const ModelPlotSubject& subject, int graph) {
  GraphSlot& slot = graphs_[static_cast<std::size_t>(graph)];
  AnalysisState& state = document_.analysis;
  AnalysisKindState& kind = state.kinds[static_cast<std::size_t>(builder.kind)];
  const std::string title = CharacteristicGraphs(subject.deviceKind)[static_cast<std::size_t>(graph)];
  for (PlotSettings& plot : state.plots) {
    plot.title = title;
    plot.autoTitle = 0;
  }
  state.plots[static_cast<std::size_t>(builder.kind)].title += builder.titleSuffix;
  if (builder.modelText) document_.textArea = subject.modelText;
  const std::string partName(builder.deviceName != nullptr ? std::string_view(builder.deviceName)
                                                           : GetPartAttribute(subject.part, kAttrPart));
  if (!PlaceTestCircuit(document_, builder, subject, partName)) return 0;
  RenumberNodes(document_);
  // One circuit at a time is in analysis mode.
  if (analysis_.InAnalysisMode()) return 0;
  // Entry counts only if the call returns 0 and the mode is really on. entered_ is set after that
  // test, so LeaveAnalysis never exits a mode this view did not enter.
  if (analysis_.EnterAnalysisMode(builder.kind) != 0 || !analysis_.InAnalysisMode()) return status::kAlreadyReported;
  entered_ = true;
  // Comes after entering analysis mode because SourceEndTime reads the engine's device lists, and
  // before SetCurveRows because a null X range copies the TRange text written here.
  if (slot.firstRun) WriteDefaultLimits(builder, subject);
  SetCurveRows(builder, subject, partName);
  const int st = RunTest(builder.kind);
  // A run that plots nothing does not store its limits. If it was the first, firstRun stays set
  // and the next build starts from the defaults again.
  if (view_.plottedCount == 0) return st;
  slot.firstRun = false;
  slot.kind = builder.kind;
  slot.limits = kind.limits;
  return st;
}

namespace {

// A transient limit text of the edited circuit; empty when there is none.
std::string CircuitTransientText(const ModelPlotSubject& subject, std::string_view key) {
  if (subject.circuitAnalysis == nullptr) return {};
  const std::vector<std::string_view>& keys = LimitKeys(kTransientAnalysis);
  const std::vector<std::string>& texts = subject.circuitAnalysis->kinds[kTransientAnalysis].limits.texts;
  // Keys and texts are parallel lists. Both sizes are tested because the circuit may hold fewer
  // texts than there are keys.
  for (std::size_t i = 0; i < keys.size() && i < texts.size(); ++i)
    if (keys[i] == key) return texts[i];
  return {};
}

}  // namespace

void ModelPlotView::WriteDefaultLimits(const ModelPlotBuilder& builder, const ModelPlotSubject& subject) {
  AnalysisState& state = document_.analysis;
  AnalysisLimits& limits = state.kinds[static_cast<std::size_t>(builder.kind)].limits;
  limits = AnalysisLimits{};
  limits.texts.resize(LimitKeys(builder.kind).size());
  // 56 is 0x38, so bit 0x40 starts out clear; in this method only kCircuitTime below can set it.
  limits.options = builder.kind == kTransientAnalysis ? 56 & ~kTransientOptionMask
                   : builder.kind == kAcAnalysis      ? 120
                                                      : 24;
  for (const TestLimit& limit : builder.defaults) state.LimitText(builder.kind, limit.key) = limit.text;
  limits.sweep1Type = builder.sweep1Type;
  limits.sweep2Type = builder.sweep2Type;
  if (builder.kind != kTransientAnalysis) return;
  switch (builder.time) {
    case kFixedTime: break;
    case kCircuitTime:
      if (const std::string step = CircuitTransientText(subject, "TStep"); !step.empty())
        state.LimitText(builder.kind, "TStep") = step;
      if (subject.circuitAnalysis != nullptr)
        limits.options |= subject.circuitAnalysis->kinds[kTransientAnalysis].limits.options & kTransientOptionMask;
      // A digital part has taken the step and the option bit by now and gets its range in the same
      // way as a function source.
      [[fallthrough]];
    case kCircuitRange:
      if (const std::string range = CircuitTransientText(subject, "TRange"); !range.empty())
        state.LimitText(builder.kind, "TRange") = range;
      break;
    default: {
      const double end = SourceEndTime(builder.time);
      state.LimitText(builder.kind, "TRange") = NumberText(end);
      // One step for each unit of plotWidth: an end of 1m and a width of 500 give 2e-06. The lower
      // bound of 1 prevents a division by zero.
      state.LimitText(builder.kind, "TStep") = NumberText(end / std::max(1, plotWidth));
    }
  }
}

void ModelPlotView::SetCurveRows(const ModelPlotBuilder& builder, const ModelPlotSubject& subject,
                                 const std::string& partName) {
  AnalysisState& state = document_.analysis;
  std::vector<TestCurve> curves = builder.curves;
  // One digital state a pin: D(1), D(2), ...
  std::vector<std::string> pinStates;
  if (builder.curveSet == kPinStates) {
    for (int pin = 1; pin <= PartPinCount(*subject.part); ++pin) pinStates.push_back("D(" + std::to_string(pin) + ")");
    curves.clear();
    // The curves point into the strings of pinStates, so the names are all added before this loop:
    // a growing vector could move them. pinStates also has to live until the rows below are
    // filled.
    for (const std::string& y : pinStates) curves.push_back({"T", y.c_str(), "200n", "N/A", kLinearXY});
  }
  ResizeCurveRows(state, builder.kind, static_cast<int>(curves.size()));
  AnalysisKindState& kind = state.kinds[static_cast<std::size_t>(builder.kind)];
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const TestCurve& curve = curves[i];
    CurveRow& row = kind.curveRows[i];
    // Row 0 already got its default style in ResetCurveRows.
    if (i > 0) ApplyDefaultCurveRowStyle(row, static_cast<int>(i));
    row.plotGroup = '1';
    row.xExpression = Formatted(curve.x, partName);
    row.yExpression = Formatted(curve.y, partName);
    row.xRange = curve.xRange != nullptr ? curve.xRange : state.LimitText(builder.kind, "TRange");
    row.yRange = curve.yRange;
    row.options = curve.options;
  }
}

int ModelPlotView::RunTest(int kind) {
  AnalysisState& state = document_.analysis;
  FillAnalysisDefaults(state, kind, false, false);
  // Puts back the styles saved from the last run. Rows beyond kSavedStyles keep their default
  // style.
  for (std::size_t i = 0; i < state.kinds[static_cast<std::size_t>(kind)].curveRows.size() && i < kSavedStyles; ++i)
    SetCurveRowStyle(state.kinds[static_cast<std::size_t>(kind)].curveRows[i], styles_[i]);
  ClearRunStop();
  const int st = analysis_.Run();
  // Also done when the run fails; plottedCount then limits the work to the groups that have
  // curves.
  RefreshModelPlot();
  return st;
}

void ModelPlotView::RefreshModelPlot() {
  const std::span<PlotGroup> groups(view_.plotGroups.data(), static_cast<std::size_t>(view_.plottedCount));
  AutoScaleSettings settings;
  for (std::size_t i = 0; i < groups.size(); ++i) AutoScalePlotArea(groups, static_cast<int>(i), settings);
  // Needs the final axis limits, so it follows the auto-scaling. An axis from -2 to 8 spans 10 and
  // gets a grid step of 2, five divisions in all.
  for (PlotGroup& group : groups)
    for (int axis = 0; axis < 2; ++axis)
      group.GridStep[static_cast<std::size_t>(axis)] =
          0.2 * std::fabs(group.AxisMax[static_cast<std::size_t>(axis)] - group.AxisMin[static_cast<std::size_t>(axis)]);
}

// from is a TimeRange value. The fallback of 1 ms applies when the device or its model values are
// missing, and when the result is zero, negative or not finite: a sine model with F = 0 gives an
// infinite 2 / F and ends up there.
double ModelPlotView::SourceEndTime(int from) const {
  constexpr double kFallback = 1e-3;
  double end = kFallback;
  const DeviceRecord* pulse = Devices.PulseSourceList.Records.Head();
  const DeviceRecord* sine = Devices.SineSourceList.Records.Head();
  if (from == kPulseTime && pulse != nullptr) {
    const auto& record = static_cast<const PulseSourceRecord&>(*pulse);
    if (record.ModelValues != nullptr) end = 2 * record.ModelValues[pulse_model::kP5];
  } else if (from == kSineTime && sine != nullptr) {
    const auto& record = static_cast<const SineSourceRecord&>(*sine);
    if (record.ModelValues != nullptr) end = 2 / record.ModelValues[sine_model::kF];
  } else if (DeviceRecord* first = from == kSourceTime ? Devices.SpiceSourceList.Records.Head() : nullptr) {
    auto& source = static_cast<SpiceSourceRecord&>(*first);
    const double* p = source.Parameters;
    switch (source.WaveformKind) {
      case kWaveNone: end = 100; break;
      // A period of 0 repeats nothing: the pulse is shown twice its length.
      case kWavePulse: end = p[6] > 0 ? 2 * p[6] : 2 * (p[2] + p[3] + p[5] + p[4]); break;
      // Two periods of the sine or carrier: p[2] = 1k gives 2 ms.
      case kWaveSin: case kWaveSffm: end = 2 / p[2]; break;
      // Five times both time constants plus both delays. With p[3] = p[5] = 1u, p[2] = 1u and p[4]
      // = 3u the end is 10u + 4u = 14u.
      case kWaveExp: end = (p[5] + p[3]) * 5 + p[4] + p[2]; break;
      case kWavePwl:
        // A table that cannot be prepared or has no points leaves the fallback in place.
        if (PreparePwlTable(source, 1e20, false) == 0 && !source.PwlTimes.empty()) end = source.PwlTimes.back();
        break;
      default: break;
    }
  }
  return std::isfinite(end) && end > 0 ? end : kFallback;
}

namespace {

// Fields 17131-17134 of the limits dialogs: the limit keys they show.
const std::array<std::array<const char*, 4>, 3> kLimitFieldKeys{{
    {"TRange", "TStep", "Temp", nullptr},
    {"FRange", "NPts", "Temp", "MaxChng"},
    {"I1Range", "Temp", "MaxChng", nullptr},
}};

}  // namespace

// kind selects the row of keys and is also passed to LimitText, so the rows must stay in the order
// of the analysis kind numbers. A position without a key reads as empty text.
std::string ModelPlotView::LimitField(int kind, int field) {
  if (kind < 0 || kind > 2 || field < 0 || field > 3) return {};
  const char* key = kLimitFieldKeys[static_cast<std::size_t>(kind)][static_cast<std::size_t>(field)];
  return key != nullptr ? document_.analysis.LimitText(kind, key) : std::string();
}

// Changes only the kind's current limits. The graph's slot takes the text over after the next run
// that plots something; a SelectGraph call before that run replaces it with the stored limits, and
// a first run with the defaults.
void ModelPlotView::SetLimitField(int kind, int field, const std::string& text) {
  if (kind < 0 || kind > 2 || field < 0 || field > 3) return;
  if (const char* key = kLimitFieldKeys[static_cast<std::size_t>(kind)][static_cast<std::size_t>(field)])
    document_.analysis.LimitText(kind, key) = text;
}
