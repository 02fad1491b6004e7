/*
 * Adds the generated filter's model statements to the circuit text and turns older statements of
 * the same names into comments. WriteModelStatements works on a local copy of the text area: it
 * comments out an old statement, appends the new one and stores the copy at the end. Line matching
 * goes through Defines, which compares whole words without regard to case. Grid texts are changed
 * directly in the circuit, so their edits take effect at once.
 */
#include "filter/filter_models.h"

#include <cctype>
#include <unordered_set>

#include "circuit/circuit_document.h"
#include "circuit/model_type.h"
#include "core/format_text.h"
#include "core/line_ends.h"
#include "core/text_search.h"
#include "netlist/definition_sources.h"
#include "netlist/library_search.h"
#include "netlist/model_text_area.h"
#include "netlist/netlist_build.h"
#include "shell/document_circuit.h"

namespace filter {

namespace {

// The cast keeps characters above 127 from reaching isalnum as negative values, which is undefined
// behaviour.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads the word at `at` (after blanks) and compares it with `word`; the
// position after it, or npos when it differs.
std::size_t MatchWord(std::string_view line, std::size_t at, std::string_view word) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  // The subtraction cannot wrap: callers pass 0 or a position returned from here, and the blank
  // loop stops at the line's end.
  if (line.size() - at < word.size() || !EqualsNoCase(line.substr(at, word.size()), word)) return std::string::npos;
  at += word.size();
  // The word has to end here, so "RM1" does not match a line that defines "RM10", while "PUL"
  // still matches "PUL(".
  if (at < line.size() && IsNameChar(line[at])) return std::string::npos;
  return at;
}

// True when the line reads "<keyword> <name> [<type>]".
bool Defines(std::string_view line, std::string_view keyword, std::string_view name, std::string_view type) {
  std::size_t at = MatchWord(line, 0, keyword);
  if (at == std::string::npos) return false;
  at = MatchWord(line, at, name);
  if (at == std::string::npos) return false;
  return type.empty() || MatchWord(line, at, type) != std::string::npos;
}

// Calls `visit` with the start of every line of the text; stops when it returns true.
template <class Visit>
void ForEachLine(const std::string& text, Visit visit) {
  // The bound includes the text's size, so an empty text, or the end of one that closes with a
  // line break, is visited as an empty line.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = text.find_first_of("\r\n", start);
    const std::size_t stop = end == std::string::npos ? text.size() : end;
    if (visit(start, std::string_view(text).substr(start, stop - start))) return;
    if (end == std::string::npos) return;
    start = end + 1;
    // A CR followed by LF counts as one break; without this step each such pair would add an empty
    // line.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

void AppendLine(std::string& text) {
  if (!text.empty()) text += "\r\n";
}

}  // namespace

// Works on the caller's text, which may be an edited copy not yet stored in the circuit. The
// search ends at the first match, and the grid texts are tried when the text has none.
void CommentOutModel(CircuitDocument& circuit, std::string& text, std::string_view name, std::string_view type) {
  bool found = false;
  ForEachLine(text, [&](std::size_t start, std::string_view line) {
    if (!Defines(line, ".MODEL", name, type)) return false;
    text[start] = '*';
    return found = true;
  });
  if (found) return;
  for (GridText& grid : circuit.gridTexts)
    if (Defines(grid.text, ".MODEL", name, type)) {
      grid.text[0] = '*';
      return;
    }
}

void CommentOutDefine(CircuitDocument& circuit, std::string_view text) {
  std::size_t at = MatchWord(text, 0, ".define");
  if (at == std::string::npos) return;
  while (at < text.size() && IsBlank(text[at])) ++at;
  std::size_t end = at;
  while (end < text.size() && IsNameChar(text[end])) ++end;
  const std::string_view name = text.substr(at, end - at);
  if (name.empty()) return;
  for (GridText& grid : circuit.gridTexts)
    if (Defines(grid.text, ".define", name, {})) grid.text[0] = '*';
  // The starts are gathered first, since inserting during the walk would shift the text under it.
  // Going from last to first then keeps the remaining positions valid: with starts 0 and 20,
  // inserting at 20 leaves 0 where it was.
  std::vector<std::size_t> starts;
  ForEachLine(circuit.textArea, [&](std::size_t start, std::string_view line) {
    if (Defines(line, ".define", name, {})) starts.push_back(start);
    return false;
  });
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) circuit.textArea.insert(*it, 1, '*');
}

