/*
 * Empties a circuit's symbols, model statements, libraries and scopes, then fills them again from
 * its text area, its placed texts and the global include file. Lines read from text become grid
 * texts with a negative page number, so later passes treat them like placed texts and the next
 * reading can find and drop them. Among the circuit's own statements, definitions are read before
 * models, because .LIB names are expanded with them. GatherCircuitModels builds on such a reading:
 * it applies the options, expands the circuit and looks up part models. The switches and the
 * gathering mark live in the shared SpiceReader state.
 */
#include "netlist/definition_sources.h"

#include <algorithm>

#include <memory>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/device_kind.h"
#include "circuit/node_numbering.h"
#include "circuit/part_attributes.h"
#include "core/error_location.h"
#include "core/file_paths.h"
#include "core/message_args.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_stream.h"
#include "engine/device_lists.h"
#include "expr/define_entry.h"
#include "expr/define_names.h"
#include "expr/define_table.h"
#include "expr/scope_table.h"
#include "expr/statement_keyword.h"
#include "netlist/dot_statements.h"
#include "netlist/drawn_hierarchy.h"
#include "netlist/include_defines.h"
#include "netlist/macro_error_place.h"
#include "netlist/max_step_schedule.h"
#include "netlist/model_statement.h"
#include "netlist/options_statements.h"
#include "netlist/part_name_check.h"
#include "netlist/plain_text_document.h"
#include "netlist/spice_circuit.h"
#include "netlist/spice_lines.h"
#include "netlist/spice_reader.h"
#include "netlist/subcircuit_calls.h"

