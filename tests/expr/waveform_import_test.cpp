/*
 * Follows import references in curve expressions from the text to the plotted value. Resolving
 * cuts each reference down to its bare name, hands the shortened text back to the view and adds a
 * record with the file path and waveform name. Loading then uses that record to find the section
 * and column in the file, so it has to come after resolving. Evaluating interpolates in the loaded
 * points and puts the result in the axis values, which the compiled expression reads. A fake view
 * plays the analysis and keeps what is reported, read or scheduled, while a temporary folder
 * serves as the data folder.
 */
#include "expr/waveform_import.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/message_context.h"
#include "core/message_sinks.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "expr/compile_request.h"
#include "expr/expression_bits.h"
#include "expr/expression_evaluator.h"
#include "tests/core/temp_folder.h"

namespace {

// Returned by failures that need no further message from the caller.
constexpr int kReported = status::kAlreadyReported;

// One call of ReportRunError, kept raw so that tests can compare the code and the arguments
// without depending on message texts.
struct ReportedError {
  int group;
  int code;
  std::vector<std::string> arguments;
};

// An analysis view with plotted curves, each with an X expression, a digital
// flag and the import records of both axes.
class FakeImportView : public ImportView {
 public:
  struct Group {
    // The X expression an IMPORT needs when analysisKind is 0, so a default group passes that
    // check.
    std::string xText = "T";
    bool digital = false;
    std::array<ImportAxis, 2> axes;
    std::array<std::string, 2> texts;
  };

  explicit FakeImportView(int groups = 1) : groups(groups) {}

  int GroupCount() const override { return static_cast<int>(groups.size()); }
  ImportAxis& Imports(int group, int axis) override { return groups.at(group).axes.at(axis); }
  bool IsDigitalCurve(int group) const override { return groups.at(group).digital; }
  std::string XExpressionText(int group) const override { return groups.at(group).xText; }
  // Keeps the text even when compileStatus makes the call fail, so a test can choose the compile
  // result without compiling anything.
  int SetCurveExpression(int group, int axis, const std::string& text) override {
    groups.at(group).texts.at(axis) = text;
    return compileStatus;
  }
  void ReportRunError(int group, int code, const std::vector<std::string>& arguments) override {
    // With useReporter set, the base class composes the real message and nothing is added to
    // errors; the test then looks at the dialog instead.
    if (useReporter) return ImportView::ReportRunError(group, code, arguments);
    errors.push_back({group, code, arguments});
  }
  int AnalysisKind() const override { return analysisKind; }
  std::string SweptVariableName() const override { return "V1"; }
  std::string NumericOutputFile() const override { return outputFile; }
  double Temperature() const override { return temperature; }
  std::vector<ImportStepSlot> ActiveStepSlots() const override { return steps; }
  int MonteCarloRunCount() const override { return monteCarloRuns; }
  int CurrentCase() const override { return currentCase; }
  // Deliberately not the default temperature of 27: when Temperature=99 turns up in an error
  // argument, it came from the legend and not from Temperature().
  std::string LegendText() const override { return "Temperature=99"; }
  // Logs the X name and the waveform name and supplies two fixed points, so the user waveform
  // files named in the tests need not exist.
  int ReadUserWaveformFile(std::string_view xName, ImportRecord& record) override {
    userReads.push_back(std::string(xName) + ":" + record.name);
    record.points = std::make_shared<std::vector<ImportPoint>>(std::vector<ImportPoint>{{0, 1, 0}, {1, 2, 0}});
    return 0;
  }
  // One tick is 1 ns, so a point at 10 ns becomes tick 10, and LastTick puts the end of the run at
  // 5000 ns.
  double TimeResolution() const override { return 1e-9; }
  long long LastTick() const override { return 5000; }
  int ScheduleEvent(long long tick, int state) override {
    events.push_back({tick, state});
    return 0;
  }

