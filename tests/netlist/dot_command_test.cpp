/*
 * Checks, row by row, which help topic number a line of text gives when read as SPICE text or as
 * schematic text, with 0 meaning no topic.
 */
#include "netlist/dot_command.h"

#include <gtest/gtest.h>

namespace {

// The flag can decide the result for the same line: ".DEFINE X 1" gives 0 in SPICE text and 7020
// in a schematic. Leading blanks and letter case make no difference.
TEST(StatementHelpTopicTest, StatementsByTheirRowAndDeviceLinesByTheirLetter) {
  const struct {
    std::string_view line;
    int flagBit;
    int topic;
  } cases[] = {
      {".tran 1n 1u", kDotInSpiceText, 7006},
      {"  \t.TRAN", kDotInSpiceText, 7006},
      {".TRAN 1N 1U", kDotInSchematicText, 0},  // not a statement of a schematic
      {".model(d1 d)", kDotInSpiceText, 7000},
      {".OPTIONS RELTOL=1E-4", kDotInSpiceText, 7009},
      {".OPT RELTOL=1E-4", kDotInSpiceText, 7009},
      {".INC models.lib", kDotInSpiceText, 7016},
      {".PARAM R=1K", kDotInSpiceText, 7018},
      {".PARAMETERS R=1K", kDotInSchematicText, 7021},
      {".PARAMX R=1K", kDotInSpiceText, 0},  // the name ends at a delimiter
      {".DEFINE X 1", kDotInSpiceText, 0},
      {".DEFINE X 1", kDotInSchematicText, 7020},
      {".PROBE", kDotInSpiceText, 0},  // a row without a topic
      {"R1 1 0 1K", kDotInSpiceText, 6002},
      {"r1 1 0 1k", kDotInSpiceText, 6002},
      {"* a comment", kDotInSpiceText, 0},
      {"1 2 3", kDotInSpiceText, 0},
      {"", kDotInSpiceText, 0},
  };
  // The line is streamed so that a failure names its row.
  for (const auto& c : cases) EXPECT_EQ(StatementHelpTopic(c.line, c.flagBit), c.topic) << c.line;
}

}  // namespace