namespace {

constexpr std::string_view kGlobalIncludeName = "QVRL.INC";
constexpr int kPlacedTextSource = 1;       // a text placed on the schematic
constexpr int kReadLineSource = -1;        // a line read from a text
constexpr int kPlacedNameFlags = part_name_check::kSkipReserved | part_name_check::kCheckCharacters;
constexpr int kOptionalModelFlag = 0x1000000;

bool IsTextCircuit(const SpiceCircuit& circuit) { return circuit.text != nullptr; }
bool IsReadLine(const GridText& text) { return text.page < 0; }

bool IsEndsLine(std::string_view line) { return line == ".ENDS" || line.starts_with(".ENDS "); }

// A .LIB line ends at its first line feed and at the first ';' after its last
// double quote.
void CutLibraryLine(std::string& line) {
  line.resize(std::min(line.size(), line.find('\n')));
  const std::size_t lastQuote = line.rfind('"');
  // The search starts at the last quote so that a ';' inside a quoted name survives: in .LIB
  // "a;b.lib" ;x the last quote is at 13 and the cut falls at 15. Without quotes it starts at 0.
  const std::size_t comment = line.find(';', lastQuote == std::string::npos ? 0 : lastQuote);
  if (comment != std::string::npos) line.resize(comment);
}

// The file of a scope, for the statement lines read into it.
// The entry of a macro expanded into the circuit (its document was read for
// the expansion and is gone); null for the circuit's own scopes and for
// subcircuits.
const ScopeEntry* MacroScopeOf(SpiceCircuit& circuit, int scope) {
  ScopeTable* scopes = circuit.CircuitScopes();
  if (!scopes || scope < 2 || scope >= scopes->Count()) return nullptr;
  const ScopeEntry& entry = scopes->Entry(scope);
  return entry.kind == kMacroScopeKind ? &entry : nullptr;
}

// The file a scope's lines come from. While the table has no such entry, scope 0 falls back to the
// global include file and any other scope to the circuit's title.
std::string ScopePath(SpiceCircuit& circuit, int scope) {
  ScopeTable* scopes = circuit.CircuitScopes();
  if (scopes && scope >= 0 && scope < scopes->Count()) return scopes->Entry(scope).path;
  return scope == 0 ? GetGlobalIncludePath() : circuit.title;
}

// Stores a line as a grid text. Page -1 is what IsReadLine tests, so it must stay negative for
// RemoveReadLines to find the line again; y carries the line number that model sources and error
// locations use.
GridText& AddStatementLine(SpiceCircuit& circuit, std::string_view text, int line, int scope) {
  GridText& statement = *circuit.document.NewTextObject();
  statement.text = text;
  statement.page = -1;
  statement.node = -1;
  statement.y = line;
  statement.scope = static_cast<std::int16_t>(scope);
  statement.sourcePath = ScopePath(circuit, scope);
  return statement;
}

int TakeStatementLine(SpiceCircuit& circuit, std::string written, int line, int scope) {
  if (MatchStatementKeyword(written, kKeywordLibrary)) CutLibraryLine(written);
  GridText& statement = AddStatementLine(circuit, written, line, scope);
  // Include file lines are added after ReadCircuitStatements has made its definitions pass, so
  // their parameters are entered here. Lines of scope 1 wait for that pass; entering them here too
  // would read them twice.
  if (scope == 0 && MatchStatementKeyword(written, kKeywordParam)) {
    return ReadFuncStatement(circuit, statement, define_source::kIncludeFile);
  }
  return status::kOk;
}

// Statement lines of an earlier reading go: every reading starts again from
// the texts placed on the schematic.
void RemoveReadLines(CircuitDocument& document) {
  for (GridText* text = document.gridTexts.Head(); text != nullptr;) {
    GridText* next = text->next;
    if (IsReadLine(*text)) document.gridTexts.Unlink(text);
    text = next;
  }
}

void ResetDefinitions(SpiceCircuit& circuit) {
  SpiceReaderState& reader = SpiceReader();
  // ReadBuildStatement only turns these switches on, so a statement removed since the last reading
  // loses its effect through this reset.
  reader.skipInductorLoops = false;
  reader.loadOperatingPoint = false;
  RemoveReadLines(circuit.document);
  ClearErrorLocation();
  if (DefineTable* defines = circuit.Defines()) defines->Clear();
  circuit.libraryParams.Clear();
  // Models are built from their statements and go with them.
  FreeModelStatements(circuit);
  for (auto& list : circuit.modelLists) list.Clear();
  FreeLibraryList(circuit.libraries, 0);
  if (ScopeTable* scopes = circuit.CircuitScopes()) scopes->Clear();
}

// Reads the text area at scope 1. Its .DEFINE lines go straight into the table; its other dot
// statements outside subcircuit bodies join the document's grid texts, where the loops of
// ReadCircuitStatements meet them. A text circuit is left out, as GatherModels reads it through
// ReadSpiceText.
int ReadTextArea(SpiceCircuit& circuit, DefineTable& defines) {
  if (IsTextCircuit(circuit) || circuit.document.textArea.empty()) return status::kOk;
  PlainTextDocument area(circuit.document.textArea);
  TextStream stream;
  stream.OpenDocument(&area, 0, 0);
  const int code = ReadStatementLines(defines, stream, 1, &circuit);
  stream.Close();
  return code;
}

// A text placed on the schematic that is no statement is a node name: a
// refused one is reported with the text, which the message then selects. A
// text of several lines (the transfer function's results) names no node.
int CheckPlacedName(SpiceCircuit& circuit, const GridText& text) {
  if (IsReadLine(text) || text.text.starts_with('.')) return status::kOk;
  if (text.text.find('\n') != std::string::npos) return status::kOk;
  const std::string name = CopyUpperCase(text.text);
  if (!ValidatePartName(circuit, name, 1, kPlacedNameFlags, nullptr)) return status::kOk;
  ReportMessage("TE", &text, kIllegalLabel, name);
  return status::kAlreadyReported;
}

// The build-only handling of one statement line: placed names checked, the
// switches, .TR.
int ReadBuildStatement(SpiceCircuit& circuit, GridText& text) {
  if (const int code = CheckPlacedName(circuit, text)) return code;
  SpiceReaderState& reader = SpiceReader();
  if (MatchStatementKeyword(text.text, kKeywordSkipLLoop)) reader.skipInductorLoops = true;
  if (MatchStatementKeyword(text.text, kKeywordLoadop)) reader.loadOperatingPoint = true;
  if (!MatchStatementKeyword(text.text, kKeywordTr)) return status::kOk;
  std::string line = CopyUpperCase(text.text);
  CollapseLineBreaks(line);
  const int code = ReadTrStatement(circuit, line);
  if (code != status::kOk) SetErrorJumpTarget(circuit, text);
  return code;
}

int ReadStatementDefinitions(SpiceCircuit& circuit, DefineTable& defines, GridText& text, int mode) {
  if (const int code = defines.ParseDefine(text.text, 1, &text, define_source::kTextLine, kKeywordDefine)) return code;
  if (mode == definition_read::kForBuild) {
    if (const int code = ReadBuildStatement(circuit, text)) return code;
  }
  const int sourceKind = IsReadLine(text) ? kReadLineSource : kPlacedTextSource;
  if (const int code = ReadFuncStatement(circuit, text, sourceKind)) return code;
  // Placed texts belong to the circuit's own scope, at which ReadStatementModels and
  // ReadInitialConditions later expand them. Read lines already got their scope in
  // AddStatementLine.
  if (!IsReadLine(text)) text.scope = 1;
  return ReadDefinesFromFile(circuit, text.text, 1);
}

// Tells the model reader where a statement stands. A read line counts as coming from a text file
// only when it has a path other than the circuit's title; with an empty path it is put down to the
// circuit's own text. The source points at the text itself, not at a copy.
ModelStatementSource StatementSource(const SpiceCircuit& circuit, const GridText& text) {
  ModelStatementSource source;
  source.object = &text;
  source.line = text.y;
  if (!IsReadLine(text)) {
    source.kind = model_source::kSchematicText;
    source.fileName = circuit.title;
  } else if (!text.sourcePath.empty() && text.sourcePath != circuit.title) {
    source.kind = model_source::kTextFile;
    source.fileName = text.sourcePath;
  } else {
    source.kind = model_source::kCircuitText;
    source.fileName = circuit.title;
  }
  return source;
}

int ReadStatementModels(SpiceCircuit& circuit, DefineTable& defines, const GridText& text) {
  if (const int code = ParseModelStatement(circuit, text.text, text.scope, StatementSource(circuit, text))) return code;
  const std::size_t keyword = MatchStatementKeyword(text.text, kKeywordLibrary);
  if (keyword == 0) return status::kOk;
  std::string expanded;
  if (const int code = defines.Expand(expanded, text.scope, text.text, false)) return code;
  // The expansion is upper case; a name it left alone keeps its case.
  std::string name = EqualsNoCase(expanded, text.text) ? text.text : expanded;
  // The keyword was measured on the unexpanded text, so the cut relies on expansion leaving the
  // keyword itself alone.
  name.erase(0, keyword);
  FindLibraryInList(circuit.libraries, TrimSpaces(name), 0, false);
  return status::kOk;
}

// Two loops are needed: a .LIB line may use a define that stands in a later text, so the
// definitions are read and the level finished before the first model statement. An evaluation
// stops after the first loop.
int ReadCircuitStatements(SpiceCircuit& circuit, DefineTable& defines, int mode) {
  if (const int code = ReadTextArea(circuit, defines)) return code;
  for (GridText& text : circuit.document.gridTexts) {
    if (text.IsFlag()) continue;
    if (const int code = ReadStatementDefinitions(circuit, defines, text, mode)) return code;
  }
  if (const int code = defines.FinishLevel(1)) return code;
  if (mode != definition_read::kForBuild) return status::kOk;
  for (const GridText& text : circuit.document.gridTexts) {
    if (text.IsFlag()) continue;
    if (const int code = ReadStatementModels(circuit, defines, text)) return code;
  }
  return status::kOk;
}

// The global include file comes after the circuit's own statements; its
// statement lines are offered to the model reader like theirs, so that its
// .MODEL and .LIB statements are not lost.
int ReadIncludeFileStatements(SpiceCircuit& circuit, DefineTable& defines, int mode) {
  // The last text before the file is read. New texts are linked behind it, so the loop below
  // visits just the file's lines. An empty list has no tail, and then everything from the head on
  // is new.
  GridText* before = circuit.document.gridTexts.Tail();
  if (const int code = ReadGlobalIncludeFile(defines, &circuit)) return code;
  if (mode != definition_read::kForBuild) return status::kOk;
  for (GridText* text = before ? before->next : circuit.document.gridTexts.Head(); text; text = text->next) {
    if (const int code = ReadStatementModels(circuit, defines, *text)) return code;
  }
  return status::kOk;
}

void EnterDefaultLibraries(SpiceCircuit& circuit) {
  // A circuit in a window is searched as a library of its own file once that
  // file exists: an untitled circuit has only its window's name.
  if (circuit.document.hasWindow && !circuit.title.empty() && CheckFileExists(circuit.title) == status::kOk) {
    FindLibraryInList(circuit.libraries, circuit.title, 0, false);
  }
  // A text circuit names the standard library after its own .LIB lines.
  if (!IsTextCircuit(circuit)) FindLibraryInList(circuit.libraries, "", 0, false);
}

// Makes the circuit the active one and marks the definitions as being read
// outside a run while it lives.
class DefinitionRefresh {
 public:
  // The old values are saved, so a refresh nested in another puts back the outer circuit and
  // leaves the mark set. The destructor undoes the two changes in reverse order.
  explicit DefinitionRefresh(SpiceCircuit& circuit)
      : previous_(SetActiveDefineCircuit(&circuit)),
        wasGathering_(std::exchange(SpiceReader().gatheringDefinitions, true)) {}
  ~DefinitionRefresh() {
    SpiceReader().gatheringDefinitions = wasGathering_;
    SetActiveDefineCircuit(previous_);
  }
  DefinitionRefresh(const DefinitionRefresh&) = delete;
  DefinitionRefresh& operator=(const DefinitionRefresh&) = delete;

