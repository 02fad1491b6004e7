#pragma once
// Find Model: a model name searched as a pattern ("?" any character, "*" or
// the end of the pattern accepts the rest) in the current type of a library,
// in the whole library, or in every library: the open library windows first,
// then every "*.LBR" file of the first data folder.

#include <string>
#include <string_view>
#include <vector>

class LbrDocument;

// Where Find Model searches (the dialog's radio buttons).
namespace find_model {
inline constexpr int kCurrentType = 18301;
inline constexpr int kCurrentLibrary = 18302;
inline constexpr int kDisk = 18303;
}  // namespace find_model

// The open model library windows in window-list order, and opening one; the
// window layer installs its own, the headless default has none.
class LbrWindowList {
 public:
  virtual ~LbrWindowList() = default;
  virtual std::vector<LbrDocument*> OpenLibraries() { return {}; }
  // Activates the window (the document's model is selected already).
  virtual void Activate(LbrDocument& /*document*/) {}
  // Opens the file in a window (or activates its window); null on failure.
  virtual LbrDocument* OpenLibrary(std::string_view /*path*/) { return nullptr; }
};

void SetLbrWindowList(LbrWindowList* windows);
LbrWindowList& CurrentLbrWindowList();

// Opens the library in its window (or activates its window) and selects the
// model of the name: of the type, else of another type that serves for it
// (the NMOS and PMOS LEVEL rows). Nothing when the file does not open; the
// library as it opened when no model has the name.
void ShowLbrModel(std::string_view path, int modelType, std::string_view name);

// Selects the first model of the current type that matches; false when none.
bool FindModelInCurrentType(LbrDocument& document, std::string_view pattern);
// The current type first, then the first analog type (LPNP excepted) with a
// match, which becomes the current type.
bool FindModelInLibrary(LbrDocument& document, std::string_view pattern);

// The whole search of the dialog for one choice; the document whose model
// was selected, or null after "No items found." was reported.
LbrDocument* RunFindModel(LbrDocument& document, int choice, std::string_view name);
