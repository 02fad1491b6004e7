/*
 * Turns a model record, or the defaults of its type, into a grid document with one entry, and the
 * edited grid back into statement text. Load comes first; edits then change only the pane's own
 * state, and the circuit's text area changes only in Save. shownType_ selects the parameter table
 * that gives the grid's indexes their meaning, while statement_ is an index into
 * circuit.modelStatements, or -1 when none was found. Both must match the grid's contents, so they
 * are set together with it.
 */
#include "schematic/model_pane.h"

#include <algorithm>
#include <utility>

#include "circuit/model_type.h"
#include "core/format_text.h"
#include "core/parse_number.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "netlist/model.h"
#include "netlist/model_circuit.h"
#include "netlist/model_statement.h"
#include "netlist/model_statement_text.h"
#include "netlist/model_text_area.h"
#include "netlist/model_value_text.h"

namespace {

constexpr std::string_view kUndefined = "undefined";
// TRN: ZO, TD, F, NL describe the ideal line, R, L, G, C, LEN the lossy one.
constexpr int kFirstLossyParam = 4;
constexpr int kLastLossyParam = 8;

struct LevelRow {
  int level;
  int nmos;
  int pmos;
};

constexpr LevelRow kLevelRows[] = {
    {4, model_type::kNmosLevel4, model_type::kPmosLevel4},
    {5, model_type::kNmosLevel5, model_type::kPmosLevel5},
    {8, model_type::kNmosLevel8, model_type::kPmosLevel8},
};

std::string ValueText(const ModelValueArray& values, const Model* model, int type, int index) {
  const std::size_t slot = static_cast<std::size_t>(index);
  // The record's own text wins over its number, so a define or an expression stays visible. The
  // list may be shorter than the parameter table, and an empty text falls through to the stored
  // value.
  if (model && slot < model->valueTexts.size() && !model->valueTexts[slot].empty()) return model->valueTexts[slot];
  const ModelParam& param = ModelParamRow(type, index);
  if (param.valueKind == kValueText) return values[slot].text;
  // A state is kept as a character code in the number: 65 shows as "A", and 0 as an empty text.
  if (param.valueKind == kValueState)
    return values[slot].number == 0.0 ? std::string() : std::string(1, static_cast<char>(values[slot].number));
  return FormatModelValue(values[slot].number);
}

// The grid's document for one model: its values and their texts.
void FillGrid(LbrDocument& grid, std::string_view name, int type, const ModelValueArray& values, const Model* model) {
  LbrModel entry;
  entry.name = std::string(name);
  entry.modelType = type;
  const int count = static_cast<int>(ModelParams(type).size());
  // Copies no more values than the type has parameters, and the resize then fills up a shorter
  // array, so that each parameter index has a value.
  entry.values.assign(values.begin(), values.begin() + std::min<std::ptrdiff_t>(count, values.size()));
  entry.values.resize(static_cast<std::size_t>(count));
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(ValueText(entry.values, model, type, i));
  grid = LbrDocument();
  grid.Models().push_back(std::move(entry));
  grid.SelectType(type);
  grid.SelectModel(0);
  grid.SetValueTexts(std::move(texts), nullptr);
}

// Counts a last line without a line break too: "a\nb" gives 2. Save relies on this, as the
// statement text gets its final line break only when it is written to the area.
int LineCount(std::string_view text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

ModelValueArray DefaultValues(int type) {
  Model fresh;
  AllocModelParams(fresh, type);
  SetModelDefaults(fresh, type, true);
  return fresh.working;
}

}  // namespace

void ModelPane::Load(ModelCircuit& circuit, int modelType, int scope, std::string_view name, std::string_view title) {
  Release();
  int type = modelType;
  statement_ = FindModelStatementAnywhere(circuit, type, scope, CopyUpperCase(name));
  if (statement_ >= 0) {
    const ModelStatement& statement = circuit.modelStatements[static_cast<std::size_t>(statement_)];
    if (type == model_type::kLpnp && statement.baseType == model_type::kPnp) type = model_type::kLpnp;
    // A plain NMOS or PMOS request may find a statement of a level variant. Its actual type
    // decides the parameter table, the defaults and the model list cleared below.
    if (type == model_type::kNmos || type == model_type::kPmos) type = statement.actualType;
  }
  Model* record = statement_ >= 0 ? GetModelRecord(circuit, -1, statement_, true, false) : nullptr;
  name_ = std::string(name);
  libraryFile_.clear();
  if (statement_ >= 0) {
    const ModelStatement& statement = circuit.modelStatements[static_cast<std::size_t>(statement_)];
    const bool own = statement.source.kind == model_source::kCircuitText ||
                     statement.source.kind == model_source::kSchematicText ||
                     statement.source.kind == model_source::kSchematicText5 ||
                     EqualsNoCase(statement.source.fileName, title);
    if (!own) libraryFile_ = statement.source.fileName;
  }
  // The values are copied here, and FillGrid reads the record's texts, before the type's model
  // list is cleared; record is not used after that.
  const ModelValueArray values = record && record->nominal ? *record->nominal : DefaultValues(type);
  FillGrid(grid_, name_, type, values, record);
  // The grid owns the values now.
  circuit.modelLists[static_cast<std::size_t>(type)].Clear();
  shownType_ = type;
  // Lossy() reads shownType_ and the grid's texts, so both must be in place by now.
  lossy_ = Lossy();
}

void ModelPane::Release() {
  grid_ = LbrDocument();
  // Type -1 makes Loaded() false, which in turn makes ParamCount 0, ParamName and StatementText
  // empty, and Save do nothing.
  shownType_ = -1;
  statement_ = -1;
  edited_ = false;
}

int ModelPane::ParamCount() const { return Loaded() ? static_cast<int>(ModelParams(shownType_).size()) : 0; }

std::string ModelPane::ParamName(int index) const {
  return index >= 0 && index < ParamCount() ? std::string(ModelParamRow(shownType_, index).name) : std::string();
}

std::string ModelPane::ParamText(int index) { return grid_.ParamText(index); }

bool ModelPane::EditParam(int index, std::string_view text) {
  if (!grid_.ApplyParamText(index, text)) return false;
  edited_ = true;
  return true;
}

int ModelPane::LevelVariant(int baseType, std::string_view levelText) {
  // With a PMOS base, "undefined" counts as 1 and returns the base type, 8 returns the level 8
  // PMOS type, and 6 matches no row and returns -1.
  const int level = EqualsNoCase(levelText, kUndefined) ? 1 : static_cast<int>(ParseNumber(std::string(levelText)));
  if (level >= 1 && level <= 3) return baseType;
  for (const LevelRow& row : kLevelRows)
    if (row.level == level) return baseType == model_type::kPmos ? row.pmos : row.nmos;
  return -1;
}

void ModelPane::SwitchType(int modelType, std::string_view levelText) {
  FillGrid(grid_, name_, modelType, DefaultValues(modelType), nullptr);
  shownType_ = modelType;
  // Applied after the fill, which would otherwise overwrite the level with the new type's default.
  grid_.ApplyParamText(0, levelText);
  edited_ = true;
}

bool ModelPane::Lossy() const {
  if (shownType_ != model_type::kTline) return false;
  const std::vector<std::string>& texts = grid_.ValueTexts();
  // One given text among the lossy parameters is enough; a line with none of them given counts as
  // ideal.
  for (int i = kFirstLossyParam; i <= kLastLossyParam && i < static_cast<int>(texts.size()); ++i)
    if (!EqualsNoCase(texts[static_cast<std::size_t>(i)], kUndefined)) return true;
  return false;
}

void ModelPane::SetLossy(bool lossy) {
  // Only records the choice. The values of the other kind stay in the grid until Save clears them,
  // so switching back before that loses nothing.
  lossy_ = lossy;
  edited_ = true;
}

std::string ModelPane::StatementText(int zeroedParam) {
  if (!Loaded() || grid_.CurrentModel() == nullptr) return {};
  // A copy, so that zeroing a parameter below leaves the grid as it is.
  ModelValueArray values = grid_.CurrentModel()->values;
  // A typed text stands for its value only where it says more than the
  // number (a define, an expression, a tolerance).
  std::vector<std::string> references = grid_.ValueTexts();
  for (std::size_t i = 0; i < references.size(); ++i)
    if (EqualsNoCase(references[i], FormatParamValueText(values, static_cast<int>(i), shownType_)) ||
        EqualsNoCase(references[i], kUndefined))
      references[i].clear();
  if (zeroedParam >= 0 && static_cast<std::size_t>(zeroedParam) < values.size()) {
    values[static_cast<std::size_t>(zeroedParam)].number = 0;
    // The text goes as well, or it would stand in the statement in place of the 0.
    if (static_cast<std::size_t>(zeroedParam) < references.size()) references[static_cast<std::size_t>(zeroedParam)].clear();
  }
  return FormatModelStatement(shownType_, model_text::kContinuationPlus, values, static_cast<int>(values.size()),
                              name_, nullptr, &references);
}

int ModelPane::Save(ModelCircuit& circuit, CircuitTextArea& area, std::string_view title) {
  if (!Loaded() || name_.empty() || !edited_) return status::kOk;
  if (shownType_ == model_type::kTline) {
    // Clears the group not chosen: parameters 0 to 3 for a lossy line, 4 to 8 for an ideal one.
    // Number and text are both reset, because StatementText works from both.
    const int first = lossy_ ? 0 : kFirstLossyParam;
    const int last = lossy_ ? kFirstLossyParam - 1 : kLastLossyParam;
    std::vector<std::string> texts = grid_.ValueTexts();
    for (int i = first; i <= last; ++i) {
      grid_.CurrentModel()->values[static_cast<std::size_t>(i)].number = NotGivenValue;
      texts[static_cast<std::size_t>(i)] = kUndefined;
    }
    grid_.SetValueTexts(std::move(texts), nullptr);
  }
  if (statement_ >= 0 && FromLibrary()) {
    // On failure libraryFile_ and edited_ keep their values, so a later Save tries the copy again.
    if (const int s = CopyModelToTextArea(circuit, area, shownType_, name_)) return s;
    libraryFile_.clear();
  }
  const std::string text = StatementText();
  // Searched anew, since the copy above may have added a statement and SwitchType may have changed
  // the type since Load.
  statement_ = FindModelStatement(circuit, shownType_, 1, CopyUpperCase(name_));
  if (statement_ < 0) {
    // The line count before the insertion is the line where the new text will start. Parsing comes
    // first, so a statement that fails to parse never reaches the text area.
    const ModelStatementSource source{model_source::kCircuitText, nullptr, area.LineCount(), std::string(title)};
    if (const int s = ParseModelStatement(circuit, text, 1, source)) return s;
    area.InsertLines(area.LineCount(), text + "\n", text_insert::kInPlace);
  } else {
    // Copied by value, because parsing may grow modelStatements and move its elements. For the
    // same reason the code after the parse indexes the list again instead of using the reference
    // old.
    const ModelStatementSource source = circuit.modelStatements[static_cast<std::size_t>(statement_)].source;
    const int line = source.line;
    const int oldCount = StatementLineCount(area, line);
    // The old statement steps aside while the new one is read, then the new
    // one takes its place, so that indexes stay.
    ModelStatement& old = circuit.modelStatements[static_cast<std::size_t>(statement_)];
    const std::string oldName = std::exchange(old.name, std::string());
    if (const int s = ParseModelStatement(circuit, text, 1, source)) {
      circuit.modelStatements[static_cast<std::size_t>(statement_)].name = oldName;
      return s;
    }
    // The new statement was appended last. With five statements and statement_ 2, it arrives at
    // index 5, moves to 2, and the count returns to five.
    circuit.modelStatements[static_cast<std::size_t>(statement_)] = std::move(circuit.modelStatements.back());
    circuit.modelStatements.pop_back();
    area.ReplaceLines(line, oldCount, text + "\n");
    // Statements further down move by the difference: three new lines in place of two shift them
    // by 1. oldCount had to be taken before the lines were replaced.
    ShiftModelStatementLines(circuit, line, LineCount(text) - oldCount);
  }
  area.ShowTextPane();
  area.MarkModified();
  // Needed after an insertion, where statement_ is still -1. edited_ is cleared only here, past
  // the error returns, so a failed Save stays pending.
  statement_ = FindModelStatement(circuit, shownType_, 1, CopyUpperCase(name_));
  edited_ = false;
  return status::kOk;
}
