// The transfer function of text circuits through quiet analyses, against
// the circuits' analytic values and ngspice's .tf.

#include "analysis/transfer_function.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "analysis/quiet_analysis.h"
#include "engine/device_lists.h"
#include "engine/linear_devices.h"
#include "engine/source_devices.h"
#include "netlist/model.h"
#include "netlist/circuit_text_area.h"
#include "tests/devices/ngspice_oracle.h"
#include "text_circuit_fixture.h"

namespace {

// Analytic values: the ratio is 1k / (1k + 1k) = 0.5, the source sees 2k in series, and the output
// sees 1k parallel to 1k, which is 500.
constexpr char kDivider[] = "V1 1 0 10\nR1 1 2 1k\nR2 2 0 1k\n";

// Compute loads a deck, sets the input source and runs one computation. That object ends with the
// call, so its fields are returned and its text for the schematic is kept in `placed`. Each call
// loads its deck anew, so one test can compute several circuits in turn.
class TransferFunctionTest : public TextCircuitAnalysis {
 protected:
  // The fields of one computation of the output against the input source.
  std::array<std::string, 3> Compute(const std::string& deck, const std::string& output, const std::string& input,
                                     int* result = nullptr) {
    Deck(deck);
    analysis().transferFunction.inputSource = input;
    TransferFunctionComputation tf(circuit, mode, view);
    tf.outputExpression = output;
    const int code = tf.ComputeTransferFunction();
    if (result) *result = code;
    EXPECT_EQ(CurrentAnalysisKind, kNoAnalysis) << "every measurement ends its quiet analysis";
    placed = tf.PlacedText();
    return tf.fields;
  }
  // Text that does not start with a number gives 0, so fields such as "N/A" or "Error" are
  // compared as strings instead.
  static double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
  std::string placed;
};

TEST_F(TransferFunctionTest, DividerMatchesItsAnalyticValuesAndNgspice) {
  const auto fields = Compute(kDivider, "V(2)", "V1");
  EXPECT_NEAR(Number(fields[kTfTransferFunction]), 0.5, 1e-6) << fields[kTfTransferFunction];
  EXPECT_NEAR(Number(fields[kTfInputImpedance]), 2000, 2000 * 1e-6) << fields[kTfInputImpedance];
  EXPECT_NEAR(Number(fields[kTfOutputImpedance]), 500, 500 * 1e-6) << fields[kTfOutputImpedance];
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();
  EXPECT_EQ(analysis().transferFunction.outputs.front(), "V(2)") << "a good computation heads the recent list";

  const NgspiceRows ngspice =
      RunNgspiceDeck(std::string(kDivider) + ".tf V(2) V1\n",
                     "transfer_function output_impedance_at_v(2) v1#input_impedance");
  // The analytic checks above have already run, so a machine without ngspice still tests the
  // divider.
  if (ngspice.empty()) GTEST_SKIP() << "ngspice is not installed";
  const std::vector<double>& row = ngspice.front();
  // Column 0 is not one of the requested values; the three vectors follow in the order asked for,
  // with the output impedance before the input impedance.
  ASSERT_EQ(row.size(), 4u);
  EXPECT_NEAR(Number(fields[kTfTransferFunction]), row[1], 1e-5);
  EXPECT_NEAR(Number(fields[kTfOutputImpedance]), row[2], row[2] * 1e-5);
  EXPECT_NEAR(Number(fields[kTfInputImpedance]), row[3], row[3] * 1e-5);
}

// Stages biased into their nonlinear devices: the gain and the two
// impedances at the operating point, against ngspice's .tf of each.
TEST_F(TransferFunctionTest, NonlinearStagesMatchNgspice) {
  const struct {
    const char* deck;
    const char* output;
    const char* ngspiceOutput;
  } stages[] = {
      {"VCC 4 0 10\nV1 1 0 0.75\nRB 1 2 1k\nQ1 3 2 5 QM\nRE 5 0 100\nRC 4 3 5k\n"
       ".MODEL QM NPN(IS=1e-15 BF=100 VAF=80 RB=100 IKF=20m)\n",
       "V(3)", "v(3)"},
      {"V1 1 0 5\nR1 1 2 1k\nD1 2 3 DM\nR2 3 0 2k\n.MODEL DM D(IS=1e-14 N=1.5 RS=10)\n", "V(3)", "v(3)"},
      {"VDD 4 0 5\nV1 1 0 1.5\nM1 3 1 0 0 NM W=20U L=2U\nRD 4 3 10k\n"
       ".MODEL NM NMOS(LEVEL=3 VTO=0.8 KP=5e-5 GAMMA=0.5 PHI=0.7 TOX=2e-8 THETA=0.1 ETA=0.02 KAPPA=0.2)\n",
       "V(3)", "v(3)"},
  };
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.deck);
    const auto fields = Compute(stage.deck, stage.output, "V1");
    const NgspiceRows ngspice =
        RunNgspiceDeck(std::string(stage.deck) + ".tf " + stage.output + " V1\n" + NgspiceMatchingOptions(),
                       std::string("transfer_function output_impedance_at_") + stage.ngspiceOutput +
                           " v1#input_impedance");
    // GTEST_SKIP returns from the test, so the remaining stages are not computed either.
    if (ngspice.empty()) GTEST_SKIP() << "ngspice is not installed";
    const std::vector<double>& row = ngspice.front();
    ASSERT_EQ(row.size(), 4u);
    for (const auto& [field, column] : {std::pair{kTfTransferFunction, 1}, {kTfOutputImpedance, 2},
                                        {kTfInputImpedance, 3}}) {
      const double reference = row[static_cast<std::size_t>(column)];
      // The MOSFET's gate draws no DC current, so there is no finite impedance to compare. Our
      // field then says "inf", which would fail a numeric comparison with ngspice's large number.
      if (reference >= 1e20) {  // ngspice's figure for an open input
        EXPECT_EQ(fields[field], "inf");
        continue;
      }
      // The tolerance is relative because the three values differ by orders of magnitude, from a
      // gain to kiloohms.
      EXPECT_NEAR(Number(fields[field]), reference, std::fabs(reference) * 1e-4) << fields[field];
    }
  }
}

