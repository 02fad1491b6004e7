// The record sections of a circuit file: "Comp" with its "Attr" sections,
// "Wire", "Object" and "Grid Text"/"Flag".

#include <algorithm>
#include <string>

#include "circuit/attribute_kind.h"
#include "circuit/auto_macro_pins.h"
#include "circuit/circuit_document.h"
#include "circuit/circuit_file.h"
#include "circuit/component_file.h"
#include "circuit/component_pins.h"
#include "circuit/device_kind.h"
#include "circuit/grid_text_ops.h"
#include "circuit/loaded_points.h"
#include "circuit/macro_params.h"
#include "circuit/object_kinds.h"
#include "circuit/object_style_keys.h"
#include "circuit/part_attributes.h"
#include "circuit/part_kinds.h"
#include "circuit/part_names.h"
#include "circuit/pin_geometry.h"
#include "circuit/shape.h"
#include "core/face_names.h"
#include "core/format_text.h"
#include "core/key_line_split.h"
#include "core/key_values.h"
#include "core/message_reporter.h"
#include "core/status_codes.h"
#include "core/text_edits.h"
#include "core/text_search.h"
#include "core/text_to_number.h"

namespace {

constexpr int kComponentHasNoShape = 13507;
constexpr int kMaxAutoMacroPins = 32000;

// Takes one field off the front of the cursor, so successive calls read successive numbers, and
// the order of the calls must match the order of the fields in the line.
std::int32_t NextInt(std::string_view& cursor) { return TextToCoordinate(NextCommaField(cursor)); }

// The result lies between 0 and 32767. A number with bit 15 set, such as -1 or 32768, becomes page
// 0; bits above 15 are cut off, so 65537 becomes page 1.
std::int16_t PageValue(std::string_view value) {
  const int page = TextToInt(value);
  return (page & 0x8000) != 0 ? 0 : static_cast<std::int16_t>(page);
}

bool IsTrue(std::string_view value) { return EqualsNoCase(value, "True"); }

// ---------------------------------------------------------------- components

ComponentEntry* FindComponentRename(const CircuitFileStream& stream, std::string_view name) {
  for (const ComponentRename& rename : stream.componentRenames) {
    if (EqualsNoCase(rename.name, name)) return rename.entry;
  }
  return nullptr;
}

// Only the last reported name is remembered: ten parts of one component in a row give one message,
// while components A, B, A give three. The name is remembered in silent loads too, and the circuit
// counts as changed either way.
void CheckComponentShape(const CircuitFileStream& stream, const ComponentEntry& component) {
  if (component.shape) return;
  CircuitLoaderState& state = LoaderState();
  const std::string name = CopyTextBounded(component.name.View(), 51);
  if (!stream.Silent() && state.lastShapelessComponent != name) {
    ReportMessage("Et", kComponentHasNoShape, std::string_view(name));
  }
  state.lastShapelessComponent = name;
  state.changedWhileLoading = true;
}

// The list reads like 'A', 'B'. Entries are compared whole, quotes included and without regard to
// case, so a name that is merely part of a longer one is still added.
void AddMissingComponent(const std::string& quoted) {
  std::string& list = LoaderState().missingComponents;
  for (std::string_view rest = list; !rest.empty();) {
    const std::size_t comma = rest.find(", ");
    if (EqualsNoCase(rest.substr(0, comma), quoted)) return;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 2);
  }
  if (!list.empty()) list += ", ";
  list += quoted;
}

// Never returns null: a name that cannot be resolved gives the NotFoundComponent placeholder, so
// callers may dereference the result. Renames recorded for this stream go before the library
// search. An empty name gives the placeholder at once, without an entry in the missing list.
const ComponentEntry* FindComponentForFile(CircuitFileStream& stream, std::string_view name) {
  if (name.empty()) return &NotFoundComponent;
  const ComponentEntry* component = FindComponentRename(stream, name);
  if (component) {
    stream.boundThroughRename = true;
  } else {
    component = FindComponent(name, nullptr, stream.Version() != kVersion400);
  }
  if (!component) {
    AddMissingComponent(FormatText("'%s'", name));
    LoaderState().changedWhileLoading = true;
    component = &NotFoundComponent;
  }
  CheckComponentShape(stream, *component);
  return component;
}

