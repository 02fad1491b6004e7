/*
 * Turns .MODEL text into entries of circuit.modelStatements and finds them again by type, scope
 * and name. ParseModelStatement upper-cases the text, appends an entry and lets FillModelStatement
 * split, check and store the parts; a failed entry is taken off again. The lookups build on one
 * another, from an exact match in one scope, through the enclosing scopes, to the libraries and
 * finally a reported error, and they pass statements around as indexes into that list. Failures
 * while parsing first point the error location at the statement's source, then report.
 */
#include "netlist/model_statement.h"

#include "circuit/attribute_kind.h"
#include "circuit/grid_text.h"
#include "core/char_classes.h"
#include "core/class_scanners.h"
#include "core/error_location.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/skip_blanks.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "expr/define_names.h"
#include "expr/define_table.h"
#include "expr/name_lookups.h"
#include "expr/statement_keyword.h"
#include "netlist/lbr_find.h"
#include "netlist/model.h"
#include "netlist/model_circuit.h"
#include "netlist/model_param_rules.h"
#include "circuit/model_type.h"

namespace {

using namespace model_source;

// Bounds the walk through enclosing scopes, so parents that form a loop end in "not found" instead
// of an endless search.
constexpr int kMaxScopeDepth = 1000;

// Messages of the statement reader.
constexpr int kIllegalModelType = 11855;     // "%EIllegal model type '%s'."
constexpr int kMustSpecifyNameAndType = 11859;
constexpr int kMissingModel = 10834;    // "%EMissing model statement '%s'."
constexpr int kMissingIoModel = 10852;  // "%EMissing I/O model statement '%s'."

// One flag for all circuits, not one per circuit; whoever sets it must clear it again.
bool modelTextMode = false;

// In model text mode only kind 1 has its line breaks collapsed, kind 5 not. Outside that mode the
// source kind plays no part and the attribute dialog alone decides.
bool CollapsesLineBreaks(int sourceKind) {
  return ModelTextMode() ? sourceKind == kSchematicText : AttributeDialogEditsPart();
}

bool SkipsComments(int sourceKind) {
  return sourceKind == kCircuitText || sourceKind == kTextFile || sourceKind == kSchematicText5;
}

// Returns an empty name and leaves the position alone when no word character stands there;
// FillModelStatement relies on this to notice a missing name.
std::string CopyName(std::string_view text, std::size_t& at) {
  const std::size_t length = SkipCharsOfClass(text.substr(at), CC_WORD);
  std::string name(text.substr(at, length));
  at += length;
  return name;
}

void SkipWhiteSpaceAt(std::string_view text, std::size_t& at) {
  while (at < text.size() && HasCharClass(text[at], CC_SPACE)) ++at;
}

// The source is shown before the message is reported, so the location is already set when the
// message goes out. The fixed return value lets callers write "return Fail(...)" and pass on a
// status that needs no second report.
template <class... Args>
int Fail(ModelCircuit& circuit, const ModelStatement& statement, int code, const Args&... args) {
  ShowModelSource(statement);
  ReportMessage("dE", circuit.View(), code, args...);
  return status::kAlreadyReported;
}

// The parameter text: the outer parentheses and the commas outside
// parentheses become blanks. 0, or 11900 for an opening parenthesis that is
// never closed.
int CleanParamText(std::string_view params, std::string& cleaned) {
  // For "(A=1,B=F(2,3))" the first parenthesis is cut off, the comma after 1 and the last
  // parenthesis become blanks, and F(2,3) keeps its comma because depth is 1 there. The result is
  // "A=1 B=F(2,3) ".
  const bool dropped = !params.empty() && params.front() == '(';
  if (dropped) params.remove_prefix(1);
  cleaned.assign(params);
  int depth = 0;
  bool closed = false;
  for (char& c : cleaned) {
    if (c == '(') {
      ++depth;
    } else if (c == ')' && depth > 0) {
      // Tested before the outer case, so a closing parenthesis that matches an inner one is never
      // taken for the end of the list.
      --depth;
    } else if (c == ')' && dropped && !closed) {
      c = ' ';
      closed = true;
    } else if (c == ',' && depth == 0) {
      c = ' ';
    }
  }
  return dropped && !closed ? kExpecting : 0;
}

// Writes the parsed fields only after every check has passed. The caller must have set scope and
// source already: the duplicate check reads the scope and Fail reads the source.
int FillModelStatement(ModelCircuit& circuit, ModelStatement& statement, std::string_view text) {
  const SplitStatement split = SplitModelStatement(text);
  if (split.name.empty() || split.typeWord.empty()) return Fail(circuit, statement, kMustSpecifyNameAndType);
  if (FindPredefinedName(split.name, false)) return Fail(circuit, statement, kReservedName, split.name);
  const int type = ModelTypeByName(split.typeWord);
  if (type < 0) return Fail(circuit, statement, kIllegalModelType, split.typeWord);
  // The statement being filled is already in the list, but its name is still empty and split.name
  // is not, so it cannot match itself. The same name under another base type or in another scope
  // is no duplicate.
  if (ScopeModelStatementIndex(circuit, type, statement.scope, split.name) >= 0)
    return Fail(circuit, statement, kDuplicateDefinition);

  std::string_view params = text.substr(split.paramStart);
  if (SkipsComments(statement.source.kind)) {
    SkipBlanks(params, true);
  } else {
    SkipWhiteSpace(params);
  }
  std::string cleaned;
  if (CleanParamText(params, cleaned) != 0) return Fail(circuit, statement, kExpecting, ")");

  statement.baseType = type;
  statement.akoName = split.akoName;
  statement.name = split.name;
  statement.paramText = std::move(cleaned);
  statement.akoStatement = -1;
  // Must follow the assignment of paramText, which is searched for LEVEL. Other types skip the
  // search, so a LEVEL parameter of theirs does not change the row.
  statement.actualType = (type == model_type::kNmos || type == model_type::kPmos)
                             ? ModelStatementLevelType(statement.paramText, type)
                             : type;
  return 0;
}

}  // namespace

