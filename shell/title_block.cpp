/*
 * Expands the macros of a title block's five lines for one page and sheet, measures the result,
 * and puts texts and flag back when an edit is cancelled.
 */
#include "shell/title_block.h"

#include "core/format_text.h"
#include "core/page_header_lines.h"
#include "shell/title_macros.h"

namespace {

constexpr std::string_view kNotApplicable = "n\\a";

std::string SheetNumber(const TitleBlock& block, int number) {
  return block.oneTitle ? std::string(kNotApplicable) : FormatText("%d", number);
}

}  // namespace

std::string ExpandTitleLine(const TitleBlock& block, int field, const TitlePlace& place) {
  std::string line = block.fields[static_cast<std::size_t>(field)];
  // This has to run before "$page" is replaced, which would match the first five characters of
  // "$pagename" and leave "3name" on page 3.
  ReplaceInText(line, "$pagename", place.pageName);
  ExpandPageMacros(line, place.fileName, place.page, place.pageCount);
  ReplaceInText(line, "$sheet", SheetNumber(block, place.sheet));
  return ReplaceInText(line, "$maxsheet", SheetNumber(block, place.sheetCount));
}

TitleLines FormatLines(const TitleBlock& block, const TextMeasurer& measurer, const TitlePlace& place) {
  TitleLines result;
  for (int i = 0; i < 5; ++i) {
    std::string& line = result.lines[static_cast<std::size_t>(i)];
    line = ExpandTitleLine(block, i, place);
    // On an all-blank line the search gives npos, and npos + 1 is 0, so the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    const int width = measurer.TextWidth(line);
    result.width = std::max(result.width, i == 0 ? width : width / 2);
  }
  return result;
}

void TitleBlockEdit::Cancel() {
  block_.fields = copy_.fields;
  block_.oneTitle = copy_.oneTitle;
}