// Both the name and the finished text are bounded, so a long name costs the end of the phrase:
// with 40 characters, "Not Found" is no longer there.
void PlaceholderComponentText(CircuitDocument& document, CircuitObject& part, std::string_view name) {
  const std::string text = CopyTextBounded(FormatText("Component '%.50s' Not Found", name), 50);
  SetPartAttribute(&document, part, kAttrText, text).flags = kAttrShowValue;
}

// The default attributes are set here, when the Name key is met, and the "Attr" sections that
// follow the part then overwrite them. A missing component's name is kept in the part so that
// saving writes it back instead of the placeholder's.
void ReadPartName(CircuitFileStream& stream, CircuitObject& part, std::string_view name) {
  part.component = FindComponentForFile(stream, name);
  SetDefaultPartAttributes(*stream.document, part, PartDefaults{}, *part.component);
  if (part.component != &NotFoundComponent) return;
  part.missingComponentName = name;
  PlaceholderComponentText(*stream.document, part, name);
}

// ---------------------------------------------------------------- "Comp"

void ReadAutoMacroPin(CircuitObject& part, std::string_view value, const Rect& box, int count) {
  // The pin table is made at the first pin line, and only when the part already has an auto macro
  // component and a positive count. Name, AutoMacroRect and AutoMacroPinCnt must therefore come
  // before the first AutoMacroPin, as WriteComp writes them; a rectangle read later no longer
  // reaches the table.
  const bool autoMacro = part.component && part.component->shape == AutoMacroShape;
  if (!part.autoMacroPins && autoMacro && count > 0) {
    part.autoMacroPins = std::make_unique<AutoMacroPins>();
    part.autoMacroPins->box = box;
    part.autoMacroPins->pins.resize(static_cast<std::size_t>(count));
  }
  if (!part.autoMacroPins) return;
  std::string name;
  NextQuotedField(name, value);
  // Pins are matched by name, so their order in the file does not matter. A pin that the component
  // does not have, or one beyond the count, is dropped.
  const int pin = FindComponentPin(*part.component, name);
  if (pin < 0 || static_cast<std::size_t>(pin) >= part.autoMacroPins->pins.size()) return;
  auto& entry = part.autoMacroPins->pins[static_cast<std::size_t>(pin)];
  for (std::int32_t& field : entry) field = NextInt(value);
}

// The part joins the document before its keys are read and becomes the stream's current record,
// which is how the "Attr" sections after it find their owner. Keys that are not known are passed
// over.
int ReadComp(CircuitFileStream& stream) {
  CircuitDocument& document = *stream.document;
  CircuitObject* part = document.NewCircuitObject();
  part->kind = kPart;
  part->page = 0;
  stream.currentRecord = part;
  Rect autoBox;
  int autoCount = 0;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    std::string_view cursor = value;
    if (key == "NAME") {
      ReadPartName(stream, *part, value);
    } else if (key == "GRID") {
      part->x1 = NextInt(cursor);
      part->y1 = NextInt(cursor);
    } else if (key == "PAGE") {
      part->page = PageValue(value);
    } else if (key == "ROT") {
      const int orientation = TextToInt(value);
      part->orientation = IsIllegalOrientation(orientation, stream.loadOptions) ? 0 : static_cast<std::int16_t>(orientation);
    } else if (key == "STYLE") {
      part->styleWord = ParseStyleWords(value, part->style);
      // Files before version 7 have no ShowPinMarkers key of their own; there the markers follow
      // the ShowPinText style.
      if (stream.Version() < kVersion700) part->showPinMarkers = (part->styleWord & kStyleShowPinText) ? 1 : 0;
    } else if (key == "SHOWCURRENT") {
      part->showCurrent = IsTrue(value);
    } else if (key == "SHOWPOWER") {
      part->showPower = IsTrue(value);
    } else if (key == "SHOWCONDITION") {
      part->showCondition = IsTrue(value);
    } else if (key == "SHOWPACKAGEPINS") {
      part->showPackagePins = IsTrue(value);
    } else if (key == "SHOWPINMARKERS") {
      part->showPinMarkers = IsTrue(value);
    } else if (key == "AUTOMACRORECT") {
      ParseRectValue(autoBox, value);
    } else if (key == "AUTOMACROPINCNT") {
      // As many pins as a component can have; more would only make a huge table.
      autoCount = std::clamp(TextToInt(value), 0, kMaxAutoMacroPins);
    } else if (key == "AUTOMACROPIN") {
      ReadAutoMacroPin(*part, value, autoBox, autoCount);
    }
  }
  // Without a Name key there is no component, which saving and drawing pins rely on, so the part
  // is taken out again. The current record is cleared before that, and ReadAttr then skips the
  // attributes that belonged to it instead of using a removed object.
  if (!part->component) {
    stream.currentRecord = nullptr;
    document.objects.Remove(part);
    return stream.Error();
  }
  // Checked after the section, so that a part without "Grid" is not left
  // at a point its saved copy would read as illegal.
  CheckLoadedPoint(part->x1, part->y1, stream.loadOptions);
  // Has to wait until the whole section is read, since any key may still be an AutoMacroPin line.
  CompleteAutoMacroPins(*part);
  return stream.Error();
}

