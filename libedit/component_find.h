#pragma once
// Find Component without its window: which parts match a text in their name,
// shape, definition or memo, the lines that list them, and the file
// "Find.txt" that lists them for reading.

#include <string>
#include <string_view>
#include <vector>

struct ComponentEntry;

namespace find_component {
// The fields searched: the dialog's radio buttons.
inline constexpr int kName = 13040;
inline constexpr int kShape = 13041;
inline constexpr int kDefinition = 13042;
inline constexpr int kMemo = 13043;
inline constexpr int kAll = 13044;
}  // namespace find_component

// Kept between uses.
struct FindComponentSettings {
  int field = find_component::kName;
  bool beginningOfLine = true;  // the field must start with the text ('?' any character)
};
FindComponentSettings& ComponentFindSettings();
// The text of the main window's last search; empty at start.
std::string& LastComponentSearch();

struct FoundComponent {
  std::string line;  // "name\t[memo]", or the name alone
  ComponentEntry* entry;
};

// Every named part of every library but the Short kind whose field matches,
// in library order; the text is trimmed of blanks first.
std::vector<FoundComponent> FindComponents(std::string_view text, const FindComponentSettings& settings);
// "name memo" lines; 0 or the open or write failure's code.
int WriteFindFile(const std::vector<FoundComponent>& found, const std::string& path);
