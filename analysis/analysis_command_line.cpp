/*
 * Keeps a dialog's statement in a text circuit up to date. The line builders make the statement
 * text; WriteAnalysisCommandLine then scans the circuit for the same keyword, removes the lines
 * found and inserts the new text in their place. An empty statement changes nothing, so a .TF
 * already in the text stays when the dialog has no output.
 */
#include "analysis/analysis_command_line.h"

#include <string>
#include <vector>

#include "analysis/analysis_mode.h"
#include "core/format_text.h"
#include "core/message_context.h"
#include "core/text_search.h"
#include "expr/statement_keyword.h"
#include "netlist/circuit_text_area.h"

namespace {

constexpr std::size_t kMaxRemovedLines = 200;

// The result is a view into `line`, so that string must outlive it; a line of blanks gives an
// empty view.
std::string_view TrimmedLine(const std::string& line) {
  std::string_view text = line;
  const std::size_t first = text.find_first_not_of(" \t");
  text.remove_prefix(first == std::string_view::npos ? text.size() : first);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool BeginsNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && EqualsNoCase(text.substr(0, start.size()), start);
}

// The statements of the keyword at the top level: the first one's line
// (else the ".END" line, else -1) and the lines they take, comment lines
// left out.
struct FoundStatements {
  int insertion = -1;
  std::vector<int> lines;
};

FoundStatements FindStatements(const CircuitTextArea& text, int which) {
  FoundStatements found;
  int depth = 0;
  for (int line = 0; line < text.LineCount();) {
    const int count = StatementLineCount(text, line);
    const std::string first = text.Line(line);
    const std::string_view statement = TrimmedLine(first);
    if (depth == 0 && MatchStatementKeyword(statement, which)) {
      if (found.insertion < 0) found.insertion = line;
      for (int l = line; l < line + count && found.lines.size() < kMaxRemovedLines; ++l)
        if (!TrimmedLine(text.Line(l)).starts_with('*')) found.lines.push_back(l);
    } else if (BeginsNoCase(statement, ".SUBCKT ")) {
      ++depth;
    } else if (BeginsNoCase(statement, ".ENDS ") || EqualsNoCase(statement, ".ENDS")) {
      --depth;
    } else if (EqualsNoCase(statement, ".END")) {
      if (found.insertion < 0) found.insertion = line;
      break;
    }
    // Steps over the whole statement, so its further lines are not matched as keywords themselves;
    // the scan needs a count of at least 1 to advance.
    line += count;
  }
  return found;
}

}  // namespace

CircuitTextArea* TextWindowArea(const CircuitAnalysis& analysis) {
  return analysis.buildSettings.windowType == 2 ? analysis.textArea : nullptr;
}

std::string TfCommandLine(std::string_view output, std::string_view source) {
  return output.empty() ? std::string() : FormatText(".TF %s %s", output, source);
}

std::string SensCommandLine(const std::array<std::string, kTransferOutputCount>& outputs) {
  std::string text = ".sens";
  for (const std::string& output : outputs) text += " " + output;
  return text;
}

void WriteAnalysisCommandLine(int which, std::string_view statement, CircuitTextArea& text) {
  if (CurrentMessageContext().BatchRunActive() || statement.empty()) return;
  FoundStatements found = FindStatements(text, which);
  for (auto line = found.lines.rbegin(); line != found.lines.rend(); ++line) {
    text.ReplaceLines(*line, 1, {});
    if (*line < found.insertion) --found.insertion;
  }
  text.InsertLines(found.insertion < 0 ? text.LineCount() : found.insertion, statement, text_insert::kCaretAfter);
  text.MarkModified();
}