  std::vector<Group> groups;
  int analysisKind = 0;
  double temperature = 27;
  std::string outputFile;
  std::vector<ImportStepSlot> steps;
  int monteCarloRuns = 0;
  int currentCase = 0;
  int compileStatus = 0;
  bool useReporter = false;
  std::vector<ReportedError> errors;
  std::vector<std::string> userReads;
  std::vector<std::pair<long long, int>> events;
};

class WaveformImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousDialog_ = SetMessageDialog(&dialog_);
    previousFolders_ = GetFolderList(0);
    // Bare file names in the references are looked up through this list, so they resolve into the
    // temporary folder.
    SetFolderList(0, folder_.Path().string());
  }
  void TearDown() override {
    SetFolderList(0, previousFolders_);
    SetMessageDialog(previousDialog_);
  }

  // Resolves a Y expression of group 0 and returns the status.
  int ResolveY(FakeImportView& view, std::string text, int expectedReturn = 1) {
    int status = -1;
    EXPECT_EQ(ResolveImportedWaveforms(view, text, status, 0, kYAxis), expectedReturn) << text;
    return status;
  }

  // Writes an import file into the data folder, resolves IMPORT(file, name)
  // in the Y expression of the group and loads it.
  int Load(FakeImportView& view, std::string_view file, std::string_view bytes, std::string_view name,
           int group = 0) {
    folder_.Write(file, bytes);
    std::string text = "IMPORT(" + std::string(file) + ", " + std::string(name) + ")";
    int status = -1;
    ResolveImportedWaveforms(view, text, status, group, kYAxis);
    EXPECT_EQ(status, 0);
    // Record 0 belongs to the single reference in the text built above. The view's own temperature
    // is passed, so a test chooses the file section by setting view.temperature beforehand.
    return LoadImportRecord(view, group, kYAxis, 0, view.Temperature());
  }

  static std::vector<double> Xs(const ImportRecord& record) {
    std::vector<double> xs;
    for (const ImportPoint& p : *record.points) xs.push_back(p.x);
    return xs;
  }

  TempFolder folder_;
  CapturingMessageDialog dialog_;
  MessageDialog* previousDialog_ = nullptr;
  std::string previousFolders_;
};

TEST(FindImportRefTest, EarliestNameWins) {
  // CURVEY starts at index 2, before IMPORT, and is returned with its own length of 6. The flag
  // tells whether an opening parenthesis must follow the name: IMPORT X is found only without it.
  const std::optional<ImportRef> ref = FindImportRef("2*CURVEY(\"a\",\"b\")+IMPORT(x,y)", true);
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->position, 2u);
  EXPECT_EQ(ref->length, 6u);
  EXPECT_EQ(ref->kind, kCurveYImportKind);
  EXPECT_FALSE(FindImportRef("IMPORT X", true));
  EXPECT_TRUE(FindImportRef("IMPORT X", false));
  // WAVEFORMX is another spelling of the X curve reference and gives the same kind.
  EXPECT_EQ(FindImportRef("WAVEFORMX(", true)->kind, kCurveXImportKind);
  EXPECT_FALSE(FindImportRef("V(1)*2", false));
}

