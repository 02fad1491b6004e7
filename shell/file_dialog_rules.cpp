/*
 * Holds the decisions behind the file dialogs as plain functions of names, filter texts and type
 * keys. A filter text is split into pairs by ParseFilter, and FilterExtensions reduces a pair's
 * patterns to bare extensions, which the name checks and the choice of a start folder then compare
 * without regard to case. A typed name goes through ValidateDocumentName, which places it in a
 * folder, lets ResolveFileType settle its type and compares the extensions last. Refusals come
 * back as warning texts for the caller to show.
 */
#include "shell/file_dialog_rules.h"

#include <algorithm>

#include "core/file_names.h"
#include "core/file_paths.h"
#include "core/message_table.h"
#include "core/program_folders.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "shell/file_types.h"

namespace {

constexpr int kOpenFilterParts[] = {10121, 10120, 10119, 10122, 10123, 10124, 10143, kAllFilesFilter};
constexpr std::size_t kMaxFilterExtensions = 10;
constexpr std::size_t kExtensionLength = 3;

bool IsPattern(std::string_view name) { return name.find_first_of("?*") != std::string_view::npos; }

// GetExtension's result begins with the dot, which is dropped here so that the text compares
// directly with the entries of FilterExtensions.
std::string ExtensionOf(std::string_view name) {
  const std::string extension = GetExtension(name);
  return extension.empty() ? std::string() : extension.substr(1);
}

// A colon anywhere rules a name out, so "C:amp.cir" is never joined to a folder although it has no
// leading slash.
bool IsRelative(std::string_view name) {
  return !name.empty() && name.front() != '/' && name.front() != '\\' && name.find(':') == std::string_view::npos;
}

bool StartsWithNoCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && EqualsNoCase(text.substr(0, start.size()), start);
}

// The name in the folder when a file of it exists there (completed with the
// key's extensions when it has none).
bool FindInFolder(std::string& name, std::string_view folder, int key) {
  // The search works on a copy, and the caller's name changes only when both the type and the path
  // are found.
  std::string probe = std::string(folder) + "/" + name;
  if (ResolveFileType(probe, kCompleteName, key) == kFileNotFoundType) return false;
  if (ResolveFilePath(probe, kDataFolders) != 0) return false;
  name = probe;
  return true;
}

std::string ExtensionWarning(int key, std::string_view extension) {
  if (key == kFileTypeCircuit) return "File name must have an 'CIR' or 'MAC' extension.";
  return "File name must have an '" + std::string(extension) + "' extension.";
}

}  // namespace

// Each round needs two bars and removes one pair. "A|*.A|B|*.B" gives only the pair of A, because
// the patterns of B have no closing bar.
std::vector<FilterEntry> ParseFilter(std::string_view filter) {
  std::vector<FilterEntry> entries;
  while (!filter.empty()) {
    const std::size_t bar = filter.find('|');
    if (bar == std::string_view::npos) break;
    const std::size_t next = filter.find('|', bar + 1);
    if (next == std::string_view::npos) break;
    entries.push_back({std::string(filter.substr(0, bar)), std::string(filter.substr(bar + 1, next - bar - 1))});
    filter.remove_prefix(next + 1);
  }
  return entries;
}

std::string OpenDialogFilter() {
  std::string filter;
  // The parts are joined with nothing between them, so each text must end with its own bar for
  // ParseFilter to split the whole correctly.
  for (int part : kOpenFilterParts) filter += LoadTextRaw(part);
  return filter;
}

std::string SaveAsFilter(int key) { return LoadTextRaw(kFirstSaveAsFilter + key); }

std::vector<std::string> FilterExtensions(std::string_view filter) {
  std::vector<std::string> extensions;
  for (std::size_t at = filter.find("*."); at != std::string_view::npos && extensions.size() < kMaxFilterExtensions;
       at = filter.find("*.", at + 2)) {
    // Three characters may reach past a short extension: "*.LB;*.CKT" first takes "LB;", which the
    // cuts at the bar and the semicolon reduce to "LB".
    std::string extension(filter.substr(at + 2, kExtensionLength));
    extension = CopyUntilChar(CopyUntilChar(extension, '|'), ';');
    if (extension.starts_with('*')) extension = "*";
    const bool known = std::any_of(extensions.begin(), extensions.end(),
                                   [&](const std::string& kept) { return EqualsNoCase(kept, extension); });
    if (!known && !extension.empty()) extensions.push_back(extension);
  }
  return extensions;
}

std::string QuotedExtensionList(std::span<const std::string> extensions) {
  std::string list;
  for (std::size_t i = 0; i < extensions.size(); ++i) {
    // The separator goes before each item but the first, and " or " only before the last, so two
    // items have no comma.
    if (i > 0) list += i + 1 == extensions.size() ? " or " : ", ";
    list += "'" + CopyUpperCase(extensions[i]) + "'";
  }
  return list;
}

