/*
 * Brings the models and subcircuits used by a circuit's parts into its own text area, copying them
 * from library files and, on request, replacing local ones with the library's. RefreshModels
 * gathers the statements and passes the parts one by one to RefreshPartModel and
 * RefreshPartSubckt, which compare the source file with the document's title to tell local
 * definitions from foreign ones. A model statement whose file name is empty has been dealt with in
 * this run. Edits to the text area move later lines, so the recorded statement lines are shifted
 * along with them.
 */
#include "netlist/refresh_models.h"

#include "circuit/attribute_kind.h"
#include "circuit/text_area_lines.h"
#include "core/format_text.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "expr/define_table.h"
#include "netlist/circuit_text_area.h"
#include "netlist/library_search.h"
#include "netlist/library_text.h"
#include "netlist/model_statement.h"
#include "netlist/model_text_area.h"
#include "circuit/model_type.h"

namespace {

constexpr std::string_view kUndoName = "Refresh Models";

int InsertedLineCount(std::string_view text) { return static_cast<int>(SplitTextLines(text).size()); }

// The local statement's text replaced by the library's, when a library other
// than the circuit's own text has the model.
void ReplaceLocalModel(RefreshCircuit& circuit, int modelType, int local) {
  ModelCircuit& models = circuit.Models();
  LibrarySearch search;
  search.modelType = BaseModelType(modelType);
  search.name = models.modelStatements[local].name;
  search.excludeFile = models.DocumentTitle();
  // The local statement's name is hidden while the library's is filed, so
  // that the two do not count as a duplicate definition.
  models.modelStatements[local].name.clear();
  const int library = FindModelInLibraries(models, search);
  // Restored before the result is tested, so that the local statement has its name back when no
  // library holds the model.
  models.modelStatements[local].name = search.name;
  if (library < 0) return;
  ReplaceModelStatementText(models, circuit.TextArea(), modelType, local, library);
  // Both entries are marked as done: whichever one a later part finds, RefreshPartModel returns at
  // the empty file name and does not replace the text again.
  models.modelStatements[local].source.fileName.clear();
  models.modelStatements[library].source.fileName.clear();
}

// The definition as written in a library file, or nothing.
std::optional<std::string> ReadLibraryDefinition(std::string_view file, std::string_view name) {
  LibraryText text;
  if (text.Open(file) != status::kOk) return std::nullopt;
  int first = 0;
  int count = 0;
  // The line range refers to the library file and is dropped; the callers need just the text.
  return FindSubcircuitDefinition(text.Text(), name, first, count);
}

std::string AreaText(const CircuitTextArea& area) {
  std::string text;
  // One line feed per line keeps line numbers in the joined text equal to those of the area, so a
  // range found in it can go straight to ReplaceLines.
  for (int line = 0; line < area.LineCount(); ++line) text += area.Line(line) + "\n";
  return text;
}

void CopySubcircuit(RefreshCircuit& circuit, const RefreshCircuit::SubcircuitUse& use) {
  const auto definition = ReadLibraryDefinition(use.file, use.name);
  if (!definition) return;
  CircuitTextArea& area = circuit.TextArea();
  const std::string text = FormatText("***  From file %s\n", use.file) + *definition + "\n";
  const int line = area.InsertLine();
  area.InsertLines(line, text, text_insert::kCaretAfter);
  ShiftModelStatementLines(circuit.Models(), line - 1, InsertedLineCount(text));
  area.ShowTextPane();
  area.MarkModified();
}

void ReplaceLocalSubcircuit(RefreshCircuit& circuit, std::string_view name) {
  CircuitTextArea& area = circuit.TextArea();
  int first = 0;
  int count = 0;
  if (!FindSubcircuitDefinition(AreaText(area), name, first, count)) return;
  LibrarySearch search;
  search.mode = library_search::kSubcircuit;
  search.name = CopyUpperCase(name);
  // Leaves out the circuit's own text, which would otherwise answer the search with the very
  // definition to be replaced.
  search.excludeFile = circuit.Models().DocumentTitle();
  if (FindModelInLibraries(circuit.Models(), search) < 0) return;
  const auto definition = ReadLibraryDefinition(search.target, name);
  // The local definition stays as it was unless the library's text has actually been read.
  if (!definition) return;
  area.ReplaceLines(first, count, *definition + "\n");
  // The shift is the difference in length: 12 lines in place of 9 move what follows by 3, and a
  // shorter definition gives a negative shift.
  ShiftModelStatementLines(circuit.Models(), first, InsertedLineCount(*definition) - count);
  area.MarkModified();
}

}  // namespace

