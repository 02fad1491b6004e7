/*
 * Keeps a registry of live shapes by handle, so that packed data can refer to another shape by
 * number and find out when it is gone. Constructing a shape enters it in the registry and
 * destroying it takes it out. The record walker checks the packed layout, and marking uses it to
 * follow embedded handles from shape to shape.
 */
#include "circuit/shape.h"

#include <unordered_map>

#include "circuit/shape_kind_data.h"
#include "core/status_codes.h"

namespace {

using ShapeRegistry = std::unordered_map<uint32_t, Shape*>;

// The registry outlives every shape, also the shapes of the program-wide
// libraries that are destroyed at exit after it would otherwise be gone: it is
// never destroyed.
union LastingRegistry {
  ShapeRegistry shapes;
  LastingRegistry() : shapes() {}
  // A union does not destroy its members by itself, so this empty body leaves the map usable at
  // exit.
  ~LastingRegistry() {}
};

ShapeRegistry& LiveShapes() {
  // Built on first use, so global shapes can register during static initialisation in whatever
  // order their files run.
  static LastingRegistry registry;
  return registry.shapes;
}

uint32_t NextHandle() {
  static uint32_t last = 0;
  // The first handle is 1, which leaves 0 free to mean no shape.
  return ++last;
}

// A shape object that only serves as the AutoMacro marker.
Shape& AutoMacroMarker() {
  static Shape marker;
  return marker;
}

}  // namespace

Shape::Shape() : handle_(NextHandle()) { LiveShapes()[handle_] = this; }

Shape::~Shape() { LiveShapes().erase(handle_); }

Shape* ShapeFromHandle(uint32_t handle) {
  if (handle == 0) return nullptr;
  auto it = LiveShapes().find(handle);
  return it == LiveShapes().end() ? nullptr : it->second;
}

uint32_t ShapeHandle(const Shape* shape) { return shape == nullptr ? 0 : shape->Handle(); }

Shape* const AutoMacroShape = &AutoMacroMarker();

Shape BuiltinShape;

void InitShapeRecord(Shape& shape) {
  shape.data.clear();
  shape.mark = 0;
  shape.name = HeapString();
  shape.bounds = {};
  shape.importName = HeapString();
}

void FreeShapeRecord(Shape& shape) {
  shape.data.clear();
  shape.data.shrink_to_fit();
  FreeHeapBlock(shape.name);
  FreeHeapBlock(shape.importName);
}

void InitBuiltinShape() {
  InitShapeRecord(BuiltinShape);
  AssignHeapString(BuiltinShape.name, kBuiltinShapeName);
  constexpr ShapeRect kBox{0, 0, 20, 20};
  BuiltinShape.bounds = kBox;
  // One RECTANGLE (kind -2), flag word 0, 16 bytes of rectangle.
  std::vector<uint8_t>& d = BuiltinShape.data;
  // 26 bytes: the count at 0, the record header at 2 and the rectangle at 10.
  d.assign(2 + 8 + 16, 0);
  PutInt16(d, 0, 1);
  PutInt16(d, 2, -2);
  PutInt16(d, 4, 0);
  PutInt32(d, 6, 16);
  PutRect(d, 10, kBox);
}

// The destination keeps its handle, mark and import name, so records that embed it still find it.
void CopyShapeData(Shape& destination, const Shape& source) {
  destination.data = source.data;
  destination.name = source.name;
  destination.bounds = source.bounds;
}

int ForEachPackedRecord(std::span<const uint8_t> packed, const std::function<void(const PackedShapeRecord&)>& visit) {
  if (packed.empty()) return status::kOk;
  if (packed.size() < 2) return status::kBadFormat;
  int count = GetInt16(packed, 0);
  if (count < 0) return status::kBadFormat;
  std::size_t at = 2;
  for (int i = 0; i < count; ++i) {
    if (packed.size() - at < 8) return status::kBadFormat;
    int16_t kind = GetInt16(packed, at);
    uint16_t flags = static_cast<uint16_t>(GetInt16(packed, at + 2));
    int32_t length = GetInt32(packed, at + 4);
    at += 8;
    // The length is compared with what remains, not added to the offset, so a huge length cannot
    // wrap past the check.
    if (length < 0 || static_cast<std::size_t>(length) > packed.size() - at) return status::kBadFormat;
    visit({kind, flags, at, packed.subspan(at, static_cast<std::size_t>(length))});
    at += static_cast<std::size_t>(length);
  }
  return status::kOk;
}

void MarkShapeTree(Shape& shape) {
  std::vector<Shape*> pending{&shape};
  while (!pending.empty()) {
    Shape* next = pending.back();
    pending.pop_back();
    // A shape embedded twice can be pushed twice before it is marked. A start shape already marked
    // ends the walk at once, so old marks have to be cleared before a new pass.
    if (next->mark == 1) continue;
    next->mark = 1;
    ForEachPackedRecord(next->data, [&](const PackedShapeRecord& r) {
      if (r.kind != 1 || r.data.size() < kEmbeddedHandleOffset + 4) return;
      Shape* target = ShapeFromHandle(static_cast<uint32_t>(GetInt32(r.data, kEmbeddedHandleOffset)));
      if (target != nullptr && target != AutoMacroShape && target->mark != 1) pending.push_back(target);
    });
  }
}
