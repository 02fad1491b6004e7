/*
 * Checks that a run's curve is saved to a USR text file and read back, by comparing exact file
 * text, parsed points, statuses and message codes. The saving tests run the RC deck first, because
 * Save and Section both take their data from the view's first plot group and have nothing to work
 * on before a run. The reading tests write hand-made text behind a common header instead. Files go
 * into the fixture's folder and reported messages gather in its dialog, which the tests inspect
 * after the call under test.
 */
#include "analysis/user_waveform_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/format_text.h"
#include "deck_view_fixture.h"
#include "engine/device_lists.h"
#include "engine/source_devices.h"
#include "expr/waveform_import.h"

namespace {

// Reads in binary mode, so line ends arrive untranslated and comparisons are of the real bytes. A
// file that cannot be opened gives an empty string, not an error.
std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, destroyed at the end of the statement, so the text is flushed and the
// file closed before the caller opens it. Earlier contents are replaced.
void WriteFile(const std::string& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

// The exact header of a saved file. It ends right after the Format line with no blank line, so
// menu lines can be appended directly, and a file whose last waveform was deleted equals this text
// alone.
constexpr char kHead[] =
    "[Main]\n"
    "FileType=USR\n"
    "Version=2.00\n"
    "Program=Quarvel\n"
    "\n"
    "[Menu]\n"
    ";Simple    = T,X,Y\n"
    ";SimpleNoX = T,Y\n"
    ";Complex   = F,Xr,Xi,Yr,Yi\n"
    ";ComplexNoX= F,Yr,Yi\n"
    ";FormatType = Simple | Complex | SimpleNoX | ComplexNoX\n"
    ";Format=FormatType\n";

class UserWaveformTest : public DeckViewFixture {
 protected:
  // Adds no extension: saving to Path("wave") produces wave.USR, so tests that open the result
  // must name the extension themselves.
  std::string Path(std::string_view name) const { return folder.Path() + "/" + std::string(name); }
  // The RC deck run once; its curve is V(2) against T.
  void RunRc() { ASSERT_EQ(Run(kRcDeck), status::kOk) << MessageText(); }
  // Saves run 0 of the first plot group. Call it after RunRc, since at(0) throws when no plot
  // group exists.
  int Save(std::string_view label) {
    return SaveWaveformToUserFile(view, Path("wave"), 0, view.plotGroups.at(0), label);
  }
  // Builds the section text the writer should produce from the data still in the view, so it must
  // be called before another run replaces that data. The leading newline is the blank line that
  // separates sections.
  std::string Section(std::string_view label) {
    const PlotGroup& g = view.plotGroups.at(0);
    std::string text = FormatText("\n[Waveform]\nLabel=%s\nMainX=T\nLabelX=T\nLabelY=V(2)\nFormat=Simple\n", label);
    // LastPoint is the index of the last point, not a count: the count is one more, and the loop
    // below includes LastPoint itself.
    text += FormatText("Data Point Count=%d\n", g.LastPoint + 1);
    for (int p = 0; p <= g.LastPoint; ++p) {
      const double t = view.GetDataValue(g.Column[0], p);
      // A Simple line holds the independent value, X and Y. The curve is plotted against T, so the
      // time appears twice.
      text += FormatText("%.10G,%.10G,%.10G\n", t, t, view.GetDataValue(g.Column[1], p));
    }
    return text;
  }
  // Fills the record before preparing the sources, because the preparation reads File and Label
  // from the list. Returns the status of that preparation.
  int AddSource(std::string file, std::string label) {
    UserSourceRecord* source = Devices.UserSourceList.AddNew<UserSourceRecord>();
    source->File = std::move(file);
    source->Label = std::move(label);
    return PrepareUserWaveformSources(view);
  }
  // Dereferences the start of the list unchecked, so a source must have been added first.
  const UserSourceRecord& Source() const { return *Devices.UserSourceList.As<UserSourceRecord>().begin(); }
};

TEST_F(UserWaveformTest, ASavedRunIsTheFileByteForByteAndReadsBack) {
  RunRc();
  ASSERT_EQ(Save("Vout"), status::kOk) << MessageText();
  const std::string path = Path("wave.USR");
  const std::string expected = std::string(kHead) + "WaveformMenu=Vout\n" + Section("Vout");
  EXPECT_EQ(FileText(path), expected);

  // Rewriting without a label it does not hold changes nothing.
  ASSERT_EQ(RewriteUserFile(view, path, "other", false), status::kOk);
  EXPECT_EQ(FileText(path), expected);

  UserWaveform waveform;
  // The sweep name and label are given in another case than they were saved in ("T", "Vout"),
  // which shows that matching ignores case.
  ASSERT_EQ(ReadUserWaveform(path, "t", "VOUT", waveform), status::kOk);
  const PlotGroup& g = view.plotGroups[0];
  ASSERT_EQ(waveform.Count(), g.LastPoint + 1);
  for (int p = 0; p <= g.LastPoint; ++p) {
    // The file keeps ten significant digits, a relative error of up to 5e-10, so the values read
    // back are compared within a tolerance instead of exactly.
    EXPECT_NEAR(waveform.independent[p], view.GetDataValue(0, p), 1e-9 * 3e-3);
    EXPECT_NEAR(waveform.y[p][0], view.GetDataValue(g.Column[1], p), 1e-9);
  }
  EXPECT_TRUE(dialog.Messages().empty()) << MessageText();
}

TEST_F(UserWaveformTest, SavingALabelAgainReplacesItAndDeletingTheLastLeavesAValidFile) {
  RunRc();
  ASSERT_EQ(Save("A"), status::kOk);
  ASSERT_EQ(Save("B"), status::kOk);
  // Saving A a second time removes the first A and appends the new one, so the order changes from
  // A, B to B, A, both in the menu lines and in the sections.
  ASSERT_EQ(Save("A"), status::kOk);
  const std::string path = Path("wave.USR");
  EXPECT_EQ(FileText(path), std::string(kHead) + "WaveformMenu=B\nWaveformMenu=A\n" + Section("B") + Section("A"));
  EXPECT_EQ(BuildUserWaveformMenu(path).curveY, (std::vector<std::string>{"CurveY(\"wave\",\"B\")", "CurveY(\"wave\",\"A\")"}));

  // Rewriting with a label the file does hold drops its section and its menu line. After both
  // labels are gone the header alone must remain.
  ASSERT_EQ(RewriteUserFile(view, path, "A", false), status::kOk);
  ASSERT_EQ(RewriteUserFile(view, path, "B", false), status::kOk);
  EXPECT_EQ(FileText(path), kHead);
  UserWaveform waveform;
  EXPECT_EQ(ReadUserWaveform(path, "T", "A", waveform), status::kAlreadyReported);
  EXPECT_EQ(dialog.Last().code, 13547);
  // No temporary file is left beside the file.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
  EXPECT_EQ(files, 1);
}

// The deck ran once and its data is run 0, so run 1 has nothing to save. The failure must leave no
// file behind, not even an empty one.
TEST_F(UserWaveformTest, ARunThatWasNotStoredSavesNothing) {
  RunRc();
  EXPECT_EQ(SaveWaveformToUserFile(view, Path("wave"), 1, view.plotGroups[0], "A"), status::kAlreadyReported);
  EXPECT_FALSE(std::filesystem::exists(Path("wave.USR")));
}

// One file body and what reading it gives. The body is appended to kHead, mainX and label are what
// the reader is asked for, and status and message are separate because a read can succeed and
// still report a message.
struct ReadCase {
  const char* name;
  const char* body;
  const char* mainX;
  const char* label;
  int status;
  std::vector<std::array<double, 5>> points;  // independent, Xr, Xi, Yr, Yi
  int message;                                // the last message, 0 for none
};

class UserWaveformReadTest : public UserWaveformTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(UserWaveformReadTest, Reads) {
  const ReadCase& c = GetParam();
  const std::string path = Path("in.usr");
  WriteFile(path, std::string(kHead) + c.body);
  UserWaveform waveform;
  EXPECT_EQ(ReadUserWaveform(path, c.mainX, c.label, waveform), c.status);
  // Must stop the test on a mismatch, as the loop below indexes the waveform by the expected
  // points.
  ASSERT_EQ(waveform.Count(), static_cast<int>(c.points.size()));
  for (std::size_t i = 0; i < c.points.size(); ++i) {
    const std::array<double, 5> got = {waveform.independent[i], waveform.x[i][0], waveform.x[i][1], waveform.y[i][0],
                                       waveform.y[i][1]};
    EXPECT_EQ(got, c.points[i]) << "point " << i;
  }
  if (c.message) {
    ASSERT_FALSE(dialog.Messages().empty());
    EXPECT_EQ(dialog.Last().code, c.message);
  } else {
    EXPECT_TRUE(dialog.Messages().empty()) << MessageText();
  }
}

constexpr char kTwoOfTheSameLabel[] =
    "[Waveform]\nLabel=A\nMainX=T\nLabelX=T\nLabelY=V(1)\nFormat=Simple\nData Point Count=2\n1,2,3\n4,5,6\n"
    "[Waveform]\nLabel=A\nMainX=T\nLabelX=T\nLabelY=V(1)\nFormat=Simple\nData Point Count=1\n7,8,9\n";

// Two rows show how data may end early. A count of 2000000000 followed by three lines yields those
// three points, status 0 and message 13548, so the stated count cannot be relied on as a size. A
// count of 5 cut off by the next section after one line yields one point and no message. A number
// with trailing letters such as 2x, or an empty field, reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserWaveformReadTest,
    ::testing::Values(
        ReadCase{"FirstCompleteMatch", kTwoOfTheSameLabel, "T", "a", 0, {{1, 2, 0, 3, 0}, {4, 5, 0, 6, 0}}, 0},
        ReadCase{"SimpleNoX",
                 "[Waveform]\nLabel=A\nMainX=T\nLabelX=T\nLabelY=Y\nFormat=SimpleNoX\nData Point Count=1\n 1 , 2 \n",
                 "T", "A", 0, {{1, 1, 0, 2, 0}}, 0},
        ReadCase{"ComplexNoXTakesFAsX",
                 "[Waveform]\nLabel=G\nMainX=F\nLabelX=F\nLabelY=V(2)\nFormat=ComplexNoX\nData Point Count=1\n10,0.5,-0.25\n",
                 "F", "G", 0, {{10, 10, 0, 0.5, -0.25}}, 0},
        ReadCase{"Complex",
                 "[Waveform]\nLabel=G\nMainX=F\nLabelX=F\nLabelY=V(2)\nFormat=Complex\nData Point Count=1\n10,1,2,3,4\n",
                 "F", "G", 0, {{10, 1, 2, 3, 4}}, 0},
        ReadCase{"MalformedNumbersReadAsZero",
                 "[Waveform]\nLabel=A\nMainX=T\nLabelX=T\nLabelY=Y\nFormat=Simple\nData Point Count=1\n1,2x,\n",
                 "T", "A", 0, {{1, 0, 0, 0, 0}}, 0},
        ReadCase{"AnotherSweepSourceIsNoMatch",
                 "[Waveform]\nLabel=A\nMainX=V(V1)\nLabelX=X\nLabelY=Y\nFormat=Simple\nData Point Count=1\n1,2,3\n",
                 "V(V2)", "A", status::kAlreadyReported, {}, 13547},
        ReadCase{"FewerPointsThanCounted",
                 "[Waveform]\nLabel=A\nMainX=T\nLabelX=T\nLabelY=Y\nFormat=Simple\nData Point Count=2000000000\n"
                 "1,1,1\n2,2,2\n3,3,3\n",
                 "T", "A", 0, {{1, 1, 0, 1, 0}, {2, 2, 0, 2, 0}, {3, 3, 0, 3, 0}}, 13548},
        ReadCase{"TheNextSectionEndsTheData",
                 "[Waveform]\nLabel=A\nMainX=T\nLabelX=T\nLabelY=Y\nFormat=Simple\nData Point Count=5\n1,1,1\n"
                 "[Waveform]\nLabel=B\n",
                 "T", "A", 0, {{1, 1, 0, 1, 0}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserWaveformTest, AFileOfAnotherKindIsNotRead) {
  WriteFile(Path("x.usr"), "[Main]\nFileType=CIR\nVersion=2.00\nProgram=Quarvel\n[Menu]\n");
  UserWaveform waveform;
  EXPECT_EQ(ReadUserWaveform(Path("x.usr"), "T", "A", waveform), status::kNotRecognizedFormat);
}

TEST_F(UserWaveformTest, UserSourcesAndCurveReferencesTakeTheirColumns) {
  WriteFile(Path("src.usr"), std::string(kHead) +
                                 "[Waveform]\nLabel=Label vs T\nMainX=T\nLabelX=T\nLabelY=V\nFormat=Simple\n"
                                 "Data Point Count=3\n0,5,1\n1,4,2\n2,3,3\n");
  ASSERT_EQ(AddSource(Path("src"), ""), status::kOk) << MessageText();
  // The data lines are independent, X, Y. A source takes the independent column 0, 1, 2 as its X,
  // not the X column 5, 4, 3, and takes its values from Y.
  EXPECT_EQ(Source().X, (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(Source().Values, (std::vector<std::array<double, 2>>{{1, 0}, {2, 0}, {3, 0}}));

  ImportRecord reference;
  reference.path = Path("src");
  reference.name = "LABEL VS T";
  reference.kind = kCurveXImportKind;
  ASSERT_EQ(ReadUserWaveformFile(view, "T", nullptr, &reference), status::kOk);
  ASSERT_EQ(reference.PointCount(), 3);
  EXPECT_EQ((*reference.points)[2].re, 3);
  // The independent values rise 0, 1, 2 while the X column falls 5, 4, 3, so this flag does not
  // describe the X column.
  EXPECT_TRUE(reference.increasing);
}

TEST_F(UserWaveformTest, AMissingSourceFileFailsTheRunWithItsName) {
  // The counter outlives a single test, so it is cleared before the call to make the count of 1
  // meaningful, and again at the end for the tests that follow.
  RunErrorShown = 0;
  EXPECT_EQ(AddSource(Path("none"), "A"), status::kAlreadyReported);
  EXPECT_EQ(RunErrorShown, 1);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_NE(dialog.Last().text.find(Path("none.USR")), std::string::npos) << dialog.Last().text;
  RunErrorShown = 0;
}

TEST_F(UserWaveformTest, OldFilesAreConvertedWhenTheUserAgrees) {
  // The old file holds a count and Y values but no times. The converted file gets the times 1, 2,
  // 3, three evenly spaced points across the limits "3,1".
  analysis().kinds[0].limits.texts = {"3,1"};
  WriteFile(Path("old.usr"), "3\n10\n20\n30\n");
  analysisWindows.answer = kAnswerNo;
  // With the answer No the result is 1 and the file keeps its bytes. With Yes it is 0 and the file
  // is rewritten in place.
  EXPECT_EQ(CheckUserFileHeader(view, Path("old.usr")), 1);
  EXPECT_EQ(FileText(Path("old.usr")), "3\n10\n20\n30\n");

  analysisWindows.answer = kAnswerYes;
  EXPECT_EQ(CheckUserFileHeader(view, Path("old.usr")), 0);
  EXPECT_EQ(analysisWindows.calls.back().a, 13549);
  EXPECT_EQ(FileText(Path("old.usr")), std::string(kHead) +
                                           "WaveformMenu=label vs T\n\n[Waveform]\nLabel=label vs T\nMainX=T\n"
                                           "LabelX=T\nLabelY=label vs T\nFormat=Simple\nData Point Count=3\n"
                                           "1,1,10\n2,2,20\n3,3,30\n");

  // The answer is still Yes from above. This older layout names several waveforms in one file, and
  // its columns may be separated by a blank or by a comma, as the two blocks show.
  WriteFile(Path("v1.usr"), "Version=1\n2 2\nfirst\n0 1\n1e-3 2\nsecond\n0,5\n1e-3,6\n");
  EXPECT_EQ(CheckUserFileHeader(view, Path("v1.usr")), 0);
  UserWaveform waveform;
  ASSERT_EQ(ReadUserWaveform(Path("v1.usr"), "T", "second", waveform), status::kOk);
  EXPECT_EQ(waveform.independent, (std::vector<double>{0, 1e-3}));
  EXPECT_EQ(waveform.y, (std::vector<std::array<double, 2>>{{5, 0}, {6, 0}}));
}

}  // namespace
