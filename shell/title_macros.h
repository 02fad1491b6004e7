#pragma once
// The "$" macros of title blocks, page headers and printouts: "$qv", "$date",
// "$time", "$user", "$company", "$nameext" and "$name" everywhere, "$page" and
// "$maxpage" on pages, "$analysis" in page headers. Macros are replaced
// without regard to case, every occurrence.

#include <array>
#include <string>
#include <string_view>

#include "core/page_header_lines.h"
#include "core/program_version.h"

class TextStream;

// The user and company names the title blocks show; read at start-up from the
// older version's settings file, never written.
struct UserIdentity {
  std::string user;
  std::string company;
};
UserIdentity& CurrentUser();
// Reads "UserName" and "CompanyName" of the section "Quarvel" in that file
// (at most 256 characters each); empty names when it has none.
void ReadUserIdentity(std::string_view iniPath);

// "$qv", "$date", "$time", "$user", "$company", "$nameext", "$name", in this
// order, "$name" being the file name up to its first ".".
std::string& ExpandGlobalMacros(std::string& text, std::string_view fileName);
// "$page", "$maxpage", then the global macros.
std::string& ExpandPageMacros(std::string& text, std::string_view fileName, int page, int pageCount);


// A header text for an edit control: each '\' 'n' a line break (CR LF);
// and back, any line break (CR LF, LF or CR) '\' 'n'.
std::string HeaderTextToEdit(std::string_view text);
std::string EditToHeaderText(std::string_view text);

// Left, centre and right header texts of plots and numeric output; a line
// break inside a text is the two characters '\' and 'n'.
struct PageHeaderTexts {
  std::array<std::string, 3> texts;

  // One text with "$analysis" and the global macros expanded.
  std::string ExpandLine(int which, std::string_view fileName, int analysisKind, bool monteCarlo) const;
  // The header lines, each ReportWidth characters wide before its trailing
  // blanks are cut: left text from column 0, centre text centred, right text
  // ending at the last column. Returns the stream's status.
  int WriteTo(TextStream& stream, std::string_view fileName, int analysisKind, bool monteCarlo) const;
  // The texts of the three edit controls, with real line breaks, and back.
  std::array<std::string, 3> ToControls() const;
  void FromControls(const std::array<std::string, 3>& edits);
  void Assign(const PageHeaderTexts& other) { texts = other.texts; }
};
