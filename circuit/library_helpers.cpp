/*
 * Answers who owns a group or an entry and replaces unusable shapes and selections. Ownership is
 * found by walking to the top of a tree and comparing addresses with the roots of the loaded
 * libraries. GetComponentShapeName and EnsureCurrentComponent change state as they go: the first
 * may give the entry another shape, the second may move CurrentComponent and call the hook.
 */
#include "circuit/library_helpers.h"

#include "circuit/shape.h"
#include "circuit/shape_file.h"

namespace {

ShapeEditorSelectHook shapeEditorSelect = nullptr;

const ComponentGroup* TreeRootOf(const ComponentGroup* group) {
  while (group->parent != nullptr) group = group->parent;
  return group;
}

std::string_view ShapeNameOf(const Shape* shape) {
  // AutoMacroShape is recognised by address and gets a fixed name, so its own name is not read.
  return shape == AutoMacroShape ? kAutoMacroShapeName : shape->name.View();
}

bool IsPrivateName(std::string_view name) { return name.find('.') != std::string_view::npos; }

// The first shape from the start of the first library whose name holds no
// '.'; the library's first shape when all do.
Shape* FirstPublicShape() {
  if (ShapeFiles.empty() || ShapeFiles.front().shapes.empty()) return &BuiltinShape;
  std::list<Shape>& shapes = ShapeFiles.front().shapes;
  for (Shape& shape : shapes) {
    if (!IsPrivateName(shape.name.View())) return &shape;
  }
  return &shapes.front();
}

bool IsPlaceable(const ComponentEntry& entry) { return entry.shape != nullptr && entry.kind != kShortKind; }

ComponentEntry* FirstPlaceableEntry() {
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) {
      if (IsPlaceable(entry)) return &entry;
    }
  }
  return nullptr;
}

}  // namespace

ComponentFile* GetGroupFile(const ComponentGroup* group) {
  if (group == nullptr) return nullptr;
  const ComponentGroup* root = TreeRootOf(group);
  for (ComponentFile& file : ComponentFiles) {
    if (&file.root == root) return &file;
  }
  return nullptr;
}

ComponentGroup* GetEntryGroup(const ComponentEntry* entry) {
  ComponentFile* file = FindComponentFile(entry);
  return file == nullptr ? nullptr : FindComponentGroupById(file->root, entry->group);
}

void ClearEntryTemplateMarks() {
  for (ComponentFile& file : ComponentFiles) {
    for (ComponentEntry& entry : file.entries) entry.wizardMark = 0;
  }
  NotFoundComponent.wizardMark = 0;
}

std::string_view GetComponentShapeName(ComponentEntry& entry) {
  if (entry.shape == nullptr || IsPrivateName(ShapeNameOf(entry.shape))) SetComponentShape(entry, FirstPublicShape());
  return entry.shapeName.View();
}

void SetShapeEditorSelectHook(ShapeEditorSelectHook hook) { shapeEditorSelect = hook; }

void EnsureCurrentComponent() {
  // Cleared first, so that NotFoundComponent is replaced even if it has a shape and could pass the
  // test below.
  if (CurrentComponent == &NotFoundComponent) CurrentComponent = nullptr;
  if (CurrentComponent == nullptr || !IsPlaceable(*CurrentComponent)) CurrentComponent = FirstPlaceableEntry();
  // The hook also runs when the current component was kept; AutoMacroShape is not passed to it.
  if (CurrentComponent != nullptr && CurrentComponent->shape != AutoMacroShape && shapeEditorSelect != nullptr)
    shapeEditorSelect(CurrentComponent->shape);
}
