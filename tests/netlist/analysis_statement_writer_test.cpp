// Analysis limits and curve rows written back as SPICE statements, alone and
// as the round trip of a text circuit leaving analysis mode.

#include "circuit/text_area_lines.h"
#include "netlist/analysis_statement_writer.h"

#include <gtest/gtest.h>

#include "circuit/analysis_state.h"
#include "core/parse_number.h"
#include "core/status_codes.h"
#include "netlist/circuit_text_area.h"
#include "netlist/export_node_name.h"
#include "spice_test_circuit.h"

namespace {

// Gives short access to the limits and curve rows of a circuit's analyses. The kind is an index: 0
// is transient, 1 is AC and 2 is DC.
class StatementWriterTest : public ::testing::Test, public SpiceReaderFixture {
 protected:
  std::string& Limit(int kind, std::string_view key) { return circuit.document.analysis.LimitText(kind, key); }
  AnalysisLimits& Limits(int kind) { return circuit.document.analysis.kinds[static_cast<std::size_t>(kind)].limits; }
  std::vector<CurveRow>& Rows(int kind) { return circuit.document.analysis.kinds[static_cast<std::size_t>(kind)].curveRows; }
  // The reference points into the row vector, so the next AddRow for the same kind can invalidate
  // it. A plot group is a digit character, or 0 for a row that is in no plot.
  CurveRow& AddRow(int kind, std::string y, char group, int options = 0, std::string yRange = {}) {
    CurveRow& row = Rows(kind).emplace_back();
    row.xExpression = kind == 0 ? "T" : kind == 1 ? "F" : "DCINPUT1";
    row.yExpression = std::move(y);
    row.plotGroup = group;
    row.options = options;
    row.yRange = std::move(yRange);
    return row;
  }
  // Reads the deck with the analysis active, gives the rows their X
  // expressions (the analysis window does), and writes its statements back.
  std::string RoundTrip(const std::string& deck, int kind) {
    // The kind must be set before reading, because the reader makes curve rows only for the active
    // analysis.
    circuit.document.analysisKind = kind;
    EXPECT_EQ(ReadText(deck), status::kOk) << FirstMessageLine();
    for (CurveRow& row : Rows(kind)) row.xExpression = "X";
    // The writer gets the same text that was read, so it has old statements to take out as well as
    // new ones to put in.
    StringTextArea area(deck, true);
    WriteAnalysisStatements(circuit, area);
    return area.Text();
  }
};

TEST_F(StatementWriterTest, TransientStatement) {
  Limit(0, "TRange") = "1u";
  Limit(0, "TStep") = "0";
  Limit(0, "NPts") = "51";
  Limits(0).options = 0;
  // With a TStep of 0 the print step comes from the range and the points: 1u / (51 - 1) = 2e-08.
  // Option bit 0x40 is clear, which writes UIC.
  EXPECT_EQ(WriteTranStatement(circuit), ".TRAN 2e-08 1e-06 0 UIC");
  Limit(0, "TRange") = "10m,2m";
  Limit(0, "TStep") = "1u";
  Limit(0, "NPts") = "5";
  Limits(0).options = 0x40;
  // The range holds stop, then start. Five points would give a step of 2m or more, so the step is
  // held to 10m / 10 = 1m. TStep goes out as the fourth value, and bit 0x40 suppresses UIC.
  EXPECT_EQ(WriteTranStatement(circuit), ".TRAN 0.001 0.01 0.002 1e-06 ") << "few points: a tenth of the stop time";
}

TEST_F(StatementWriterTest, AcAndNoiseStatements) {
  Limit(1, "FRange") = "1E8,1Meg";
  Limit(1, "NPts") = "51";
  Limits(1).sweep1Type = kSweepLog;
  // 51 points are 50 intervals, and 1e6 to 1e8 is two decades, which makes 25 points per decade.
  // The range text has the high end first, the statement the low end.
  EXPECT_EQ(WriteAcStatement(circuit), ".AC DEC 25 1e+06 1e+08");
  Limits(1).sweep1Type = kSweepLinear;
  Limit(1, "FRange") = "2K,1K";
  Limit(1, "NPts") = "101";
  EXPECT_EQ(WriteAcStatement(circuit), ".AC LIN 100 1000 2000");
  Limit(1, "NOutput") = "V(3)";
  Limit(1, "NInput") = "VIN";
  EXPECT_EQ(WriteNoiseStatement(circuit), ".NOISE V(3) VIN 10\n");
  Limit(1, "NOutput") = "V(OUT)";
  // A named node is put in brackets, while the number 3 above stays bare. The noise text also ends
  // with a newline, which the AC text does not.
  EXPECT_EQ(WriteNoiseStatement(circuit), ".NOISE V([OUT]) VIN 10\n");
}

TEST_F(StatementWriterTest, DcStatements) {
  Limit(2, "I1") = "VIN";
  Limit(2, "I1Range") = "10,0,0.5";
  Limits(2).sweep1Type = kSweepAuto;
  Limits(2).sweep2Type = kSweepAuto;
  // The range text is high, low, step; the statement wants low, high, step.
  EXPECT_EQ(WriteDcStatement(circuit), ".DC VIN 0 10 0.5");
  Limits(2).sweep1Type = kSweepLog;
  Limit(2, "I1Range") = "1000,1,1.2589254117941673";
  // For a logarithmic sweep the third value is the ratio between points. 1.2589 is the tenth root
  // of 10, hence 10 points per decade.
  EXPECT_EQ(WriteDcStatement(circuit), ".DC DEC VIN 1 1000 10");
  Limits(2).sweep1Type = kSweepList;
  Limit(2, "I1Range") = "1,2,  5";
  Limit(2, "I2") = "VCC";
  Limit(2, "I2Range") = "15,5,0";
  Limits(2).sweep2Type = kSweepLinear;
  // The list loses its commas and extra blanks. The second sweep has a step of 0 and gets a
  // fiftieth of its span: (15 - 5) / 50 = 0.2.
  EXPECT_EQ(WriteDcStatement(circuit), ".DC VIN LIST 1 2 5 LIN VCC 5 15 0.2");
}

TEST_F(StatementWriterTest, TemperatureStatements) {
  // A range is two ends and a step. The ends may come in either order and the sign of the step is
  // ignored. 50,0,20 gives 0, 20 and 40, and then the end 50 although no step lands on it. An
  // empty text gives 27. With fromStatement set, the values are a list and are written as they
  // stand.
  const struct {
    std::string_view text;
    bool fromStatement;
    std::string_view statement;
  } cases[] = {
      {"50,0,25", false, ".TEMP 0 25 50"},   {"0,50,25", false, ".TEMP 0 25 50"},
      {"50,0,-25", false, ".TEMP 0 25 50"},  {"50,0,20", false, ".TEMP 0 20 40 50"},
      {"85", false, ".TEMP 85"},             {"85,-40", false, ".TEMP -40 85"},
      {"", false, ".TEMP 27"},               {"0,10,0", false, ".TEMP 0"},
      {"-40,27,85", true, ".TEMP -40 27 85"},
  };
  for (const auto& c : cases) EXPECT_EQ(TempStatementText(c.text, c.fromStatement), c.statement) << c.text;
}

TEST_F(StatementWriterTest, TemperatureListsAreWrittenAsListed) {
  circuit.document.analysisKind = 2;
  Limit(2, "Temp") = "0,27,100";
  // Starting at 0, one step of 100 already passes 27, so only the two ends are written.
  EXPECT_EQ(WriteTempStatement(circuit), ".TEMP 0 27") << "as a range: high 0, low 27, step 100";
  Limits(2).temperatureList = 1;
  EXPECT_EQ(WriteTempStatement(circuit), ".TEMP 0 27 100");
}

TEST_F(StatementWriterTest, PrintAndPlotStatements) {
  AddRow(0, "V(1)", '1', 0, "5,0");
  AddRow(0, "V(OUT)-V(IN)", '1', 0, "10,-10");
  AddRow(0, "I(R1)", '2', 0x20);
  AddRow(0, "DB(V(2))", 0, 0x20);
  int lines = 0;
  PrintPlotRequest plot{0, false, false, false, '1'};
  // Key 1 picks the two rows of plot group 1. One pair of limits closes the line, here the 10,-10
  // of the second row written low end first. The difference of two voltages is put in parentheses.
  EXPECT_EQ(WritePrintPlotStatement(circuit, plot, lines).value_or("none"), ".PLOT TRAN V(1) (V([OUT])-V([IN])) (-10,10)");
  PrintPlotRequest print{0, false, false, true, '0'};
  // Key 0 picks the row without a plot group. It is printed because its options hold 0x20, the
  // OUTPUT bit.
  EXPECT_EQ(WritePrintPlotStatement(circuit, print, lines).value_or("none"), ".PRINT TRAN VDB(2)");
  print.key = '2';
  EXPECT_EQ(WritePrintPlotStatement(circuit, print, lines).value_or("none"), ".PRINT TRAN I(R1)");
  print.key = '1';
  EXPECT_FALSE(WritePrintPlotStatement(circuit, print, lines)) << "rows without OUTPUT print only in the export";
  print.allRows = true;
  EXPECT_TRUE(WritePrintPlotStatement(circuit, print, lines));
  // None of these statements was long enough to need a continuation line.
  EXPECT_EQ(lines, 0);
}

// Every Y range the limits window takes goes into the .PLOT line in a form
// the reader takes back, with the same ends: negative ends, a reversed
// (descending) axis, a logarithmic one, engineering letters. "Auto" writes
// no limits.
TEST_F(StatementWriterTest, PlotLimitsReadBackAsTheyWereWritten) {
  struct Case {
    const char* range;
    // These name the first and second value of the text, not the larger and the smaller: -0.2,1.2
    // has a high of -0.2.
    double high, low;
  };
  const Case cases[] = {
      {"1.2,-0.2", 1.2, -0.2},  {"-0.2,1.2", -0.2, 1.2}, {"-1m,-2m", -1e-3, -2e-3}, {"1Meg,10", 1e6, 10},
      {"1.5m,-2u", 1.5e-3, -2e-6}, {" 5 ", 5, 0},        {"-5", -5, 0},            {"2.5e-3, -1E2", 2.5e-3, -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    Rows(0).clear();
    // Options 0 stands for logarithmic axes and 0xC0 for linear ones. A logarithmic axis cannot
    // reach zero or below, so only the row with a positive low end uses it.
    AddRow(0, "V(1)", '1', c.low > 0 ? 0 : 0xC0, c.range);
    int lines = 0;
    const std::string plot = WritePrintPlotStatement(circuit, {0, false, false, false, '1'}, lines).value_or("none");
    circuit.document.analysisKind = 0;
    // The reader starts afresh for each case, so nothing from the last deck is carried into this
    // one.
    BeginSpiceReading();
    ASSERT_EQ(ReadText("limits\nV1 1 0 1\nR1 1 0 1\n.TRAN 1u 1m\n" + plot + "\n.END\n"), status::kOk)
        << plot << ": " << FirstMessageLine();
    ASSERT_EQ(Rows(0).size(), 1u) << plot;
    EXPECT_EQ(Rows(0)[0].yExpression, "V(1)") << plot;
    const std::string& read = Rows(0)[0].yRange;
    const std::size_t comma = read.find(',');
    // Both checks below cut the text at the comma. A single value such as 5 must therefore come
    // back as a pair, with 0 as its second end.
    ASSERT_NE(comma, std::string::npos) << plot << " read as " << read;
    EXPECT_DOUBLE_EQ(ParseNumber(read.substr(0, comma)), c.high) << plot << " read as " << read;
    EXPECT_DOUBLE_EQ(ParseNumber(read.substr(comma + 1)), c.low) << plot << " read as " << read;
  }
  // VMAX is a name and not a number, so these ranges are left out just as Auto is.
  for (const char* range : {"Auto", "auto", "", "VMAX,0", "1,2*VMAX"}) {
    Rows(0).clear();
    AddRow(0, "V(1)", '1', 0xC0, range);
    int lines = 0;
    EXPECT_EQ(WritePrintPlotStatement(circuit, {0, false, false, false, '1'}, lines).value_or("none"), ".PLOT TRAN V(1)")
        << "no limits for '" << range << "': none a reader could take";
  }
}

TEST_F(StatementWriterTest, LongStatementsContinue) {
  for (int i = 1; i <= 20; ++i) AddRow(0, "V(NODE" + std::to_string(i) + ")", '1');
  int lines = 0;
  const auto statement = WritePrintPlotStatement(circuit, {0, false, false, false, '1'}, lines);
  ASSERT_TRUE(statement);
  EXPECT_GT(lines, 0);
  // The limit of 80 characters holds for each physical line of the statement, not for the
  // statement as a whole.
  for (const std::string& line : SplitTextLines(*statement)) EXPECT_LE(line.size(), 80u) << line;
}

TEST_F(StatementWriterTest, LeavingAnalysisModeRewritesTheStatementsBeforeEnd) {
  const std::string deck =
      "RC filter\n"
      "V1 in 0 AC 1\n"
      "R1 in out 1k\n"
      "C1 out 0 1u\n"
      ".ac dec 10 1 1meg\n"
      ".print ac vdb(out)\n"
      "* a comment inside the plot statement stays\n"
      "+ vp(out)\n"
      ".temp 27\n"
      ".end\n";
  // The old .ac, .print and .temp lines go, and so does the continuation line that belongs to
  // .print, while the comment between them is kept. 10 points per decade over 6 decades are read
  // as 61 points, and 60 / 6 gives the 10 again.
  EXPECT_EQ(RoundTrip(deck, 1),
            "RC filter\n"
            "V1 in 0 AC 1\n"
            "R1 in out 1k\n"
            "C1 out 0 1u\n"
            "* a comment inside the plot statement stays\n"
            ".AC DEC 10 1 1e+06\n"
            ".TEMP 27\n"
            ".PLOT AC VDB(OUT) VP(OUT)\n"
            ".PRINT AC VDB(OUT) VP(OUT)\n"
            ".end\n")
      << "printed rows without plot rows are plotted in the first plot too; node names stay unbracketed";
}

TEST_F(StatementWriterTest, TransientDeckWithoutEndKeepsItsLastLine) {
  const std::string deck =
      "pulse\n"
      "V1 1 0 PULSE(0 1 0 1n 1n 5u 10u)\n"
      "R1 1 0 1k\n"
      ".tran 0.1u 20u 0 UIC\n"
      ".plot tran v(1) (0,1)\n"
      "* last line\n";
  // With no .end to write in front of, the new statements go in ahead of the last line. A .TEMP
  // appears although the deck had none.
  EXPECT_EQ(RoundTrip(deck, 0),
            "pulse\n"
            "V1 1 0 PULSE(0 1 0 1n 1n 5u 10u)\n"
            "R1 1 0 1k\n"
            ".TRAN 1e-07 2e-05 0 UIC\n"
            ".TEMP 27\n"
            ".PLOT TRAN V(1) (0,1)\n"
            "* last line\n");
}

// The start time goes through the read and the write; every old statement
// the reader took goes, however many there are.
TEST_F(StatementWriterTest, StartTimeAndManyOldStatementsRoundTrip) {
  std::string deck = "steps\nV1 1 0 PULSE(0 1 0 1n 1n 5u 10u)\nR1 1 0 1k\n.tran 0.1u 50u 10u\n";
  // 250 equal .print lines merge into one curve row, so a single .PRINT comes back, with a .PLOT
  // for the same row.
  for (int i = 0; i < 250; ++i) deck += ".print tran v(1)\n";
  deck += ".end\n";
  EXPECT_EQ(RoundTrip(deck, 0),
            "steps\nV1 1 0 PULSE(0 1 0 1n 1n 5u 10u)\nR1 1 0 1k\n"
            ".TRAN 1e-07 5e-05 1e-05 \n.TEMP 27\n.PLOT TRAN V(1)\n.PRINT TRAN V(1)\n.end\n");
}

// The noise statement belongs to PSpice: with noise curves the statements
// are written in that dialect, not in the one an earlier export left (SPICE
// 2G writes node 007 as 7).
TEST_F(StatementWriterTest, NoiseStatementsAreWrittenInThePspiceDialect) {
  // The mode is global. Setting the other dialect first proves that the writer switches it by
  // itself.
  SetNetlistExportMode(false, kDialectSpice2G);
  circuit.document.analysisKind = 1;
  Limit(1, "FRange") = "1E6,1";
  Limit(1, "NPts") = "61";
  Limits(1).sweep1Type = kSweepLog;
  Limit(1, "NOutput") = "V(007)";
  Limit(1, "NInput") = "V1";
  AddRow(1, "ONOISE", '1');
  AddRow(1, "V(007)", '2');
  StringTextArea area("noise\nV1 007 0 AC 1\nR1 007 0 1k\n.end\n", true);
  WriteAnalysisStatements(circuit, area);
  // The dialect is read before the mode is put back, and checked only afterwards, so a failed
  // check cannot leave a later test in the wrong mode.
  const int dialect = SpiceDialect();
  SetNetlistExportMode(false, kDialectPspice);
  EXPECT_EQ(dialect, kDialectPspice);
  EXPECT_EQ(area.Text(),
            "noise\nV1 007 0 AC 1\nR1 007 0 1k\n.AC DEC 10 1 1e+06\n.NOISE V(007) V1 10\n.TEMP 27\n"
            ".PLOT NOISE ONOISE\n.PLOT AC V(007)\n.end\n");
}

TEST(ExpressionToSpiceTest, FoldsVoltagesAndRenamesInternalNames) {
  const struct {
    std::string_view text;
    int flags;
    std::string_view spice;
  } cases[] = {
      {"MAG(V(1))", 0, "VM(1)"},
      {"DB(V(OUT,IN))", spice_expression::kBracketNodeNames, "VDB([OUT],[IN])"},
      {"PH(V([A]))", 0, "VP([A])"},
      {"LN(X)+LOG(Y)*ATN(Z)", 0, "LOG(X)+LOG10(Y)*ATAN(Z)"},
      {"2*PI*T", 0, "2*3.14159*TIME"},
      {".IC V(1)=2 V(2)=0", 0, ".IC V(1)=2 V(2)=0"},
      {"RE(I(R1))", 0, "IR(R1)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpressionTextToSpice(c.text, 1, c.flags).value_or("none"), c.spice) << c.text;
}

}  // namespace
