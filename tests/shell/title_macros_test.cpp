/*
 * Checks the macros in titles and page headers, from replacing names to writing a header into a
 * report file. It also covers reading the user and company names from a settings file and turning
 * header texts into edit-control texts and back. The current user and the report width are shared
 * state, so tests that set them for expansion put them back at the end.
 */
#include <gtest/gtest.h>

#include "core/date_time.h"
#include "core/report_width.h"
#include "core/text_stream.h"
#include "shell/title_macros.h"
#include "tests/circuit/temp_folder.h"

namespace {

TEST(TitleMacros, NamesAreReplacedWithoutRegardToCase) {
  CurrentUser() = {"Ann", "Acme"};
  std::string text = "$NAME / $NameExt / $user, $Company / $qv";
  // $NAME ends at the first dot of the file name, so amp.v2.cir gives amp.
  ExpandGlobalMacros(text, "/work/amp.v2.cir");
  EXPECT_EQ(text, "amp / amp.v2.cir / Ann, Acme / Quarvel 7.0.0");
  std::string page = "Page $page of $maxpage";
  ExpandPageMacros(page, "amp.cir", 2, 5);
  EXPECT_EQ(page, "Page 2 of 5");
  std::string longer = "$x$x";
  // The new text contains the name being replaced, so the search must go on behind each insertion
  // or it would never end.
  EXPECT_EQ(ReplaceInText(longer, "$X", "$x1"), "$x1$x1");
  CurrentUser() = {};
}

TEST(TitleMacros, HeaderLinesArePlacedLeftCentreAndRight) {
  TempFolder folder;
  ReportWidth = 20;
  PageHeaderTexts header{{"L1\\nL2", "$analysis", "R"}};
  TextStream stream;
  ASSERT_EQ(stream.OpenWrite(folder.Path("h.txt")), 0);
  ASSERT_EQ(header.WriteTo(stream, "a.cir", 1, false), 0);
  ASSERT_EQ(stream.Close(), 0);
  const std::vector<uint8_t> bytes = ReadFileBytes(folder.Path("h.txt"));
  // The line is 20 wide: the 11 characters of the centre text start at (20 - 11) / 2 = 4, and R
  // ends at the edge. The second line has only a left part and gets no trailing blanks.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "L1  AC Analysis    R\nL2\n");
  EXPECT_EQ(header.ExpandLine(1, "a.cir", 0, true), "Monte Carlo Transient Analysis");
  ReportWidth = 80;
}

TEST(TitleMacros, UserNamesComeFromTheOlderSettingsFile) {
  TempFolder folder;
  WriteFileBytes(folder.Path("QV6.INI"), {});
  // The same key in another section must be ignored, and blanks around the equals sign do not
  // count.
  const std::string ini = "[Other]\nUserName=No\n[Quarvel]\nUserName = Bob\nCompanyName=Works Ltd\n";
  WriteFileBytes(folder.Path("QV6.INI"), std::vector<uint8_t>(ini.begin(), ini.end()));
  ReadUserIdentity(folder.Path("QV6.INI"));
  EXPECT_EQ(CurrentUser().user, "Bob");
  EXPECT_EQ(CurrentUser().company, "Works Ltd");
  // A missing file clears the names instead of leaving the earlier ones.
  ReadUserIdentity(folder.Path("none.ini"));
  EXPECT_TRUE(CurrentUser().user.empty());
}

}  // namespace

namespace {

TEST(TitleMacros, EditControlsShowRealLineBreaks) {
  PageHeaderTexts header;
  header.texts = {"$user\\n$company", "", "Page $page"};
  const std::array<std::string, 3> edits = header.ToControls();
  EXPECT_EQ(edits[0], "$user\r\n$company");
  EXPECT_EQ(edits[2], "Page $page");
  PageHeaderTexts back;
  // All three kinds of line break become one backslash and n; the pair of carriage return and line
  // feed counts once.
  back.FromControls({"a\r\nb", "c\nd", "e\rf"});
  EXPECT_EQ(back.texts, (std::array<std::string, 3>{"a\\nb", "c\\nd", "e\\nf"}));
  back.Assign(header);
  EXPECT_EQ(back.texts, header.texts);
}

}  // namespace