void WriteAttr(CircuitFileStream& stream, const CircuitObject& object, Attribute& attribute);

void WriteAttributes(CircuitFileStream& stream, const CircuitObject& object) {
  for (Attribute& attribute : object.attributes) WriteAttr(stream, object, attribute);
}

// A part whose component was not found is saved under the name it was loaded with, so opening and
// saving a circuit without the right library does not lose the reference.
std::string_view SavedComponentName(const CircuitObject& part) {
  if (part.component == &NotFoundComponent && !part.missingComponentName.empty()) return part.missingComponentName;
  return part.component->name.View();
}

// Writes mostly what differs from the usual state: the three condition displays appear only when
// off, the markers only when on, and rotation and page only when not 0. Name comes first because
// reading it sets the default attributes, and the attributes come last because each is a section
// of its own.
void WriteComp(CircuitFileStream& stream, const CircuitObject& part) {
  const int version = stream.Version();
  stream.WriteSectionHeader("Comp");
  stream.WriteKeyText("Name", SavedComponentName(part));
  if (part.styleWord & kStyleShowPinText) stream.WriteKeyText("Style", "ShowPinText");
  if (version == kVersion700) {
    if (part.showPinMarkers) stream.WriteKeyTrueFalse("ShowPinMarkers", true);
    if (!part.showCurrent) stream.WriteKeyTrueFalse("ShowCurrent", false);
    if (!part.showPower) stream.WriteKeyTrueFalse("ShowPower", false);
    if (!part.showCondition) stream.WriteKeyTrueFalse("ShowCondition", false);
  }
  if (part.showPackagePins) stream.WriteKeyTrueFalse("ShowPackagePins", true);
  stream.WriteKeyText("Grid", FormatText("%d,%d", part.x1, part.y1));
  if (part.orientation != 0) stream.WriteKeyInt("Rot", part.orientation);
  if (part.page != 0) stream.WriteKeyInt("Page", part.page);
  // The pin count and the rectangle precede the pins because ReadAutoMacroPin builds its table
  // from them at the first pin. Each pin is written with its name in quotes and four numbers, for
  // example "IN",0,2,1,2.
  if (version >= kVersion600 && part.component->shape == AutoMacroShape && part.autoMacroPins) {
    const AutoMacroPins& pins = *part.autoMacroPins;
    stream.WriteKeyRect("AutoMacroRect", pins.box);
    stream.WriteKeyInt("AutoMacroPinCnt", static_cast<int>(pins.pins.size()));
    for (std::size_t pin = 0; pin < pins.pins.size(); ++pin) {
      const auto& p = pins.pins[pin];
      stream.WriteKeyText("AutoMacroPin", FormatText("\"%s\",%d,%d,%d,%d", GetPinName(*part.component, static_cast<int>(pin)),
                                                     p[0], p[1], p[2], p[3]));
    }
  }
  WriteAttributes(stream, part);
}

// ---------------------------------------------------------------- "Attr"

