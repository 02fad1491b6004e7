/*
 * Feeds short SPICE decks to the reader and checks what each analysis statement leaves in the
 * circuit: limit texts, sweep types, option bits and curve rows. Limits are filled whichever
 * analysis is active, but curve rows are made only for the active one, so the tests of .PRINT and
 * .PLOT pass a kind to Read. Several tests read more than once into the same circuit, and a value
 * not written by a later read stays from an earlier one.
 */
#include "netlist/analysis_statements.h"

#include <gtest/gtest.h>

#include "circuit/analysis_state.h"
#include "core/status_codes.h"
#include "engine/engine_state.h"
#include "netlist/options_statements.h"
#include "spice_test_circuit.h"

namespace {

class AnalysisStatementTest : public ::testing::Test, public SpiceReaderFixture {
 protected:
  int Read(std::string_view statements, int analysisKind = -1) {
    circuit.document.analysisKind = analysisKind;
    BeginSpiceReading();
    return ReadText("TITLE\n" + std::string(statements) + "\n");
  }
  std::string& Limit(int kind, std::string_view key) { return circuit.document.analysis.LimitText(kind, key); }
  AnalysisLimits& Limits(int kind) { return circuit.document.analysis.kinds[static_cast<std::size_t>(kind)].limits; }
  std::vector<CurveRow>& Rows(int kind) { return circuit.document.analysis.kinds[static_cast<std::size_t>(kind)].curveRows; }
};

TEST_F(AnalysisStatementTest, AcStatements) {
  struct Case {
    std::string_view line;
    std::string_view points;
    std::string_view range;
    int method;
  };
  // Points are intervals plus one: 10 per decade over 6 decades gives 61, and 10 per octave from 1
  // to 1024, ten octaves, gives 101. 1 to 5 is 0.699 of a decade, so 6.99 intervals become 7 and
  // the points 8. LIN takes its count as given. Without a keyword the sweep is logarithmic, and 10
  // gives 11 points. The range is stored with the high end first.
  const Case cases[] = {
      {".AC DEC 10 1 1MEG", "61", "1MEG,1", kSweepLog},
      {".AC OCT 10 1 1024", "101", "1024,1", kSweepLog},
      {".AC LIN 100 1K 2K", "100", "2K,1K", kSweepLinear},
      {".AC LIN 1 1K 1K", "1", "1K,1K", kSweepLinear},
      {".AC LIN 2 0 1K", "2", "1K,0", kSweepLinear},
      {".AC 10 1 1MEG", "11", "1MEG,1", kSweepLog},
      {".AC DEC 10 1 5", "8", "5,1", kSweepLog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(Read(c.line), status::kOk);
    EXPECT_EQ(Limit(1, "NPts"), c.points);
    EXPECT_EQ(Limit(1, "FRange"), c.range);
    EXPECT_EQ(Limits(1).sweep1Type, c.method);
  }
}

TEST_F(AnalysisStatementTest, DcStatements) {
  ASSERT_EQ(Read(".DC VIN 0 10 0.5"), status::kOk);
  EXPECT_EQ(Limit(2, "I1"), "VIN");
  EXPECT_EQ(Limit(2, "I1Range"), "10,0,0.5");
  // (10 - 0) / 0.5 is 20 steps, so 21 points.
  EXPECT_EQ(Limit(2, "NPts"), "21") << "both ends of the sweep are points";
  EXPECT_EQ(Limit(2, "I2"), "");
  // With no second source, its name is empty and its sweep type is Auto.
  EXPECT_EQ(Limits(2).sweep2Type, kSweepAuto);

  ASSERT_EQ(Read(".DC DEC VIN 1 1K 10"), status::kOk);
  // 10 points per decade are stored as the ratio between neighbours, 10 to the power 1/10.
  EXPECT_EQ(Limit(2, "I1Range"), "1K,1,1.258925411794167");
  EXPECT_EQ(Limits(2).sweep1Type, kSweepLog);

  // The list has no count; it ends at the first word that is not a number, here VB, which starts
  // the second sweep.
  ASSERT_EQ(Read(".DC VIN LIST 1 2 5 VB 0 1 0.5"), status::kOk);
  EXPECT_EQ(Limit(2, "I1Range"), "1,2,5");
  EXPECT_EQ(Limits(2).sweep1Type, kSweepList);
  EXPECT_EQ(Limit(2, "I2"), "VB");
  EXPECT_EQ(Limit(2, "I2Range"), "1,0,0.5");
  EXPECT_EQ(Limits(2).sweep2Type, kSweepLinear);

  ASSERT_EQ(Read(".DC NPN QMOD(BF) 50 150 10 TEMP 0 100 50"), status::kOk);
  // A model parameter is kept as one text, with the model type in front of the name.
  EXPECT_EQ(Limit(2, "I1"), "NPN QMOD(BF)");
  EXPECT_EQ(Limit(2, "I2"), "TEMP");
}

TEST_F(AnalysisStatementTest, TranStatements) {
  ASSERT_EQ(Read(".TRAN 1N 100N"), status::kOk);
  EXPECT_EQ(Limit(0, "TRange"), "100N");
  // 100N / 1N is 100 steps, so 101 points. The print step itself goes only into this count; TStep
  // holds the optional fourth value, the largest step, and stays empty here.
  EXPECT_EQ(Limit(0, "NPts"), "101");
  EXPECT_EQ(Limit(0, "TStep"), "");
  EXPECT_FALSE(SpiceReader().useInitialConditions);
  // Bit 0x40 is set when the statement has no UIC; with UIC, both it and 0x80 are clear.
  EXPECT_EQ(Limits(0).options & 0x40, 0x40);

  ASSERT_EQ(Read(".TRAN 0.1U 50U 10U 0.05U"), status::kOk);
  EXPECT_EQ(Limit(0, "TRange"), "50U,10U") << "the start time is kept";
  EXPECT_EQ(Limit(0, "TStep"), "0.05U");

  // UIC may follow two, three or four numbers and must not be taken for one of them.
  for (std::string_view line : {".TRAN 1N 100N UIC", ".TRAN 1N 100N 0 UIC", ".TRAN 1N 100N 0 1N UIC"}) {
    SCOPED_TRACE(line);
    // Cleared by hand, so that each line has to set the flag itself.
    SpiceReader().useInitialConditions = false;
    ASSERT_EQ(Read(line), status::kOk);
    EXPECT_TRUE(SpiceReader().useInitialConditions);
    EXPECT_EQ(Limits(0).options & 0xc0, 0);
    // Only the stop time is compared, which leaves open whether a start time of 0 is written after
    // it.
    EXPECT_EQ(Limit(0, "TRange").substr(0, 4), "100N");
  }
  EXPECT_EQ(Limit(0, "TStep"), "1N");
}

TEST_F(AnalysisStatementTest, OperatingPointOnlyWithoutTran) {
  ASSERT_EQ(Read(".OP", 0), status::kOk);
  // Bit 0x80 asks for the operating point only. A .TRAN in the same deck wins over .OP, so the
  // second read must leave it clear.
  EXPECT_EQ(Limits(0).options & 0x80, 0x80);
  Limits(0).options = 0;
  ASSERT_EQ(Read(".OP\n.TRAN 1N 10N", 0), status::kOk);
  EXPECT_EQ(Limits(0).options & 0x80, 0);
}

TEST_F(AnalysisStatementTest, PlotAndPrintRows) {
  ASSERT_EQ(Read(".PLOT TRAN V(1) V(2) (0,5)", 0), status::kOk);
  ASSERT_EQ(Rows(0).size(), 2u);
  EXPECT_EQ(Rows(0)[0].yExpression, "V(1)");
  EXPECT_EQ(Rows(0)[1].yExpression, "V(2)");
  // One pair of limits serves the variables before it that have none of their own. It is stored
  // high end first, so (0,5) becomes 5,0.
  EXPECT_EQ(Rows(0)[0].yRange, "5,0");
  EXPECT_EQ(Rows(0)[1].yRange, "5,0");
  EXPECT_EQ(Rows(0)[0].plotGroup, '1');

  // A negative low limit without parentheses, as older lines hold it, is a
  // limit pair; a sign between two variables still joins them.
  ASSERT_EQ(Read(".PLOT TRAN V(1) -0.2,1.2 VDB(2) -1M,+2U V(3) -V(4)", 0), status::kOk) << FirstMessageLine();
  ASSERT_EQ(Rows(0).size(), 3u);
  EXPECT_EQ(Rows(0)[0].yExpression, "V(1)");
  EXPECT_EQ(Rows(0)[1].yExpression, "DB(V(2))");
  EXPECT_EQ(Rows(0)[2].yExpression, "V(3)-V(4)");
  EXPECT_EQ(Rows(0)[1].yRange, "+2U,-1M");

  ASSERT_EQ(Read(".PRINT AC VDB(3) VP([OUT]) I(R1)", 1), status::kOk);
  ASSERT_EQ(Rows(1).size(), 3u);
  EXPECT_EQ(Rows(1)[0].yExpression, "DB(V(3))");
  EXPECT_EQ(Rows(1)[0].options & 0x20, 0x20) << "OUTPUT";
  EXPECT_EQ(Rows(1)[1].yExpression, "PH(V(OUT))");
  EXPECT_EQ(Rows(1)[2].yExpression, "I(R1)");
  // A row from .PRINT first gets a letter as its group. It turns into a digit here because no
  // .PLOT row has given one.
  EXPECT_EQ(Rows(1)[0].plotGroup, '1') << "a letter becomes its digit";
  EXPECT_EQ(Rows(1)[0].options & 0xc0, 0x80) << "AC rows: logarithmic X, linear Y";

  ASSERT_EQ(Read(".PRINT DC V(1)+V(2) ONOISE(DB)", 2), status::kOk);
  EXPECT_EQ(Rows(2)[0].yExpression, "V(1)+V(2)");
  EXPECT_EQ(Rows(2)[1].yExpression, "DB(ONOISE)");

  ASSERT_EQ(Read(".PRINT AC VDB(3)", 0), status::kOk);
  ASSERT_EQ(Rows(0).size(), 3u) << "another analysis's rows are ignored; three default rows";
  // Rows the text makes, from statements or by default, each take the colours
  // of their position.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Rows(0)[i].lineColour, DefaultCurveColors[i]) << i;
    EXPECT_EQ(Rows(0)[i].textColour, DefaultCurveColors[i]) << i;
    // These rows come from the .PRINT AC read above; the later reads for the other kinds left them
    // in place.
    EXPECT_EQ(Rows(1)[i].lineColour, DefaultCurveColors[i]) << i;
  }
}

TEST_F(AnalysisStatementTest, DuplicateRowsMerge) {
  ASSERT_EQ(Read(".PLOT TRAN V(1)\n.PRINT TRAN V(1) V(2)", 0), status::kOk);
  // V(1) is in both statements but makes one row, which takes the digit from .PLOT and the OUTPUT
  // bit from .PRINT.
  ASSERT_EQ(Rows(0).size(), 2u);
  EXPECT_EQ(Rows(0)[0].yExpression, "V(1)");
  EXPECT_EQ(Rows(0)[0].options & 0x20, 0x20) << "the union of the option bits";
  EXPECT_EQ(Rows(0)[1].plotGroup, 0) << "letters cleared when a row has a digit";
}

TEST_F(AnalysisStatementTest, PrintPlotErrors) {
  // An unknown analysis name makes the read fail. DISTO below is known but cannot be printed, so
  // it gives a message and the read still succeeds.
  EXPECT_EQ(Read(".PRINT XYZ V(1)", 0), status::kAlreadyReported);
  EXPECT_EQ(FirstMessageLine(), "Illegal analysis type XYZ.");
  // FirstMessageLine looks at the oldest message, so the list is emptied before the next read.
  const_cast<std::vector<ComposedMessage>&>(dialog.Messages()).clear();
  EXPECT_EQ(Read(".PRINT DISTO V(1)", 0), status::kOk);
  EXPECT_EQ(FirstMessageLine(), "Can't use DISTO in print/plot statement.");
  const_cast<std::vector<ComposedMessage>&>(dialog.Messages()).clear();
  EXPECT_EQ(Read(".PLOT TRAN V(1) (0,X)", 0), status::kAlreadyReported);
  EXPECT_EQ(FirstMessageLine(), "Expecting '<limit value>' to follow '0'.");
}

TEST_F(AnalysisStatementTest, NoiseTempTfSens) {
  ASSERT_EQ(Read(".NOISE V([OUT]) VIN 10\n.TEMP 0, 27 85\n.TF V(OUT) VIN\n.SENS V(OUT) I(VIN)"), status::kOk);
  EXPECT_EQ(Limit(1, "NOutput"), "V(OUT)");
  EXPECT_EQ(Limit(1, "NInput"), "VIN");
  // One .TEMP serves all three analyses. Commas and blanks both separate its values, and they are
  // stored with commas alone.
  EXPECT_EQ(Limit(0, "Temp"), "0,27,85");
  EXPECT_EQ(Limit(2, "Temp"), "0,27,85");
  for (int kind = 0; kind < 3; ++kind) EXPECT_EQ(Limits(kind).temperatureList, 1) << "the values are a list";
  EXPECT_EQ(circuit.document.analysis.transferFunction.inputSource, "VIN");
  EXPECT_EQ(circuit.document.analysis.transferFunction.outputs[0], "V(OUT)");
  EXPECT_EQ(circuit.sensitivityOutputs[0], "V");
}

// The noise statement takes its output, its input and a summary interval;
// a sweep of its own is not taken, and a warning names it and its line.
TEST_F(AnalysisStatementTest, NoiseStatementSaysItTakesNoSweep) {
  // A warning text is needed only where extra words follow the noise input. The input itself may
  // be written VIN or I(VIN); both are stored as VIN.
  struct Case {
    const char* statement;
    const char* input;
    const char* warning;  // none when empty
  };
  const Case cases[] = {
      {".NOISE V(3) VIN DEC 10 1K 100MEG 1", "VIN", "Extra text 'DEC 10 1K 100MEG 1' found."},
      {".NOISE V(3,0) I(VIN) LIN 5 1K 5K", "VIN", "Extra text 'LIN 5 1K 5K' found."},
      {".NOISE V(3) VIN 10", "VIN", ""},
      {".NOISE V(3) VIN", "VIN", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.statement);
    const_cast<std::vector<ComposedMessage>&>(dialog.Messages()).clear();
    ASSERT_EQ(Read(std::string("* noise\n") + c.statement), status::kOk);
    EXPECT_EQ(Limit(1, "NInput"), c.input);
    if (*c.warning == 0) {
      EXPECT_TRUE(dialog.Messages().empty()) << FirstMessageLine();
      continue;
    }
    ASSERT_EQ(dialog.Messages().size(), 1u);
    EXPECT_EQ(FirstMessageLine(), c.warning);
    EXPECT_EQ(dialog.Messages()[0].severity, "Warning");
    const std::string& text = dialog.Messages()[0].text;
    EXPECT_NE(text.find("Line:\t3"), std::string::npos) << text;
    EXPECT_NE(text.find(c.statement), std::string::npos) << text;
  }
}

TEST_F(AnalysisStatementTest, KeptLimitsAreLeftAlone) {
  Limit(1, "FRange") = "10K,10";
  // With this set, the statements are still read without an error, but neither the AC range set
  // above nor the empty transient range is changed.
  circuit.keepLimits = true;
  ASSERT_EQ(Read(".AC DEC 10 1 1MEG\n.TRAN 1N 10N"), status::kOk);
  EXPECT_EQ(Limit(1, "FRange"), "10K,10");
  EXPECT_EQ(Limit(0, "TRange"), "");
}

TEST_F(AnalysisStatementTest, TextCircuitFinishingSteps) {
  ASSERT_EQ(Read(".TRAN 1U 1M\n.PRINT TRAN V(1) V(2)", 0), status::kOk);
  // Options is global, so the nominal temperature is saved here and put back once the temperature
  // checks are done.
  const double tnom = Options.TNOM;
  Options.TNOM = 50;
  // Fills the temperature only where the text is empty. The deck has no .TEMP, so the first call
  // writes 50 and the second leaves -40 alone.
  SetDefaultTemperatureText(circuit);
  EXPECT_EQ(Limit(0, "Temp"), "50");
  Limit(0, "Temp") = "-40";
  SetDefaultTemperatureText(circuit);
  EXPECT_EQ(Limit(0, "Temp"), "-40") << "a temperature given stays";
  Options.TNOM = tnom;

  RunOptionValues().numdgt = 5;
  ApplyNumdgtToCurveRows(circuit);
  ASSERT_EQ(Rows(0).size(), 2u);
  // The 5 digits become the format 5e for both X and Y, in the second row as well as the first.
  EXPECT_EQ(Rows(0)[1].valueFormatX, "5e");
  EXPECT_EQ(Rows(0)[1].valueFormatY, "5e");
  // The run options outlive this test, so the digit count is set back to -1.
  RunOptionValues().numdgt = -1;
}

}  // namespace
