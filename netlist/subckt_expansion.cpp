#include "netlist/subckt_expansion.h"

#include <algorithm>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_object.h"
#include "circuit/part_attributes.h"
#include "core/file_names.h"
#include "core/error_location.h"
#include "core/file_paths.h"
#include "core/message_codes.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/string_list.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "expr/define_table.h"
#include "expr/scope_table.h"
#include "netlist/include_stack.h"
#include "netlist/library_scan.h"
#include "netlist/library_search.h"
#include "netlist/model_circuit.h"
#include "netlist/subckt_header.h"

namespace {

constexpr int kMissingEnds = 10918;       // "%EMissing .ENDS for .SUBCKT %s."
constexpr std::size_t kSubcktKeywordLength = 8;  // ".SUBCKT "

// Where a definition may be read: a file from a position on.
struct SubcktSource {
  std::string path;
  std::int64_t start = 0;
  int firstLine = 0;
  int depth = 0;  // the depth a definition found here gets
};

// What the scan of one source found.
struct SubcktScan {
  std::string name;
  bool expand = true;
  bool withComments = false;
  bool found = false;
  bool ended = false;
  int includeDepth = 0;  // include files open around the line being scanned
  std::string headerLine;
  std::string definitionText;  // with comments: from the block's start to the .ENDS line
};

const CDraw* ViewOf(SubcktHost& host) { return host.Circuit().View(); }

std::string ExpandedAttribute(SubcktHost& host, const CircuitObject& instance, int kind, int& error) {
  std::optional<std::string> value = ExpandPartAttribute(host.Circuit(), &instance, kind, error);
  return value ? TrimSpaces(*value) : std::string();
}

// The instance's own PARAMS: (expanded in braces only, or as written in raw
// export) and TEXT: assignments become "$XP" and "$XT" attributes.
int ReadInstanceAssignments(SubcktHost& host, CircuitObject& instance, int scope) {
  DefineTable& defines = *host.Circuit().Defines();
  for (const auto& [kind, section] : {std::pair{kAttrParams, 'P'}, std::pair{kAttrTextColon, 'T'}}) {
    int error = status::kOk;
    std::string text;
    if (kind == kAttrParams && host.RawExportMode()) {
      text = GetPartAttribute(&instance, kind);
    } else {
      defines.SetBracesOnly(kind == kAttrParams);
      text = ExpandedAttribute(host, instance, kind, error);
      defines.SetBracesOnly(false);
    }
    if (error != status::kOk) return error;
    if (text.empty()) continue;
    StringList tokens;
    tokens.Init();
    tokens.Tokenize(CopyUpperCase(text), kTokenizeWords);
    for (std::size_t index = 0; !tokens[index].empty();) {
      if (const int status = ReadSubcktParamAssignment(host, instance, scope, 'X', section, tokens, index, false);
          status != status::kOk) {
        return status;
      }
    }
  }
  return status::kOk;
}

void SetScopeFilePath(SubcktHost& host, std::string path, int scope) {
  ResolveFilePath(path, kLibraryFolders);
  host.Scopes().Entry(scope).path = std::move(path);
}

// A definition already known: nested directly in the parent's definition, or
// read before for another instance.
std::optional<SubcktSource> KnownLocation(const ScopeTable& scopes, int parent, int index, std::string_view name) {
  const ScopeEntry& owner = scopes.Entry(parent);
  if (parent > 1 && std::find(owner.localNames.begin(), owner.localNames.end(), name) != owner.localNames.end()) {
    return SubcktSource{owner.path, owner.start + static_cast<std::int64_t>(kSubcktKeywordLength), owner.firstLine - 1,
                        owner.depth + 1};
  }
  for (int i = 1; i < index; ++i) {
    const ScopeEntry& entry = scopes.Entry(i);
    if (entry.kind != kSubcircuitScopeKind || entry.start < 0 || entry.depth > owner.depth || entry.title != name) {
      continue;
    }
    return SubcktSource{entry.path, entry.start, entry.firstLine - 1, entry.depth};
  }
  return std::nullopt;
}

bool IsCommentLine(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && (line[first] == '*' || line[first] == ';');
}

// The first line of the comment lines right before the position (the
// position itself when none precede it).
std::int64_t CommentBlockStart(std::string_view contents, std::int64_t position) {
  std::size_t start = static_cast<std::size_t>(std::clamp<std::int64_t>(position, 0, contents.size()));
  while (start > 0) {
    // The previous physical line is [begin, end), before its CR, LF or CR LF.
    std::size_t end = start;
    if (contents[end - 1] == '\n') --end;
    if (end > 0 && contents[end - 1] == '\r') --end;
    if (end == start) break;
    std::size_t begin = end;
    while (begin > 0 && contents[begin - 1] != '\n' && contents[begin - 1] != '\r') --begin;
    if (!IsCommentLine(contents.substr(begin, end - begin))) break;
    start = begin;
  }
  return static_cast<std::int64_t>(start);
}

// A .SUBCKT header line at the top of the definition being looked for.
int TakeHeader(SubcktHost& host, CircuitObject& instance, int scope, const LibraryText& text,
               const LibraryLine& line, const SubcktSource& source, SubcktScan& scan) {
  scan.found = true;
  // The definition may lie in a file the searched one includes.
  SetScopeFilePath(host, source.path, scope);
  ScopeEntry& entry = host.Scopes().Entry(scope);
  entry.start = scan.withComments ? CommentBlockStart(text.Contents(), line.position) : line.position;
  entry.firstLine = line.line + 1;
  entry.depth = source.depth;
  scan.headerLine = line.text;
  if (!scan.expand) return status::kOk;
  // Before any line of the definition is read: a definition that uses itself
  // would otherwise expand without end.
  if (const int status = host.Scopes().CheckMacroRecursion(scope); status != status::kOk) return status;
  StringList tokens;
  tokens.Init();
  tokens.Tokenize(line.text, kTokenizeWords);
  return BindSubcktHeader(host, instance, scope, tokens);
}

int ScanSubcktSource(SubcktHost& host, CircuitObject& instance, int scope, LibraryText& text,
                     const SubcktSource& source, SubcktScan& scan);

// An .INCLUDE line outside every definition: the file it names is scanned
// as if its lines stood in place of the line. A file that cannot be read is
// left to the reader of the text, which reports it.
int ScanIncludedFile(SubcktHost& host, CircuitObject& instance, int scope, const LibraryLine& line,
                     const SubcktSource& source, SubcktScan& scan) {
  std::string name;
  if (!StatementFileArgument(line.written, name)) return status::kOk;
  if (scan.includeDepth >= kIncludeStreamCount - 1) {
    if (!scan.expand) return kTooManyIncludes;
    ReportMessage("LE", scope, kTooManyIncludes);
    return status::kAlreadyReported;
  }
  const SubcktSource included{ResolveIncludePath(name, source.path), 0, 0, source.depth};
  LibraryText text;
  if (text.Open(included.path) != status::kOk) return status::kOk;
  ++scan.includeDepth;
  const int status = ScanSubcktSource(host, instance, scope, text, included, scan);
  --scan.includeDepth;
  return status;
}

// Reads the source's logical lines: finds the definition's header at the top
// nesting (in the source or in a file it includes there), hands the
// definition's own lines to the reader in expand mode (those of nested
// definitions are skipped, their names kept) and stops at its .ENDS.
int ScanSubcktSource(SubcktHost& host, CircuitObject& instance, int scope, LibraryText& text,
                     const SubcktSource& source, SubcktScan& scan) {
  int nesting = 0;
  int matched = -1;
  LibraryLine line;
  // Nothing after a ".END" belongs to the text.
  while (text.Next(line) && line.text != ".END") {
    const bool header = LineBeginsWithWord(line.text, ".SUBCKT");
    if (header) {
      ++nesting;
      if (scan.found && scan.expand && nesting == matched + 1) {
        host.Scopes().Entry(scope).localNames.emplace_back(SecondWord(line.text));
      }
    }
    if (line.text.starts_with(".ENDS")) {
      if (scan.found && nesting == matched) {
        scan.ended = true;
        ScopeEntry& entry = host.Scopes().Entry(scope);
        entry.end = text.Position() - 1;
        if (scan.withComments) {
          const auto from = static_cast<std::size_t>(entry.start);
          scan.definitionText = text.Contents().substr(from, static_cast<std::size_t>(entry.end) + 1 - from);
        }
        return status::kOk;
      }
      if (--nesting < 0) return ReportEndsOutsideSubckt(source.path, line);
    } else if (header && nesting == 1 && !scan.found && SecondWord(line.text) == scan.name) {
      if (const int status = TakeHeader(host, instance, scope, text, line, source, scan); status != status::kOk) {
        return status;
      }
      if (!scan.expand && !scan.withComments) return status::kOk;
      matched = nesting;
    } else if (nesting == 0 && line.text.starts_with(".INC")) {
      const int status = ScanIncludedFile(host, instance, scope, line, source, scan);
      if (status != status::kOk || scan.found) return status;
    } else if (scan.expand && scan.found && nesting == matched && !header) {
      if (const int status = host.DispatchSpiceLine(line, scope); status != status::kOk) return status;
    }
  }
  return status::kOk;
}

// Opens the source and scans it; `opened` tells whether it could be read.
int ScanSource(SubcktHost& host, CircuitObject& instance, int scope, const SubcktSource& source, SubcktScan& scan,
               bool& opened) {
  LibraryText text;
  if (const std::optional<std::string_view> own = host.SourceText(source.path)) {
    text.SetText(std::string(*own));
    opened = true;
  } else {
    opened = !source.path.empty() && text.Open(source.path) == status::kOk;
  }
  if (!opened) return status::kOk;
  text.Seek(source.start, source.firstLine);
  SetScopeFilePath(host, source.path, scope);
  return ScanSubcktSource(host, instance, scope, text, source, scan);
}

// The definition's place in the circuit's libraries; 0 with nothing when no
// library has it, or the search's failure.
int LibrarySource(SubcktHost& host, std::string_view name, std::optional<SubcktSource>& source) {
  LibrarySearch search;
  search.mode = library_search::kSubcircuit;
  search.name = name;
  const int position = FindModelInLibraries(host.Circuit(), search);
  if (search.status != status::kOk) return search.status;
  if (position >= 0 && !search.target.empty()) source = SubcktSource{search.target, position, search.line, 0};
  return status::kOk;
}

// The places to look, in order.
std::vector<SubcktSource> CandidateSources(SubcktHost& host, const CircuitObject& instance, int scope,
                                           const SubcktScan& scan, int& error) {
  const ScopeTable& scopes = host.Scopes();
  const int parent = instance.scope;
  std::vector<SubcktSource> sources;
  if (scan.expand) {
    if (std::optional<SubcktSource> known = KnownLocation(scopes, parent, scope, scan.name)) return {*known};
  }
  const std::string ownPath = scopes.Entry(parent).path;
  if (!ownPath.empty()) sources.push_back({ownPath, 0, 0, 0});
  std::string filePath = ExpandedAttribute(host, instance, kAttrFile, error);
  // The expanded text is upper case; the file on disk may not be.
  if (std::optional<std::string> found = FindFileNoCase(filePath)) filePath = std::move(*found);
  if (!filePath.empty() && !EqualsNoCase(filePath, ownPath)) sources.push_back({filePath, 0, 0, 0});
  return sources;
}

// The part of the header a selector asks for: the TEXT: or PARAMS: section
// up to the next section, the file path, else the whole text.
std::string CutDefinitionText(const std::string& text, int selector, const std::string& path) {
  if (selector == kAttrFile) return path;
  if (selector != kAttrTextColon && selector != kAttrParams) return text;
  const std::string_view own = selector == kAttrTextColon ? "TEXT:" : "PARAMS:";
  const std::string_view other = selector == kAttrTextColon ? "PARAMS:" : "TEXT:";
  const std::size_t from = text.find(own);
  if (from == std::string::npos) return {};
  const std::size_t to = std::min(text.find(other, from), text.find("OPTIONAL:", from));
  std::string section = text.substr(from, to == std::string::npos ? std::string::npos : to - from);
  return TrimSpaces(section);
}

int ReportNotFound(SubcktHost& host, const CircuitObject& instance, const SubcktScan& scan) {
  if (!scan.expand) return kCantFindSubckt;
  ReportMessage("dNE", ViewOf(host), &instance, kCantFindSubckt, scan.name);
  return status::kAlreadyReported;
}

int FinishScan(SubcktHost& host, const CircuitObject& instance, int scope, const SubcktScan& scan) {
  if (!scan.found) return ReportNotFound(host, instance, scan);
  if (!scan.ended && (scan.expand || scan.withComments)) {
    // The message shows the header line of the definition left open.
    const ScopeEntry& entry = host.Scopes().Entry(scope);
    SetTextFileLineLocation(entry.path, entry.firstLine - 1);
    ReportMessage("dLE", ViewOf(host), scope, kMissingEnds, scan.name);
    return status::kAlreadyReported;
  }
  return status::kOk;
}

}  // namespace