bool SkippedForVersion(const CircuitObject& object, const Attribute& attribute, int version, std::string_view& name) {
  // Returns true for an attribute that is not to be written; otherwise it may still replace the
  // name under which the attribute is written. The first test covers a range of kinds, so it
  // depends on the numbering from kAttrGate to kAttrSliderMax staying contiguous.
  const std::int32_t kind = attribute.kind;
  const std::string_view value = attribute.value.View();
  if (version <= kVersion520 && ((kind >= kAttrGate && kind <= kAttrSliderMax) || kind == kAttrPackage)) return true;
  // The slider limits are left out at 0 and 1 by comparing text, so a minimum of "0.0" is still
  // written.
  if (kind == kAttrSliderMin && (value.empty() || value == "0")) return true;
  if (kind == kAttrSliderMax && (value.empty() || value == "1")) return true;
  if (kind == kAttrPackage && value.empty()) return true;
  const int deviceKind = object.DeviceKindNumber();
  // For version 5.2 a sample and hold part has a single expression: the input expression goes out
  // as EXPR and the sample expression is dropped.
  if (version == kVersion520 && deviceKind == kKindSampleAndHold) {
    if (kind == kAttrSampleExpr) return true;
    if (kind == kAttrInputExpr) name = "EXPR";
  }
  // Before version 7 a macro's parameters are not attributes of their own. They are skipped here,
  // and the file attribute goes out as VALUE, for which WriteAttr puts in the macro call text.
  if (version < kVersion700 && deviceKind == kKindMacro) {
    if (IsParamAttribute(attribute)) return true;
    if (kind == kAttrFile) name = "VALUE";
  }
  return false;
}

void WriteAttr(CircuitFileStream& stream, const CircuitObject& object, Attribute& attribute) {
  const CircuitDocument& document = *stream.document;
  // An attribute with no value, no flags and the document's own attribute font holds nothing worth
  // a section. User attributes are exempt, because their name alone is information.
  const bool plain = attribute.value.View().empty() && attribute.flags == 0 && !attribute.IsUser() &&
                     !FontSpecsDiffer(attribute.font, document.attributeFont);
  if (plain || attribute.kind == kAttrNone) return;
  if (attribute.IsUser()) {
    // ReadAttr ends the name at the first comma after the offsets, so a comma inside it would push
    // its rest into the value. The characters are removed from the document's attribute itself,
    // not from a copy, which is why the attribute is passed as changeable.
    RemoveChar(attribute.userName, ',');
    RemoveChar(attribute.userName, '=');
  }
  std::string_view name = AttributeKindName(attribute);
  if (SkippedForVersion(object, attribute, stream.Version(), name)) return;
  std::string value(attribute.value.View());
  if (name == "VALUE" && attribute.kind == kAttrFile) value = MacroCallText(object);
  stream.WriteSectionHeader("Attr");
  stream.WriteKeyText("ONV", FormatText("%d,%d,%s,%s", attribute.offsetX, attribute.offsetY, name, value));
  if (attribute.flags != 0) stream.WriteKeyInt("Style", attribute.flags);
  stream.WriteFontChanges(attribute.font, document.attributeFont);
}

int ReadAttr(CircuitFileStream& stream) {
  CircuitObject* record = stream.currentRecord;
  Attribute* attribute = nullptr;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    // Without an owner the loop still runs through the keys, so that the stream ends up behind
    // this section.
    if (!record) continue;
    if (key == "ONV") {
      std::string_view cursor = value;
      const std::int32_t x = NextInt(cursor);
      const std::int32_t y = NextInt(cursor);
      // Only the first comma after the name separates; later ones belong to the value.
      // "10,-5,VALUE,1,2" gives the offset 10,-5, the name VALUE and the text "1,2". With no comma
      // after the name the value is empty.
      const std::size_t comma = cursor.find(',');
      const std::string_view name = cursor.substr(0, comma);
      const std::string_view text = comma == std::string_view::npos ? std::string_view() : cursor.substr(comma + 1);
      attribute = &SetPartAttribute(stream.document, *record, name, text);
      attribute->offsetX = x;
      attribute->offsetY = y;
    } else if (!attribute) {
      // Style and font keys apply to the attribute named by ONV, so those that come before it have
      // no target and are ignored.
      continue;
    } else if (key == "STYLE") {
      attribute->flags = static_cast<std::uint16_t>(TextToInt(value));
    } else if (key == "HEIGHT") {
      attribute->font.height = static_cast<std::int16_t>(TextToInt(value));
    } else if (key == "FSTYLE") {
      attribute->font.style = static_cast<std::uint8_t>(TextToInt(value));
    } else if (key == "FONT") {
      attribute->font.face = static_cast<std::uint16_t>(FindOrAddFaceName(value));
    } else if (key == "COLOR") {
      attribute->font.colour = static_cast<std::uint8_t>(ParseColorIndex(value));
    }
  }
  // Removal waits until the section has ended, because the keys after ONV still write through the
  // pointer.
  if (attribute) {
    if (attribute->kind == kAttrNone) {
      record->attributes.Remove(attribute);
    } else {
      attribute->ClampOffset();
    }
  }
  return stream.Error();
}

