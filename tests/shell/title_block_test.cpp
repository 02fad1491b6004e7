/*
 * Checks the title block: macros in its fields, the width of its lines, and undoing an edit.
 * Expansion and width depend only on the block, the place given for page and sheet, and a measurer
 * of fixed character width. An edit object remembers the block it was built on and writes to it
 * directly.
 */
#include "shell/title_block.h"

#include <gtest/gtest.h>

#include "shell/printer_settings.h"

namespace {

TEST(TitleBlock, FieldsExpandForTheirPageAndSheet) {
  struct Case {
    const char* field;
    int oneTitle;
    const char* expected;
  };
  // The longer names must win over the shorter ones they begin with: if $page were replaced first,
  // $pagename would turn into "1name". With one title for all pages there is no single sheet to
  // name, so both sheet numbers read n\a.
  const Case cases[] = {
      {"$NAME", 0, "amp"},
      {"$NameExt", 0, "amp.cir"},
      {"$pagename $page", 0, "Input 1"},
      {"Page $page of $maxpage", 0, "Page 1 of 4"},
      {"$sheet of $maxsheet", 0, "2 of 6"},
      {"$sheet of $maxsheet", 1, "n\\a of n\\a"},
  };
  for (const Case& c : cases) {
    TitleBlock block;
    block.fields[2] = c.field;
    block.oneTitle = c.oneTitle;
    const TitlePlace place{"/work/amp.cir", "Input", 1, 4, 2, 6};
    EXPECT_EQ(ExpandTitleLine(block, 2, place), c.expected) << c.field;
  }
}

TEST(TitleBlock, TheWidestLineSetsTheWidthWithTheLowerLinesAtHalf) {
  const FixedWidthMeasurer measurer(10, {16, 13, 3, 0, 10});
  TitleBlock block;
  block.fields = {"Title   ", "", "a line of twenty chr", "", ""};
  const TitlePlace place{"amp.cir", "", 1, 1, 1, 1};
  TitleLines lines = FormatLines(block, measurer, place);
  // Trailing blanks are cut before measuring.
  EXPECT_EQ(lines.lines[0], "Title");
  EXPECT_EQ(lines.width, 100);  // the third line, 200 wide, counts 100
  // Seventeen characters at full width make 170, which now beats the 100 of the third line.
  block.fields[0] = "A title of twelve";
  EXPECT_EQ(FormatLines(block, measurer, place).width, 170);
}

TEST(TitleBlock, CancelRestoresTheTextsAndTheOneTitleFlag) {
  TitleBlock block;
  SetTitleBlockDefaults(block);
  // Must be built before the change, because it keeps the texts that Cancel puts back, even after
  // Ok.
  TitleBlockEdit edit(block);
  TitleBlock changed = block;
  changed.fields[1] = "changed";
  changed.oneTitle = 0;
  changed.border = 1;
  edit.Ok(changed);
  EXPECT_EQ(block.fields[1], "changed");
  edit.Cancel();
  EXPECT_EQ(block.fields[1], "$user $company");
  EXPECT_EQ(block.oneTitle, 1);
  // The border is not among the restored values and stays as changed.
  EXPECT_EQ(block.border, 1);
}

}  // namespace
