#pragma once
// Keeps the parts of open circuits attached to the right library entries
// across a component editor session. At opening every part records its
// entry's name in a temporary attribute; after saving a part keeps its entry
// while that exists (renamed or not), follows an entry moved to another file,
// and only then is found by the recorded name; after the changes are thrown
// away every part is found by that name. A part whose name is gone gets
// CurrentComponent.

#include <string>
#include <unordered_map>
#include <unordered_set>

class CircuitObject;
class ComponentEditor;
struct ComponentEntry;

class ComponentEditorRelinker {
 public:
  explicit ComponentEditorRelinker(ComponentEditor& editor) : editor_(editor) {}

  void RecordNames();
  void RelinkByIdentity();
  void RelinkByName();
  void DeleteRecordedNames();

 private:
  void BuildNameMap();
  ComponentEntry* ByRecordedName(const CircuitObject& part) const;
  ComponentEntry* Follow(const ComponentEntry* entry) const;

  ComponentEditor& editor_;
  std::unordered_map<std::string, ComponentEntry*> names_;  // upper-cased name: first entry of that name
  std::unordered_set<const ComponentEntry*> live_;
};

// Gives the part its new entry; an AutoMacro part keeps its box and the
// positions of as many pins as both pin tables hold.
void AttachPartToEntry(CircuitObject& part, ComponentEntry* entry);