namespace {

// The opamp's statement: the libraries' model with the lines naming its
// source, else the ideal one.
std::string OpampStatement(CircuitDocument& target, const std::string& name) {
  // Remembers the texts present before the definitions are read, so that the clean-up below
  // removes just the new ones with a negative page and leaves the user's own texts alone.
  std::unordered_set<std::uint64_t> before;
  for (const GridText& text : target.gridTexts) before.insert(text.identity);
  DocumentCircuit circuit(target);
  std::string statement;
  if (RefreshCircuitDefinitions(circuit) == 0) {
    LibrarySearch search;
    search.mode = library_search::kModel;
    search.modelType = model_type::kOpa;
    // The search gets the name in upper case, while GetModelText further down gets it as the
    // design spells it.
    for (const char c : name) search.name += ToUpperChar(c);
    if (FindModelInLibraries(circuit, search) >= 0) {
      const ModelText model = GetModelText(circuit, model_type::kOpa, name, true);
      if (!model.sourceFile.empty()) statement += FormatText("*** %s\r\n", model.sourceFile);
      if (model.description && !model.description->empty()) statement += FormatText("*** %s\r\n", *model.description);
      statement += ToCrLf(model.text) + "\r\n";
    }
  }
  ClearRunArrays(circuit, run_arrays::kAll);
  // The reading's statement lines are no texts of the drawing.
  for (GridText* text = target.gridTexts.Head(); text;)
    text = text->page < 0 && !before.count(text->identity) ? target.gridTexts.Remove(text) : text->next;
  // Reached when the definitions could not be refreshed or the libraries have no such model, so
  // the drawing still gets a statement for the opamp's name.
  if (statement.empty()) statement = FormatText(".MODEL %s OPA (Level=1 A=1E8 RoutAC=.5m RoutDC=1m)\r\n", name);
  return statement;
}

}  // namespace

void WriteModelStatements(const FilterDesign& design, CircuitDocument& main, CircuitDocument& target) {
  std::string text = main.textArea;
  AppendLine(text);
  CommentOutModel(main, text, "STEP", "PUL");
  text += ".MODEL Step PUL (vzero=0 vone=1 p1=0 p2=1p p3=1m p4=1.001m p5=10m)\r\n";
  // For a macro the step source stays in the main circuit, and the work goes on with the target's
  // text. Otherwise the same text is carried on, so that the step statement is not lost when it is
  // stored at the end.
  if (&target != &main) {
    main.textArea = text;
    main.MarkModified();
    text = target.textArea;
    AppendLine(text);
  }
  if (design.IsActive()) {
    const std::string& opamp = design.settings.opampModel;
    CommentOutModel(target, text, opamp, "OPA");
    // OpampStatement works on the target itself and not on the local text, so the text is stored
    // first, with the old opamp statement already commented out.
    target.textArea = text;
    target.MarkModified();
    text += OpampStatement(target, opamp);
  }
  CommentOutModel(target, text, "RM1", "RES");
  CommentOutModel(target, text, "CM1", "CAP");
  text += FormatText(".MODEL RM1 RES (R=1 LOT=%s)\r\n", design.resistors.tolerance);
  text += FormatText(".MODEL CM1 CAP (C=1 LOT=%s)\r\n", design.capacitors.tolerance);
  if (!design.IsActive()) {
    CommentOutModel(target, text, "IM1", "IND");
    text += FormatText(".MODEL IM1 IND (L=1 LOT=%s)\r\n", design.inductors.tolerance);
  }
  target.textArea = text;
  target.MarkModified();
}

}  // namespace filter
