#pragma once
// The last ten components placed in schematics, most recent first: numbered
// items of the component menu, the preferences section "Last Used
// Components", and the component placed first after start-up.

#include <optional>
#include <string>
#include <string_view>

#include "core/recent_list.h"

class SectionFile;

constexpr int kRecentComponentCount = 10;
constexpr int kRecentSeparatorId = 17349;
constexpr int kRecentFirstItemId = 17350;

extern RecentList RecentComponents;

// The component menu as the recent items see it; the shell implements it on
// its menu.
class RecentComponentMenu {
 public:
  virtual ~RecentComponentMenu() = default;
  virtual int ItemCount() const = 0;
  virtual int ItemId(int position) const = 0;
  virtual bool IsPopup(int position) const = 0;
  virtual void RemoveAt(int position) = 0;
  virtual void RemoveById(int id) = 0;
  virtual void AppendSeparator(int id) = 0;
  virtual void AppendItem(int id, std::string_view text) = 0;
};

// Remembers the name, except while a demo plays.
void AddRecentComponent(std::string_view name);
void ClearRecentComponents();
int RecentComponentsSection(SectionFile& file);
// Replaces the items of the last fill by the list's names: a separator before
// the first, then "&1 name" to "&9 name" and "&0 name" for the tenth.
void FillRecentComponentsMenu(RecentComponentMenu& menu);

// Switches the active circuit window, when there is one, into component mode;
// the shell installs it.
using ComponentModeHook = void (*)();
void SetComponentModeHook(ComponentModeHook hook);
// Makes the component of slot i the one to place; nothing for an empty slot
// or a name no longer found.
void PickRecentComponent(int i);
// None for an empty slot; else the component's display name (empty when it is
// no longer found).
std::optional<std::string> RecentComponentPrompt(int i);
// At start-up: the first remembered component, else "RESISTOR", else the
// first entry of the first library.
void InitCurrentComponent();
