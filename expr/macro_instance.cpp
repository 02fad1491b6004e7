/*
 * Expands one macro part into a new scope level. ExpandMacroInstance opens the level, loads the
 * document the part's FILE text leads to, copies its parts in, and hands over to ReadScope, which
 * reads the macro's text into defines and pin nodes and then ties the inner nodes to the outer
 * circuit. MacroSearch carries the split call and the resolved path from loading to parameter
 * binding, while ScopeReading gathers what the lines declare. Each step returns a status, and the
 * first one other than kOk ends the expansion, leaving in place what earlier steps added to the
 * level.
 */
#include "expr/macro_instance.h"

#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/message_args.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "expr/define_circuit.h"
#include "expr/define_entry.h"
#include "expr/define_names.h"
#include "expr/define_table.h"
#include "expr/name_lookups.h"
#include "expr/node_alias_list.h"
#include "expr/scope_table.h"
#include "expr/statement_keyword.h"

namespace {

constexpr int kFileAttribute = 4;
constexpr int kCountMismatch = 10873;      // "%EParameter count mismatch or .parameters statement not found."
constexpr int kPinNotDefined = 10877;      // "%EPin '%s' not defined."
// Marks a pin that no label has claimed, and in the node map an inner node still without an outer
// number. Zero cannot serve, because it is a real node number here.
constexpr int kUnsetPin = -1;

const CDraw* ViewOf(MacroHost& host) { return host.Circuit().View(); }

// Returns kAlreadyReported so that a caller can report and leave in one statement, and the status
// passed up shows that the message is out.
int Report(MacroHost& host, int level, int message, std::string_view argument) {
  ReportMessage("dLE", ViewOf(host), level, message, argument);
  return status::kAlreadyReported;
}

// Where a macro is looked for and what went wrong on the way.
struct MacroSearch {
  MacroCall call;
  std::string path;
  std::string missingNames;  // the names recorded for the final message
};

// Gives nullopt when the folder search finds nothing. A hit that FindFileNoCase cannot match is
// still returned as the search spelled it.
std::optional<std::string> FindInLibraryFolders(std::string_view name) {
  std::string found = SearchFolderList(name, kLibraryFolders);
  if (found.empty()) return std::nullopt;
  if (std::optional<std::string> onDisk = FindFileNoCase(found)) return onDisk;
  return found;
}

void RecordMissingName(MacroSearch& search, std::string_view name) {
  AddUniqueToList(search.missingNames, name, ',');
}

// Steps of the FILE text: split it, name the scope, find the file. 0, 10874
// or the file status 16002 (the name recorded).
int ResolveMacroPath(MacroHost& host, int level, std::string_view fileText, const CircuitObject* part,
                     MacroSearch& search) {
  // The split refills search.call on each attempt, so the arguments bound later belong to the text
  // that finally loaded, not to the part's first one.
  if (SplitMacroFileText(fileText, search.call) != status::kOk) return kBadParameters;
  host.Scopes().SetScopeName(level, GetFileTitle(search.call.fileName), host.PartName(part));
  search.path = ResolveMacroFileName(search.call.fileName);
  // ResolveMacroFileName hands back the bare name when its search fails, so a path without a
  // folder means not found. The second test catches a name that came with a folder but matches no
  // file.
  if (!HasFolder(search.path) || !FindFileNoCase(search.path)) {
    RecordMissingName(search, search.call.fileName);
    return status::kNoFolderInName;
  }
  return status::kOk;
}

// Picks the argument by status: a malformed call quotes the FILE text, lack of memory quotes
// nothing, and other failures quote the recorded missing names or, with none recorded, the path.
int ReportLoadFailure(MacroHost& host, int level, int status, const MacroSearch& search,
                      std::string_view fileText) {
  if (status == kBadParameters) return Report(host, level, kBadParameters, fileText);
  if (status == status::kInsufficientMemory) {
    ReportMessage("dE", ViewOf(host), status::kInsufficientMemory);
    return status::kAlreadyReported;
  }
  // File statuses name the file through the pending argument.
  const std::string& names = SetMessageFileName(search.missingNames.empty() ? search.path : search.missingNames);
  ReportMessage("dE", ViewOf(host), status, names);
  return status::kAlreadyReported;
}

// The FILE text found elsewhere when the file did not load: a .MACRO line of
// the part's scope, else a model library.
std::optional<std::string> AlternativeFileText(MacroHost& host, const CircuitObject* part,
                                               MacroSearch& search) {
  const std::string name = GetFileTitle(search.call.fileName);
  // Looks in the level that holds the part, since the new level receives its own text lines later,
  // in CollectScopeLines.
  if (std::optional<std::string> rest = FindMacroStatement(host, name, host.Circuit().PartLevel(part))) {
    return rest;
  }
  std::optional<std::string> library = host.FindMacroInLibraries(name);
  if (!library) RecordMissingName(search, name);
  return library;
}

// Makes at most two attempts: the part's own text, then one alternative. An alternative is sought
// on attempt 0 alone, so a .MACRO line that leads to another missing file ends in a report instead
// of a loop. Names recorded by both attempts stay in search for that message.
int LoadMacroDocument(MacroHost& host, const CircuitObject* part, int level, std::string fileText,
                      MacroSearch& search, const MacroDocument*& document) {
  for (int attempt = 0;; ++attempt) {
    int status = ResolveMacroPath(host, level, fileText, part, search);
    if (status == status::kOk) status = host.OpenMacroDocument(search.path, document);
    if (status == status::kOk) return status::kOk;
    std::optional<std::string> other;
    // Another file is no remedy for text that cannot be split or for missing components, and a
    // part with parameter attributes is held to the file it names.
    if (attempt == 0 && status != kBadParameters && status != kComponentsNotFound &&
        !host.HasParamAttributes(part)) {
      other = AlternativeFileText(host, part, search);
    }
    if (!other) return ReportLoadFailure(host, level, status, search, fileText);
    fileText = std::move(*other);
  }
}

// The dot must be the very first character; a line with blanks before it is not taken as a
// statement.
bool StartsStatement(std::string_view text) { return !text.empty() && text[0] == '.'; }

// Step of the macro's text lines and text area: the lines the scope reads.
int CollectScopeLines(MacroHost& host, const MacroDocument& document, int level,
                      std::vector<ScopeTextLine>& lines) {
  for (const MacroTextLine& line : document.TextLines()) {
    if (line.deleted || !(line.nodeLabel || StartsStatement(line.text))) continue;
    ScopeTextLine copy{CopyUpperCase(line.text), line.nodeLabel, false, line.node, nullptr};
    CollapseLineBreaks(copy.text);
    // A label that matches a predefined name would be ambiguous inside the macro, so it stops the
    // expansion.
    if (copy.nodeLabel && FindPredefinedName(copy.text, false)) {
      return Report(host, level, kReservedName, copy.text);
    }
    // The source must be set before the move, because ReadScopeLine later passes it on as the
    // origin of the line's defines.
    copy.source = host.AddTextLine(copy, level);
    lines.push_back(std::move(copy));
  }
  const std::string area = document.TextArea();
  for (std::size_t start = 0; start < area.size();) {
    // A last line without a break gives npos, which the minimum turns into the end of the text.
    const std::size_t end = std::min(area.find_first_of("\r\n", start), area.size());
    const std::string_view text = std::string_view(area).substr(start, end - start);
    if (StartsStatement(text)) {
      ScopeTextLine copy{std::string(text), false, true, 0, nullptr};
      copy.source = host.AddTextLine(copy, level);
      lines.push_back(std::move(copy));
    }
    // Counts a CR LF pair as one break: in "A\r\nB" the first line ends at 1 and the next starts
    // at 3. At the end of the text this steps past size and stops the loop.
    start = end + (area.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return status::kOk;
}

// Ignores case because labels arrive in upper case while pin names keep the host's spelling. The
// first match wins, and -1 means no such pin.
int PinIndexNamed(const std::vector<std::string>& pinNames, std::string_view name) {
  for (std::size_t i = 0; i < pinNames.size(); ++i) {
    if (EqualsNoCase(pinNames[i], name)) return static_cast<int>(i);
  }
  return -1;
}

// The state the scope's lines build up.
struct ScopeReading {
  MacroParameterDeclaration declaration;
  std::vector<std::string> pinNames;
  // Runs parallel to pinNames: the inner node number of the label that names the pin, or kUnsetPin
  // until one is read.
  std::vector<std::int32_t> pinValues;
};

int ReadScopeLine(MacroHost& host, int level, const ScopeTextLine& line, ScopeReading& reading) {
  const int sourceKind = line.fromTextArea ? define_source::kNoObject : define_source::kTextLine;
  if (line.nodeLabel) {
    // A label that names no pin is just an inner node name and is skipped. If two labels name the
    // same pin, the later one wins.
    const int pin = PinIndexNamed(reading.pinNames, line.text);
    if (pin >= 0) reading.pinValues[static_cast<std::size_t>(pin)] = line.node;
    return status::kOk;
  }
  if (MatchStatementKeyword(line.text, kKeywordInclude) != 0) return host.ReadDefinesFromFile(line.text, level);
  if (MatchStatementKeyword(line.text, kKeywordLoadop) != 0) {
    host.SetLoadOperatingPoint();
    return status::kOk;
  }
  if (MatchStatementKeyword(line.text, kKeywordDefine) != 0) {
    return host.Circuit().Defines()->ParseDefine(line.text, level, line.source, sourceKind, kKeywordDefine);
  }
  if (MatchStatementKeyword(line.text, kKeywordParam) != 0) {
    return host.ReadFuncStatement(line.text, level, line.source, sourceKind);
  }
  // Whatever matched no keyword above lands here, so a new statement kind needs its test before
  // this line.
  if (ReadParametersStatement(line.text, reading.declaration) != status::kOk) {
    return Report(host, level, kBadStatement, line.text);
  }
  return status::kOk;
}

// Gathers the unset pins first so that one message names them together, as in "IN, OUT".
int ReportUndefinedPins(MacroHost& host, int level, const ScopeReading& reading) {
  std::string missing;
  for (std::size_t i = 0; i < reading.pinValues.size(); ++i) {
    if (reading.pinValues[i] != kUnsetPin) continue;
    if (!missing.empty()) missing += ", ";
    missing += reading.pinNames[i];
  }
  if (missing.empty()) return status::kOk;
  return Report(host, level, kPinNotDefined, missing);
}

// Stores each declared parameter as a pair: "$.P " with its default, or "0" without one, and "$XP
// " with the supplied text, empty if none. With GAIN and RES declared and one positional argument
// 20, "$XP GAIN" holds 20 and "$XP RES" is empty.
void AddExportAttributes(MacroHost& host, const CircuitObject* part, const MacroCall& call,
                         const ScopeReading& reading) {
  const std::vector<MacroParameter>& parameters = reading.declaration.parameters;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const MacroParameter& parameter = parameters[i];
    host.AddHiddenAttribute(part, "$.P " + parameter.name, parameter.defaultValue.value_or("0"));
    std::string supplied;
    if (call.positional && i < call.arguments.size()) supplied = call.arguments[i];
    if (!call.positional) supplied = host.ParamAttribute(part, parameter.name).value_or("");
    host.AddHiddenAttribute(part, "$XP " + parameter.name, supplied);
  }
}

// Values are expanded at the level of the part but defined at the new level, so an argument that
// mentions a name means the caller's define, even if the macro has one with the same name.
int DefineMacroParameters(MacroHost& host, const CircuitObject* part, int level, const MacroSearch& search,
                          const ScopeReading& reading, MacroParameterBinding& binding) {
  const NamedParameterLookup named = [&](std::string_view name) { return host.ParamAttribute(part, name); };
  if (BindMacroParameters(reading.declaration, search.call, named, binding) != status::kOk) {
    ReportParameterMismatch(host, part, reading.declaration, search.call, kMissingValue, binding.missing);
    return status::kAlreadyReported;
  }
  DefineCircuit& circuit = host.Circuit();
  DefineTable& defines = *circuit.Defines();
  const int braced = circuit.NetlistExportMode() ? define_braced::kExportParameter : define_braced::kEverywhere;
  for (const BoundMacroParameter& bound : binding.values) {
    std::string value;
    if (const int status = defines.Expand(value, circuit.PartLevel(part), bound.value, false); status != status::kOk) {
      return status;
    }
    if (const int status = defines.Add(bound.name, std::nullopt, value, level, part, define_source::kIncludeFile,
                                       braced, std::nullopt);
        status != status::kOk) {
      return status;
    }
    // Add takes no such flag, so the new entry is looked up again, by its upper-case name, to mark
    // it as a parameter.
    if (DefineEntry* entry = defines.Find(CopyUpperCase(bound.name), level)) entry->macroParameter = true;
  }
  return status::kOk;
}

// A second pass over the lines, run after FinishLevel so that the level's defines and parameters
// are in place before a model is read.
int ReadScopeModels(MacroHost& host, int level, const std::vector<ScopeTextLine>& lines, std::string_view path) {
  for (const ScopeTextLine& line : lines) {
    if (MatchStatementKeyword(line.text, kKeywordModel) == 0) continue;
    if (const int status = host.ReadModelStatement(line.text, level, path); status != status::kOk) return status;
  }
  return status::kOk;
}

int ReadScope(MacroHost& host, const CircuitObject* part, int level, const MacroDocument& document,
              const MacroSearch& search) {
  std::vector<ScopeTextLine> lines;
  if (const int status = CollectScopeLines(host, document, level, lines); status != status::kOk) return status;
  ScopeReading reading;
  reading.pinNames = host.PinNames(part);
  // Sized to the names so that a pin index fits both vectors.
  reading.pinValues.assign(reading.pinNames.size(), kUnsetPin);
  // Reads the lines to the end before pins or parameters are checked, so labels and the parameter
  // declaration may stand in any order.
  for (const ScopeTextLine& line : lines) {
    if (const int status = ReadScopeLine(host, level, line, reading); status != status::kOk) return status;
  }
  if (const int status = ReportUndefinedPins(host, level, reading); status != status::kOk) return status;
  if (host.Circuit().NetlistExportMode()) AddExportAttributes(host, part, search.call, reading);
  MacroParameterBinding binding;
  if (const int status = DefineMacroParameters(host, part, level, search, reading, binding); status != status::kOk) {
    return status;
  }
  if (const int status = host.Circuit().Defines()->FinishLevel(level); status != status::kOk) return status;
  if (const int status = ReadScopeModels(host, level, lines, search.path); status != status::kOk) return status;
  // Has to follow the binding, whose result it takes as input.
  if (ParameterCountMismatch(reading.declaration, search.call, binding)) {
    ReportParameterMismatch(host, part, reading.declaration, search.call, kCountMismatch, {});
    return status::kAlreadyReported;
  }
  const std::vector<std::int32_t> pinNodes = host.PinNodes(part);
  const std::vector<std::int32_t> map = MapMacroNodeNumbers(host, document.NodeCount(), reading.pinValues, pinNodes);
  AliasTiedPins(host, part, reading.pinValues, pinNodes);
  // Export mode still builds the map and the aliases, but leaves the copied parts with their inner
  // numbers.
  if (!host.Circuit().NetlistExportMode()) host.ApplyNodeMap(level, document, map);
  return status::kOk;
}

}  // namespace

// A name without an extension is tried as .MAC before .CIR, so with both present "AMP" resolves to
// AMP.MAC. When nothing is found the name comes back unchanged, which ResolveMacroPath detects.
std::string ResolveMacroFileName(std::string_view name) {
  if (GetExtension(name).empty()) {
    for (std::string_view extension : {".MAC", ".CIR"}) {
      if (std::optional<std::string> found = FindInLibraryFolders(std::string(name) + std::string(extension))) {
        return *found;
      }
    }
    return std::string(name);
  }
  return FindInLibraryFolders(name).value_or(std::string(name));
}

// Returns what follows the macro name in the first matching line: for AMP, ".MACRO AMP amp2(10)"
// gives "amp2(10)", which LoadMacroDocument then uses as FILE text.
std::optional<std::string> FindMacroStatement(const MacroHost& host, std::string_view name, int level) {
  for (const std::string& line : host.ScopeTextLines(level)) {
    const std::size_t keyword = MatchStatementKeyword(line, kKeywordMacro);
    if (keyword == 0) continue;
    // The match result doubles as the length to cut off. Trimming comes next so that the word
    // starts at index 0, where the erase below expects it.
    std::string rest = line.substr(keyword);
    TrimSpaces(rest);
    const std::string word = CopyFirstWord(rest);
    if (!EqualsNoCase(word, name)) continue;
    rest.erase(0, word.size());
    return TrimSpaces(rest);
  }
  return std::nullopt;
}

// Builds a table from inner to outer node numbers. Four inner nodes with pinValues {2, 4} and
// pinNodes {7, 9} give {0, new, 7, new, 9}. Node 0 maps to itself, hence the extra element.
std::vector<std::int32_t> MapMacroNodeNumbers(MacroHost& host, int innerNodeCount,
                                              const std::vector<std::int32_t>& pinValues,
                                              const std::vector<std::int32_t>& pinNodes) {
  std::vector<std::int32_t> map(static_cast<std::size_t>(std::max(innerNodeCount, 0)) + 1, kUnsetPin);
  map[0] = 0;
  for (std::size_t pin = 0; pin < pinValues.size() && pin < pinNodes.size(); ++pin) {
    const std::int32_t inner = pinValues[pin];
    // Leaves out unset pins, node 0 and numbers beyond the document's count, which would index
    // outside the map. When two pins share an inner node the later pin's node stays; AliasTiedPins
    // joins the other.
    if (inner > 0 && inner <= innerNodeCount) map[static_cast<std::size_t>(inner)] = pinNodes[pin];
  }
  for (std::size_t inner = 1; inner < map.size(); ++inner) {
    if (map[inner] == kUnsetPin) map[inner] = host.NewNodeNumber();
  }
  return map;
}

// Joins outer nodes that the macro connects inside. With pinValues {3, 3} and pinNodes {7, 9},
// nodes 7 and 9 are tied, since the map can hold just one of them for inner node 3.
void AliasTiedPins(MacroHost& host, const CircuitObject* part, const std::vector<std::int32_t>& pinValues,
                   const std::vector<std::int32_t>& pinNodes) {
  NodeAliasList& aliases = host.Aliases();
  const std::size_t count = std::min(pinValues.size(), pinNodes.size());
  for (std::size_t i = 0; i < count; ++i) {
    // A pin labelled on inner node 0 ties its outer node to 0; the pair loop skips such pins.
    if (pinValues[i] == 0) aliases.AddScopeMapping(pinNodes[i], 0);
    for (std::size_t j = i + 1; j < count; ++j) {
      if (pinValues[i] <= 0 || pinValues[i] != pinValues[j]) continue;
      const int a = static_cast<int>(i), b = static_cast<int>(j);
      // A digital pin and an analog pin on the same inner node are not merged.
      if (host.PinIsDigital(part, a) != host.PinIsDigital(part, b)) continue;
      aliases.AddScopeMapping(pinNodes[i], pinNodes[j]);
    }
  }
}

// Shows the declared list beside the supplied one for both a missing value and a wrong count,
// writing "None" where a list is empty.
void ReportParameterMismatch(MacroHost& host, const CircuitObject* part,
                             const MacroParameterDeclaration& declaration, const MacroCall& call,
                             int message, std::string_view argument) {
  const std::string required = declaration.text.empty() ? "None" : declaration.text;
  const std::string supplied = call.listText.empty() ? "None" : call.listText;
  ReportMessage("dNMME", ViewOf(host), part, "Parameters required", required, "Parameters supplied", supplied,
                message, argument);
}

int ExpandMacroInstance(MacroHost& host, const CircuitObject* part) {
  DefineCircuit& circuit = host.Circuit();
  ScopeTable& scopes = host.Scopes();
  // The level goes one past the last scope, and the table must grow before its entry is touched.
  const int level = scopes.Last() + 1;
  scopes.GrowScopeTable(level, circuit.Defines());
  ScopeEntry& entry = scopes.Entry(level);
  entry.kind = kMacroScopeKind;
  entry.instancePart = part;
  entry.instanceLevel = circuit.PartLevel(part);

  int error = status::kOk;
  const std::optional<std::string> fileText = ExpandPartAttribute(circuit, part, kFileAttribute, error);
  if (!fileText) return error;
  MacroSearch search;
  const MacroDocument* document = nullptr;
  if (const int status = LoadMacroDocument(host, part, level, *fileText, search, document); status != status::kOk) {
    return status;
  }
  scopes.Entry(level).path = search.path;
  scopes.Entry(level).document = document;
  // Relies on the path and document stored just above, and runs before parts are copied so that a
  // macro containing itself is stopped here.
  if (const int status = scopes.CheckMacroRecursion(level); status != status::kOk) return status;
  if (std::optional<std::string> hidden = host.MissingHiddenNode()) {
    return Report(host, level, kHiddenNodeMissing, *hidden);
  }
  // The parts must be in the level before ReadScope, whose last step renumbers the level's nodes.
  if (const int status = host.CopyMacroParts(*document, level); status != status::kOk) return status;
  return ReadScope(host, part, level, *document, search);
}