std::string CheckPatternExtension(std::string_view name, std::span<const std::string> extensions) {
  const std::string extension = ExtensionOf(name);
  if (extensions.empty() || extension.empty() || IsPattern(name)) return {};
  for (const std::string& allowed : extensions) {
    if (allowed == "*" || EqualsNoCase(allowed, extension)) return {};
  }
  return "File name must have an " + QuotedExtensionList(extensions) + " extension.";
}

std::string NameForFilter(std::string_view name, std::span<const std::string> extensions) {
  std::string result(name);
  // A name without an extension stays without one; there is nothing to replace.
  if (extensions.size() != 1 || extensions.front() == "*" || FindExtension(result) == std::string::npos) return result;
  return ReplaceExtension(result, extensions.front());
}

// In the save mode a relative name is put in the folder whether or not a file exists there. The
// typed extension is noted before ResolveFileType can change the name, since the check at the end
// compares what was typed with what the type settled on. The name and key are filled in even when
// the name is refused.
NameCheck ValidateDocumentName(std::string_view typed, std::string_view folder, int mode, int key) {
  NameCheck check;
  check.name = typed;
  check.key = key;
  // These pass with the key given and the text exactly as typed, without trimming.
  if (typed.empty() || IsPattern(typed)) return check;
  std::string name(typed);
  TrimSpaces(name);
  const std::string typedExtension = ExtensionOf(name);
  if (IsRelative(name) && !folder.empty()) {
    if (mode == kSaveAsMode) {
      name = std::string(folder) + "/" + name;
    } else {
      // The result isn't needed: when no file is found the name is unchanged, and ResolveFileType
      // below completes it.
      FindInFolder(name, folder, key);
    }
  }
  check.key = ResolveFileType(name, mode, key);
  check.name = name;
  const std::string resolvedExtension = ExtensionOf(name);
  // A name typed without an extension can't be refused, whatever extension it was given above.
  if (mode == kSaveAsMode && !typedExtension.empty() && !EqualsNoCase(typedExtension, resolvedExtension)) {
    check.accepted = false;
    check.warning = ExtensionWarning(key, resolvedExtension);
  }
  return check;
}

// The longest matching start wins over the list order. With "amp.cir" and "filter.cir", the text
// "fix" matches nothing, then "fi" finds entry 1. An empty text gives -1.
int TypeAheadMatch(std::span<const std::string> entries, std::string_view text) {
  for (std::size_t length = text.size(); length > 0; --length) {
    const std::string_view start = text.substr(0, length);
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const std::string& entry) { return StartsWithNoCase(entry, start); });
    if (found != entries.end()) return static_cast<int>(found - entries.begin());
  }
  return -1;
}

std::string DefaultFolderOfFilter(std::string_view filter, int filterIndex) {
  const std::vector<FilterEntry> entries = ParseFilter(filter);
  // An index outside the pairs, including 0, falls back to the first data folder, which also keeps
  // the subtraction below in range.
  if (filterIndex < 1 || filterIndex > static_cast<int>(entries.size())) return GetFirstFolder(kDataFolders);
  const std::vector<std::string> extensions = FilterExtensions(entries[static_cast<std::size_t>(filterIndex - 1)].patterns);
  int kind = kDataFolders;
  for (const FileTypeRow& row : FileTypeTable()) {
    // Only the pair's first extension decides, and the first table row that carries it wins; with
    // no such row the data folders stay.
    if (!extensions.empty() && EqualsNoCase(row.extension, extensions.front())) {
      kind = row.folderKind;
      break;
    }
  }
  return GetFirstFolder(kind);
}

// The choices and the type keys run in parallel: 11401 gives kFileTypeCircuit, 11402 the key after
// it and 11403 the next.
int NewFileChoiceType(int choice) { return choice - kNewSchematicChoice + kFileTypeCircuit; }

AttributeFileFilter AttributeFileFilterOf(int deviceKind) {
  struct Row {
    int firstKind, lastKind;
    AttributeFileFilter filter;
  };
  static constexpr Row kRows[] = {
      {16, 16, {kWaveformFilter, kDataFolders}},        {22, 22, {kMacroFilter, kLibraryFolders}},
      {49, 49, {kSubcircuitFilter, kLibraryFolders}},   {101, 112, {kJedecFilter, kDataFolders}},
      {124, 124, {kSpiceLibraryFilter, kDataFolders}}, {136, 136, {kSParameterFilter, kDataFolders}},
  };
  // Both ends of a range are included: kind 112 still gets the kJedecFilter row, while 113 matches
  // none and gets all files in the data folders.
  for (const Row& row : kRows) {
    if (deviceKind >= row.firstKind && deviceKind <= row.lastKind) return row.filter;
  }
  return {kAllFilesFilter, kDataFolders};
}
