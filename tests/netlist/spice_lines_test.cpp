/*
 * Feeds short SPICE texts to ReadLogicalLine and checks how physical lines are joined, folded to
 * upper case and stripped of comments. ReadAll opens a stream over a text and reads until the
 * status is no longer kOk, keeping each statement with its starting line; Texts passes on the
 * strings alone. The flags argument selects the reading mode, with 0 for the default one. Two
 * tests drive the stream themselves, to see the unfolded copy and the status at the end of the
 * text.
 */
#include "netlist/spice_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/status_codes.h"
#include "netlist/plain_text_document.h"

namespace {

// Every logical line of the text with the line it began on (from 0).
struct Read {
  std::string text;
  int firstLine;
};

// The stream works on the local document through a pointer, so both live until the loop ends, and
// the result holds copies of the strings. A failing read ends the loop just as the end of the text
// does, and then shows as missing entries.
std::vector<Read> ReadAll(std::string_view text, int flags) {
  PlainTextDocument document{std::string(text)};
  TextStream stream;
  stream.OpenDocument(&document, 0, 0);
  std::vector<Read> lines;
  std::string line;
  while (ReadLogicalLine(stream, line, flags) == status::kOk) lines.push_back({line, stream.LogicalLineStart()});
  return lines;
}

std::vector<std::string> Texts(std::string_view text, int flags = 0) {
  std::vector<std::string> texts;
  for (const Read& read : ReadAll(text, flags)) texts.push_back(read.text);
  return texts;
}

using Lines = std::vector<std::string>;

TEST(LogicalLineTest, JoinsCommentsAndCase) {
  struct Case {
    std::string_view name;
    std::string_view text;
    Lines expected;
  };
  // The marks between joined lines become blanks one for one, so columns keep their distance. In
  // "comment between" the 15 blanks are a line feed, the 11 characters of "* the value", a line
  // feed, the plus and the blank after it.
  const Case cases[] = {
      {"plus joins", "r1 1 2\n+ 1k\nc1 2 0 1u\n", {"R1 1 2\n  1K", "C1 2 0 1U"}},
      {"comment between", "R1 1 2\n* the value\n+ 1K\n", {"R1 1 2" + std::string(15, ' ') + "1K"}},
      {"empty line between", "R1 1 2\n\n+1K\nR2 2 0 5\n", {"R1 1 2\n\n 1K", "R2 2 0 5"}},
      {"semicolon comment", "R1 1 2 1K ; load\n", {"R1 1 2 1K"}},
      {"leading blanks and tabs", "  \tV1 1 0 DC 5\n", {"V1 1 0 DC 5"}},
      {"tabs become blanks", "V1\t1\t0\n", {"V1 1 0"}},
      {"CR LF as LF", "r1 1 2\r\n+ 1k\r\nc1 2 0 1u\r\n", {"R1 1 2\n  1K", "C1 2 0 1U"}},
      {"lone CR", "r1 1 2\r+ 1k\rc1 2 0 1u\r", {"R1 1 2\n  1K", "C1 2 0 1U"}},
      {"only a-z change", "v1 1 0 dc 5 ; \xC3\xA9t\xC3\xA9\n.tran 1n 1u\n", {"V1 1 0 DC 5", ".TRAN 1N 1U"}},
  };
  for (const Case& c : cases) {
    Lines got = Texts(c.text);
    // Line feeds inside a statement come out as blanks.
    Lines expected;
    for (std::string line : c.expected) {
      for (char& ch : line) {
        if (ch == '\n') ch = ' ';
      }
      expected.push_back(line);
    }
    EXPECT_EQ(got, expected) << c.name;
  }
}

TEST(LogicalLineTest, FirstLineOfEachStatement) {
  const std::vector<Read> lines = ReadAll("TITLE\nR1 1 2\n+ 1K\n\n* note\nC1 2 0 1U\n", 0);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].firstLine, 1);
  EXPECT_EQ(lines[2].firstLine, 5);
}

TEST(LogicalLineTest, StopAtCommentsLeavesThemForTheNextRead) {
  const Lines got = Texts("R1 1 2\n+ 1K\n* a note\nR2 2 0 5\n", kLogicalLineStopAtComments);
  EXPECT_EQ(got, (Lines{"R1 1 2   1K", "* A NOTE", "R2 2 0 5"}));
}

TEST(LogicalLineTest, RawKeepsCaseMarksAndComments) {
  const Lines got = Texts("r1 1 2 ; load\n+ 1k\n", kLogicalLineRaw);
  EXPECT_EQ(got, (Lines{"r1 1 2 ; load\n+ 1k"}));
}

TEST(LogicalLineTest, StatementsOnly) {
  const Lines got = Texts("R1 1 2 1K\n.MODEL D1 D\n", kLogicalLineStatementsOnly);
  EXPECT_EQ(got, (Lines{"", ".MODEL D1 D"}));
}

TEST(LogicalLineTest, UnfoldedTextKeepsPositions) {
  PlainTextDocument document{".include \"Models/My Lib.mod\"\n"};
  TextStream stream;
  stream.OpenDocument(&document, 0, 0);
  std::string text;
  std::string unfolded;
  // Both strings have the same length, so a position found in the folded text also cuts the file
  // name out of the unfolded one.
  ASSERT_EQ(ReadLogicalLine(stream, text, 0, &unfolded), status::kOk);
  EXPECT_EQ(text, ".INCLUDE \"MODELS/MY LIB.MOD\"");
  EXPECT_EQ(unfolded, ".include \"Models/My Lib.mod\"");
}

TEST(LogicalLineTest, EndOfTextGivesEndOfFile) {
  PlainTextDocument document{"R1 1 2 1K"};
  TextStream stream;
  stream.OpenDocument(&document, 0, 0);
  std::string text;
  // A last line without a line feed is still a full statement; the end is reported by the read
  // after it.
  EXPECT_EQ(ReadLogicalLine(stream, text, 0), status::kOk);
  EXPECT_EQ(ReadLogicalLine(stream, text, 0), status::kEndOfFile);
}

}  // namespace
