/*
 * Feeds small command files to RunBatchFile with a host that runs nothing real, then compares the
 * calls the host noted and the log, which takes the command file's name with the extension DOC.
 * The options of a line decide what the host is asked, and the global BatchMode carries the run
 * mode to it. The fixture fixes the clock and writes empty circuit files first, so the log text
 * can be predicted. The last test calls ParseBatchLine by itself, without files.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/date_time.h"
#include "core/message_args.h"
#include "core/message_reporter.h"
#include "shell/batch_run.h"
#include "shell/shell_flags.h"
#include "shell/shell_message_context.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Opens every existing file and runs each analysis with fixed figures,
// remembering what it was asked.
class FakeHost : public BatchHost {
 public:
  std::string OpenDocument() const override { return open; }
  // The call is noted before the file is looked for, so failed opens are listed too. A path
  // without a slash is kept whole, because npos + 1 wraps to 0.
  int OpenCircuit(const std::string& path) override {
    calls.push_back("open " + path.substr(path.rfind('/') + 1));
    openedPaths.push_back(path);
    if (!std::filesystem::exists(path)) {
      SetMessageFileName(path.substr(path.rfind('/') + 1));
      ReportMessage("E", 15022);
      return 15055;
    }
    open = path;
    return 0;
  }
  void CloseCircuit() override {
    calls.push_back("close");
    open.clear();
  }
  // kind indexes the letters, so 0 is T, 1 is A and 2 is D; it also sets the iterations, 102 for a
  // D run. The text includes the mode in force during the run.
  int RunAnalysis(int kind, BatchRunFigures& figures) override {
    calls.push_back("run " + std::string(1, "TAD"[kind]) + " mode " + std::to_string(BatchMode));
    figures = {3, 100u + static_cast<unsigned>(kind), 2, 50, 0.25, outputFiles};
    return 0;
  }
  void PrintCircuit() override { calls.push_back("print circuit"); }
  void PrintAnalysis() override { calls.push_back("print analysis"); }
  // The count falls before the test: 5 makes the fifth call answer true, while the default -1
  // moves away from zero and does not stop a batch.
  bool StopRequested() override { return --stopAfter == 0; }

  std::string open;
  std::vector<std::string> calls;
  std::vector<std::string> openedPaths;
  std::vector<std::string> outputFiles;  // what every run reports it wrote
  int stopAfter = -1;
};

class BatchRunTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    InstallShellMessageContext();
    FixClock(6);
    BatchMode = kBatchNormal;
    std::filesystem::create_directories(folder.Path("data"));
    WriteText("data/rc.cir", "");
    WriteText("data/amp.ckt", "");
  }
  void TearDown() override {
    BatchMode = 0;
    SetMessageContext(nullptr);
    ShellFixture::TearDown();
  }
  int Run(const std::string& commands) {
    WriteText("data/run.bat", commands);
    return RunBatchFile(folder.Path("data/run.bat"), host);
  }
  std::string Log() const { return FileText("data/run.DOC"); }
  // The log with the elapsed time masked.
  std::string MaskedLog() const {
    std::string log = Log();
    const std::size_t elapsed = log.find("Total elapsed time ");
    if (elapsed != std::string::npos) log.replace(elapsed, log.find('\n', elapsed) - elapsed, "Total elapsed time *");
    return log;
  }

  FakeHost host;
};

// The two comment lines leave no trace in the calls or the log. The circuit stays open from the
// first line to the last, so it is opened once, and the run time adds three runs of 0.25 to 0.75.
TEST_F(BatchRunTest, LogOfATwoLineBatch) {
  ASSERT_EQ(Run("rc.cir /T /A\n  ; comment only\n*note\nrc.cir /D\n"), 0);
  EXPECT_EQ(MaskedLog(),
            "run.bat 12/19/26 06:00:00\n"
            "Circuit               Analog       Total   Rejected      Total        Run\n"
            "                       Nodes  Iterations  Solutions  Solutions       Time\n"
            "rc.cir             /T      3         100          2         50      0.250\n"
            "rc.cir             /A      3         101          2         50      0.250\n"
            "rc.cir             /D      3         102          2         50      0.250\n"
            "Total run time     0.75\n"
            "Total elapsed time *\n");
  const std::vector<std::string> calls = {"open rc.cir", "run T mode 8", "run A mode 8", "run D mode 8", "close"};
  EXPECT_EQ(host.calls, calls);
  EXPECT_TRUE(dialog.Messages().empty());
}

// The batch starts in retrieve mode, 1. The /S of the second line gives mode 2 for that line
// alone, and the third is back at 1. The circuit is printed before the run and the analysis after
// it.
TEST_F(BatchRunTest, LinesAndTheirOptions) {
  BatchMode = kBatchRetrieve;
  ASSERT_EQ(Run("rc.cir\nrc.cir /S /T /PC\namp.ckt /d /tospice\nrc /pa /a\n"), 0);
  const std::vector<std::string> calls = {"open rc.cir", "print circuit", "run T mode 2", "close", "open amp.ckt",
                                          "run D mode 1", "close", "open rc.cir", "run A mode 1", "print analysis",
                                          "close"};
  EXPECT_EQ(host.calls, calls);
  EXPECT_EQ(BatchMode, kBatchRetrieve);
}

// A bad option drops its whole line, so the valid /T beside /Q does not run either. A missing file
// costs one line, the next still runs, and the batch returns 0.
TEST_F(BatchRunTest, ErrorLinesGoToTheLog) {
  ASSERT_EQ(Run("rc.cir /T /Q\nmissing.cir /T\nrc.cir /D\n"), 0);
  const std::string log = Log();
  EXPECT_NE(log.find(" Error\n\tError in command line '/Q'.\n"), std::string::npos) << log;
  EXPECT_NE(log.find("missing.cir QV7 Error\n\tFile not found '" + folder.Path("data/missing.cir") + "'.\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("rc.cir             /D"), std::string::npos) << log;
  EXPECT_EQ(log.find("/T      3"), std::string::npos) << log;
  EXPECT_TRUE(dialog.Messages().empty());
}

// A relative name is looked for beside the command file first (with the
// extensions of the file types when it has none, in any case), then in the
// data and library folders; a name found nowhere names every place looked in.
TEST_F(BatchRunTest, RelativeNamesAreFoundBesideTheCommandFileFirst) {
  std::filesystem::create_directories(folder.Path("work"));
  WriteText("work/amp.ckt", "");
  WriteText("work/Local.CIR", "");
  WriteText("work/run.bat", "amp.ckt /T\nlocal /A\nrc.cir /D\nsub/none.cir /T\n");
  ASSERT_EQ(RunBatchFile(folder.Path("work/run.bat"), host), 0);
  const std::vector<std::string> opened = {folder.Path("work/amp.ckt"), folder.Path("work/Local.CIR"),
                                           folder.Path("data/rc.cir")};
  // amp.ckt exists in both folders, so its path here proves the order of the search. The host is
  // not asked to open none.cir, which is found nowhere.
  EXPECT_EQ(host.openedPaths, opened);
  const std::string log = FileText("work/run.DOC");
  const std::string notFound = "\tFile not found '" + folder.Path("work/sub/none.cir") + "', '" +
                               (std::filesystem::current_path() / "sub/none.cir").string() + "', '" +
                               folder.Path("data/sub/none.cir") + "'.\n";
  EXPECT_NE(log.find(notFound), std::string::npos) << log;
}

// Every file a run wrote is named by its full path on a line of its own
// after the run's line.
TEST_F(BatchRunTest, TheLogNamesTheFilesOfEachRun) {
  host.outputFiles = {folder.Path("data/rc.TNO"), folder.Path("data/rc_cir.TSA")};
  ASSERT_EQ(Run("rc.cir /T\n"), 0);
  EXPECT_NE(Log().find("rc.cir             /T      3         100          2         50      0.250\n"
                       "Output file " + folder.Path("data/rc.TNO") + "\n"
                       "Output file " + folder.Path("data/rc_cir.TSA") + "\n"
                       "Total run time"),
            std::string::npos)
      << Log();
}

// stopAfter ends the first batch, which would otherwise repeat. A missing label is not a failure
// of the batch: it is logged, the lines after the GOTO are left out, and the result is 0.
TEST_F(BatchRunTest, GotoRepeatsAndAMissingLabelEndsTheBatch) {
  host.stopAfter = 5;  // Esc read after the second repeated analysis
  ASSERT_EQ(Run("LABEL top\nrc.cir /T\nGOTO top\n"), 0);
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "run T mode 8"), 2);
  host.calls.clear();
  host.stopAfter = -1;
  ASSERT_EQ(Run("rc.cir /T\nGOTO L9\nrc.cir /D\n"), 0);
  EXPECT_NE(Log().find("\tCan't Find LABEL L9\n"), std::string::npos) << Log();
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "run D mode 8"), 0);
}

// No analysis runs here and no stop is asked for, so the runner itself has to notice that the loop
// gets nowhere.
TEST_F(BatchRunTest, AGotoLoopWithoutAnalysesEnds) {
  ASSERT_EQ(Run("label again\ngoto again\n"), 0);
  EXPECT_NE(Log().find("GOTO again repeats lines that run no analysis; the batch ends."), std::string::npos) << Log();
  EXPECT_TRUE(host.calls.empty());
}

// The log of RUN.DOC would be RUN.DOC itself. With no log to write to, the message goes to the
// dialog, and the command file must keep its text.
TEST_F(BatchRunTest, ALogThatWouldReplaceItsCommandFileIsRefused) {
  WriteText("data/RUN.DOC", "rc.cir /T\n");
  EXPECT_EQ(RunBatchFile(folder.Path("data/RUN.DOC"), host), 15055);
  ASSERT_EQ(dialog.Messages().size(), 1u);
  EXPECT_NE(dialog.Last().text.find("would replace its command file"), std::string::npos);
  EXPECT_EQ(FileText("data/RUN.DOC"), "rc.cir /T\n");
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(BatchRunTest, ACommandLineErrorIsLoggedAndNothingRuns) {
  WriteText("data/run.bat", "rc.cir /T\n");
  EXPECT_EQ(RunBatchFile(folder.Path("data/run.bat"), host, "/Q"), 10150);
  EXPECT_NE(Log().find("\tError in command line '/Q'.\n"), std::string::npos) << Log();
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(BatchRunTest, AMissingCommandFileIsLoggedAndFails) {
  EXPECT_EQ(RunBatchFile(folder.Path("data/missing.bat"), host), 15055);
  const std::string log = FileText("data/missing.DOC");
  EXPECT_NE(log.find(" QV7 Error\n\tNo such file or directory " + folder.Path("data/missing.bat") + "\n"),
            std::string::npos)
      << log;
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(dialog.Messages().empty());
}

// The result tells whether the line asks for an analysis: /PC alone gives false, /T or /D true. /P
// sets both print flags, options may follow each other without a space, and /tmp/x.cir counts as a
// name although it starts with a slash.
TEST(BatchLine, Options) {
  BatchLine line;
  EXPECT_FALSE(ParseBatchLine("amp.cir /PC", line));
  EXPECT_TRUE(line.printCircuit);
  EXPECT_FALSE(line.printAnalysis);
  EXPECT_TRUE(ParseBatchLine("\"my amp.cir\" /P/T /spice3", line));
  EXPECT_EQ(line.fileName, "my amp.cir");
  EXPECT_TRUE(line.printCircuit && line.printAnalysis);
  EXPECT_TRUE(line.leftover.empty());
  EXPECT_TRUE(ParseBatchLine("/tmp/x.cir /D /R extra", line));
  EXPECT_EQ(line.fileName, "/tmp/x.cir");
  EXPECT_EQ(line.runMode, kBatchRetrieve);
  EXPECT_EQ(line.leftover, "extra");
}

}  // namespace