bool ModelTextMode() { return modelTextMode; }
void SetModelTextMode(bool on) { modelTextMode = on; }

// Expects upper-case text, since "AKO" is compared as it stands. "N1 AKO:N0 NMOS(LEVEL=3)" gives
// the name N1, akoName N0, type word NMOS and paramStart 14, the position of the parenthesis.
// Missing parts come back empty; the caller has to check them.
SplitStatement SplitModelStatement(std::string_view text) {
  SplitStatement split;
  std::size_t at = 0;
  SkipWhiteSpaceAt(text, at);
  split.name = CopyName(text, at);
  SkipWhiteSpaceAt(text, at);
  if (text.substr(at, 3) == "AKO") {
    at += 3;
    SkipWhiteSpaceAt(text, at);
    if (at < text.size() && text[at] == ':') {
      ++at;
      SkipWhiteSpaceAt(text, at);
      split.akoName = CopyName(text, at);
      SkipWhiteSpaceAt(text, at);
    }
  }
  const std::size_t typeStart = at;
  while (at < text.size() && !HasCharClass(text[at], CC_SPACE) && text[at] != '(') ++at;
  split.typeWord.assign(text.substr(typeStart, at - typeStart));
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  // Only blanks and tabs have been passed here. A line break stays in the parameter text, where
  // FillModelStatement skips it by the rule for the source kind.
  split.paramStart = at;
  return split;
}

// Any baseType other than kNmos is treated as PMOS in the switch, so callers must pass one of
// those two.
int ModelStatementLevelType(std::string_view paramText, int baseType) {
  const std::size_t level = paramText.find("LEVEL");
  if (level == std::string_view::npos) return baseType;
  std::size_t at = level + 5;
  while (at < paramText.size() && (HasCharClass(paramText[at], CC_SPACE) || paramText[at] == '=')) ++at;
  if (at < paramText.size() && paramText[at] == '+') ++at;  // "LEVEL=+8" is level 8 as its value reads
  int value = 0;
  // Reading stops at the first non-digit, so "LEVEL=8.5" counts as 8. The limit of 1000 keeps the
  // value at 9999 or below, so a long run of digits cannot overflow.
  while (at < paramText.size() && HasCharClass(paramText[at], CC_DIGIT) && value < 1000) {
    value = value * 10 + (paramText[at++] - '0');
  }
  const bool nmos = baseType == model_type::kNmos;
  switch (value) {
    case 4:
      return nmos ? model_type::kNmosLevel4 : model_type::kPmosLevel4;
    case 5:
      return nmos ? model_type::kNmosLevel5 : model_type::kPmosLevel5;
    case 8:
      return nmos ? model_type::kNmosLevel8 : model_type::kPmosLevel8;
    default:
      return baseType;
  }
}

std::string ModelStatementLabel(const ModelStatement& statement) {
  return ".model " + statement.name + " " + std::string(ModelTypeRow(statement.baseType).name) + "(...)";
}

// A return of 0 does not prove that a statement was added, because text without the keyword gives
// 0 as well.
int ParseModelStatement(ModelCircuit& circuit, std::string_view text, int scope, const ModelStatementSource& source) {
  const std::size_t keyword = MatchStatementKeyword(text, kKeywordModel);
  if (keyword == 0) return 0;
  std::string upper = CopyUpperCase(text);
  if (CollapsesLineBreaks(source.kind)) CollapseLineBreaks(upper);
  ModelStatement& statement = circuit.modelStatements.emplace_back();
  statement.scope = scope;
  statement.source = source;
  const int status = FillModelStatement(circuit, statement, std::string_view(upper).substr(keyword));
  // Only the entry appended above is removed, so indexes of earlier statements stay valid after a
  // failure.
  if (status != 0) circuit.modelStatements.pop_back();
  return status;
}

