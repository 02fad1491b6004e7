/*
 * Numbers new parts from per-letter counters kept in the circuit and fills their attributes. A new
 * part is first created by CreatePartAt and then passed to PlaceNewComponent, which names it,
 * gathers defaults from the parts already placed, writes the attribute slots and may open the
 * editor. The counters are the shared state: NextPartName advances them, CountPartName follows
 * names that exist, and a cancelled placement steps back. Later steps overwrite values of earlier
 * ones, so their order decides which default wins.
 */
#include "circuit/auto_macro_pins.h"
#include "circuit/part_names.h"

#include <cstdint>

#include "circuit/attribute_kind.h"
#include "circuit/circuit_document.h"
#include "circuit/device_kind.h"
#include "circuit/object_kinds.h"
#include "circuit/part_attributes.h"
#include "circuit/component_entry.h"
#include "circuit/component_pins.h"
#include "circuit/part_kinds.h"
#include "circuit/pin_geometry.h"
#include "circuit/slider_range.h"
#include "circuit/wire_normalise.h"
#include "core/char_classes.h"
#include "core/format_text.h"
#include "core/text_search.h"

namespace {

// Part numbers are read up to this bound so that counting never overflows.
constexpr std::int64_t kHighestPartNumber = 999999999;

// Upper and lower case letters share a counter: 'r' and 'R' both give 17. A blank letter selects
// the counter for "Part" names.
int CounterOf(const DeviceKind& kind) {
  return kind.letter == ' ' ? kPartWordCounter : ToUpperChar(static_cast<char>(kind.letter)) - 'A';
}

bool HasLetter(const DeviceKind& kind) { return HasCharClass(static_cast<char>(kind.letter), CC_LOWER | CC_UPPER); }

// The bound is applied at each digit, so a long run of digits stays at 999999999 and the result
// fits 32 bits. "R12" gives 12; a text without trailing digits gives 0.
std::int32_t TrailingNumber(std::string_view text) {
  std::int64_t number = 0;
  for (std::size_t i = TrailingDigitsStart(text); i < text.size(); ++i) {
    number = std::min(number * 10 + (text[i] - '0'), kHighestPartNumber);
  }
  return static_cast<std::int32_t>(number);
}

// Digital primitives keep their model name in the timing model attribute, so code that copies or
// shows a model asks here for the right kind.
int ModelAttributeKind(const DeviceKind& kind) {
  return kind.digitalClass == kDigitalPrimitive ? kAttrTimingModel : kAttrModel;
}

bool HasModelType(const DeviceKind& kind) { return kind.modelType != -1; }

bool IsDisplayKind(int kind) {
  return kind == kKindDigitalLed || kind == kKindSevenSegment || kind == kKindDigitalSwitch;
}

// Zero becomes an empty text, so an unset cost or power does not appear as "0".
std::string NumberOrEmpty(double value) { return value == 0 ? std::string() : FormatText("%.8g", value); }

// Chooses the starting text of one slot. Kinds without a rule of their own, and a file slot
// outside macros, break out of the switch and get the gathered first-slot text, but only in slot
// 0; other slots start empty.
std::string SlotValue(int attributeKind, bool firstSlot, const PartDefaults& defaults,
                      const ComponentEntry& component, int deviceKind) {
  switch (attributeKind) {
    case kAttrModel:
    case kAttrTimingModel:
      return defaults.model;
    case kAttrFile:
      if (deviceKind == kKindMacro) return std::string(component.name.View());
      break;
    case kAttrName:
      return std::string(component.name.View());
    case kAttrIoModel:
      return defaults.ioModel.empty() ? "IO_STD" : defaults.ioModel;
    case kAttrMntymxdly:
    case kAttrIoLevel:
    case kAttrTimestep:
      return "0";
    case kAttrPowerNode:
      return defaults.powerNode.empty() ? "$G_DPWR" : defaults.powerNode;
    case kAttrGroundNode:
      return defaults.groundNode.empty() ? "$G_DGND" : defaults.groundNode;
    case kAttrFormat:
      // One '1' per pin, at most 512: a stimulus with 8 pins gets "11111111".
      if (deviceKind == kKindStim) return std::string(static_cast<std::size_t>(std::min<int>(PinCount(component), 512)), '1');
      break;
    default:
      break;
  }
  return firstSlot ? defaults.firstSlot : std::string();
}

}  // namespace

