/*
 * Looks up, creates, sets, copies, removes and places the attributes of a part. Setting by kind or
 * name searches first and appends only when nothing matches, so a repeated set changes the
 * existing attribute in place. Appending, setting through the part and layout raise
 * textLayoutPending on the part. The offset given on appending merely stacks the new text under
 * the last one; LayoutPartAttributes replaces it with a position derived from the component's
 * label anchors and the measured text.
 */
#include "circuit/part_attributes.h"

#include <algorithm>

#include "circuit/attribute_kind_names.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_settings.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "core/text_edits.h"
#include "core/text_search.h"

std::string_view AttributeKindName(const Attribute& attribute) {
  return attribute.IsUser() ? std::string_view(attribute.userName) : AttributeKindTableName(attribute.kind);
}

// The first match in list order wins. Asking for kAttrNone gives null, even when the list holds an
// attribute that has no kind yet.
Attribute* FindPartAttribute(const CircuitObject* part, std::int32_t kindId) {
  if (!part || kindId == kAttrNone) return nullptr;
  for (Attribute& attribute : part->attributes) {
    if (attribute.kind == kindId) return &attribute;
  }
  return nullptr;
}

Attribute* FindPartAttribute(const CircuitObject* part, std::string_view name) {
  if (!part) return nullptr;
  for (Attribute& attribute : part->attributes) {
    if (attribute.kind != kAttrNone && EqualsNoCase(AttributeKindName(attribute), name)) return &attribute;
  }
  return nullptr;
}

std::string_view GetPartAttribute(const CircuitObject* part, std::int32_t kindId) {
  const Attribute* attribute = FindPartAttribute(part, kindId);
  return attribute ? attribute->value.View() : std::string_view();
}

std::string_view GetPartAttribute(const CircuitObject* part, std::string_view name) {
  const Attribute* attribute = FindPartAttribute(part, name);
  return attribute ? attribute->value.View() : std::string_view();
}

std::string GetPartAttributeUpper(const CircuitObject* part, std::int32_t kindId) {
  return CopyUpperCase(GetPartAttribute(part, kindId));
}

namespace {

Attribute& AppendAttribute(CircuitObject& part, const FontSpec& font) {
  // Tail is read before PushBack, while it still names the previous attribute. A first attribute
  // keeps its default offset; with a spacing of 12 and a last offsetY of 24 the new one gets 36.
  const Attribute* last = part.attributes.Tail();
  Attribute* attribute = part.attributes.PushBack(LinkedList<Attribute>::AllocNode(kAttributeListId));
  if (last) attribute->offsetY = last->offsetY + GlobalCircuitSettings().attributeLineSpacing;
  attribute->font = font;
  part.textLayoutPending = 1;
  return *attribute;
}

}  // namespace

Attribute& NewPartAttribute(const CircuitDocument* circuit, CircuitObject& part) {
  const bool circuitWindow = circuit && circuit->isCircuitWindow;
  return AppendAttribute(part, circuitWindow ? circuit->attributeFont : GlobalCircuitSettings().defaultAttributeFont);
}

Attribute& NewPartAttributeDefault(CircuitObject& part) {
  return AppendAttribute(part, GlobalCircuitSettings().defaultAttributeFont);
}

void SetAttributeKind(Attribute& attribute, std::int32_t kindId) {
  attribute.kind = kindId;
  attribute.userName.clear();
}

void SetAttributeKind(Attribute& attribute, std::string_view name) {
  const std::int32_t id = AttributeKindIdByName(name);
  if (id != kAttrNone) {
    SetAttributeKind(attribute, id);
    return;
  }
  attribute.kind = kUserAttributeKind;
  attribute.userName.assign(name);
}

void SetAttributeValue(Attribute& attribute, std::string_view text) {
  attribute.value.Assign(text);
}

Attribute& SetPartAttribute(const CircuitDocument* circuit, CircuitObject& part, std::int32_t kindId,
                            std::string_view value) {
  Attribute* attribute = FindPartAttribute(&part, kindId);
  if (!attribute) {
    attribute = &NewPartAttribute(circuit, part);
    SetAttributeKind(*attribute, kindId);
  }
  SetAttributeValue(*attribute, value);
  part.textLayoutPending = 1;
  return *attribute;
}