// Names are compared exactly; stored names are upper case, so the name passed in must be too.
int ScopeModelStatementIndex(const ModelCircuit& circuit, int baseType, int scope, std::string_view name) {
  const auto& statements = circuit.modelStatements;
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const ModelStatement& s = statements[i];
    if (s.baseType == baseType && s.scope == scope && s.name == name) return static_cast<int>(i);
  }
  return -1;
}

int FindModelStatement(const ModelCircuit& circuit, int modelType, int scope, std::string_view name) {
  // Statements of every LEVEL are filed under their base type, so a search for a LEVEL 8 NMOS row
  // has to be turned into one for NMOS.
  const int baseType = BaseModelType(modelType);
  for (int step = 0; step < kMaxScopeDepth; ++step) {
    const int index = ScopeModelStatementIndex(circuit, baseType, scope, name);
    if (index >= 0) return index;
    if (scope <= 0) return -1;
    // Scope 1 leads straight to the global scope 0 without asking ParentScope; a scope that is its
    // own parent ends the search.
    const int enclosing = scope == 1 ? 0 : circuit.ParentScope(scope);
    if (enclosing == scope) return -1;
    scope = enclosing;
  }
  return -1;
}

int FindModelStatementAnywhere(ModelCircuit& circuit, int modelType, int scope, std::string_view name) {
  if (name.empty()) return -1;
  // For all types but LPNP the first pass returns, found or not. LPNP goes on to PNP only after
  // the libraries have been searched too, so an LPNP model in a library wins over a PNP statement
  // in the circuit.
  for (int type : {modelType, model_type::kPnp}) {
    int index = FindModelStatement(circuit, type, scope, name);
    if (index < 0) index = circuit.FindModelInLibraries(type, scope, name);
    if (index >= 0 || modelType != model_type::kLpnp) return index;
  }
  return -1;
}

int FindModelStatementOrReport(ModelCircuit& circuit, const CircuitObject* part, int modelType, int scope,
                               std::string_view name) {
  const int index = FindModelStatementAnywhere(circuit, modelType, scope, name);
  if (index >= 0) return index;
  const int code = modelType == model_type::kUio ? kMissingIoModel : kMissingModel;
  ReportMessage("dNE", circuit.View(), part, code, name);
  return -1;
}

int FindPartModelStatement(ModelCircuit& circuit, const CircuitObject* part, int attributeKind) {
  int error = 0;
  const auto name = ExpandPartAttribute(circuit, part, attributeKind, error);
  if (!name) {
    // A silent error yields -1 without a message here; callers see the same -1 as for a missing
    // model.
    if (!status::IsSilent(error)) ReportMessage("dNE", circuit.View(), part, error);
    return -1;
  }
  const int modelType = attributeKind == kAttrIoModel ? model_type::kUio : circuit.PartModelType(part);
  return FindModelStatementOrReport(circuit, part, modelType, circuit.PartLevel(part), *name);
}

void ShowModelSource(const ModelStatement& statement) {
  const ErrorLocation& pending = PendingErrorLocation();
  // A location that is pending and not yet shown is kept, so the first one set wins over later
  // ones.
  if (pending.kind != ErrorLocationKind::kNone && !pending.shown) return;
  ErrorLocation location;
  switch (statement.source.kind) {
    case kSchematicText:
    case kSchematicText5:
      location.kind = ErrorLocationKind::kGridText;
      // The location holds the object's identity rather than its pointer, with 0 standing for no
      // object.
      location.identity = statement.source.object ? statement.source.object->identity : 0;
      break;
    case kCircuitText:
    case kTextFile:
      location.kind = ErrorLocationKind::kFileLine;
      location.fileName = statement.source.fileName;
      location.line = statement.source.line;
      location.fileKind = statement.source.kind == kCircuitText ? kErrorInCircuitText : kErrorInTextFile;
      break;
    case kBinaryLibrary:
      // The attribute dialog reports its own failures to load the part's
      // model; the library window would only come up behind it.
      if (!AttributeDialogEditsPart()) ShowLbrModel(statement.source.fileName, statement.actualType, statement.name);
      return;
    default:
      return;
  }
  SetErrorLocation(location);
}

// Indexes handed out before this call must not be used afterwards.
void FreeModelStatements(ModelCircuit& circuit) { circuit.modelStatements.clear(); }

void ShiftModelStatementLines(ModelCircuit& circuit, int afterLine, int count) {
  for (ModelStatement& statement : circuit.modelStatements) {
    const int kind = statement.source.kind;
    if ((kind == kCircuitText || kind == kTextFile) && statement.source.line > afterLine) {
      statement.source.line += count;
    }
  }
}

// An index outside the statement list or the flag list reads as 0, so a statement whose flags are
// still empty reports every parameter as not given.
int ModelParamGiven(const ModelCircuit& circuit, const Model& model, int paramIndex) {
  if (model.statement < 0 || model.statement >= static_cast<int>(circuit.modelStatements.size())) return 0;
  const std::vector<std::uint8_t>& given = circuit.modelStatements[model.statement].givenFlags;
  return paramIndex >= 0 && paramIndex < static_cast<int>(given.size()) ? given[paramIndex] : 0;
}