int ReadSubcktIntoScope(SubcktHost& host, CircuitObject& instance, std::string* header, bool withComments) {
  ScopeTable& scopes = host.Scopes();
  const int scope = scopes.Last() + 1;
  scopes.GrowScopeTable(scope, host.Circuit().Defines());
  scopes.Entry(scope).instancePart = &instance;
  scopes.Entry(scope).instanceLevel = instance.scope;
  scopes.Entry(scope).kind = kSubcircuitScopeKind;
  SubcktScan scan;
  scan.expand = header == nullptr;
  scan.withComments = withComments;
  if (scan.expand) {
    if (const int status = ReadInstanceAssignments(host, instance, scope); status != status::kOk) return status;
  }
  int error = status::kOk;
  scan.name = CopyUpperCase(ExpandedAttribute(host, instance, kAttrName, error));
  if (scan.name.empty()) scan.name = CopyUpperCase(GetFileTitle(ExpandedAttribute(host, instance, kAttrFile, error)));
  if (error != status::kOk) return error;
  scopes.SetScopeName(scope, scan.name, GetPartAttribute(&instance, kAttrPart));

  std::vector<SubcktSource> sources = CandidateSources(host, instance, scope, scan, error);
  if (error != status::kOk) return error;
  bool librariesSearched = false;
  for (std::size_t i = 0; !scan.found; ++i) {
    if (i == sources.size()) {
      if (librariesSearched) break;
      librariesSearched = true;
      std::optional<SubcktSource> library;
      if (const int status = LibrarySource(host, scan.name, library); status != status::kOk) return status;
      if (!library) break;
      sources.push_back(*library);
    }
    bool opened = false;
    if (const int status = ScanSource(host, instance, scope, sources[i], scan, opened); status != status::kOk) {
      return status;
    }
  }
  const int status = FinishScan(host, instance, scope, scan);
  if (status == status::kOk && header != nullptr) *header = withComments ? scan.definitionText : scan.headerLine;
  return status;
}