 private:
  DefineCircuit* previous_;
  bool wasGathering_;
};

// A location no message has shown yet is kept.
bool LocationPending() {
  const ErrorLocation& pending = PendingErrorLocation();
  return pending.kind != ErrorLocationKind::kNone && !pending.shown;
}

// Silent codes pass through unchanged. Any other failure is shown here and turned into
// kAlreadyReported, which tells callers that the message is out.
int ReportUnlessSilent(SpiceCircuit& circuit, int code) {
  if (code == status::kOk || status::IsSilent(code)) return code;
  ReportMessage("dE", circuit.View(), code);
  return status::kAlreadyReported;
}

// The part's model attribute of its kind, when it names a model or the model
// is not optional, looked up (and loaded from the libraries when needed).
// The attribute that names a part's model: MODEL where the kind has one (the
// N and O interface devices too), else a digital primitive's TIMING MODEL.
int ModelAttributeOf(const DeviceKind& row) {
  const auto* slots = std::begin(row.attributeSlots);
  const bool hasModel = std::find(slots, std::end(row.attributeSlots), kAttrModel) != std::end(row.attributeSlots);
  return hasModel || row.digitalClass != kDigitalPrimitive ? kAttrModel : kAttrTimingModel;
}

int FindPartModels(SpiceCircuit& circuit, const CircuitObject& part) {
  const DeviceKind* row = FindDeviceKind(part.DeviceKindNumber());
  if (row == nullptr || row->modelType == -1) return status::kOk;
  const int attribute = ModelAttributeOf(*row);
  const bool optional = (row->digitalFlags & kOptionalModelFlag) != 0;
  // An empty attribute is passed over only for kinds whose model is optional. For the others the
  // lookup runs even on an empty name, and a negative result counts as a failure already reported.
  if (!GetPartAttribute(&part, attribute).empty() || !optional) {
    if (FindPartModelStatement(circuit, &part, attribute) < 0) return status::kAlreadyReported;
  }
  if (DeviceKindHasAttribute(part.DeviceKindNumber(), kAttrIoModel)) {
    if (FindPartModelStatement(circuit, &part, kAttrIoModel) < 0) return status::kAlreadyReported;
  }
  return status::kOk;
}

// The order matters: a text circuit has its parts only after ReadSpiceText, and expansion changes
// which parts there are, so both come before the counting and the model lookup.
int GatherModels(SpiceCircuit& circuit, const CircuitObject* onlyPart, int flags) {
  const bool textWindow = IsTextCircuit(circuit);
  if (textWindow)
    if (const int code = ReportUnlessSilent(circuit, ReadSpiceText(circuit))) return code;
  if (const int code = ApplyOptionsStatements(circuit, true, textWindow)) return code;
  // A drawn circuit's expansion stays until the caller clears the run arrays
  // with run_arrays::kExpansion, which puts the drawing back.
  if (flags & model_gathering::kExpand)
    if (const int code = textWindow ? ExpandSubcircuitCalls(circuit) : ExpandDrawnHierarchy(circuit)) return code;
  // The whole circuit is counted, even when a single part is asked for. The counters belong to the
  // shared kind table and were zeroed by GatherCircuitModels.
  for (const CircuitObject& part : circuit.document.objects) {
    if (!part.IsPart()) continue;
    if (const DeviceKind* row = FindDeviceKind(part.DeviceKindNumber())) ++row->partCount;
  }
  if (flags & model_gathering::kFindModels) {
    for (const CircuitObject& part : circuit.document.objects) {
      // onlyPart is matched by address, so it has to be an object of this document; a copy would
      // match nothing.
      if (!part.IsPart() || (onlyPart && &part != onlyPart)) continue;
      if (const int code = FindPartModels(circuit, part)) return code;
    }
  }
  return ApplyOptionsStatements(circuit, false, textWindow);
}

}  // namespace

