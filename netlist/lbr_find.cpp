/*
 * Finds a model by name and leaves it selected in its document. RunFindModel picks the range of
 * the search; the wider searches step through the listed types, and the disk search tries the open
 * libraries before the files of the data folder. Selecting takes two steps in a fixed order,
 * SelectType and then SelectModel, because a model index counts only within the current type.
 * Windows are reached through the installed LbrWindowList alone, so the same code runs without
 * any.
 */
#include "netlist/lbr_find.h"

#include "core/file_finder.h"
#include "core/message_reporter.h"
#include "core/program_folders.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "netlist/lbr_document.h"
#include "circuit/model_type.h"
#include "netlist/model_type_description.h"

namespace {

LbrWindowList headlessWindows;
// Never null: SetLbrWindowList puts the headless list back when it is given null.
LbrWindowList* installedWindows = &headlessWindows;

constexpr int kNoItemsFound = 15049;  // "No items found."

bool IsListedType(int modelType) { return IsAnalogModelType(modelType) && modelType != model_type::kLpnp; }

// The type and index of the first model of exactly that name; false when none.
bool FindExactName(LbrDocument& document, std::string_view name) {
  for (int type = 0; type < kModelTypeCount; ++type) {
    if (!IsListedType(type)) continue;
    const int index = FindLbrModelIndex(document.Models(), name, type);
    if (index < 0) continue;
    document.SelectType(type);
    document.SelectModel(index);
    return true;
  }
  return false;
}

LbrDocument* FindOnDisk(std::string_view name) {
  for (LbrDocument* open : installedWindows->OpenLibraries()) {
    if (FindModelInLibrary(*open, name)) {
      installedWindows->Activate(*open);
      return open;
    }
  }
  const std::string folder = GetFirstFolder(kDataFolders);
  FileFinder finder;
  for (std::string file = finder.First(folder + "*.LBR"); !file.empty(); file = finder.Next()) {
    // The file is searched in a document of its own first, so a window is opened only for a
    // library that has the model.
    LbrDocument scratch(folder + file);
    if (scratch.Open() != 0 || !FindExactName(scratch, name)) continue;
    LbrDocument* opened = installedWindows->OpenLibrary(scratch.Path());
    // The window's document has its own selection, so the model is looked up and selected again
    // there.
    if (opened && FindExactName(*opened, name)) {
      installedWindows->Activate(*opened);
      return opened;
    }
  }
  return nullptr;
}

}  // namespace

void ShowLbrModel(std::string_view path, int modelType, std::string_view name) {
  LbrDocument* library = installedWindows->OpenLibrary(path);
  if (library == nullptr) return;
  const auto select = [&](int type) {
    const int index = FindLbrModelIndex(library->Models(), name, type);
    if (index < 0) return false;
    library->SelectType(type);
    library->SelectModel(index);
    return true;
  };
  if (!select(modelType)) {
    for (int other = 0; other < kModelTypeCount; ++other) {
      if (other != modelType && ModelTypeMatches(BaseModelType(modelType), other) && select(other)) break;
    }
  }
  installedWindows->Activate(*library);
}

void SetLbrWindowList(LbrWindowList* windows) { installedWindows = windows ? windows : &headlessWindows; }

LbrWindowList& CurrentLbrWindowList() { return *installedWindows; }

bool FindModelInCurrentType(LbrDocument& document, std::string_view pattern) {
  const std::vector<std::string> names = document.NameList();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // MatchPattern returns 0 for a match. The position in the name list is also the model's index
    // within the type, so it can be passed to SelectModel as it is.
    if (MatchPattern(pattern, names[i]) != 0) continue;
    document.SelectModel(static_cast<int>(i));
    return true;
  }
  return false;
}

bool FindModelInLibrary(LbrDocument& document, std::string_view pattern) {
  if (FindModelInCurrentType(document, pattern)) return true;
  const int current = document.CurrentType();
  for (int type = 0; type < kModelTypeCount; ++type) {
    if (!IsListedType(type) || type == current) continue;
    document.SelectType(type);
    if (FindModelInCurrentType(document, pattern)) return true;
  }
  // The search has changed the type on show, so the former one is put back; SelectType then
  // selects its first model.
  document.SelectType(current);
  return false;
}

LbrDocument* RunFindModel(LbrDocument& document, int choice, std::string_view name) {
  std::string pattern(name);
  TrimWhiteSpace(pattern);
  LbrDocument* found = nullptr;
  if (choice == find_model::kCurrentType) {
    found = FindModelInCurrentType(document, pattern) ? &document : nullptr;
  } else if (choice == find_model::kCurrentLibrary) {
    found = FindModelInLibrary(document, pattern) ? &document : nullptr;
  } else {
    // A choice other than the two above searches the disk.
    found = FindOnDisk(pattern);
  }
  if (!found) ReportMessage("E", kNoItemsFound);
  return found;
}