TEST_F(TransferFunctionTest, CurrentInputsAndCurrentOutputs) {
  // A current source into R1 || (R2 + R3): the transfer resistance to the
  // middle of R2 and R3 and the input impedance it sees.
  const auto fields = Compute("I1 0 1 1m\nR1 1 0 1k\nR2 1 2 500\nR3 2 0 500\n", "V(2)", "I1");
  // 1 mA into 1k parallel to 1k gives 0.5 V at node 1 and half of that at node 2: 0.25 V / 1 mA =
  // 250 ohms. The source itself sees the 500 ohms.
  EXPECT_NEAR(Number(fields[kTfTransferFunction]), 250, 250 * 1e-6) << fields[kTfTransferFunction];
  EXPECT_NEAR(Number(fields[kTfInputImpedance]), 500, 500 * 1e-6) << fields[kTfInputImpedance];
  // With the current source open, node 2 sees R3 parallel to R2 + R1: 500 x 1500 / 2000 = 375.
  EXPECT_NEAR(Number(fields[kTfOutputImpedance]), 375, 375 * 1e-6) << fields[kTfOutputImpedance];

  // The current of a voltage source as the output: its series resistance
  // is the output impedance.
  const auto current = Compute("V1 1 0 10\nR1 1 2 1k\nV2 2 0 0\n", "I(V2)", "V1");
  // V2 is a 0 V source that serves to carry the measured current. One more volt at V1 drives 1 mA
  // more through the 1k resistor, hence 1e-3.
  EXPECT_NEAR(Number(current[kTfTransferFunction]), 1e-3, 1e-9) << current[kTfTransferFunction];
  EXPECT_NEAR(Number(current[kTfOutputImpedance]), 1000, 1000 * 1e-6) << current[kTfOutputImpedance];
}

