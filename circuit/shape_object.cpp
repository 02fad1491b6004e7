/*
 * Turns a shape's packed records into a list of editable objects and back, and copies, moves,
 * resizes and measures those objects. CreateObject builds an object, whether for a whole shape
 * through UnpackInto or a single one; PackShapeObjects writes the list out through ShapeObjectData
 * and empties it. The kind table decides how many bytes a record has and whether an object can be
 * made from it. Kinds with a data block hold coordinates there as well as in the object's
 * rectangle, and the block is what gets stored, so an edit has to reach both.
 */
#include "circuit/shape_object.h"

#include <algorithm>
#include <cstring>

#include "circuit/shape.h"
#include "circuit/shape_kind_data.h"
#include "circuit/shape_transform.h"

namespace {

constexpr int32_t kVariableSize = -1;

struct ShapeKindRow {
  int16_t kind;
  const char* name;     // null: stored but not supported
  int32_t packedSize;   // fixed size of the packed kind data, or kVariableSize
  std::size_t minSize;  // fewest data bytes an object of the kind is made from
};

// A minimum of 0 bars a kind from CreateObject although it still has a record size. A packed size
// of 16 also steers CreateObject: such an object is its rectangle and nothing more. The embedded
// kind has no name here; GetShapeObjectText gives its shape's name instead.
const ShapeKindRow kShapeKinds[] = {
    {kShapeLine, "LINE", 16, 16},
    {kShapeRectangle, "RECTANGLE", 16, 16},
    {kShapeEllipse, "ELLIPSE", 16, 16},
    {kShapeArc, "ARC", 32, kArcDataSize},
    {kShapeBlock, "BLOCK", kVariableSize, kBlockHeaderSize},
    {-7, nullptr, 16, 0},
    {-8, nullptr, 16, 0},
    {-11, nullptr, 32, 0},
    {kShapeDiamond, "DIAMOND", 16, 16},
    {kShapeText, "TEXT", kVariableSize, kTextMinSize},
    {kShapePolyClosed, "POLY CLOSED", kVariableSize, kPolyHeaderSize},
    {kShapePolyOpen, "POLY OPEN", kVariableSize, kPolyHeaderSize},
    {kShapeSevenSegment, "SEVEN SEGMENT", 16, 16},
    {kShapeLed, "LED", 16, 16},
    {kShapeSwitch, "SWITCH", 16, 16},
    {kShapeCurrent, "CURRENT", 16, 16},
    {kShapeEmbedded, nullptr, kVariableSize, kEmbeddedDataSize},
};

const ShapeKindRow* FindShapeKind(int16_t kind) {
  for (const ShapeKindRow& row : kShapeKinds) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

bool IsPoly(int16_t kind) { return kind == kShapePolyClosed || kind == kShapePolyOpen; }

// Embedded shapes nest: the shapes being unpacked, outermost first. A shape
// met again inside itself, or nesting deeper than the cap, is not followed.
constexpr std::size_t kMaxEmbeddingDepth = 16;
using UnpackChain = std::vector<const Shape*>;

void UnpackInto(ShapeObjectList& list, const Shape* shape, ShapePoint offset, int options, UnpackChain& chain);

std::string EmbeddedName(std::span<const uint8_t> data) {
  const char* text = reinterpret_cast<const char*>(data.data() + kEmbeddedNameOffset);
  // The cap keeps a name field without a closing zero from being read past its end.
  return std::string(text, strnlen(text, kEmbeddedNameMax));
}

// The target comes from the handle alone, not from the name in the data. With A holding B and B
// holding A, unpacking A reaches the inner A with the chain A, B, finds it there and returns null.
Shape* ResolveEmbedded(std::span<const uint8_t> data, const UnpackChain& chain) {
  Shape* target = ShapeFromHandle(static_cast<uint32_t>(GetInt32(data, kEmbeddedHandleOffset)));
  if (target == nullptr || target == AutoMacroShape) return nullptr;
  bool cycle = std::find(chain.begin(), chain.end(), target) != chain.end();
  return cycle || chain.size() >= kMaxEmbeddingDepth ? nullptr : target;
}

ShapeObject* CreateEmbedded(ShapeObjectList& list, std::span<const uint8_t> data, ShapePoint offset, uint16_t flags,
                            int options, UnpackChain& chain) {
  Shape* target = ResolveEmbedded(data, chain);
  if (target == nullptr && !(options & kCreateUnresolved)) return nullptr;
  ShapeRect box = target != nullptr ? target->bounds : ShapeRect{};
  int orientation = GetInt16(data, 8) & 7;
  int32_t x = GetInt32(data, 0) + offset.x;
  int32_t y = GetInt32(data, 4) + offset.y;
  ShapeObject& object = list.emplace_back();
  object.kind = kShapeEmbedded;
  object.flags = flags;
  object.rect = {x, y, x + box.Width(), y + box.Height()};
  // A quarter turn about the centre must bring the top-left back to (x, y).
  if (orientation & 1) {
    // For a 40 x 20 shape at (100, 100) g is 10, which shifts the rectangle to {90, 110, 130,
    // 130}. A quarter turn about its centre (110, 120) then gives {100, 100, 120, 140}.
    int32_t g = (box.Width() - box.Height()) / 2;
    object.rect = OffsetRect(object.rect, -g, g);
  }
  object.embedded = std::make_unique<EmbeddedShape>();
  if (flags & kShapeFilled) return &object;
  EmbeddedShape& inner = *object.embedded;
  inner.name = EmbeddedName(data);
  inner.orientation = static_cast<int16_t>(orientation);
  inner.shape = target;
  if (target != nullptr) {
    // The target is on the chain only while its own contents are unpacked, so the same shape may
    // be embedded twice side by side. The contents are placed by the rectangle before the turn,
    // less the corner of the shape's own bounds.
    chain.push_back(target);
    UnpackInto(inner.objects, target, {object.rect.left - box.left, object.rect.top - box.top}, options, chain);
    chain.pop_back();
  }
  if (orientation != 0) {
    // The contents and the outer rectangle must turn about the same point, so the centre is taken
    // once, before either is turned.
    ShapeCentre centre = RectCentre(object.rect);
    TransformShapeObjects(inner.objects, orientation, kTransformAll, centre);
    TransformShapeObject(object, orientation, centre);
  }
  return &object;
}

ShapeObject* CreateObject(ShapeObjectList& list, std::span<const uint8_t> data, ShapePoint offset, int16_t kind,
                          uint16_t flags, int options, UnpackChain& chain) {
  const ShapeKindRow* row = FindShapeKind(kind);
  if (row == nullptr || data.size() < row->minSize || row->minSize == 0) return nullptr;
  if (options & kCreateMarked) flags |= kShapeCreatedMarked;
  if (kind == kShapeEmbedded) return CreateEmbedded(list, data, offset, flags, options, chain);
  ShapeObject& object = list.emplace_back();
  object.kind = kind;
  object.flags = flags;
  if (row->packedSize == 16) {
    // The corners keep their order here, as a line's direction lies in it.
    object.rect = OffsetRect(GetRect(data, 0), offset.x, offset.y);
    return &object;
  }
  object.data.assign(data.begin(), data.end());
  if (kind == kShapeArc) object.data.resize(kArcDataSize);
  // The rectangle is taken from the data before the offset, then OffsetShapeObject moves both by
  // the same amount. An arc's data keeps its corner order although its rectangle is normalised; a
  // block's rectangle takes in its pins.
  if (IsPoly(kind)) object.rect = PolyRect(object.data);
  else if (kind == kShapeText) object.rect = GetRect(object.data, 0);
  else if (kind == kShapeArc) object.rect = NormalizedRect(GetRect(object.data, 0));
  else BlockRect(object);
  OffsetShapeObject(object, offset.x, offset.y);
  return &object;
}

void UnpackInto(ShapeObjectList& list, const Shape* shape, ShapePoint offset, int options, UnpackChain& chain) {
  // Cleared before the test, so a null shape or AutoMacroShape leaves an empty list, not the
  // former contents.
  FreeShapeObjects(list);
  if (shape == nullptr || shape == AutoMacroShape) return;
  ForEachPackedRecord(shape->data, [&](const PackedShapeRecord& record) {
    CreateObject(list, record.data, offset, record.kind, record.flags, options, chain);
  });
}

}  // namespace

const char* ShapeKindName(int16_t kind) {
  const ShapeKindRow* row = FindShapeKind(kind);
  return row == nullptr ? nullptr : row->name;
}

// Without a counter this is the bare data size, 16 for a line. With one it is the whole record, 16
// + 8 = 24, and the object is counted; an unknown kind or empty variable data gives 0 and leaves
// the counter alone.
int32_t ShapeObjectDataSize(int16_t kind, int* counter, std::span<const uint8_t> data) {
  const ShapeKindRow* row = FindShapeKind(kind);
  if (row == nullptr) return 0;
  int32_t size = row->packedSize == kVariableSize ? static_cast<int32_t>(data.size()) : row->packedSize;
  if (counter == nullptr || size == 0) return size;
  ++*counter;
  return size + 8;
}

int32_t WriteShapeObjectData(std::vector<uint8_t>& out, std::span<const uint8_t> data, int16_t kind,
                             uint16_t flags) {
  int32_t size = ShapeObjectDataSize(kind, nullptr, data);
  if (size == 0) return 0;
  std::size_t at = out.size();
  // The zero fill pads data shorter than its kind's fixed size; longer data is cut. The resize can
  // move the storage, so the span is made after it and data must not point into out.
  out.resize(at + 8 + static_cast<std::size_t>(size), 0);
  std::span<uint8_t> record(out.data() + at, 8 + static_cast<std::size_t>(size));
  PutInt16(record, 0, kind);
  PutInt16(record, 2, static_cast<int16_t>(flags));
  PutInt32(record, 4, size);
  std::copy_n(data.begin(), std::min<std::size_t>(data.size(), static_cast<std::size_t>(size)), record.begin() + 8);
  return size + 8;
}

std::vector<uint8_t> NewEmbeddedShapeData(std::string_view name) {
  std::vector<uint8_t> data(kEmbeddedDataSize, 0);
  // One byte of the name field stays zero to end the text, however long the name is.
  std::size_t length = std::min(name.size(), kEmbeddedNameMax);
  std::copy_n(name.begin(), length, data.begin() + kEmbeddedNameOffset);
  return data;
}

std::vector<uint8_t> ShapeObjectData(const ShapeObject& object) {
  if (object.kind == kShapeEmbedded) {
    const EmbeddedShape* inner = object.embedded.get();
    Shape* shape = inner != nullptr ? inner->shape : nullptr;
    // Every branch a view of a text that outlives the call (a conditional
    // mixing std::string and a literal would view a destroyed temporary).
    std::string_view name;
    if (shape != nullptr) {
      name = shape->name.View();
    } else if (inner != nullptr) {
      name = inner->name;
    }
    std::vector<uint8_t> data = NewEmbeddedShapeData(name);
    // CreateEmbedded shifts a quarter-turned object so that this corner is again the x and y it
    // read; unpacking and packing therefore does not move it.
    PutInt32(data, 0, object.rect.left);
    PutInt32(data, 4, object.rect.top);
    PutInt16(data, 8, inner != nullptr ? inner->orientation : 0);
    PutInt32(data, kEmbeddedHandleOffset, static_cast<int32_t>(ShapeHandle(shape)));
    return data;
  }
  if (!object.data.empty()) return object.data;
  std::vector<uint8_t> data(16);
  PutRect(data, 0, object.rect);
  return data;
}

ShapeObject* CreateShapeObject(ShapeObjectList& list, std::span<const uint8_t> data, ShapePoint offset, int16_t kind,
                               uint16_t flags, int options) {
  UnpackChain chain;
  return CreateObject(list, data, offset, kind, flags, options, chain);
}

void FreeShapeObjects(ShapeObjectList& list) { list.clear(); }

void DeleteShapeObject(ShapeObjectList& list, ShapeObject* object) {
  list.remove_if([object](const ShapeObject& o) { return &o == object; });
}

void CopyShapeObjects(ShapeObjectList& destination, ShapeObjectList& source, ShapePoint offset, int options) {
  if (options & kCopyClearDestination) FreeShapeObjects(destination);
  // Collected before anything is copied: copies keep the selected flag, so when both lists are the
  // same a single loop would meet its own copies. The pointers count on list elements staying put
  // while others are added or removed.
  std::vector<ShapeObject*> selected;
  for (ShapeObject& object : source) {
    if (object.flags & kShapeSelected) selected.push_back(&object);
  }
  for (ShapeObject* object : selected) {
    // Options 0 below would refuse an unresolved embedded shape, and a move would then delete the
    // original with no copy made.
    if (object->kind == kShapeEmbedded && (!object->embedded || object->embedded->shape == nullptr)) continue;
    std::vector<uint8_t> data = ShapeObjectData(*object);
    // Read before the flag is cleared, so within one list the selection passes from the originals
    // to the copies.
    uint16_t flags = object->flags;
    if (&destination == &source) object->flags &= static_cast<uint16_t>(~kShapeSelected);
    CreateShapeObject(destination, data, offset, object->kind, flags, 0);
    if (options & kCopyMove) DeleteShapeObject(source, object);
  }
}

void OffsetShapeObject(ShapeObject& object, int32_t dx, int32_t dy) {
  object.rect = OffsetRect(object.rect, dx, dy);
  std::vector<uint8_t>& d = object.data;
  if (object.kind == kShapeEmbedded && object.embedded) {
    // The contents are held in the same coordinates as the outer object, not relative to it, so
    // each level is moved.
    for (ShapeObject& inner : object.embedded->objects) OffsetShapeObject(inner, dx, dy);
  } else if (IsPoly(object.kind)) {
    PolyOffset(d, dx, dy);
  } else if (object.kind == kShapeText && d.size() >= 16) {
    PutRect(d, 0, OffsetRect(GetRect(d, 0), dx, dy));
  } else if (object.kind == kShapeBlock) {
    SetBlockDataRect(d, OffsetRect(BlockDataRect(d), dx, dy));
    int entries = 2 * BlockSideCount(d);
    for (int i = 0; i < entries; ++i) {
      ShapePoint p = BlockPinPoint(d, i);
      SetBlockPinPoint(d, i, {p.x + dx, p.y + dy});
    }
  } else if (object.kind == kShapeArc && d.size() >= kArcDataSize) {
    PutRect(d, 0, OffsetRect(GetRect(d, 0), dx, dy));
    for (std::size_t at : {kArcStartOffset, kArcEndOffset}) {
      ShapePoint p = GetPoint(d, at);
      PutPoint(d, at, {p.x + dx, p.y + dy});
    }
  }
}

ShapeRect ShapeObjectRect(const ShapeObject& object) {
  // A block's object rectangle includes its pins; this gives the body alone.
  return object.kind == kShapeBlock ? BlockDataRect(object.data) : object.rect;
}

ShapeRect GetShapeObjectHitRect(const ShapeObject& object) {
  ShapeRect r = object.rect;
  bool thin = object.kind == kShapeLine || object.kind == kShapeArc || object.kind == kShapeSwitch ||
              object.kind == kShapeCurrent;
  // Only an extent of exactly 0 is widened: a vertical line at x 50 gets a rectangle from 48 to
  // 52. Normalising comes last, as a line may run right to left.
  if (thin && r.Width() == 0) {
    r.left -= 2;
    r.right += 2;
  } else if (thin && r.Height() == 0) {
    r.top -= 2;
    r.bottom += 2;
  }
  return NormalizedRect(r);
}

int GetShapeObjectsBounds(const ShapeObjectList& list, ShapeRect* bounds, uint16_t mask) {
  int count = 0;
  // Handed out only when nothing was counted; the first counted object replaces it, so it never
  // widens the result.
  ShapeRect united{1000, 1000, 1000, 1000};
  for (const ShapeObject& object : list) {
    // A mask of 0 counts the objects that are not selected; another mask counts those with at
    // least one of its flags.
    bool counted = mask == 0 ? !(object.flags & kShapeSelected) : (object.flags & mask) != 0;
    if (!counted) continue;
    ShapeRect hit = GetShapeObjectHitRect(object);
    united = count == 0 ? hit : UnionRect(united, hit);
    ++count;
  }
  if (count > 0 && (mask & kShapeSelected)) united = {united.left - 3, united.top - 3, united.right + 4, united.bottom + 4};
  if (bounds != nullptr) *bounds = united;
  return count;
}

void SetShapeObjectRect(const ShapeRect& rect, ShapeObject& object) {
  object.rect = rect;
  if (IsPoly(object.kind)) {
    PolyScale(object.data, rect);
  } else if (object.kind == kShapeBlock) {
    // Pins are laid out anew, 16 units apart, with the old types. When none fits, the old data
    // stays and BlockRect puts the rectangle back to match it.
    std::optional<std::vector<uint8_t>> block = MakeBlockData(rect, object.data, 16, -1);
    if (block) object.data = std::move(*block);
    BlockRect(object);
  } else if (object.kind == kShapeArc && object.data.size() >= kArcDataSize) {
    PutRect(object.data, 0, rect);
    object.rect = NormalizedRect(rect);
  }
}

void BlockRect(ShapeObject& object) { object.rect = BlockPinExtent(object.data); }

int ShapeObjectHandleCount(int16_t kind, const ShapeObject& object) {
  if (kind == kShapeEmbedded) return 1;
  if (IsPoly(kind)) return PolyPointCount(object.data);
  if (kind == kShapeBlock) return 2 * BlockSideCount(object.data);
  return kind == kShapeArc ? 4 : 2;
}

void GetShapeObjectText(int16_t kind, std::string& buffer, const ShapeObject& object) {
  if (kind == kShapeEmbedded) {
    const Shape* shape = object.embedded ? object.embedded->shape : nullptr;
    buffer = shape != nullptr ? std::string(shape->name.View()) : std::string(kBuiltinShapeName);
    return;
  }
  // A kind without a name leaves the buffer as it was.
  if (const char* name = ShapeKindName(kind)) buffer = name;
}

void UnpackShapeObjects(ShapeObjectList& list, const Shape* shape, ShapePoint offset, int options) {
  // Starting with the shape itself catches one that embeds itself directly; CreateShapeObject has
  // no outer shape and starts with an empty chain.
  UnpackChain chain{shape};
  UnpackInto(list, shape, offset, options, chain);
}

void PackShapeObjects(Shape& shape, ShapeObjectList& list, bool shift) {
  // Room for the object count, which is known only after the loop.
  std::vector<uint8_t> packed(2, 0);
  int count = 0;
  ShapeRect bounds{};
  bool first = true;
  for (ShapeObject& object : list) {
    object.flags &= static_cast<uint16_t>(~kShapeSelected);
    if (shift) OffsetShapeObject(object, -32, -32);
    // UnionRect needs ordered corners, and a line may run backwards.
    ShapeRect r = object.kind == kShapeLine ? NormalizedRect(object.rect) : object.rect;
    bounds = first ? r : UnionRect(bounds, r);
    first = false;
    std::vector<uint8_t> data = ShapeObjectData(object);
    // This call also adds to count, so it must run once per stored object; WriteShapeObjectData
    // asks for the size without a counter.
    if (ShapeObjectDataSize(object.kind, &count, data) == 0) continue;
    WriteShapeObjectData(packed, data, object.kind, object.flags);
  }
  FreeShapeObjects(list);
  if (count == 0) {
    // Nothing to store: no data at all, not a count of zero.
    shape.data.clear();
    shape.bounds = {};
    return;
  }
  PutInt16(packed, 0, static_cast<int16_t>(count));
  shape.data = std::move(packed);
  // A drawing on one vertical or horizontal line still covers one unit.
  if (bounds.left == bounds.right) ++bounds.right;
  // A horizontal line at y 40 gets bounds from 40 to 41.
  if (bounds.top == bounds.bottom) ++bounds.bottom;
  shape.bounds = bounds;
}