std::string GetGlobalIncludePath() { return ProgramFolderPath(kGlobalIncludeName); }

int ReadStatementLines(DefineTable& table, TextStream& stream, int scope, SpiceCircuit* circuit) {
  int depth = 0;
  std::string line;
  std::string written;
  for (;;) {
    const int code = ReadLogicalLine(stream, line, 0, &written);
    if (code == status::kEndOfFile) return status::kOk;
    if (code != status::kOk) return code;
    if (!line.starts_with('.')) continue;
    // The depth rises at .SUBCKT and falls at .ENDS, so a .MODEL between them is not taken into
    // the circuit, while one after the .ENDS is at depth 0 again and is taken. The .DEFINE test
    // stands before the depth test, which is why defines inside a body still count.
    if (IsEndsLine(line)) {
      --depth;
    } else if (line.starts_with(".SUBCKT ")) {
      ++depth;
    } else if (MatchStatementKeyword(line, kKeywordDefine)) {
      if (const int parsed = table.ParseDefine(written, scope, nullptr, define_source::kIncludeFile, kKeywordDefine))
        return parsed;
    } else if (depth == 0 && circuit != nullptr) {
      if (const int taken = TakeStatementLine(*circuit, written, stream.LogicalLineStart(), scope)) return taken;
    }
  }
}