// With the R counter at 4 the result is "R5" and the counter becomes 5. An unknown kind gives an
// empty name and counter -1, leaving the counters alone.
PartName NextPartName(CircuitDocument& circuit, int deviceKind) {
  const DeviceKind* kind = FindDeviceKind(deviceKind);
  if (!kind) return {};
  const int counter = CounterOf(*kind);
  std::int32_t& count = circuit.partNameCounters[static_cast<std::size_t>(counter)];
  const std::string prefix = counter == kPartWordCounter ? "Part" : std::string(1, static_cast<char>(kind->letter));
  // Ties with the same name belong together, so the number is reused: count 3 gives 3 again, and
  // count 0 gives 1 without storing it. Counter -1 tells CancelPlacement that there is nothing to
  // give back.
  if (deviceKind == kKindTie) return {prefix + std::to_string(count == 0 ? 1 : count), -1};
  ++count;
  return {prefix + std::to_string(count), counter};
}

PartName AssignNewPartName(CircuitDocument& circuit, CircuitObject& part) {
  PartName name;
  if (part.component) name = NextPartName(circuit, part.component->kind);
  Attribute& attribute = SetPartAttribute(&circuit, part, kAttrPart, name.name);
  attribute.flags = kAttrShowValue;
  return name;
}

// Names that are empty, have no trailing digits or start with another letter than the kind's are
// ignored. For a resistor "R12" lifts a counter of 5 to 12, while "R3" leaves it at 5.
void CountPartName(CircuitDocument& circuit, const CircuitObject& part) {
  const DeviceKind* kind = part.component ? FindDeviceKind(part.component->kind) : nullptr;
  const Attribute* attribute = FindPartAttribute(&part, kAttrPart);
  if (!kind || !attribute) return;
  const std::string_view text = attribute->value.View();
  if (text.empty() || TrailingDigitsStart(text) == text.size()) return;
  if (kind->letter != ' ') {
    // The letter test also keeps the counter index within the 26 letters.
    if (!HasLetter(*kind) || ToUpperChar(text[0]) != ToUpperChar(static_cast<char>(kind->letter))) return;
  }
  const std::int32_t number = TrailingNumber(text);
  std::int32_t& count = circuit.partNameCounters[static_cast<std::size_t>(CounterOf(*kind))];
  // A Tie sets the counter even to a smaller number, so the next Tie takes the name of the one
  // counted last.
  if (number > count || part.component->kind == kKindTie) count = number;
}

// Counters must be cleared first, since counting a name other than a Tie's never lowers them. Gaps
// are not filled: R1 and R7 leave 7, and the next name is R8.
void RecountPartNames(CircuitDocument& circuit) {
  circuit.partNameCounters.fill(0);
  for (const CircuitObject& object : circuit.objects) {
    if (object.IsPart()) CountPartName(circuit, object);
  }
}