std::optional<std::string> FindSubcktDefinition(SubcktHost& host, CircuitObject& instance, int selector,
                                                bool withComments, SubcktTextRange* range) {
  ScopeTable& scopes = host.Scopes();
  const int count = scopes.Count();
  std::string text;
  const int status = ReadSubcktIntoScope(host, instance, &text, withComments);
  const ScopeEntry& entry = scopes.Entry(count);
  if (range != nullptr) *range = SubcktTextRange{entry.start, entry.end};
  if (status == status::kOk) text = CutDefinitionText(text, selector, entry.path);
  scopes.Truncate(count);
  DeleteTemporaryAttributes(instance);
  if (status != status::kOk) return std::nullopt;
  return text;
}

std::optional<std::string> GetSubcktText(SubcktHost& host, CircuitObject& instance, SubcktTextRange* range) {
  std::optional<std::string> text = FindSubcktDefinition(host, instance, 0, true, range);
  if (!text) return text;
  // Up to the end of the .ENDS line, without its line break.
  const std::size_t ends = text->find("\n.ENDS");
  if (ends != std::string::npos) {
    const std::size_t lineEnd = text->find_first_of("\r\n", ends + 1);
    if (lineEnd != std::string::npos) text->erase(lineEnd);
  }
  return text;
}