int ReadGlobalIncludeFile(DefineTable& table, SpiceCircuit* circuit) {
  const std::string path = GetGlobalIncludePath();
  if (CheckFileExists(path) != status::kOk) return status::kOk;
  TextStream stream;
  if (const int code = stream.OpenRead(path)) {
    ReportMessage("dE", circuit ? circuit->View() : nullptr, code, SetMessageFileName(path));
    return status::kAlreadyReported;
  }
  const int code = ReadStatementLines(table, stream, 0, circuit);
  const int closed = stream.Close();
  // The stream is closed whatever the reading gave, and a reading failure outranks one from
  // closing.
  return code != status::kOk ? code : closed;
}

int ReadDefinitionSources(SpiceCircuit& circuit, bool skipIncludeFile, int mode) {
  ResetDefinitions(circuit);
  if (mode == definition_read::kForBuild) MarkAllDeviceOutputs();
  if (const int code = BeginSpiceReading()) {
    ReportMessage("dE", circuit.View(), code);
    return status::kAlreadyReported;
  }
  DefineTable* defines = circuit.Defines();
  // A circuit without a define table has nothing to read into, which is no error. Its old models
  // and libraries are gone by now all the same.
  if (defines == nullptr) return status::kOk;
  if (ScopeTable* scopes = circuit.CircuitScopes()) {
    // Set up before any statement is read, because AddStatementLine looks up paths in the scope
    // table.
    scopes->InitTopLevelScope(!IsTextCircuit(circuit), circuit.title, circuit.title, &circuit.document, defines);
  }
  if (const int code = ReadCircuitStatements(circuit, *defines, mode)) return code;
  if (!skipIncludeFile)
    if (const int code = ReadIncludeFileStatements(circuit, *defines, mode)) return code;
  EnterDefaultLibraries(circuit);
  return status::kOk;
}

int RefreshCircuitDefinitions(SpiceCircuit& circuit) {
  DefinitionRefresh refresh(circuit);
  return ReadDefinitionSources(circuit, false, definition_read::kForBuild);
}

// Clears the model statements as well, and this mode does not read them back, so a circuit needs a
// reading for a build before its models are used again.
int RefreshDefinitionsForEval(SpiceCircuit& circuit, bool reportDuplicates) {
  DefinitionRefresh refresh(circuit);
  // The flag is the reverse of the argument: reportDuplicates false sets it to true for the
  // reading. The old value also comes back after a failure, since the code is returned only after
  // the restore.
  const bool previous = std::exchange(circuit.refreshingForEvaluation, !reportDuplicates);
  const int code = ReadDefinitionSources(circuit, false, definition_read::kDefinitionsOnly);
  circuit.refreshingForEvaluation = previous;
  return code;
}