void SetDefaultPartAttributes(CircuitDocument& circuit, CircuitObject& part, const PartDefaults& defaults,
                              const ComponentEntry& component) {
  const int deviceKind = component.kind;
  const DeviceKind* kind = FindDeviceKind(deviceKind);
  if (!kind || deviceKind == kKindGround || deviceKind == kKindJumper) return;
  // An existing name is kept, because PlaceNewComponent sets it before calling here.
  if (deviceKind != kKindBlank && !FindPartAttribute(&part, kAttrPart)) SetPartAttribute(&circuit, part, kAttrPart, "");
  const std::uint16_t mask = component.mask;
  for (int slot = 0; slot < kDeviceKindAttributeSlots; ++slot) {
    const int attributeKind = kind->attributeSlots[slot];
    if (attributeKind == kAttrNone) continue;
    // This replaces the value of an attribute that is already present, unlike the PART and PACKAGE
    // steps, which only add a missing one.
    Attribute& attribute = SetPartAttribute(&circuit, part, attributeKind,
                                            SlotValue(attributeKind, slot == 0, defaults, component, deviceKind));
    const bool shown = ((mask & kMaskShowModel) != 0 && attributeKind == ModelAttributeKind(*kind)) ||
                       ((mask & kMaskShowFirstAttribute) != 0 && slot == 0) || deviceKind == kKindBlank;
    if (shown) attribute.flags = kAttrShowValue;
  }
  // Slider range, package, cost and power are added only for a circuit with a window.
  if (!circuit.hasWindow) return;
  // A part that a slider can turn starts with the range 0 to 1, widened to
  // its value.
  if (HasSliderValue(deviceKind)) {
    SetPartAttribute(&circuit, part, kAttrSliderMin, "0");
    SetPartAttribute(&circuit, part, kAttrSliderMax, "1");
    // Both limits must exist before the range is widened to the part's value.
    SetDefaultSliderRange(circuit, part);
  }
  if (deviceKind == kKindTie || deviceKind == kKindBlank) return;
  if (!FindPartAttribute(&part, kAttrPackage)) SetPartAttribute(&circuit, part, kAttrPackage, "");
  SetPartAttribute(&circuit, part, kAttrCost, NumberOrEmpty(component.cost));
  SetPartAttribute(&circuit, part, kAttrPower, NumberOrEmpty(component.power));
}

// The checks come before the object is made, so a refused call leaves the circuit unchanged. The
// part keeps a pointer to the component, which must therefore outlive it.
CircuitObject* CreatePartAt(CircuitDocument& circuit, const ComponentEntry& component, int x, int y) {
  if (!component.shape || x < 1 || x > 31999 || y < 1 || y > 31999) return nullptr;
  CircuitObject* part = circuit.NewCircuitObject();
  part->kind = kPart;
  part->x1 = x;
  part->y1 = y;
  part->component = &component;
  part->style.state = kStateSelected;
  part->orientation = static_cast<std::int16_t>(DefaultOrientationOfMask(component.mask));
  CompleteAutoMacroPins(*part);
  InitPartNodeArray(*part);
  return part;
}

namespace {

struct GatheredDefaults {
  PartDefaults values;
  std::uint8_t showPackagePins = 0;
  std::uint8_t showPinMarkers = 0;
  const CircuitObject* packageDonor = nullptr;
};

void TakeIfSet(std::string& target, std::string_view value) {
  if (!value.empty()) target = value;
}

// Walks the other parts in list order and lets each non-empty text replace the former one, so the
// last matching part wins. Power and ground nodes come from any part, models from parts of the
// same model type, and the first slot and package from parts of the same component.
GatheredDefaults GatherDefaults(const CircuitDocument& circuit, const CircuitObject& part, const DeviceKind& kind) {
  GatheredDefaults gathered;
  gathered.values.powerNode = "$G_DPWR";
  gathered.values.groundNode = "$G_DGND";
  gathered.values.ioModel = "IO_STD";
  const int deviceKind = part.component->kind;
  for (const CircuitObject& other : circuit.objects) {
    if (&other == &part || !other.IsPart() || !other.component) continue;
    const DeviceKind* otherKind = FindDeviceKind(other.component->kind);
    if (!otherKind) continue;
    // Pullups and pulldowns take the I/O model of any part that has one, whatever its model type.
    if (deviceKind == kKindPullup || deviceKind == kKindPulldown) {
      TakeIfSet(gathered.values.ioModel, GetPartAttribute(&other, kAttrIoModel));
    } else if (HasModelType(kind) && otherKind->modelType == kind.modelType) {
      TakeIfSet(gathered.values.ioModel, GetPartAttribute(&other, kAttrIoModel));
      TakeIfSet(gathered.values.model, GetPartAttribute(&other, ModelAttributeKind(kind)));
    }
    const bool sameComponent = other.component == part.component;
    if (sameComponent && (!HasModelType(kind) || (kind.digitalFlags & kDigOptionalModel) != 0) &&
        kind.attributeSlots[0] != kAttrNone) {
      TakeIfSet(gathered.values.firstSlot, GetPartAttribute(&other, kind.attributeSlots[0]));
    }
    if (sameComponent) {
      // The display flags follow the last part of the same component, even when they are off,
      // whereas the package donor must have a non-empty package.
      gathered.showPackagePins = other.showPackagePins;
      gathered.showPinMarkers = other.showPinMarkers;
      if (!GetPartAttribute(&other, kAttrPackage).empty()) gathered.packageDonor = &other;
    }
    TakeIfSet(gathered.values.powerNode, GetPartAttribute(&other, kAttrPowerNode));
    TakeIfSet(gathered.values.groundNode, GetPartAttribute(&other, kAttrGroundNode));
  }
  return gathered;
}

// Gate and component name are copied only if the donor has them, so no empty attributes are added.
// The donor is never the part itself, since GatherDefaults skips it.
void CopyPackage(CircuitDocument& circuit, CircuitObject& part, const CircuitObject& donor) {
  SetPartAttribute(&circuit, part, kAttrPackage, GetPartAttribute(&donor, kAttrPackage));
  for (const int kind : {kAttrGate, kAttrCompName}) {
    if (FindPartAttribute(&donor, kind)) SetPartAttribute(&circuit, part, kind, GetPartAttribute(&donor, kind));
  }
}

// Undoes the creation and the numbering: a counter raised from 4 to 5 returns to 4. The part must
// not be used afterwards.
void CancelPlacement(CircuitDocument& circuit, CircuitObject& part, const PartName& name) {
  circuit.objects.Remove(&part);
  circuit.nodesStale = true;
  if (name.counter >= 0) --circuit.partNameCounters[static_cast<std::size_t>(name.counter)];
}

}  // namespace