TEST_F(TransferFunctionTest, OutputsAndSourcesWithoutAnImpedance) {
  // A source in series with a current source changes no operating point.
  const auto series = Compute("I1 0 1 1m\nV1 1 2 1\nR1 2 0 1k\n", "V(2)", "V1");
  EXPECT_EQ(series[kTfInputImpedance], "inf");
  EXPECT_EQ(Number(series[kTfTransferFunction]), 0.0) << series[kTfTransferFunction];

  const auto product = Compute(kDivider, "V(2)*V(1)", "V1");
  // V(2) is half of V(1), so the product is V1 squared / 2, whose slope at 10 V is 10. A product
  // is neither a node voltage nor a source's current, so it has no output impedance.
  EXPECT_NEAR(Number(product[kTfTransferFunction]), 10, 1e-4) << product[kTfTransferFunction];
  EXPECT_EQ(product[kTfOutputImpedance], "N/A");

  const auto none = Compute(kDivider, "V(2)", "V9");
  EXPECT_EQ(none[kTfTransferFunction], "Bad source.");
  EXPECT_EQ(none[kTfInputImpedance], "");
  EXPECT_EQ(none[kTfOutputImpedance], "");
  // R1 exists but is no source. It gets the same text as the missing V9, and neither opens a
  // message.
  const auto resistor = Compute(kDivider, "V(2)", "R1");
  EXPECT_EQ(resistor[kTfTransferFunction], "Bad source.");
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();
}

// A function source as the input: its expression gives the value, and the
// raise is added to what the expression gives at every load.
TEST_F(TransferFunctionTest, AFunctionSourceInputIsRaisedAtEveryLoad) {
  const auto fields = Compute("V1 1 0 1\nR1 1 0 1k\nE1 2 0 VALUE={2*V(1)}\nR2 2 3 1k\nR3 3 0 3k\n", "V(3)", "E1");
  // E1 drives R2 and R3 in series: 3k / (1k + 3k) = 0.75, and it sees 4k.
  EXPECT_NEAR(Number(fields[kTfTransferFunction]), 0.75, 1e-6) << fields[kTfTransferFunction];
  EXPECT_NEAR(Number(fields[kTfInputImpedance]), 4000, 4000 * 1e-6) << fields[kTfInputImpedance];
}

TEST_F(TransferFunctionTest, AFailedMeasurementShowsErrorAndAsksForTheDialogAgain) {
  int result = 0;
  const auto fields = Compute(kDivider, "V(NOWHERE)", "V1", &result);
  // A failed measurement returns 4, where a good one returns 0. The bad source above is different:
  // it only fills the field with a text.
  EXPECT_EQ(result, 4);
  EXPECT_EQ(fields[kTfTransferFunction], "Error");
  EXPECT_EQ(fields[kTfOutputImpedance], "");
  EXPECT_EQ(dialog.Messages().size(), 1u) << "the compile error is reported once";
  // The failed expression must not head the recent list, as a good one does.
  EXPECT_NE(analysis().transferFunction.outputs.front(), "V(NOWHERE)");
}

TEST_F(TransferFunctionTest, ThePlacedTextNamesTheFieldsThatHaveText) {
  Compute(kDivider, "V(2)", "V9");
  // Empty fields get no line, so with a bad source the two impedances are missing. Lines are
  // joined by \r\n, with none after the last.
  EXPECT_EQ(placed, "Output Expression =V(2)\r\nInput Source Name =V9\r\nTransfer Function =Bad source.");
  Compute(kDivider, "V(2)", "V1");
  // The comparison stops before the impedances, so it does not depend on how their digits are
  // printed.
  EXPECT_EQ(placed.substr(0, placed.find("\r\nInput Impedance")),
            "Output Expression =V(2)\r\nInput Source Name =V1\r\nTransfer Function =0.5");
}