Attribute& SetPartAttribute(const CircuitDocument* circuit, CircuitObject& part, std::string_view name,
                            std::string_view value) {
  // The name is resolved to a kind id first, so a known name updates the attribute of that kind;
  // other names are searched and stored as user attributes.
  const std::int32_t id = AttributeKindIdByName(name);
  if (id != kAttrNone) return SetPartAttribute(circuit, part, id, value);
  Attribute* attribute = FindPartAttribute(&part, name);
  if (!attribute) {
    attribute = &NewPartAttribute(circuit, part);
    SetAttributeKind(*attribute, name);
  }
  SetAttributeValue(*attribute, value);
  part.textLayoutPending = 1;
  return *attribute;
}

// With both show bits the result is name=value. An attribute without a kind gives the value alone,
// with no equals sign.
std::string FormatAttributeText(const Attribute& attribute, std::uint16_t showBits) {
  std::string text;
  if ((showBits & kAttrShowName) != 0 && attribute.kind != kAttrNone) text = AttributeKindName(attribute);
  if ((showBits & kAttrShowValue) == 0) return text;
  if (!text.empty()) text += '=';
  text += attribute.value.View();
  return text;
}

bool IsParamAttribute(const Attribute& attribute) {
  const std::string_view name = AttributeKindName(attribute);
  return name.size() >= kParamPrefix.size() && EqualsNoCase(name.substr(0, kParamPrefix.size()), kParamPrefix);
}

void CopyPartAttributes(CircuitObject& target, const CircuitObject& source) {
  // The source must be another object, because the target's list is emptied before the source is
  // read.
  target.attributes.Clear();
  target.component = source.component;
  for (const Attribute& from : source.attributes) {
    Attribute& to = NewPartAttributeDefault(target);
    to.font = from.font;
    to.flags = from.flags;
    to.offsetX = from.offsetX;
    to.offsetY = from.offsetY;
    to.kind = from.kind;
    to.userName = from.userName;
    to.value = from.value;
  }
}

void DeleteTemporaryAttributes(CircuitObject& part) {
  if (!part.IsPart()) return;
  for (Attribute* attribute = part.attributes.Head(); attribute;) {
    // The result of Remove serves as the next node, so next is not read from a node already taken
    // out.
    attribute = (attribute->flags & kAttrTemporary) != 0 ? part.attributes.Remove(attribute) : attribute->next;
  }
}

void DeleteAllTemporaryAttributes(CircuitDocument& circuit) {
  for (CircuitObject& object : circuit.objects) DeleteTemporaryAttributes(object);
}

// Anchor values 0 and 1 serve the even orientations, 2 and 3 the odd ones. On a mirrored axis the
// text's width or height is subtracted too, so that its whole box is reflected, not just its
// corner. With anchor (10, 5) and texts 30 wide and 8 high, code 2 puts the first at (-40, -13)
// and the second at (-40, -21), so lines stack upwards there.
void LayoutPartAttributes(CircuitObject& part, const AttributeTextMeasure& measure) {
  if (!part.component) return;
  const std::int16_t* anchors = part.component->labelOffset;
  const std::int32_t ax1 = anchors[0];
  const std::int32_t ax2 = anchors[2];
  std::int32_t p1 = anchors[1];
  std::int32_t p2 = anchors[3];
  part.textLayoutPending = 1;
  for (Attribute& attribute : part.attributes) {
    // Zero flags are laid out as if the value were shown. Text that comes out empty gets a zero
    // offset and takes up no line.
    const std::string text = FormatAttributeText(attribute, attribute.flags ? attribute.flags : kAttrShowValue);
    attribute.offsetX = 0;
    attribute.offsetY = 0;
    if (text.empty()) continue;
    const MeasuredText size = measure(attribute.font, text);
    const int h = size.height;
    const int w = size.width;
    switch (part.orientation) {
      case 0: attribute.offsetX = ax1; attribute.offsetY = p1; break;
      case 1: attribute.offsetX = ax2; attribute.offsetY = p2; break;
      case 2: attribute.offsetX = -ax1 - w; attribute.offsetY = -(p1 + h); break;
      case 3: attribute.offsetX = -ax2 - w; attribute.offsetY = -(p2 + h); break;
      case 4: attribute.offsetX = ax1; attribute.offsetY = -(p1 + h); break;
      case 5: attribute.offsetX = ax2; attribute.offsetY = -(p2 + h); break;
      case 6: attribute.offsetX = -ax1 - w; attribute.offsetY = p1; break;
      case 7: attribute.offsetX = -ax2 - w; attribute.offsetY = p2; break;
      default: break;
    }
    p1 += h;
    p2 += h;
  }
}