// Needs a finished reading first, as placed texts get their scope there. The list is added to, not
// cleared, so a second call without a reset in between stores the statements twice.
int ReadInitialConditions(SpiceCircuit& circuit) {
  DefineTable* defines = circuit.Defines();
  if (defines == nullptr) return status::kOk;
  for (const GridText& text : circuit.document.gridTexts) {
    if (text.IsFlag()) continue;
    if (!MatchStatementKeyword(text.text, kKeywordNodeset) && !MatchStatementKeyword(text.text, kKeywordIc)) continue;
    std::string expanded;
    if (const int code = defines->Expand(expanded, text.scope, text.text, false)) return code;
    CollapseLineBreaks(expanded);
    SpiceReader().initialConditionStatements.emplace_back(std::move(expanded), text.scope);
  }
  return status::kOk;
}

int GatherCircuitModels(SpiceCircuit& circuit, const CircuitObject* part, int flags) {
  DefinitionRefresh refresh(circuit);
  CircuitDocument& document = circuit.document;
  if (!IsTextCircuit(circuit)) {
    // A missing hidden node ends the work before the nodes are updated and before the old
    // definitions are cleared.
    if (document.missingHiddenNode) {
      ReportMessage("NE", document.missingHiddenNode->part, kHiddenNodeMissing, document.missingHiddenNode->name);
      return status::kAlreadyReported;
    }
    UpdateCircuitNodes(document, true);
  }
  int code = ReadDefinitionSources(circuit, false, definition_read::kForBuild);
  if (!IsTextCircuit(circuit)) document.nodesStale = true;
  // Zeroed even when the reading failed, so no counts of an earlier circuit remain; GatherModels
  // then counts afresh.
  for (const DeviceKind& row : DeviceKinds) row.partCount = 0;
  if (code == status::kOk) code = GatherModels(circuit, part, flags);
  return code;
}

bool SetErrorJumpTarget(SpiceCircuit& circuit, const CircuitObject& part) {
  if (circuit.document.analysisKind < 0) return false;
  if (LocationPending()) return true;
  ErrorLocation location;
  // A drawn part is found by its identity. For one expanded from a macro, the object in the
  // macro's own drawing is wanted instead, and when there is none nothing is recorded.
  if (part.page >= 0 && !IsTextCircuit(circuit)) {
    const ScopeEntry* macro = MacroScopeOf(circuit, part.scope);
    const CircuitObject* located = macro ? ShowMacroPart(macro->path, part) : &part;
    if (!located) return false;
    location.kind = ErrorLocationKind::kPart;
    location.identity = located->identity;
  } else {
    location.kind = ErrorLocationKind::kFileLine;
    location.fileName = ScopePath(circuit, part.scope);
    // x1 is no coordinate here: for a part read from text it holds the line number, put there by
    // NewTextPartRecord. Scopes above 1 count as a text file, 0 and 1 as the circuit's own text.
    location.line = part.x1;
    location.fileKind = part.scope > 1 ? kErrorInTextFile : kErrorInCircuitText;
  }
  SetErrorLocation(location);
  return true;
}

bool SetErrorJumpTarget(SpiceCircuit& circuit, const GridText& text) {
  if (circuit.document.analysisKind < 0) return false;
  if (LocationPending()) return true;
  ErrorLocation location;
  if (const ScopeEntry* macro = text.sourcePath.empty() ? MacroScopeOf(circuit, text.scope) : nullptr) {
    // A text line the expansion copied from the macro's drawing.
    const GridText* located = ShowMacroText(macro->path, text);
    if (!located) return false;
    location.kind = ErrorLocationKind::kGridText;
    location.identity = located->identity;
  } else if (IsReadLine(text)) {
    location.kind = ErrorLocationKind::kFileLine;
    location.fileName = text.sourcePath.empty() ? circuit.title : text.sourcePath;
    location.line = text.y;
    // The file kind follows from the name, not from the scope: a line without a path takes the
    // title above and so counts as circuit text.
    location.fileKind = location.fileName == circuit.title ? kErrorInCircuitText : kErrorInTextFile;
  } else {
    location.kind = ErrorLocationKind::kGridText;
    location.identity = text.identity;
  }
  SetErrorLocation(location);
  return true;
}