// ---------------------------------------------------------------- "Wire"

int ReadWire(CircuitFileStream& stream) {
  CircuitObject* wire = stream.document->NewCircuitObject();
  wire->kind = kWire;
  wire->page = 0;
  stream.currentRecord = wire;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    std::string_view cursor = value;
    if (key == "GRIDS") {
      wire->x1 = NextInt(cursor);
      wire->y1 = NextInt(cursor);
      wire->x2 = NextInt(cursor);
      wire->y2 = NextInt(cursor);
    } else if (key == "PAGE") {
      wire->page = static_cast<std::int16_t>(TextToInt(value));
    } else if (key == "WEIGHT") {
      wire->style.weight = static_cast<std::uint8_t>(TextToInt(value));
    }
  }
  // Both ends are checked after the loop, so a wire without a Grids key passes the same check as
  // one that has it.
  CheckLoadedPoint(wire->x1, wire->y1, stream.loadOptions);
  CheckLoadedPoint(wire->x2, wire->y2, stream.loadOptions);
  return stream.Error();
}

void WriteWire(CircuitFileStream& stream, const CircuitObject& wire) {
  stream.WriteSectionHeader("Wire");
  stream.WriteKeyText("Grids", FormatText("%d,%d,%d,%d", wire.x1, wire.y1, wire.x2, wire.y2));
  if (wire.page != 0) stream.WriteKeyInt("Page", wire.page);
  // The weight is written only for version 7 and only above 1, so thin wires get no key.
  if (stream.Version() == kVersion700 && wire.style.weight > 1) stream.WriteKeyInt("Weight", wire.style.weight);
}

// ---------------------------------------------------------------- style keys

void WriteObjectStyleKeys(CircuitFileStream& stream, const ObjectStyle& style, int referenceColour,
                          std::uint16_t styleWord) {
  // The reference colour matches what reading falls back to: objects pass the document's default,
  // which FinishObject restores when neither colour nor fill was read, and grid texts pass
  // kNoColour, with which ReadGridText starts.
  for (const KeyValueLine& line : ObjectStyleKeys(stream.Version(), style, referenceColour, styleWord))
    stream.WriteKeyText(line.key, line.value);
}

// ---------------------------------------------------------------- "Object"

std::string OldStyleList(const CircuitObject& object) {
  // Builds the comma-separated Style value of version 5.2. A filled, rounded rectangle with a
  // colour, weight 5 and an unnamed line pattern gives "Border,Fill,Rounded,Weight3", since
  // weights above 2 share one word. Border and Fill have to be listed because FinishObject takes
  // their absence to mean no outline or no fill.
  std::string list;
  const auto add = [&](std::string_view word) {
    if (!list.empty()) list += ',';
    list += word;
  };
  const std::uint16_t kind = object.styleWord & kObjectKindMask;
  // A line with both arrow bits is written as ArrowF only.
  if (kind == kObjectLine && (object.styleWord & kStyleArrowF)) {
    add("ArrowF");
  } else if (kind == kObjectLine && (object.styleWord & kStyleArrow)) {
    add("Arrow");
  }
  if (object.style.colour != kNoColour) add("Border");
  if (object.style.fillColour != kNoColour) add("Fill");
  if (kind == kObjectRectangle && (object.styleWord & kStyleRounded)) add("Rounded");
  if (object.style.weight == 2) add("Weight2");
  if (object.style.weight > 2) add("Weight3");
  if (kind != kObjectText && !LinePatternName(object.style.linePattern).empty()) add(LinePatternName(object.style.linePattern));
  return list;
}