TEST_F(TransferFunctionTest, SteppingAndSaveSettingsComeBackAfterTheQuietRuns) {
  Deck(kDivider);
  AnalysisKindState& transient = analysis().kinds[kTransientAnalysis];
  // Stepping R1 and Monte Carlo are both switched on, so the quiet runs have something to switch
  // off and put back.
  transient.stepSlots[3].flags = kStepEnabled | kStepLinear | kStepComponent;
  transient.stepSlots[3].name = "R1";
  transient.stepSlots[3].from = "1k";
  transient.stepSlots[3].to = "3k";
  transient.stepSlots[3].value = "1k";
  transient.monteCarlo = kMonteCarloOn | 1;
  transient.limits.options |= 0x100;
  // A copy by value: `transient` refers to the live settings, which the computation may change in
  // the meantime.
  const AnalysisKindState before = transient;
  analysis().transferFunction.inputSource = "V1";
  {
    // The inner scope ends the computation before the settings are compared.
    TransferFunctionComputation tf(circuit, mode, view);
    tf.outputExpression = "V(2)";
    ASSERT_EQ(tf.ComputeTransferFunction(), 0);
    // With R1 at the last step value of 3k the ratio would be 1k / 4k = 0.25, so 0.5 shows that
    // the deck's own 1k was used.
    EXPECT_NEAR(Number(tf.fields[kTfTransferFunction]), 0.5, 1e-6) << "stepping is off during the quiet runs";
  }
  EXPECT_EQ(transient.stepSlots[3].flags, before.stepSlots[3].flags);
  EXPECT_EQ(transient.monteCarlo, before.monteCarlo);
  // Both bits of 0x300 are looked at: 0x100 must be set again, and 0x200 must not be left on.
  EXPECT_EQ(transient.limits.options & 0x300, 0x100);
  EXPECT_FALSE(mode.batchRun);
  EXPECT_EQ(Calls("limits"), 0) << "a quiet analysis opens no limits window";
}

}  // namespace

namespace {

TEST_F(TransferFunctionTest, RecomputingReplacesThePlacedText) {
  CircuitDocument& document = circuit.document;
  GridText* note = document.NewTextObject();
  note->text = "a note";
  GridText* statement = document.NewTextObject();
  // Starts with the same words as a placed text apart from case, but lies on page -1, so it must
  // not be taken for the old result and replaced.
  statement->text = "output expression =from a text";
  statement->page = -1;
  PlaceTransferFunctionText(document, "Output Expression =V(2)");
  PlaceTransferFunctionText(document, "Output Expression =V(1)");
  ASSERT_EQ(document.gridTexts.Count(), 3) << "one text is placed, then replaced";
  const GridText& placed = *document.gridTexts.Tail();
  EXPECT_EQ(placed.text, "Output Expression =V(1)");
  EXPECT_TRUE(placed.Selected());
  EXPECT_EQ(note->text, "a note");
  EXPECT_EQ(statement->text, "output expression =from a text") << "a statement line is no schematic text";

  // A text circuit has no schematic to place the results on.
  analysis().transferFunction.placeText = 1;
  // Computes V(2) with placing switched on. The one placed text still reads V(1) afterwards, so
  // nothing was added or replaced. The lower-case statement is not counted by the case-sensitive
  // starts_with.
  Compute(kDivider, "V(2)", "V1");
  int results = 0;
  for (const GridText& text : document.gridTexts) results += text.text.starts_with("Output Expression =V(");
  EXPECT_EQ(results, 1);
  EXPECT_EQ(document.gridTexts.Tail()->text, "Output Expression =V(1)");
}

TEST_F(TransferFunctionTest, TheInputSourcesOfTheBuiltCircuit) {
  Deck("V1 1 0 10\nR1 1 2 1k\nI1 0 2 1m\nE1 3 0 2 0 2\nR2 3 0 1k\n");
  TransferFunctionComputation tf(circuit, mode, view);
  // The names come in deck order. E1 is a voltage-controlled source here and is not offered.
  EXPECT_EQ(tf.InputSourceNames(), (std::vector<std::string>{"V1", "I1"}));
  // Listing the sources needs a built circuit, but it must leave no analysis active and open no
  // limits window.
  EXPECT_EQ(CurrentAnalysisKind, kNoAnalysis);
  EXPECT_EQ(Calls("limits"), 0);
}

TEST_F(TransferFunctionTest, ClosingOnATextCircuitWritesItsTfStatement) {
  Deck(kDivider);
  StringTextArea text(std::string("deck\n") + kDivider + ".TF V(1) V1\n.END\n", true);
  mode.textArea = &text;
  analysis().transferFunction.inputSource = "V1";
  TransferFunctionComputation tf(circuit, mode, view);
  tf.outputExpression = "V(2)";
  // Nothing is computed first: Close writes the expression and the source as they are set. The .TF
  // line is changed where it stands, and the lines around it stay as they were.
  tf.Close();
  EXPECT_EQ(text.Text(), std::string("deck\n") + kDivider + ".TF V(2) V1\n.END\n");
}

}  // namespace

