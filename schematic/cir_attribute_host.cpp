/*
 * Answers the attribute dialog from a circuit view: it sets selection bits, lists the panes of a
 * page, supplies pages and finds the text behind a definition's name. RefreshDefinitions reads the
 * definitions anew from the editor's present text. FindDefine takes an entry from the define table
 * and traces it back to the place where it is written, be it a grid text, the global include file,
 * the text area or an included file.
 */
#include "schematic/cir_attribute_host.h"

#include "circuit/attribute_kind.h"
#include "circuit/object_style.h"
#include "expr/define_table.h"
#include "expr/statement_keyword.h"
#include "netlist/definition_sources.h"
#include "netlist/include_defines.h"
#include "netlist/library_text.h"
#include "netlist/netlist_build.h"
#include "netlist/subckt_expansion.h"
#include "schematic/definition_panes.h"
#include "schematic/pane_layout.h"

namespace {

// The .define of that name in a file (the unsaved text of its window when it
// is open in one); empty when the file has none or cannot be read.
std::string FileDefineText(const std::string& path, std::string_view name) {
  LibraryText file;
  if (file.Open(path) != 0) return {};
  return DefineStatementText(StringTextArea(file.Text()), name);
}

// The run data a definition refresh builds for a drawn circuit, given back.
constexpr int kRefreshData = run_arrays::kRenumber | run_arrays::kExpansion | run_arrays::kTemporaryAttributes;

}  // namespace

CirAttributeHost::CirAttributeHost(CCirDraw& view) : view_(view), circuit_(view.Circuit()), area_(view, false) {
  // FindDefine gives this title back as the file of a .define from the circuit's own level.
  circuit_.title = view.Document()->Title();
}

// Changes just the selected bit and draws nothing; Redraw is a separate call.
void CirAttributeHost::UnselectObject(CircuitObject& part, int /*selectMode*/) {
  part.style.state &= static_cast<std::uint8_t>(~kStateSelected);
}

void CirAttributeHost::SelectObject(CircuitObject& part) { part.style.state |= kStateSelected; }

std::vector<CircuitPaneView> CirAttributeHost::PanesShowingPage(int page) {
  std::vector<CircuitPaneView> panes;
  for (int pane = 0; pane < kPaneCount; ++pane) {
    if (!view_.IsPaneVisible(pane) || view_.IsTextPane(pane) || view_.GetPanePage(pane) != page) continue;
    // Done before the rectangle and scale are read, so that both describe the pane as it stands
    // after the update.
    view_.UpdatePaneScrollBars(pane);
    panes.push_back({pane, view_.GetPaneRect(pane), view_.GetPaneScale(pane)});
  }
  return panes;
}

int CirAttributeHost::SupplyPage(std::string_view name) {
  std::vector<SchematicPage>& pages = view_.Circuit().pages;
  int page = 0;
  while (page < static_cast<int>(pages.size()) && pages[static_cast<std::size_t>(page)].name != name) ++page;
  // The search ended without a match, so page is the index just past the last page, where the new
  // one is to go.
  if (page == static_cast<int>(pages.size())) {
    const std::string pageName(name);
    view_.AddPage(page, &pageName, false, true);
    // The list did not grow: no page was added, and -1 tells the caller so.
    if (page >= static_cast<int>(pages.size())) return -1;
  }
  view_.UpdatePageExtent(page);
  return page;
}

int CirAttributeHost::RefreshDefinitions() {
  // The reading takes the text area from the document, which holds it as
  // last saved: the editor's text goes there first.
  view_.Circuit().textArea = std::string(view_.TextArea().Text());
  const int status = RefreshCircuitDefinitions(circuit_);
  view_.Circuit().nodesStale = false;
  // Runs whatever the status, so the arrays of a failed refresh are given back too.
  ClearRunArrays(circuit_, kRefreshData);
  return status;
}

std::optional<SubcircuitText> CirAttributeHost::FindSubcircuit(CircuitObject& part) {
  SubcktHost& subcircuits = circuit_.Subcircuits();
  std::optional<std::string> file = FindSubcktDefinition(subcircuits, part, kAttrFile, false, nullptr);
  if (!file) return std::nullopt;
  // The file alone decides whether there is an answer: a definition whose text cannot be had comes
  // back with empty text and its file.
  std::optional<std::string> text = GetSubcktText(subcircuits, part, nullptr);
  return SubcircuitText{text.value_or(std::string()), *file};
}

std::optional<DefineText> CirAttributeHost::FindDefine(std::string_view name) {
  DefineTable* table = circuit_.Defines();
  // Level 1, the circuit's own, is tried before the global level 0, so a name defined in both
  // yields the circuit's definition.
  for (const int level : {1, 0}) {
    const DefineEntry* entry = table ? table->Find(name, level) : nullptr;
    if (!entry) continue;
    DefineText found{{}, level == 0 ? GetGlobalIncludePath() : circuit_.title, nullptr};
    // The source is matched by address. When it is none of these texts, or one with a negative
    // page, gridText stays null and the text is sought elsewhere.
    for (GridText& text : view_.Circuit().gridTexts)
      if (&text == entry->source && text.page >= 0) found.gridText = &text;
    if (found.gridText) {
      found.text = found.gridText->text;
    } else if (level == 0) {
      found.text = FileDefineText(found.file, name);
    } else {
      found.text = DefineStatementText(area_, name);
      // Included files are read only when the text area lacks the statement. If they lack it too,
      // the answer keeps the circuit's title with empty text.
      if (found.text.empty()) IncludedDefine(name, found);
    }
    return found;
  }
  return std::nullopt;
}

void CirAttributeHost::IncludedDefine(std::string_view name, DefineText& found) {
  std::vector<std::string> statements;
  for (int line = 0; line < area_.LineCount(); ++line) statements.push_back(area_.Line(line));
  // Grid texts follow the text area's lines, so an include in the text area wins over one in a
  // grid text.
  for (const GridText& text : view_.Circuit().gridTexts)
    if (text.page >= 0) statements.push_back(text.text);
  for (const std::string& statement : statements) {
    if (MatchStatementKeyword(statement, kKeywordInclude) == 0) continue;
    const std::string path = IncludeFilePath(statement);
    // The first file with the name ends the search and replaces text and file together; a file
    // without it is passed over.
    if (std::string text = FileDefineText(path, name); !text.empty()) {
      found = DefineText{std::move(text), path, nullptr};
      return;
    }
  }
}
