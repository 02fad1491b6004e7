#pragma once
// Helpers on library entries and groups that the component editor, the
// wizards and the library code share: the owner of a group or an entry, the
// wizard's template marks, a usable shape and a usable current component.

#include <string_view>

#include "circuit/component_file.h"

// The library whose root the group's parents lead to; null when none.
ComponentFile* GetGroupFile(const ComponentGroup* group);
// The group of the entry's id in its library's tree; null when the entry is
// in no library or the id is not found.
ComponentGroup* GetEntryGroup(const ComponentEntry* entry);
// Sets the wizard's template mark of every entry and of NotFoundComponent to 0.
void ClearEntryTemplateMarks();
// Gives an entry without a shape, or whose shape name holds a '.' (a private
// shape), the first shape of the first shape library whose name holds none
// (the first shape when every name does; BuiltinShape when no shape library is
// loaded). Returns the entry's shape name.
std::string_view GetComponentShapeName(ComponentEntry& entry);
// Called with the shape of the component that EnsureCurrentComponent chose;
// the shape editor installs it to show that shape. Null for none.
using ShapeEditorSelectHook = void (*)(Shape* shape);
void SetShapeEditorSelectHook(ShapeEditorSelectHook hook);
// Makes CurrentComponent one that can be placed: NotFoundComponent becomes
// null; an entry with a shape and a kind other than Short stays; otherwise the
// first such entry of the first library that has one (null when none).
void EnsureCurrentComponent();
