/*
 * Keeps the recent component names and offers their slots as menu items, prompts and the current
 * component. A menu item's id is kRecentFirstItemId plus its slot, the number that picking and
 * prompting expect. Each fill remembers how many ids and whether a separator it used, and the next
 * fill removes those before appending.
 */
#include "circuit/recent_components.h"

#include "circuit/component_file.h"
#include "circuit/demo_playing.h"
#include "core/format_text.h"

RecentList RecentComponents(kRecentComponentCount, "COMPONENT_");

namespace {

ComponentModeHook componentModeHook = nullptr;
int lastItemCount = 0;
bool lastAddedSeparator = false;

ComponentEntry* FindPlaceable(std::string_view name) { return FindComponent(name, nullptr, true); }

}  // namespace

void AddRecentComponent(std::string_view name) {
  if (!DemoPlaying) RecentComponents.Add(name);
}

void ClearRecentComponents() { RecentComponents.Clear(); }

int RecentComponentsSection(SectionFile& file) { return RecentComponents.Serialize(file); }

void FillRecentComponentsMenu(RecentComponentMenu& menu) {
  // Runs from the end because removing an item moves the later ones down. After a fill of 3 names
  // the ids 17350 to 17352 go.
  for (int position = menu.ItemCount() - 1; position >= 0; --position) {
    int id = menu.ItemId(position);
    if (!menu.IsPopup(position) && id >= kRecentFirstItemId && id < kRecentFirstItemId + lastItemCount)
      menu.RemoveAt(position);
  }
  if (lastAddedSeparator) menu.RemoveById(kRecentSeparatorId);
  lastAddedSeparator = false;
  lastItemCount = RecentComponents.Size();
  int shown = 0;
  for (int i = 0; i < lastItemCount; ++i) {
    const std::string& name = RecentComponents.Name(i);
    if (name.empty()) continue;
    if (!lastAddedSeparator) {
      menu.AppendSeparator(kRecentSeparatorId);
      lastAddedSeparator = true;
    }
    ++shown;
    // The id follows the slot while the digit counts only names shown; the tenth shows 10 % 10, so
    // "&0".
    menu.AppendItem(kRecentFirstItemId + i, FormatText("&%d %s", shown % 10, name));
  }
}

void SetComponentModeHook(ComponentModeHook hook) { componentModeHook = hook; }

void PickRecentComponent(int i) {
  const std::string& name = RecentComponents.Name(i);
  if (name.empty()) return;
  ComponentEntry* entry = FindPlaceable(name);
  if (entry == nullptr) return;
  CurrentComponent = entry;
  if (componentModeHook != nullptr) componentModeHook();
}

std::optional<std::string> RecentComponentPrompt(int i) {
  const std::string& name = RecentComponents.Name(i);
  if (name.empty()) return std::nullopt;
  return ComponentDisplayName(FindPlaceable(name));
}

// Stays null when the first name is not found and no library is loaded.
void InitCurrentComponent() {
  CurrentComponent = nullptr;
  const std::string& first = RecentComponents.Name(0);
  if (!first.empty()) CurrentComponent = FindPlaceable(first);
  if (CurrentComponent != nullptr || ComponentFiles.empty()) return;
  CurrentComponent = FindPlaceable("RESISTOR");
  if (CurrentComponent == nullptr) CurrentComponent = ComponentFiles.front().entries.Head();
}
