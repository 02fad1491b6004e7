/*
 * Builds .MODEL text from a statement, a library entry or the type's defaults, and writes it into
 * the circuit's text area. GetModelText chooses the source and ModelStatementText renders a
 * statement. CopyModelToTextArea inserts text, while ReplaceModelStatementText swaps existing
 * lines. Both of these must keep source.line of the circuit's statements in step with the text, so
 * each edit is paired with ShiftModelStatementLines and the change in line count.
 */
#include "netlist/model_text_area.h"

#include "circuit/text_area_lines.h"
#include "core/format_text.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "netlist/circuit_text_area.h"
#include "netlist/lbr_file.h"
#include "netlist/model_circuit.h"
#include "netlist/model_param_rules.h"
#include "netlist/model_statement.h"
#include "netlist/model_statement_text.h"
#include "circuit/model_type.h"

namespace {

// The statement at scope 1 of the type (LPNP: also PNP); -1 when none.
int ScopeOneStatement(const ModelCircuit& circuit, int modelType, std::string_view name) {
  // The search under the base type comes first, so for LPNP a PNP statement is considered only
  // when that search finds nothing.
  const int index = ScopeModelStatementIndex(circuit, BaseModelType(modelType), 1, name);
  if (index >= 0 || modelType != model_type::kLpnp) return index;
  return ScopeModelStatementIndex(circuit, model_type::kPnp, 1, name);
}

std::string DefaultModelText(int modelType, std::string_view name, bool textMode) {
  ModelValueArray values(ModelTypeRow(modelType).storedParamCount);
  SetModelDefaults(values, modelType, true);
  return FormatModelStatement(modelType, textMode ? model_text::kContinuationPlus : 0, values,
                              ModelTypeRow(modelType).storedParamCount, name, nullptr, nullptr);
}

// The line count of a text as lines of the text area.
int TextLineCount(std::string_view text) { return static_cast<int>(SplitTextLines(text).size()); }

// Statements of these two kinds are found by line number; the others are rewritten through
// source.object.
bool LivesInCircuitText(const ModelStatement& statement) {
  return statement.source.kind == model_source::kCircuitText || statement.source.kind == model_source::kTextFile;
}

}  // namespace

std::string ModelStatementText(const ModelStatement& statement, int modelType) {
  std::string text = FormatText(".MODEL %s %s%s (", statement.name,
                                statement.akoName ? "AKO:" + *statement.akoName + " " : std::string(),
                                ModelTypeRow(modelType).name);
  // Works on a copy, trimmed at both ends so that the parentheses sit directly against the
  // parameters; the statement itself stays unchanged.
  std::string params = statement.paramText;
  TrimTrailingWhiteSpace(params);
  TrimLeadingSpaces(params);
  return text + params + ")";
}

ModelText GetModelText(const ModelCircuit& circuit, int modelType, std::string_view name, bool textMode,
                       const LbrModel* entry) {
  ModelText result;
  if (const int index = ScopeOneStatement(circuit, modelType, name); index >= 0) {
    const ModelStatement& statement = circuit.modelStatements[index];
    result.text = ModelStatementText(statement, modelType);
    result.sourceFile = statement.source.fileName;
    result.description = statement.description;
  } else if (entry) {
    result.text = LbrModelText(*entry, textMode);
    if (!entry->memo.empty()) result.description = entry->memo;
  } else {
    result.text = DefaultModelText(modelType, name, textMode);
  }
  RemoveChar(result.text, '\r');
  return result;
}

int CopyModelToTextArea(ModelCircuit& circuit, CircuitTextArea& area, int modelType, std::string_view name) {
  // Only the first word of the name is used, both for the lookup and for the statement search
  // below.
  const std::string firstWord = CopyFirstWord(name);
  const ModelText model = GetModelText(circuit, modelType, firstWord, true);
  const std::string title = circuit.DocumentTitle();
  std::string text;
  // A model whose source file is this document's own title gets no origin line.
  if (!model.sourceFile.empty() && model.sourceFile != title) text += FormatText("*** From file %s\n", model.sourceFile);
  if (model.description && !model.description->empty()) text += FormatText("*** %s\n", *model.description);
  const int line = area.InsertLine();
  const int modelLine = line + TextLineCount(text);
  text += model.text + "\n";
  area.InsertLines(line, text, text_insert::kCaretAfter);
  // Passing line - 1 makes a statement that stood on the insert line itself move down too. This
  // runs before the new source is stored, because modelLine already counts the inserted lines and
  // must not be shifted again.
  ShiftModelStatementLines(circuit, line - 1, TextLineCount(text));
  area.ShowTextPane();
  area.MarkModified();
  const ModelStatementSource source{model_source::kCircuitText, nullptr, modelLine, title};
  // A known statement is only pointed at its new place; parsing the text again would be needed
  // just when no statement exists.
  if (const int index = FindModelStatement(circuit, modelType, 1, firstWord); index >= 0) {
    ModelStatement& statement = circuit.modelStatements[index];
    statement.source = source;
    statement.scope = 1;
    return status::kOk;
  }
  return ParseModelStatement(circuit, model.text, 1, source);
}

void ReplaceModelStatementText(ModelCircuit& circuit, CircuitTextArea& area, int modelType, int localStatement,
                               int libraryStatement) {
  std::string text = ModelStatementText(circuit.modelStatements[libraryStatement], modelType);
  RemoveChar(text, '\r');
  const ModelStatement& local = circuit.modelStatements[localStatement];
  if (!LivesInCircuitText(local)) {
    circuit.ReplaceStatementObjectText(local.source.object, text);
    return;
  }
  const int line = local.source.line;
  // A negative line means the statement has no place in the text.
  if (line < 0) return;
  // Counted before the replacement, while the old lines are still there. If 3 lines give way to 5,
  // the statements below move by 2; the shift starts after this line, so the local statement keeps
  // its own.
  const int oldCount = StatementLineCount(area, line);
  area.ReplaceLines(line, oldCount, text + "\n");
  ShiftModelStatementLines(circuit, line, TextLineCount(text) - oldCount);
  area.ShowTextPane();
  area.MarkModified();
}