void WriteObject(CircuitFileStream& stream, const CircuitObject& object) {
  const CircuitDocument& document = *stream.document;
  const int version = stream.Version();
  stream.WriteSectionHeader("Object");
  stream.WriteKeyText("Object", ObjectKindName(object.styleWord));
  if (version == kVersion520) {
    if (const std::string list = OldStyleList(object); !list.empty()) stream.WriteKeyText("Style", list);
  }
  WriteObjectStyleKeys(stream, object.style, document.DefaultObjectColour(), object.styleWord);
  stream.WriteKeyText("Grids", FormatText("%d,%d,%d,%d", object.x1, object.y1, object.x2, object.y2));
  if (version == kVersion520) {
    // An object without a colour is expressed by the missing Border word, and the default colour
    // needs no key; only another colour gets a number.
    if (object.style.colour != document.DefaultObjectColour() && object.style.colour != kNoColour) {
      stream.WriteKeyInt("Color", object.style.colour);
    }
    if (IsClosedObjectKind(object.styleWord) && object.style.fillColour != kNoColour) {
      stream.WriteKeyInt("CFill", object.style.fillColour);
    }
  }
  if (object.page != 0) stream.WriteKeyInt("Page", object.page);
  WriteAttributes(stream, object);
}

void FinishObject(const CircuitFileStream& stream, CircuitObject& object) {
  // Settles the colours once all keys are known, because they depend on the kind, the style words
  // and the colour keys together, which may come in any order.
  const CircuitDocument& document = *stream.document;
  const std::uint16_t kind = object.styleWord & kObjectKindMask;
  // With neither outline nor fill there would be nothing to see, so the outline gets the default
  // colour. Pictures have their own content and are exempt.
  if (object.style.colour == kNoColour && object.style.fillColour == kNoColour && kind != kObjectPicture) {
    object.style.colour = document.DefaultObjectColour();
  }
  if (stream.Version() > kVersion520) return;
  // Up to version 5.2 the words Border and Fill decide whether a colour counts. A rectangle with
  // only Fill loses its outline colour and keeps its fill; lines and arcs keep their colour
  // without Border. The two bits are cleared afterwards, since from here on kNoColour alone says
  // that an outline or fill is absent.
  if (object.styleWord & kStyleBorder) {
    object.styleWord &= static_cast<std::uint16_t>(~kStyleBorder);
  } else if (kind != kObjectLine && kind != kObjectArc) {
    object.style.colour = kNoColour;
  }
  if (object.styleWord & kStyleFill) {
    object.styleWord &= static_cast<std::uint16_t>(~kStyleFill);
  } else {
    object.style.fillColour = kNoColour;
  }
}

int ReadObject(CircuitFileStream& stream) {
  CircuitDocument& document = *stream.document;
  CircuitObject* object = document.NewCircuitObject();
  object->kind = kGraphicObject;
  // Starts empty because the Object and Style keys both add bits to it; either may come first.
  object->styleWord = 0;
  object->page = 0;
  stream.currentRecord = object;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    std::string_view cursor = value;
    if (key == "OBJECT") {
      object->styleWord |= ObjectKindByName(value);
    } else if (key == "STYLE") {
      object->styleWord |= ParseStyleWords(value, object->style);
    } else if (key == "GRIDS") {
      object->x1 = NextInt(cursor);
      object->y1 = NextInt(cursor);
      object->x2 = NextInt(cursor);
      object->y2 = NextInt(cursor);
    } else if (!ReadObjectStyleKey(stream.Version(), key, value, object->style, object->styleWord) && key == "PAGE") {
      object->page = PageValue(value);
    }
  }
  // An object whose kind was missing or not recognised cannot be kept. As with parts, the current
  // record is cleared first, so its "Attr" sections are skipped.
  if ((object->styleWord & kObjectKindMask) == 0) {
    stream.currentRecord = nullptr;
    document.objects.Remove(object);
    return stream.Error();
  }
  FinishObject(stream, *object);
  return stream.Error();
}

// ---------------------------------------------------------------- "Grid Text"