TEST_F(WaveformImportTest, ReferencesBecomeRecordsAndLeaveTheBareName) {
  FakeImportView view;
  // The blanks around the arguments are dropped, and the parentheses of V(OUT) do not end the
  // reference. Each reference shrinks to its name and one blank, and a run of blanks inside a
  // quoted label becomes a single one.
  std::string text = "IMPORT( \"run 1.tno\" , V(OUT) )*2+CURVEY(\"w.usr\" , \"a  b\")";
  int status = -1;
  ASSERT_EQ(ResolveImportedWaveforms(view, text, status, 0, kYAxis), 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(text, "IMPORT *2+CURVEY ");
  EXPECT_EQ(view.groups[0].texts[kYAxis], text);
  const ImportAxis& axis = view.groups[0].axes[kYAxis];
  // Records and values run in parallel: the value at an index is where the result of the record at
  // that index goes.
  ASSERT_EQ(axis.records.size(), 2u);
  ASSERT_EQ(axis.values.size(), 2u);
  EXPECT_EQ(axis.records[0].kind, kImportKind);
  EXPECT_EQ(axis.records[0].path, folder_.File("run 1.tno"));
  EXPECT_EQ(axis.records[0].name, "V(OUT)");
  EXPECT_EQ(axis.records[1].kind, kCurveYImportKind);
  EXPECT_EQ(axis.records[1].name, "a b");
  EXPECT_TRUE(view.errors.empty());
}

TEST_F(WaveformImportTest, TextsWithoutReferences) {
  FakeImportView view;
  // REIMPORT is not a reference although it ends in IMPORT and a parenthesis follows: the name has
  // to start a word.
  for (const char* text : {"V(1)*2", "REIMPORT(1)", ""}) EXPECT_EQ(ResolveY(view, text, 0), 0) << text;
  EXPECT_TRUE(view.groups[0].axes[kYAxis].records.empty());
}

TEST_F(WaveformImportTest, MalformedReferences) {
  struct Row {
    const char* name;
    const char* text;
    int code;
    std::vector<std::string> arguments;
  };
  // The quoted forms share code 11900 and pass the character that was expected, while a missing
  // closing parenthesis gives 13582 in both forms. In IMPORT(a.tno, V(1) the only closing
  // parenthesis belongs to V(, so the reference itself is still open.
  const Row rows[] = {
      {"no parenthesis", "IMPORT V(1)", 12007, {}},
      {"no comma", "IMPORT(a.tno V(1))", 12003, {}},
      {"unclosed import", "IMPORT(a.tno, V(1)", 13582, {}},
      {"first quote missing", "CURVEX(w.usr\",\"a\")", 11900, {"\""}},
      {"comma missing", "CURVEX(\"w.usr\" \"a\")", 11900, {","}},
      {"unclosed label", "CURVEX(\"w.usr\",\"a)", 11900, {"\""}},
      {"unclosed list", "CURVEX(\"w.usr\",\"a\"", 13582, {}},
  };
  for (const Row& row : rows) {
    FakeImportView view;
    EXPECT_EQ(ResolveY(view, row.text), kReported) << row.name;
    // One error per text: resolving stops at the first fault.
    ASSERT_EQ(view.errors.size(), 1u) << row.name;
    EXPECT_EQ(view.errors[0].code, row.code) << row.name;
    EXPECT_EQ(view.errors[0].arguments, row.arguments) << row.name;
  }
}

TEST_F(WaveformImportTest, ImportNeedsTheRunsXVariable) {
  FakeImportView transient;
  // Analysis kind 0 wants T as the X expression, kind 1 wants F. The second view fails merely by
  // keeping the default T.
  transient.groups[0].xText = "V(1)";
  EXPECT_EQ(ResolveY(transient, "IMPORT(a.tno, V(1))"), kReported);
  ASSERT_EQ(transient.errors.size(), 1u);
  EXPECT_EQ(transient.errors[0].code, 12005);

  FakeImportView ac;
  ac.analysisKind = 1;
  EXPECT_EQ(ResolveY(ac, "IMPORT(a.tno, V(1))"), kReported);
  ASSERT_EQ(ac.errors.size(), 1u);
  EXPECT_EQ(ac.errors[0].code, 12002);

  ac.errors.clear();
  // Blanks and case do not matter in the X expression.
  ac.groups[0].xText = " f ";
  EXPECT_EQ(ResolveY(ac, "IMPORT(a.tno, V(1))"), 0);
  // A user waveform is read against any X.
  EXPECT_EQ(ResolveY(transient, "CURVEY(\"w.usr\",\"a\")"), 0);
}

// The same situation gives code 12005 in the test above; here it travels through the base class
// reporter and arrives as finished text.
TEST_F(WaveformImportTest, ErrorsGoThroughTheReporterWithTheirTexts) {
  FakeImportView view;
  view.useReporter = true;
  view.groups[0].xText = "V(1)";
  EXPECT_EQ(ResolveY(view, "IMPORT(a.tno, V(1))"), kReported);
  ASSERT_EQ(dialog_.Messages().size(), 1u);
  EXPECT_EQ(dialog_.Last().text, "Import must have T in Transient.\n");
}

TEST_F(WaveformImportTest, CompileErrorOfTheShortenedTextIsReported) {
  FakeImportView view;
  // The reference is well formed, so the failure can come only from handing the shortened text to
  // the view, and that status is passed on.
  view.compileStatus = kReported;
  EXPECT_EQ(ResolveY(view, "IMPORT(a.tno, V(1))"), kReported);
}

// The sections differ in time unit, values and number of rows, so reading the wrong one, or
// running on past the blank line into the next, changes every result checked below.
constexpr std::string_view kTwoTemperatures =
    "Transient analysis\n"
    "TEMPERATURE = 27\n"
    "      T        V(1)      V(2)\n"
    "    (US)       (V)      (MV)\n"
    "     0         1         10\n"
    "     1         2         20\n"
    "\n"
    "TEMPERATURE = 50\n"
    "      T        V(1)      V(2)\n"
    "    (MS)       (V)      (MV)\n"
    "     0         3         30\n"
    "     2         4         40\n"
    "     4         5         50\n";

TEST_F(WaveformImportTest, TheSectionOfTheRunsTemperatureIsRead) {
  FakeImportView view;
  view.temperature = 50;
  ASSERT_EQ(Load(view, "run.tno", kTwoTemperatures, "V(2)"), 0);
  const ImportRecord& record = view.groups[0].axes[kYAxis].records[0];
  // "(MS)" is milli, as the number suffix; "(MV)" too.
  EXPECT_EQ(Xs(record), (std::vector<double>{0, 2e-3, 4e-3}));
  EXPECT_DOUBLE_EQ((*record.points)[1].re, 40e-3);
  EXPECT_DOUBLE_EQ(record.xScale, 1e-3);
  EXPECT_TRUE(record.increasing);

  // At the default 27 the first section is used: 1 in (US) becomes 1e-6, and the (V) column is
  // taken unscaled.
  FakeImportView cold;
  ASSERT_EQ(Load(cold, "run.tno", kTwoTemperatures, "V(1)"), 0);
  const ImportRecord& first = cold.groups[0].axes[kYAxis].records[0];
  EXPECT_EQ(Xs(first), (std::vector<double>{0, 1e-6}));
  EXPECT_DOUBLE_EQ((*first.points)[1].re, 2);
}

TEST_F(WaveformImportTest, MegaUnitsAndTheAcColumn) {
  FakeImportView view;
  view.analysisKind = 1;
  view.groups[0].xText = "F";
  // MEG has to be recognised before M, or 1 (MEGHZ) would come out as 1e-3 instead of 1e6. The
  // waveform name itself contains nested parentheses, and the temperature is written in the short
  // form TEMP=27.
  const std::string_view file =
      "TEMP=27\n"
      " FREQ     DB(V(2))\n"
      " (MEGHZ)  (DB)\n"
      " 1        -3\n"
      " 2        -6\n";
  ASSERT_EQ(Load(view, "ac.ano", file, "DB(V(2))"), 0);
  EXPECT_EQ(Xs(view.groups[0].axes[kYAxis].records[0]), (std::vector<double>{1e6, 2e6}));
}

TEST_F(WaveformImportTest, LinesOfAnyLengthAreReadWhole) {
  std::string header = "TEMPERATURE = 27\n T";
  std::string data = " 1";
  for (int i = 0; i < 100; ++i) {
    header += " V(N" + std::to_string(i) + ")";
    data += " " + std::to_string(i) + ".5";
  }
  const std::string file = header + "\n" + data + "\n";
  // The data line has 492 characters: 2 for the X value, 10 columns of 4 and 90 of 5. The check
  // keeps the line long if the loop is changed, and the wanted column is the last, so a line cut
  // short would lose it.
  ASSERT_GT(data.size(), 300u);
  FakeImportView view;
  ASSERT_EQ(Load(view, "wide.tno", file, "V(N99)"), 0);
  EXPECT_DOUBLE_EQ((*view.groups[0].axes[kYAxis].records[0].points)[0].re, 99.5);
}

TEST_F(WaveformImportTest, SteppedRunsChooseTheirCase) {
  const std::string_view file =
      "TEMPERATURE = 27 R1 = 1000 C1=1E-006\n"
      " T V(1)\n 0 1\n\n"
      "TEMPERATURE = 27 R1 = 2000 C1=1E-006\n"
      " T V(1)\n 0 2\n";
  FakeImportView view;
  // Both slots have to agree with the section line. R1 is given as a number and separates the
  // sections; C1 is given as text and is the same in both. The lower-case r1 still finds R1.
  view.steps = {{"r1", false, "", 2000}, {"C1", true, "1E-006", 0}};
  ASSERT_EQ(Load(view, "step.tno", file, "V(1)"), 0);
  EXPECT_DOUBLE_EQ((*view.groups[0].axes[kYAxis].records[0].points)[0].re, 2);
}

TEST_F(WaveformImportTest, MatchImportCaseRules) {
  FakeImportView view;
  EXPECT_TRUE(MatchImportCase(view, "TEMPERATURE = 27"));
  // With Monte Carlo runs the line must also name the current case, as a whole number: 2 does not
  // match 21, and CASE2 without an equals sign does not count. Lines starting with asterisks are
  // accepted whatever the run.
  view.monteCarloRuns = 5;
  view.currentCase = 2;
  EXPECT_FALSE(MatchImportCase(view, "TEMPERATURE = 27"));
  EXPECT_TRUE(MatchImportCase(view, "TEMPERATURE = 27 CASE = 2"));
  EXPECT_TRUE(MatchImportCase(view, "TEMPERATURE = 27 case=2"));
  EXPECT_FALSE(MatchImportCase(view, "TEMPERATURE = 27 CASE = 21"));
  EXPECT_FALSE(MatchImportCase(view, "TEMPERATURE = 27 CASE2"));
  EXPECT_TRUE(MatchImportCase(view, "*** any"));
  // Once a step slot is active, no case number is asked for, although monteCarloRuns is still 5.
  // The name must be a whole word, so XR1 is not R1, and the value a whole number, so 15000 is not
  // 1500.
  view.steps = {{"R1", false, "", 1500}};
  EXPECT_TRUE(MatchImportCase(view, "TEMP=27 R1=1500"));
  EXPECT_FALSE(MatchImportCase(view, "TEMP=27 XR1=1500"));
  EXPECT_FALSE(MatchImportCase(view, "TEMP=27 R1=15000"));
}

TEST_F(WaveformImportTest, LoadFailures) {
  const std::string path = folder_.File("run.tno");
  struct Row {
    const char* name;
    std::string_view bytes;
    std::string waveform;
    int code;
    std::vector<std::string> arguments;
  };
  // A column that is missing and a column without data rows give the same code. A file with no
  // section for the run's temperature, here 30 against 27, gives another code, whose first
  // argument is the legend text.
  const Row rows[] = {
      {"missing waveform", kTwoTemperatures, "V(9)", 12009, {"V(9)", "TIME", path}},
      {"header without data", "TEMP = 27\n T V(1)\n (S) (V)\n", "V(1)", 12009, {"V(1)", "TIME", path}},
      {"no section for the temperature", "TEMPERATURE = 30\n T V(1)\n 0 1\n", "V(1)", 12010,
       {"Temperature=99", "V(1)", path}},
  };
  for (const Row& row : rows) {
    FakeImportView view;
    EXPECT_EQ(Load(view, "run.tno", row.bytes, row.waveform), kReported) << row.name;
    ASSERT_EQ(view.errors.size(), 1u) << row.name;
    EXPECT_EQ(view.errors[0].code, row.code) << row.name;
    EXPECT_EQ(view.errors[0].arguments, row.arguments) << row.name;
  }
}

TEST_F(WaveformImportTest, TheFileBeingWrittenAndMissingFiles) {
  FakeImportView writing;
  // Differs from the imported name only in case and is still taken as the same file. It exists and
  // holds the waveform, so the refusal is due to the name alone.
  writing.outputFile = folder_.File("RUN.TNO");
  EXPECT_EQ(Load(writing, "run.tno", kTwoTemperatures, "V(1)"), kReported);
  ASSERT_EQ(writing.errors.size(), 1u);
  EXPECT_EQ(writing.errors[0].code, 12001);

  FakeImportView missing;
  std::string text = "IMPORT(none.tno, V(1))";
  int status = -1;
  // Resolving does not need the file; that it is missing shows only on loading.
  ResolveImportedWaveforms(missing, text, status, 0, kYAxis);
  EXPECT_EQ(LoadImportRecord(missing, 0, kYAxis, 0, 27), kReported);
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_EQ(missing.errors[0].code, 12008);
  EXPECT_EQ(missing.errors[0].arguments, (std::vector<std::string>{folder_.File("none.tno")}));
  // There is no record 1. The call fails without adding a second error.
  EXPECT_EQ(LoadImportRecord(missing, 0, kYAxis, 1, 27), kReported);
  EXPECT_EQ(missing.errors.size(), 1u);
}

TEST_F(WaveformImportTest, CurvesImportingOneWaveformShareItsPoints) {
  FakeImportView view(2);
  folder_.Write("run.tno", kTwoTemperatures);
  for (int group = 0; group < 2; ++group) {
    // The second reference spells file and waveform in the other case and still counts as the same
    // import.
    std::string text = group == 0 ? "IMPORT(run.tno, V(1))" : "2*import(RUN.TNO, v(1))";
    int status = -1;
    ResolveImportedWaveforms(view, text, status, group, kYAxis);
    ASSERT_EQ(status, 0);
  }
  ASSERT_EQ(LoadCurveImports(view), 0);
  ImportRecord& first = view.groups[0].axes[kYAxis].records[0];
  ImportRecord& second = view.groups[1].axes[kYAxis].records[0];
  // Compares the pointers, not the contents: both records hold the same vector, and the shared
  // flag marks the one that borrowed it.
  EXPECT_EQ(first.points, second.points);
  EXPECT_FALSE(first.shared);
  EXPECT_TRUE(second.shared);
  // Releasing the lender leaves the borrower's points intact.
  FreeImportRecord(first);
  ASSERT_EQ(second.PointCount(), 2);
  EXPECT_DOUBLE_EQ((*second.points)[1].re, 2);
  FreeImportRecord(second);
  EXPECT_EQ(second.PointCount(), 0);
}

TEST_F(WaveformImportTest, UserWaveformsAreReadByTheAnalysis) {
  FakeImportView view;
  std::string text = "CURVEX(\"w.usr\",\"a\")+CURVEY(\"w.usr\",\"a\")";
  int status = -1;
  ASSERT_EQ(ResolveImportedWaveforms(view, text, status, 0, kYAxis), 1);
  ASSERT_EQ(LoadCurveImports(view), 0);
  // The second reference differs in kind, so it is read on its own.
  EXPECT_EQ(view.userReads, (std::vector<std::string>{"TIME:a", "TIME:a"}));
}

TEST_F(WaveformImportTest, DigitalImportsBecomeEvents) {
  FakeImportView view;
  view.groups[0].digital = true;
  // Five rows leave four points. The point at 9000 ns stays in the record, but its tick 9000 is
  // past LastTick, so it gives no event. X and Z become the state codes 4 and 5, combined with
  // 0x1f8.
  const std::string_view file =
      "TEMPERATURE = 27\n"
      " T      D(Q)\n"
      " (NS)   ()\n"
      " 0      0\n"
      " 10     1\n"
      " 10     X\n"
      " 20     Z\n"
      " 9000   1\n";
  ASSERT_EQ(Load(view, "dig.tno", file, "D(Q)"), 0);
  const ImportRecord& record = view.groups[0].axes[kYAxis].records[0];
  EXPECT_EQ(Xs(record), (std::vector<double>{0, 10e-9, 20e-9, 9000e-9}));
  // The second point at 10 ns replaced the first; beyond the run's last tick
  // nothing is scheduled.
  const std::vector<std::pair<long long, int>> events{{0, 0x1f8}, {10, 4 | 0x1f8}, {20, 5 | 0x1f8}};
  EXPECT_EQ(view.events, events);
}

// Leaves the increasing flag at its default, so a test with unordered points has to clear it.
ImportRecord RecordOf(std::vector<ImportPoint> points) {
  ImportRecord record;
  record.kind = kImportKind;
  record.points = std::make_shared<std::vector<ImportPoint>>(std::move(points));
  return record;
}

TEST(ImportEvaluationTest, InterpolatesAndWalksForward) {
  ImportRecord record = RecordOf({{0, 0, 0}, {1, 10, 0}, {2, 20, 2}, {3, 30, 4}});
  struct Row {
    const char* name;
    double x;
    ComplexValue expected;
    int searchPosition;
  };
  // The rows share one record and depend on their order, because the search position carries over.
  // It is the index of the segment's left point: 2.5 lies between the points at 2 and 3, giving 25
  // and 3 at position 2. Then 1.5 lies before that segment, so the search starts over and ends at
  // position 1. Outside the data the end values hold: x = -1 gives 0, not an extrapolated -10.
  const Row rows[] = {
      {"before the first point", -1, {0, 0}, 0},
      {"inside the first segment", 0.5, {5, 0}, 0},
      {"walking forward", 2.5, {25, 3}, 2},
      {"at the last point", 3, {30, 4}, 2},
      {"beyond the last point", 9, {30, 4}, 2},
      {"backwards restarts", 1.5, {15, 1}, 1},
  };
  for (const Row& row : rows) {
    const ComplexValue v = EvaluateImportRecord(record, false, row.x);
    EXPECT_DOUBLE_EQ(v.re, row.expected.re) << row.name;
    EXPECT_DOUBLE_EQ(v.im, row.expected.im) << row.name;
    EXPECT_EQ(record.searchPosition, row.searchPosition) << row.name;
  }
}

TEST(ImportEvaluationTest, DigitalLevelsHoldAndUnorderedDataSearchesSegments) {
  ImportRecord digital = RecordOf({{0, 0x1f8, 0}, {1, 3 | 0x1f8, 0}, {2, 0x1f8, 0}});
  // Digital levels are not interpolated: 0.5 and 1.0 both give the level stored at 1, and 1.5
  // gives the one stored at 2, the end of its segment.
  EXPECT_DOUBLE_EQ(EvaluateImportRecord(digital, true, 0.5).re, 3 | 0x1f8);
  EXPECT_DOUBLE_EQ(EvaluateImportRecord(digital, true, 1.0).re, 3 | 0x1f8);
  EXPECT_DOUBLE_EQ(EvaluateImportRecord(digital, true, 1.5).re, 0x1f8);

  // X runs 0, 2, 1, so 1.5 lies in both segments. The first one wins and gives 1.5, where the
  // second would give 3.
  ImportRecord loop = RecordOf({{0, 0, 0}, {2, 2, 0}, {1, 4, 0}});
  loop.increasing = false;
  EXPECT_DOUBLE_EQ(EvaluateImportRecord(loop, false, 1.5).re, 1.5);
  EXPECT_DOUBLE_EQ(EvaluateImportRecord(loop, false, 5).re, 4);  // no segment: the last point

  ImportRecord empty;
  EXPECT_DOUBLE_EQ(EvaluateImportRecord(empty, false, 1).re, 0);
}

TEST_F(WaveformImportTest, CompiledCurveReadsTheImportedValue) {
  FakeImportView view;
  ASSERT_EQ(Load(view, "run.tno", kTwoTemperatures, "V(1)"), 0);
  ImportAxis& axis = view.groups[0].axes[kYAxis];
  EXPECT_EQ(view.groups[0].texts[kYAxis], "IMPORT ");
  CompiledExpression compiled;
  CompileRequest request;
  const std::string text = "IMPORT *3";
  CompileRequest::Init(request, text, &compiled, analysis_bits::kTransient | analysis_bits::kPlotted, 0x7c840);
  // Has to be set before compiling, so that the bare IMPORT in the text is tied to this axis's
  // values.
  request.imports = &axis.values;
  ASSERT_EQ(CompileExpression(request), 0);
  // Halfway between 1 at 0 and 2 at 1 us the import is 1.5, and times 3 that makes 4.5. This call
  // comes before EvaluateExpression because the expression reads the stored value and does not
  // look up the points itself.
  EvaluateImportedCurve(view, 0, kYAxis, 0.5e-6);
  ComplexValue result;
  ASSERT_EQ(EvaluateExpression(compiled, &result), 0);
  EXPECT_DOUBLE_EQ(result.re, 4.5);
  FreeCompiledExpression(compiled);
}

}  // namespace
