/*
 * Keeps the scopes of an expanding circuit hierarchy in one vector, where each entry refers to its
 * parent by index. InitTopLevelScope must run first, since it empties the table and makes the two
 * fixed entries. Later scopes are added by growing the table, then named from their parent and
 * checked for recursion along the same parent links.
 */
#include "expr/scope_table.h"

#include "core/file_names.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/status_codes.h"
#include "core/text_search.h"
#include "expr/define_table.h"

namespace {

constexpr int kRecursiveMacro = 10878;  // "%ERecursive macro found '%s'."
constexpr std::string_view kGlobalScopeName = "'QVRLINC'";
constexpr std::string_view kGlobalIncludeFile = "QVRL.INC";

// The path up to its first "." (the folder included).
std::string PathUpToFirstDot(std::string_view path) {
  return std::string(path.substr(0, path.find('.')));
}

}  // namespace

int ScopeTable::GrowScopeTable(int n, DefineTable* defines) {
  // Only ever grows the table. Resizing may move the entries, so references to them must not be
  // held across this call.
  if (n >= Count()) entries_.resize(static_cast<std::size_t>(n) + 1);
  if (defines != nullptr) defines->EnsureLevel(n);
  return status::kOk;
}

void ScopeTable::InitTopLevelScope(bool schematic, std::string_view windowTitle,
                                   std::string_view documentPath, const void* document,
                                   DefineTable* defines) {
  entries_.clear();
  // Both entries must exist before the references below are taken.
  GrowScopeTable(1, defines);
  ScopeEntry& global = entries_[0];
  global.kind = kSubcircuitScopeKind;
  global.name = kGlobalScopeName;
  global.path = ProgramFolderPath(kGlobalIncludeFile);
  ScopeEntry& circuit = entries_[1];
  circuit.kind = schematic ? kMacroScopeKind : kSubcircuitScopeKind;
  circuit.path = windowTitle;
  circuit.title = PathUpToFirstDot(documentPath);
  circuit.document = document;
}

std::optional<DefineScope> ScopeTable::AsDefineScope(int index) const {
  // Tested here because Entry would throw for such an index.
  if (index < 0 || index >= Count()) return std::nullopt;
  const ScopeEntry& entry = Entry(index);
  return DefineScope{entry.kind, entry.name, entry.path, entry.instanceLevel};
}

void ScopeTable::Truncate(int count) {
  // A negative count, or one not below the present size, changes nothing.
  if (count >= 0 && count < Count()) entries_.resize(static_cast<std::size_t>(count));
}

void ScopeTable::SetScopeName(int index, std::string_view title, std::string_view instanceName) {
  ScopeEntry& entry = Entry(index);
  entry.title = title;
  // The parent must already be named, as its name is copied into this one: parent "X1" and
  // instance "X2" give "X1.X2". A parent index not below this entry's counts as none.
  const int parent = entry.instanceLevel;
  const std::string parentName = parent >= 0 && parent < index ? Entry(parent).name : std::string();
  entry.name = parentName.empty() ? std::string(instanceName) : parentName + "." + std::string(instanceName);
}

bool ScopeTable::SameIdentity(const ScopeEntry& a, const ScopeEntry& b) const {
  if (a.kind != b.kind || !EqualsNoCase(a.path, b.path)) return false;
  return a.kind == kMacroScopeKind || EqualsNoCase(a.title, b.title);
}

// The entry's kind, path, parent level and, for a subcircuit, title must be set beforehand. If
// entry 4 is macro A inside 3 (macro B) inside 2 (macro A again), the walk passes 3 and reports at
// 2.
int ScopeTable::CheckMacroRecursion(int index) const {
  const ScopeEntry& entry = Entry(index);
  // A parent always has a lower index than its child, which ends the walk
  // even on a damaged chain. A subcircuit's chain stops above the circuit,
  // whose title is its file name and no subcircuit's.
  const int lowest = entry.kind == kMacroScopeKind ? 1 : 2;
  int child = index;
  for (int parent = entry.instanceLevel; parent >= lowest && parent < child;
       child = parent, parent = Entry(parent).instanceLevel) {
    if (!SameIdentity(entry, Entry(parent))) continue;
    const std::string shown = entry.kind == kMacroScopeKind ? GetFileNameAndExt(entry.path) : entry.title;
    ReportMessage("dLE", owner_ != nullptr ? owner_->View() : nullptr, index, kRecursiveMacro, shown);
    return status::kAlreadyReported;
  }
  return status::kOk;
}