void WriteGridText(CircuitFileStream& stream, const GridText& text) {
  stream.WriteSectionHeader(text.IsFlag() ? "Flag" : "Grid Text");
  stream.WriteKeyText("Text", text.text);
  stream.WriteKeyText("Grid", FormatText("%d,%d", text.x, text.y));
  stream.WriteFontChanges(text.font, stream.document->gridTextFont);
  if (text.page != 0) stream.WriteKeyInt("Page", text.page);
  WriteObjectStyleKeys(stream, text.style, kNoColour, 0);
}

int ReadGridText(CircuitFileStream& stream) {
  GridText* text = stream.document->NewTextObject();
  text->page = 0;
  text->style.colour = kNoColour;
  // Flags and grid texts share one reader, and only the section header tells them apart.
  if (EqualsNoCase(stream.PendingHeader(), "[Flag]")) text->textFlags = kGridTextFlag;
  // The style key reader needs a style word to fill, but a grid text has none, so whatever lands
  // here is discarded.
  std::uint16_t scratch = 0;
  std::string key, value;
  while (stream.NextKey(key, value)) {
    std::string_view cursor = value;
    if (key == "TEXT") {
      text->text = value;
    } else if (key == "GRID") {
      text->x = NextInt(cursor);
      text->y = NextInt(cursor);
    } else if (key == "HEIGHT") {
      text->font.height = static_cast<std::int16_t>(TextToInt(value));
    } else if (key == "FSTYLE") {
      text->font.style = static_cast<std::uint8_t>(TextToInt(value));
    } else if (key == "COLOR") {
      text->font.colour = static_cast<std::uint8_t>(ParseColorIndex(value));
    } else if (key == "FONT") {
      text->font.face = static_cast<std::uint16_t>(FindOrAddFaceName(value));
    } else if (key == "PAGE") {
      text->page = PageValue(value);
    } else {
      // Reached only by keys not taken above; Color, for example, always means the font colour
      // here.
      ReadObjectStyleKey(stream.Version(), key, value, text->style, scratch);
    }
  }
  // Keeps a text object from being empty. This comes before the node flag is updated, so the flag
  // is worked out from the final text.
  if (text->text.empty()) text->text = "Missing text!";
  UpdateGridTextNodeFlag(*text);
  CheckLoadedPoint(text->x, text->y, stream.loadOptions);
  return stream.Error();
}

}  // namespace

// When writing, the caller must have set the current record to the part; when reading, ReadComp
// sets it to the new one. The wire and object sections work the same way.
int TransferCompSection(CircuitFileStream& stream) {
  if (!stream.Reading()) {
    WriteComp(stream, *stream.currentRecord);
    return stream.Error();
  }
  return ReadComp(stream);
}

// Reads in either direction of the stream; attributes are written by WriteComp and WriteObject
// along with their owner.
int TransferAttrSection(CircuitFileStream& stream) { return ReadAttr(stream); }

int TransferWireSection(CircuitFileStream& stream) {
  if (!stream.Reading()) {
    WriteWire(stream, *stream.currentRecord);
    return stream.Error();
  }
  return ReadWire(stream);
}

int TransferObjectSection(CircuitFileStream& stream) {
  if (!stream.Reading()) {
    WriteObject(stream, *stream.currentRecord);
    return stream.Error();
  }
  return ReadObject(stream);
}

int TransferGridTextSection(CircuitFileStream& stream) { return ReadGridText(stream); }

void WriteCircuitObjects(CircuitFileStream& stream) {
  for (CircuitObject& object : stream.document->objects) {
    stream.currentRecord = &object;
    // A part without a component is passed over, since WriteComp uses the component without
    // testing it.
    if (object.IsPart() && object.component) {
      WriteComp(stream, object);
    } else if (object.IsWire()) {
      WriteWire(stream, object);
    } else if (object.IsGraphic()) {
      WriteObject(stream, object);
    }
  }
  // Cleared so that nothing after the loop takes the last object for its owner.
  stream.currentRecord = nullptr;
}

void WriteGridTexts(CircuitFileStream& stream) {
  for (const GridText& text : stream.document->gridTexts) {
    // Texts on a negative page are not saved. PageValue never yields such a page, so they do not
    // come from a Page key.
    if (text.page >= 0) WriteGridText(stream, text);
  }
}
