// The .TF and .sens statements written into text circuits.

#include "analysis/analysis_command_line.h"

#include <gtest/gtest.h>

#include "expr/statement_keyword.h"
#include "netlist/circuit_text_area.h"

namespace {

// The '$' in after marks where the new statement is expected. The loop expands only the first '$',
// and an after without one makes replace throw std::out_of_range, so each case needs exactly one.
struct CommandLineCase {
  const char* name;
  const char* before;
  const char* after;
};

TEST(AnalysisCommandLineTest, TheSensStatementReplacesTheTopLevelOneOrGoesBeforeEnd) {
  const std::string sens = SensCommandLine({"V(2)", "I(R1)"});
  // The trailing blanks belong to the statement. Since '$' expands to this same string, they are
  // expected inside each resulting circuit text too.
  EXPECT_EQ(sens, ".sens V(2) I(R1)        ");
  const CommandLineCase cases[] = {
      {"replaced at its place", "x\nR1 1 2 1k\n.SENS V(9)\n+ I(R9)\nR2 2 0 1k\n.END\n",
       "x\nR1 1 2 1k\n$\nR2 2 0 1k\n.END\n"},
      {"comment lines inside it stay", "x\n.sens V(9)\n* note\n+ I(R9)\n.end\n", "x\n$\n* note\n.end\n"},
      {"every top-level one goes, the first place holds the new",
       "x\n.OPTIONS\n.sens A\nR1 1 0 1\n.sens B\n.END\n", "x\n.OPTIONS\n$\nR1 1 0 1\n.END\n"},
      {"inside a subcircuit it stays", "x\n.SUBCKT AMP 1 2\n.sens V(1)\n.ENDS\n.END\n",
       "x\n.SUBCKT AMP 1 2\n.sens V(1)\n.ENDS\n$\n.END\n"},
      {"without one before .END", "x\nR1 1 0 1\n.END\n", "x\nR1 1 0 1\n$\n.END\n"},
      {"without .END at the end", "x\nR1 1 0 1\n", "x\nR1 1 0 1\n$\n"},
      {".end in lower case ends the text too", "x\nR1 1 0 1\n.end\n", "x\nR1 1 0 1\n$\n.end\n"},
  };
  for (const CommandLineCase& c : cases) {
    StringTextArea text(c.before, true);
    WriteAnalysisCommandLine(kKeywordSens, sens, text);
    std::string expected = c.after;
    expected.replace(expected.find('$'), 1, sens);
    EXPECT_EQ(text.Text(), expected) << c.name;
    EXPECT_TRUE(text.Modified()) << c.name;
  }
}

// Both writes go to the same text object, so the Modified check has to sit between them: an empty
// output must leave the old .TF line and the flag untouched, and only then does V(2) with V1
// replace V(1) V2 in place.
TEST(AnalysisCommandLineTest, TheTfStatementNeedsAnOutput) {
  StringTextArea text("x\n.TF V(1) V2\n.END\n", true);
  WriteAnalysisCommandLine(kKeywordTf, TfCommandLine("", "V1"), text);
  EXPECT_EQ(text.Text(), "x\n.TF V(1) V2\n.END\n");
  EXPECT_FALSE(text.Modified());
  WriteAnalysisCommandLine(kKeywordTf, TfCommandLine("V(2)", "V1"), text);
  EXPECT_EQ(text.Text(), "x\n.TF V(2) V1\n.END\n");
}

}  // namespace
