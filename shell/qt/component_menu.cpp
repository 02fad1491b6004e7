/*
 * Fills the Component menu from the component libraries and turns a chosen command back into its
 * component. A command is a position, 32000 plus the index among all entries of all files, so each
 * function here must count every entry, shown or not. Pop-ups are filled on first opening, and the
 * library signature decides whether opening the menu makes it again. Rebuild() also tells the
 * prompts and the router where the range of commands ends.
 */
#include "shell/qt/component_menu.h"

#include <QMenu>
#include <string>
#include <vector>

#include "analysis/analysis_kind.h"
#include "circuit/component_file.h"
#include "shell/command_router.h"
#include "shell/document_view.h"
#include "shell/palette_rules.h"
#include "shell/qt/main_frame.h"
#include "shell/status_texts.h"

namespace {

constexpr int kFirstDynamicCommand = 32000;
constexpr int kFindComponentCommand = 17308;
// Kind 14 components are not placed from the menu.
constexpr int kUnlistedKind = 14;
// Carries the command on each component item; pop-up items and separators made here lack it and
// read as 0.
const char* const kCommandProperty = "qvId";

// Every component of every library, in the order that numbers the commands.
std::vector<ComponentEntry*> AllComponents() {
  // The pointers lead into the files' own entries, so the list is made for each use and not kept
  // while libraries may change.
  std::vector<ComponentEntry*> components;
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) components.push_back(&entry);
  }
  return components;
}

ComponentEntry* ComponentOfCommand(int command) {
  // With libraries of 3 and 5 entries, 32004 is index 4, the second entry of the second library.
  // Below 32000 the index wraps to a huge value, and the first test refuses it.
  const std::vector<ComponentEntry*> components = AllComponents();
  const std::size_t index = static_cast<std::size_t>(command - kFirstDynamicCommand);
  return command >= kFirstDynamicCommand && index < components.size() ? components[index] : nullptr;
}

int FirstCommandOf(const ComponentFile& library) {
  // The library is known by its address. With libraries of 3 and 5 entries the second starts at
  // 32003.
  int command = kFirstDynamicCommand;
  for (const ComponentFile& file : ComponentFiles) {
    if (&file == &library) break;
    command += static_cast<int>(file.entries.Count());
  }
  return command;
}

void FillGroup(QMenu& menu, ComponentFile& file, ComponentGroup& group);

// Removes the items and the pop-ups they open, but the one kept.
void ClearMenu(QMenu& menu, const QAction* kept = nullptr) {
  for (QAction* action : menu.actions()) {
    if (action == kept) continue;
    menu.removeAction(action);
    // deleteLater, because a rebuild can run while the menu is opening. The pop-up owns the action
    // that opens it, so the next line passes over that action and it goes with the pop-up.
    if (action->menu() != nullptr) action->menu()->deleteLater();
    if (action->parent() == &menu) action->deleteLater();
  }
}

// Items are greyed while an analysis is active and for components without a
// shape.
void UpdateItemStates(QMenu& menu) {
  const bool analysis = CurrentAnalysisKind != kNoAnalysis;
  const std::vector<ComponentEntry*> components = AllComponents();
  for (QAction* action : menu.actions()) {
    // Separators, pop-ups and Find Component lie below 32000; their difference is negative, wraps
    // to a huge index and is skipped.
    const std::size_t index = static_cast<std::size_t>(action->property(kCommandProperty).toInt() - kFirstDynamicCommand);
    if (index >= components.size()) continue;
    action->setEnabled(components[index]->shape != nullptr && !analysis);
  }
}

// A group's pop-up is filled when it first opens and kept until the menu is
// made again; later openings only update its items' states.
void AddGroupPopup(QMenu& menu, ComponentFile& file, ComponentGroup& group) {
  const std::string name(group.name.View());
  QMenu* popup = menu.addMenu(QString::fromStdString(name));
  // Holds references to the file and the group, which must stay in place as long as the pop-up
  // lives.
  QObject::connect(popup, &QMenu::aboutToShow, popup, [popup, &file, &group] {
    if (popup->actions().isEmpty()) FillGroup(*popup, file, group);
    UpdateItemStates(*popup);
  });
}

void FillGroup(QMenu& menu, ComponentFile& file, ComponentGroup& group) {
  bool popups = false;
  for (ComponentGroup& child : group.children) {
    if (child.name.View().empty()) continue;
    AddGroupPopup(menu, file, child);
    popups = true;
  }
  int command = FirstCommandOf(file);
  bool first = true;
  for (ComponentEntry& entry : file.entries) {
    // Counted before the skip, so entries of other groups and of the unlisted kind use up their
    // numbers. If the first library's third entry is the only one listed, it still gets 32002.
    const int id = command++;
    if (entry.group != group.id || entry.kind == kUnlistedKind) continue;
    if (popups && first) menu.addSeparator();
    first = false;
    const std::string name(entry.name.View());
    QAction* action = menu.addAction(QString::fromStdString(name));
    action->setProperty(kCommandProperty, id);
    QObject::connect(action, &QAction::triggered, [id] { Commands().Dispatch(id); });
  }
}

}  // namespace

ComponentMenu::ComponentMenu(QMenu& menu) : QObject(&menu), menu_(menu) {
  // Looks the name up at the time of the call and captures nothing of the menu; a command without
  // a component gives an empty name.
  Prompts().dynamicComponentName = [](int command) {
    const ComponentEntry* entry = ComponentOfCommand(command);
    return entry ? ComponentDisplayName(entry) : std::string();
  };
  connect(&menu_, &QMenu::aboutToShow, this, &ComponentMenu::RebuildWhenChanged);
  Rebuild();
}

ComponentMenu::~ComponentMenu() { Prompts().dynamicComponentName = nullptr; }

void ComponentMenu::RebuildWhenChanged() {
  if (ComponentLibrarySignature() != signature_) {
    Rebuild();
  } else {
    // Top level only: each pop-up updates its own items when it opens.
    UpdateItemStates(menu_);
  }
}

void ComponentMenu::Rebuild() {
  signature_ = ComponentLibrarySignature();
  // Find Component stays, at the end; everything before it is made again.
  QAction* find = nullptr;
  for (QAction* action : menu_.actions()) {
    if (action->property(kCommandProperty).toInt() == kFindComponentCommand) find = action;
  }
  ClearMenu(menu_, find);
  // Taken out but not deleted, so that it can go back in behind the new items; its old separator
  // went with ClearMenu().
  if (find != nullptr) menu_.removeAction(find);
  for (ComponentFile& file : ComponentFiles) FillGroup(menu_, file, file.root);
  UpdateItemStates(menu_);
  if (find != nullptr) {
    menu_.addSeparator();
    menu_.addAction(find);
  }
  // One past the last command: 8 components use 32000 to 32007 and give 32008.
  const int next = kFirstDynamicCommand + static_cast<int>(AllComponents().size());
  Prompts().nextDynamicId = next;
  Commands().SetDynamicComponents(next, SelectDynamicComponent);
}

void SelectDynamicComponent(int command) {
  ComponentEntry* entry = ComponentOfCommand(command);
  if (entry == nullptr) return;
  // Set even when no circuit window is active; the component then waits as the one to place.
  CurrentComponent = entry;
  if (FramedView* view = MainFrame() ? MainFrame()->ActiveView() : nullptr; view && view->Type() == kCircuitView) {
    view->OnModeCommand(kModeComponent);
  }
}