bool PlaceNewComponent(CircuitDocument& circuit, CircuitObject& part, PartAttributeEditor* editor) {
  const ComponentEntry& component = *part.component;
  const int deviceKind = component.kind;
  const DeviceKind* kind = FindDeviceKind(deviceKind);
  if (!kind) return false;
  // Grounds and jumpers carry no name or default attributes, so only the wires and nodes need
  // updating.
  if (deviceKind == kKindGround || deviceKind == kKindJumper) {
    circuit.MarkModified();
    NormaliseWires(circuit, &part, false);
    circuit.nodesStale = true;
    return true;
  }
  PartName name = NextPartName(circuit, deviceKind);
  if (deviceKind != kKindBlank) {
    Attribute& attribute = SetPartAttribute(&circuit, part, kAttrPart, name.name);
    if ((component.mask & kMaskShowPartName) != 0) attribute.flags = kAttrShowValue;
  }
  const GatheredDefaults gathered = GatherDefaults(circuit, part, *kind);
  // The name has to be set by now, and the package copy has to follow, because this call may add
  // an empty PACKAGE attribute that the donor's value then replaces.
  SetDefaultPartAttributes(circuit, part, gathered.values, component);
  if (gathered.packageDonor) CopyPackage(circuit, part, *gathered.packageDonor);
  part.showPackagePins = gathered.showPackagePins;
  part.showPinMarkers = gathered.showPinMarkers;
  if ((component.mask & kMaskShowPinNames) != 0) part.styleWord |= kStyleShowPinText;
  if ((component.mask & kMaskShowPackagePins) != 0) part.showPackagePins = 1;
  // Runs after the defaults so that the component's own name replaces a model taken from another
  // part. A kind without model type gets the name in its first slot, if it has one.
  if ((component.mask & kMaskNameIsModel) != 0 && !IsDisplayKind(deviceKind)) {
    const int modelKind = HasModelType(*kind) ? ModelAttributeKind(*kind) : kind->attributeSlots[0];
    if (modelKind != kAttrNone) SetPartAttribute(&circuit, part, modelKind, component.name.View());
  }
  // A component whose name already is its model needs no dialog, unless the model is optional.
  if ((component.mask & kMaskNameIsModel) == 0 || (kind->digitalFlags & kDigOptionalModel) != 0) {
    circuit.nodesStale = false;
    if (!IsDisplayKind(deviceKind) && editor && !editor->EditNewPart(part)) {
      CancelPlacement(circuit, part, name);
      return false;
    }
    // The user may have typed another name: if "R5" was offered and "R12" entered, the counter
    // moves on to 12.
    CountPartName(circuit, part);
  }
  circuit.MarkModified();
  NormaliseWires(circuit, &part, false);
  circuit.nodesStale = true;
  return true;
}