namespace {

// What the raise of 1e-6 reaches in each kind of source record.
TEST(PerturbTfSourceTest, EachSourceKindRaisesTheValueItsOperatingPointFollows) {
  // Kinds 30 and 11 are the voltage and current versions that share SpiceSourceRecord; the
  // waveform then decides which value is raised.
  struct Case {
    const char* name;
    int kind;
    int waveform;  // SPICE sources
    int raisedSlot;  // -1 the DC value, -2 the present value, else the parameter or model slot
  };
  const Case cases[] = {
      {"DC voltage", 30, kWaveNone, -1}, {"DC current", 11, kWaveNone, -1},
      {"PULSE first level", 30, kWavePulse, 0}, {"SIN offset", 30, kWaveSin, 0},
      {"EXP first level", 11, kWaveExp, 0}, {"SFFM offset", 30, kWaveSffm, 0},
      {"PWL present value", 30, kWavePwl, -2},
  };
  for (const Case& c : cases) {
    SpiceSourceRecord record;
    record.WaveformKind = c.waveform;
    CircuitObject part;
    part.builtKind = c.kind;
    // Stored as a DeviceRecord pointer, because that is the type it is cast back to when it is
    // read.
    part.deviceRecord = static_cast<DeviceRecord*>(&record);
    ASSERT_EQ(PerturbTfSource(part), 1) << c.name;
    const double raised = c.raisedSlot == -1 ? record.DcValue : c.raisedSlot == -2 ? record.Value : record.Parameters[0];
    EXPECT_EQ(raised, 1e-6) << c.name;
    // The record's values start at 0, so their sum is 1e-6 only if a single one was raised, and
    // raised once.
    EXPECT_EQ(record.DcValue + record.Value + record.Parameters[0], 1e-6) << c.name << ": one value only";
  }

  // Pulse and sine sources follow their model: its working value is raised,
  // from which the run's block is made.
  for (const auto& [kind, slot] : {std::pair{13, pulse_model::kVzero}, std::pair{17, sine_model::kDc}}) {
    Model model;
    // The slots are sized by hand because no parser fills this model; both slot numbers used here
    // must lie below 7.
    model.working.resize(7);
    PulseSourceRecord pulse;
    SineSourceRecord sine;
    CircuitObject part;
    part.builtKind = kind;
    // Both branches are cast to DeviceRecord so that the conditional has one common type. The
    // records stay untouched in the check below; what counts is the model's slot.
    part.deviceRecord = kind == 13 ? static_cast<DeviceRecord*>(&pulse) : static_cast<DeviceRecord*>(&sine);
    part.modelRecord = &model;
    ASSERT_EQ(PerturbTfSource(part), 1) << kind;
    EXPECT_EQ(model.working[static_cast<std::size_t>(slot)].number, 1e-6) << kind;
  }

  ResistorRecord resistor;
  CircuitObject notASource;
  notASource.builtKind = 2;
  notASource.deviceRecord = static_cast<DeviceRecord*>(&resistor);
  // 0 means that the part is no source and was not accepted; the accepted parts above return 1.
  EXPECT_EQ(PerturbTfSource(notASource), 0);
  SpiceSourceRecord unknown;
  unknown.WaveformKind = 9;
  CircuitObject accepted;
  accepted.builtKind = 30;
  accepted.deviceRecord = static_cast<DeviceRecord*>(&unknown);
  EXPECT_EQ(PerturbTfSource(accepted), 1) << "an unknown waveform is accepted and raises nothing";
}

}  // namespace
