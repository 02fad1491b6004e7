/*
 * Checks how the program's command line is taken apart: options and file words are cut out of the
 * text, and ParseStartupCommand puts the results in a StartupCommand. Both Take functions change
 * the string they are given, so the order of the calls in a test matters.
 */
#include <gtest/gtest.h>

#include "shell/command_line.h"
#include "shell/shell_flags.h"
#include "tests/shell/shell_fixture.h"

namespace {

class CommandLineTest : public ShellFixture {};

TEST_F(CommandLineTest, BatchOptions) {
  struct Case {
    const char* line;
    int mode;
    bool printCircuit;
    bool printAnalysis;
  };
  // Options may be written in small letters and without spaces between them, as in /pa/r. With
  // both /S and /R given, save wins.
  const Case cases[] = {
      {"@RUN.BAT /PC", kBatchNormal, true, false},
      {"@RUN.BAT /P /S /R", kBatchSave, true, true},
      {"@RUN.BAT /R", kBatchRetrieve, false, false},
      {"@RUN.BAT /pa/r", kBatchRetrieve, false, true},
      {"@RUN.BAT", kBatchNormal, false, false},
  };
  for (const Case& c : cases) {
    StartupCommand command;
    ASSERT_EQ(ParseStartupCommand(c.line, command), 0) << c.line;
    EXPECT_EQ(command.batchMode, c.mode) << c.line;
    EXPECT_EQ(command.printCircuit, c.printCircuit) << c.line;
    EXPECT_EQ(command.printAnalysis, c.printAnalysis) << c.line;
    EXPECT_EQ(command.batchFile, folder.Path("data/RUN.BAT")) << c.line;
    EXPECT_TRUE(command.firstWord.empty());
  }
  EXPECT_TRUE(dialog.Messages().empty());
}

TEST_F(CommandLineTest, AnOptionIsAWholeWord) {
  std::string line = "a.cir /PC";
  // The result is where the option stood, or -1 with the line unchanged; /PC is at 6, after the
  // name and its blank. The /p inside /tmp/p/ is part of a path and does not count.
  EXPECT_EQ(TakeCommandLineOption(line, "/P"), -1);
  EXPECT_EQ(line, "a.cir /PC");
  EXPECT_EQ(TakeCommandLineOption(line, "/PC"), 6);
  EXPECT_EQ(line, "a.cir ");
  line = "/tmp/p/x.cir /T";
  EXPECT_EQ(TakeCommandLineOption(line, "/P"), -1);
  EXPECT_EQ(TakeCommandLineOption(line, "/t"), 13);
  EXPECT_EQ(line, "/tmp/p/x.cir ");
}

TEST_F(CommandLineTest, AnyOtherOptionIsAnError) {
  for (const char* line : {"AMP.CIR /X", "AMP.CIR /PC", "@RUN.BAT /Q"}) {
    StartupCommand command;
    EXPECT_EQ(ParseStartupCommand(line, command), 10150) << line;
  }
  // A batch logs the error in its log instead.
  ASSERT_EQ(dialog.Messages().size(), 2u);
  EXPECT_EQ(dialog.Messages()[0].text, "Error in command line '/X'.\n");
  EXPECT_EQ(dialog.Messages()[1].text, "Error in command line '/PC'.\n");
  StartupCommand command;
  ParseStartupCommand("@RUN.BAT /Q /S", command);
  EXPECT_EQ(command.error, "/Q");
}

TEST_F(CommandLineTest, FileWords) {
  // An open quote runs to the end of the line, and an empty result means that no word is left.
  std::string line = R"("my amp.cir" /tmp/a.cir b.cir "open rest)";
  EXPECT_EQ(TakeCommandLineWord(line), "my amp.cir");
  EXPECT_EQ(TakeCommandLineWord(line), "/tmp/a.cir");
  EXPECT_EQ(TakeCommandLineWord(line), "b.cir");
  EXPECT_EQ(TakeCommandLineWord(line), "open rest");
  EXPECT_EQ(TakeCommandLineWord(line), "");
  line = "/S Amp.Cir";
  // An option before the word is passed over and stays in the line.
  EXPECT_EQ(TakeCommandLineWord(line), "Amp.Cir");
  EXPECT_EQ(line, "/S ");
  StartupCommand command;
  ASSERT_EQ(ParseStartupCommand("/tmp/a.cir \"x y.ckt\"", command), 0);
  EXPECT_EQ(command.batchMode, 0);
  EXPECT_EQ(command.firstWord, "/tmp/a.cir");
  std::string rest = command.rest;
  EXPECT_EQ(TakeCommandLineWord(rest), "x y.ckt");
}

}  // namespace