void RefreshModels(RefreshCircuit& circuit, const RefreshChoices& choices) {
  if (circuit.Models().AnalysisActive()) return;
  // Saved ahead of the first edit, so that one undo step covers the whole refresh.
  circuit.SaveUndoStep(kUndoName);
  SetModelTextMode(true);
  if (circuit.GatherCircuitModels() == status::kOk) {
    if (!circuit.IsTextCircuit()) circuit.ClearSelection();
    circuit.SetBusy(true);
    // Shared by all the parts, so that a subcircuit used many times is copied or replaced once.
    std::set<std::string> refreshed;
    for (const RefreshCircuit::RefreshPart& part : circuit.PartsToRefresh()) {
      const int modelType = circuit.Models().PartModelType(part.part);
      // A negative type means that the part has no model to refresh.
      if (choices.models && modelType >= 0) {
        RefreshPartModel(circuit, part.part, part.digitalPrimitive ? kAttrTimingModel : kAttrModel, modelType,
                         choices.update);
      }
      if (choices.models && part.hasIoModel) {
        // Independent of the model above: a part may have both refreshed.
        RefreshPartModel(circuit, part.part, kAttrIoModel, model_type::kUio, choices.update);
      }
      if (choices.subcircuits && part.subcircuit) RefreshPartSubckt(circuit, part.part, choices.update, refreshed);
    }
    circuit.SetBusy(false);
  }
  SetModelTextMode(false);
  circuit.FinishRefresh();
}

void RefreshPartModel(RefreshCircuit& circuit, const CircuitObject* part, int attributeKind, int modelType,
                      bool update) {
  ModelCircuit& models = circuit.Models();
  const auto written = models.PartAttribute(part, attributeKind);
  if (!written || written->empty()) return;
  int error = 0;
  const auto expanded = ExpandPartAttribute(models, part, attributeKind, error);
  if (!expanded) {
    // Silent codes get no further message; the part is skipped either way.
    if (!status::IsSilent(error)) ReportMessage("dNE", models.View(), part, error);
    return;
  }
  // Just the first word is the model name, so "dx 2" looks for DX.
  const std::string name = CopyUpperCase(CopyFirstWord(*expanded));
  if (const int index = FindModelStatementAnywhere(models, modelType, models.PartLevel(part), name); index >= 0) {
    const std::string& file = models.modelStatements[index].source.fileName;
    // An empty name means handled already, and the document's own title means local, which changes
    // only on update. Any other file falls through to the copy below.
    if (file.empty()) return;
    if (EqualsNoCase(file, models.DocumentTitle())) {
      if (update) ReplaceLocalModel(circuit, modelType, index);
      return;
    }
  }
  // A model of another file is copied; one that no file holds gets a
  // statement without parameters (the type's defaults) for the user to fill.
  if (CopyModelToTextArea(models, circuit.TextArea(), modelType, name) != status::kOk) return;
  // Later parts of the same model find it local and copy it no more.
  if (const int copied = FindModelStatement(models, modelType, 1, name); copied >= 0) {
    models.modelStatements[copied].source.fileName.clear();
  }
}

void RefreshPartSubckt(RefreshCircuit& circuit, const CircuitObject* part, bool update,
                       std::set<std::string>& refreshed) {
  const auto use = circuit.PartSubcircuit(part);
  // The name is entered before the work is done, in upper case, so amp and AMP count as one and a
  // failed attempt is not repeated for the next part.
  if (!use || !refreshed.insert(CopyUpperCase(use->name)).second) return;
  if (!EqualsNoCase(use->file, circuit.Models().DocumentTitle())) return CopySubcircuit(circuit, *use);
  if (update) ReplaceLocalSubcircuit(circuit, use->name);
}

std::optional<std::string> FindSubcircuitDefinition(std::string_view text, std::string_view name, int& firstLine,
                                                     int& lineCount) {
  LibraryText library;
  library.SetText(std::string(text));
  const std::string upperName = CopyUpperCase(name);
  LibraryLine line;
  int depth = 0;
  int first = -1;
  while (library.Next(line)) {
    if (line.text.starts_with(".SUBCKT ")) {
      if (depth++ == 0 && SecondWord(line.text) == upperName) first = line.line;
    } else if (LineBeginsWithWord(line.text, ".ENDS") && --depth == 0 && first >= 0) {
      // The result is cut from the text as passed in, so it keeps its own spelling. The two output
      // arguments are set only on success.
      const std::vector<std::string> lines = SplitTextLines(text);
      std::string definition;
      for (int i = first; i <= line.line; ++i) definition += (i > first ? "\n" : "") + lines[i];
      firstLine = first;
      lineCount = line.line - first + 1;
      return definition;
    }
    // A stray .ENDS would leave the depth at -1, and the next outermost .SUBCKT would then not be
    // recognised as one.
    if (depth < 0) depth = 0;
  }
  return std::nullopt;
}
